// Caret lookups must cost the same at the end of a long document as at its start: tagging
// walks through every line of a song, and the status display asks for the caret five times
// a second. Each pair below runs the same work on line 1 and on line 100,000 of one
// 100,000-line document, and the ratio of the two is printed at the end.

#include "core/document.h"
#include "core/memory_text_buffer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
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

// Keeps the CPU time per round of every run so that main can print the ratios; CPU time,
// because other programs on a busy machine stretch the wall-clock time unevenly.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perRound[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> perRound;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool within = true;
    for (const char *name : {"tagAndStep", "caretLookup"}) {
        const std::string base = std::string(name) + "/1";
        const std::string far = std::string(name) + "/" + std::to_string(kLines);
        if (!reporter.perRound.count(base) || !reporter.perRound.count(far))
            continue;
        const double ratio = reporter.perRound[far] / reporter.perRound[base];
        within = within && ratio <= 2.0;
        std::printf("%s: line %d / line 1 = %.2f (limit 2)\n", name, kLines, ratio);
    }
    std::printf("%s\n", within ? "ratios within limits" : "RATIO OVER LIMIT");
    benchmark::Shutdown();
    return 0;
}
