// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-document commands, and the timing check that the editor runs again after edits,
// against a pass that only copies every line once, and the insert command deep in a long
// document against the same command on its first line.

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/tag_commands.h"
#include "core/time_tag.h"
#include "core/time_tag_source.h"
#include "core/timing_check.h"

#include "bench/support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

namespace versanto {
namespace {

constexpr int kLines = 100000;

// Lyrics that give every command something to do: tags with hundredths, HTML, spaces at the
// ends and runs of empty lines.
const std::u16string &sampleText()
{
    static const std::u16string text = [] {
        std::u16string t;
        for (int i = 0; i < kLines; ++i) {
            switch (i % 8) {
            case 0:
                t += u"  [00:12.34][01:02.50]Walking down the <b>empty</b> street  ";
                break;
            case 3:
            case 4:
                t += u"   ";
                break;
            case 6:
                t += u"[ti:Mr. X] Wait... the night<br>is young";
                break;
            default:
                t += formatTimeTag(i * 1234) + u"Some words of the song, line " +
                     std::u16string(u"0123456789").substr(std::size_t(i % 10));
            }
            t += u"\r\n";
        }
        return t;
    }();
    return text;
}

// Each figure is the fastest of several repetitions (the reporter keeps the fastest), and the
// repetitions of all the benchmarks run in a shuffled order (see main): a neighbour that keeps
// the machine busy for a while then slows some repetitions of each benchmark rather than all
// of one, and a ratio compares two figures from calm moments. Run one after the other, a
// single busy stretch moved the HTML ratio from 2.3 to 3.2.
void measured(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MinTime(versanto::bench::minTime(0.2))->Repetitions(versanto::bench::repetitions(7));
}

template <typename Run> void runOnFreshDocument(benchmark::State &state, Run run)
{
    // Made and dropped with the clock stopped: tearing down 100,000 lines would otherwise
    // weigh on the baseline and the commands alike and flatten the ratios.
    std::optional<MemoryTextBuffer> buffer;
    std::optional<Document> document;
    for (auto _ : state) {
        state.PauseTiming();
        document.reset();
        buffer.emplace(sampleText());
        document.emplace(*buffer);
        state.ResumeTiming();
        run(*document);
        benchmark::DoNotOptimize(buffer->lineCount());
    }
}

// The least a command that rewrites the document must do: a copy of each of its lines.
void BM_CopyEveryLine(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) {
        const TextBuffer &buffer = document.buffer();
        const int count = buffer.lineCount();
        std::vector<std::u16string> copy;
        copy.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            copy.push_back(buffer.line(i));
        }
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_CopyEveryLine)->Apply(measured);

void BM_RemoveTimeTagsInFile(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) { removeTimeTagsInFile(document); });
}
BENCHMARK(BM_RemoveTimeTagsInFile)->Apply(measured);

void BM_RemoveHtmlTags(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) { removeHtmlTags(document); });
}
BENCHMARK(BM_RemoveHtmlTags)->Apply(measured);

void BM_RemoveRedundantSpaces(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) { removeRedundantSpaces(document); });
}
BENCHMARK(BM_RemoveRedundantSpaces)->Apply(measured);

void BM_RemoveHundredths(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) { removeHundredthsWithoutAsking(document); });
}
BENCHMARK(BM_RemoveHundredths)->Apply(measured);

// Every line checked, with the song's length known so that the end is checked too.
void BM_CheckTiming(benchmark::State &state)
{
    runOnFreshDocument(state, [](Document &document) {
        benchmark::DoNotOptimize(checkTiming(document.buffer(), {3'600'000, 0}).size());
    });
}
BENCHMARK(BM_CheckTiming)->Apply(measured);

class FixedTimeTag : public TimeTagSource
{
public:
    std::u16string timeTag(bool) override { return formatTimeTag(83456); }
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A tagging pass: kPresses presses of F5 from the given line on, each stamping a line and
// moving to the next. Only the presses are timed, in CPU time of this thread (the machines
// that run this are shared); putting the lines back happens outside, so that every iteration
// sees the same document. The document has kPresses lines more than kLines, so that the pass
// from line 100,000 (index 99,999) stays inside it.
constexpr int kPresses = 64;

void BM_InsertTimeTag(benchmark::State &state)
{
    const int first = int(state.range(0));
    MemoryTextBuffer buffer(sampleText() + sampleText().substr(0, 200 * kPresses));
    Document document(buffer);
    FixedTimeTag source;
    std::vector<std::u16string> originals;
    for (int i = 0; i < kPresses; ++i) {
        originals.push_back(buffer.line(first + i));
    }
    for (auto _ : state) {
        document.setCaretLineCol(first, 0);
        const double start = threadCpuSeconds();
        for (int i = 0; i < kPresses; ++i) {
            insertTimeTag(document, source);
        }
        state.SetIterationTime(threadCpuSeconds() - start);
        for (int i = 0; i < kPresses; ++i) {
            buffer.setLine(first + i, originals[std::size_t(i)]);
        }
    }
}
BENCHMARK(BM_InsertTimeTag)->Arg(0)->Arg(kLines - 1)->UseManualTime()->MinTime(versanto::bench::minTime(0.2))->Repetitions(versanto::bench::repetitions(7));

} // namespace
} // namespace versanto

int main(int argc, char **argv)
{
    // Keep freed memory in the process: otherwise each iteration's 100,000-line document is
    // handed back to the kernel and faulted in again, and the run measures page faults.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    // Shuffled repetitions, unless the command line says otherwise: later flags win.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    versanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nratios:\n");
    for (const std::string name : {"BM_RemoveTimeTagsInFile", "BM_RemoveHtmlTags",
                                   "BM_RemoveRedundantSpaces", "BM_RemoveHundredths"})
        reporter.ratio(name + " / BM_CopyEveryLine", name, "BM_CopyEveryLine", 3);
    // The check copies the lines first (the baseline itself), then looks every line tag's
    // time up in a table the size of the text, and the sample gives it a problem on every
    // fourth line to sort.
    reporter.ratio("BM_CheckTiming / BM_CopyEveryLine", "BM_CheckTiming", "BM_CopyEveryLine", 5);
    // The insert times itself by hand, in the thread's CPU time.
    reporter.ratio("BM_InsertTimeTag line 100,000 / line 1", "BM_InsertTimeTag/99999",
                   "BM_InsertTimeTag/0", 2, versanto::bench::Clock::Real);
    reporter.summary();
    return 0;
}
