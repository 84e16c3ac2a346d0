// SPDX-License-Identifier: GPL-3.0-or-later
// Caret lookups must cost the same at the end of a long document as at its start: tagging
// walks through every line of a song, and the status display asks for the caret five times
// a second. Each pair below runs the same work on line 1 and on line 100,000 of one
// 100,000-line document, and the ratio of the two is printed at the end.

#include "core/document.h"
#include "core/memory_text_buffer.h"

#include "bench/support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using versanto::Document;
using versanto::MemoryTextBuffer;

constexpr int kLines = 100000;

const std::u16string &documentText()
{
    static const std::u16string text = [] {
        std::u16string t;
        for (int i = 0; i < kLines; ++i)
            t += u"Some words of a lyric line\r\n";
        return t;
    }();
    return text;
}

// What the tag key does on a line (a time-tag at its start, then the caret on to the next
// line) and what the status display reads afterwards. The tag is taken out again so that
// every round starts from the same text.
void tagAndStep(benchmark::State &state)
{
    const int line = int(state.range(0)) - 1;
    MemoryTextBuffer buffer(documentText());
    Document document(buffer);
    for (auto _ : state) {
        document.setCaretLineCol(line, 0);
        buffer.replaceSelection(u"[01:02.03]");
        document.setCaretLineCol(line + 1, 0);
        benchmark::DoNotOptimize(document.caretLineCol());
        const int start = buffer.lineIndex(line);
        buffer.setSelection(start, start + 10);
        buffer.replaceSelection(u"");
        benchmark::DoNotOptimize(document.caretLineCol());
    }
}
BENCHMARK(tagAndStep)->Arg(1)->Arg(kLines);

// The status display's read of a caret that stands still.
void caretLookup(benchmark::State &state)
{
    const int line = int(state.range(0)) - 1;
    MemoryTextBuffer buffer(documentText());
    Document document(buffer);
    document.setCaretLineCol(line, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.caretLineCol());
}
BENCHMARK(caretLookup)->Arg(1)->Arg(kLines);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    versanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string far = "/" + std::to_string(kLines);
    for (const std::string name : {"tagAndStep", "caretLookup"})
        reporter.ratio(name + " line " + std::to_string(kLines) + " / line 1", name + far,
                       name + "/1", 2);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
