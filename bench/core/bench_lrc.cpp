// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving must stay within a small factor of merely reading and splitting, or
// joining and writing, the same lines, and grow linearly with the file. Each file has header
// tags spread through it, so the tag walk does real work on every hundredth line. The ratios
// are printed at the end.

#include "core/document.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/prompt.h"
#include "core/text_codec.h"

#include "bench/support/ratio_report.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using versanto::Document;
using versanto::MemoryTextBuffer;

constexpr int kLines = 100000;

// A benchmark that failed to load or save would measure nothing.
void mustSucceed(const std::optional<versanto::FileError> &error)
{
    if (error) {
        std::fputs("unexpected file error\n", stderr);
        std::abort();
    }
}

const fs::path &folder()
{
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "versanto-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return path;
}

// Each figure is the fastest of several repetitions of a fifth of a second (the reporter keeps
// the fastest), and the repetitions of all the benchmarks are run in a shuffled order (see
// main), so that a neighbour that keeps the machine busy for a while slows some repetitions of
// each benchmark rather than all of one, and a ratio compares two figures from calm moments.
// Without that a large file got four or five rounds in all, and one interruption moved a ratio
// by half.
void measured(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MinTime(versanto::bench::minTime(0.2))->Repetitions(versanto::bench::repetitions(5));
}

// About 30 bytes a line, so 100,000 lines make some 3 MB.
fs::path lyricsFile(int lines)
{
    const fs::path path = folder() / ("song-" + std::to_string(lines) + ".lrc");
    if (fs::exists(path))
        return path;
    static const char *const tags[] = {"[ti:Song]",    "[ar:Artist]", "[al:Album]",
                                       "[by:Someone]", "[la:en]",     "[offset:-120]"};
    std::string text;
    text.reserve(std::size_t(lines) * 32);
    char stamp[16];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(stamp, sizeof stamp, "[%02d:%02d.%02d]", i / 6000 % 100, i / 100 % 60,
                      i % 100);
        text += stamp;
        if (i % 100 == 50)
            text += tags[i / 100 % 6];
        text += "Some words of lyric ";
        text += std::to_string(i);
        text += "\r\n";
        if (i % 1000 == 999)
            text += std::string(tags[i / 1000 % 6]) + "\r\n";
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// One read of the whole file, as loading does: a stream read a character at a time made the
// baselines a quarter slower than they need be, and the load ratios that much kinder.
std::string readWhole(const fs::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        std::abort();
    std::string bytes(std::size_t(st.st_size), '\0');
    if (::read(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::abort();
    ::close(fd);
    return bytes;
}

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back(text, start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void readAndSplitRounds(benchmark::State &state, const fs::path &path)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(splitLines(readWhole(path)));
}

// Each round loads into a document that holds other text, as Open does. Returns the name of
// the encoding the file was read in.
std::string loadRounds(benchmark::State &state, const fs::path &path)
{
    MemoryTextBuffer buffer;
    Document document(buffer);
    for (auto _ : state) {
        state.PauseTiming();
        buffer.setText(u" ");
        state.ResumeTiming();
        mustSucceed(versanto::loadLyrics(document, path));
    }
    state.counters["lines"] = buffer.lineCount();
    return std::string(versanto::encodingName(document.encoding()));
}

void loadBaseline(benchmark::State &state)
{
    readAndSplitRounds(state, lyricsFile(int(state.range(0))));
}
BENCHMARK(loadBaseline)->Arg(kLines / 10)->Arg(kLines)->Apply(measured);

void load(benchmark::State &state)
{
    loadRounds(state, lyricsFile(int(state.range(0))));
}
BENCHMARK(load)->Arg(kLines / 10)->Arg(kLines)->Apply(measured);

// A Chinese file in GB18030: not UTF-8, so it goes through detection, conversion and the check
// that the bytes come back. About 50 bytes a line.
fs::path gb18030File()
{
    const fs::path path = folder() / "song-gb18030.lrc";
    if (fs::exists(path))
        return path;
    static const char16_t *const words[] = {u"我在窗前看着星星", u"风轻轻吹过城市的街",
                                            u"你说过的话还在耳边", u"每一个夜晚都想起你"};
    std::u16string text = u"[ti:夜空的歌]\r\n[ar:林小雨]\r\n";
    char stamp[16];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(stamp, sizeof stamp, "[%02d:%02d.%02d]", i / 6000 % 100, i / 100 % 60,
                      i % 100);
        text.append(stamp, stamp + 10).append(words[i % 4]);
        const std::string number = std::to_string(i);
        text.append(number.begin(), number.end()).append(u"\r\n");
    }
    versanto::TextEncoding encoding{versanto::TextEncoding::Kind::Gb18030, false};
    std::ofstream(path, std::ios::binary) << versanto::encodeText(text, encoding);
    return path;
}

void loadBaselineGb18030(benchmark::State &state)
{
    readAndSplitRounds(state, gb18030File());
}
BENCHMARK(loadBaselineGb18030)->Apply(measured);

void loadGb18030(benchmark::State &state)
{
    if (loadRounds(state, gb18030File()) != "gb18030")
        std::abort();
}
BENCHMARK(loadGb18030)->Apply(measured);

// The least a correct save does: joins the lines and replaces the file atomically and
// durably, as the POSIX idiom has it: a new file beside the target, written and flushed to the
// disk, renamed over the target, and the folder flushed so that the rename survives a crash.
// What the old file carried beyond its bytes goes to the new one as coreutils copies it (its
// permissions with the ACL, its extended attributes). The save does the same with the
// document's text, which it must also encode, and also keeps the old file's owner and cleans
// up after saves that were killed.
void saveBaseline(benchmark::State &state)
{
    const std::vector<std::string> lines = splitLines(readWhole(lyricsFile(int(state.range(0)))));
    const fs::path out = folder() / "baseline.lrc";
    const fs::path temp = folder() / ".baseline.lrc.tmp";
    for (auto _ : state) {
        std::size_t size = 0;
        for (const std::string &line : lines)
            size += line.size() + 2;
        std::string text;
        text.reserve(size);
        for (const std::string &line : lines)
            text.append(line).append("\r\n");
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()))
            std::abort();
        if (const int old = ::open(out.c_str(), O_RDONLY | O_CLOEXEC); old >= 0) {
            if (perm_copy_fd(out.c_str(), old, temp.c_str(), fd, nullptr) != 0 ||
                attr_copy_fd(out.c_str(), old, temp.c_str(), fd, nullptr, nullptr) != 0)
                std::abort();
            ::close(old);
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), out.c_str()) != 0)
            std::abort();
        const int dir = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0)
            std::abort();
    }
}
BENCHMARK(saveBaseline)->Arg(kLines / 10)->Arg(kLines)->Apply(measured);

void save(benchmark::State &state)
{
    MemoryTextBuffer buffer;
    Document document(buffer);
    mustSucceed(versanto::loadLyrics(document, lyricsFile(int(state.range(0)))));
    document.setCurrentFileName(folder() / "saved.lrc");
    for (auto _ : state)
        mustSucceed(versanto::trySave(document));
}
BENCHMARK(save)->Arg(kLines / 10)->Arg(kLines)->Apply(measured);

} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays with the process between rounds. Otherwise glibc returns it or not
    // depending on the block sizes it has seen, so one file size pays for fresh pages every
    // round and another does not, and the virtual machine's costly page faults, not the
    // code, decide the growth ratio. Baselines and code run under the same setting.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Shuffled repetitions, unless the command line says otherwise: later flags win.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // CPU time: a save's wait for the disk is the disk's, not ours.
    versanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string large = "/" + std::to_string(kLines);
    const std::string small = "/" + std::to_string(kLines / 10);
    reporter.ratio("load / loadBaseline", "load" + large, "loadBaseline" + large, 3);
    reporter.ratio("save / saveBaseline", "save" + large, "saveBaseline" + large, 3);
    reporter.ratio("GB18030 load / loadBaseline", "loadGb18030", "loadBaselineGb18030", 3);
    // The growth includes what the machine adds: a small file's lines stay in the processor's
    // caches and a large one's do not, and each save pays the same file-system toll. The
    // baselines' growth, printed beside for information, tells those apart from the code's.
    reporter.ratio("load of ten times the lines", "load" + large, "load" + small, 12);
    reporter.ratio("loadBaseline of ten times the lines", "loadBaseline" + large,
                   "loadBaseline" + small, 0);
    reporter.ratio("save of ten times the lines", "save" + large, "save" + small, 12);
    reporter.ratio("saveBaseline of ten times the lines", "saveBaseline" + large,
                   "saveBaseline" + small, 0);
    reporter.summary();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    return 0;
}
