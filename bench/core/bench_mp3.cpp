// SPDX-License-Identifier: GPL-3.0-or-later
// The MP3 extraction reads only the file's tail, so a 2 GB file must cost about what a 2 MB
// file with the same tags costs. The 2 GB file is sparse: its audio takes no disk space, and
// any read of it would still show up as time spent.

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"
#include "mp3_fixture.h"

#include "bench/support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace versanto;

constexpr std::int64_t kSmall = 2LL << 20;
constexpr std::int64_t kLarge = 2LL << 30;

fs::path g_dir;

std::string tags()
{
    using namespace mp3fixture;
    std::string lyrics;
    for (int i = 0; i < 100; ++i)
        lyrics += "[00:12.34]A line of the song, long enough to count\r\n";
    return lyrics3v2(field("IND", "11") + field("LYR", lyrics)) +
           id3v1("A title", "An artist", "An album");
}

// A file of the given size whose last bytes are the tags; everything before them is a hole.
fs::path makeSparseMp3(std::int64_t size)
{
    const fs::path path = g_dir / ("song_" + std::to_string(size) + ".mp3");
    const std::string tail = tags();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, off_t(size - std::int64_t(tail.size()))) != 0 ||
        ::pwrite(fd, tail.data(), tail.size(), off_t(size - std::int64_t(tail.size()))) !=
            ssize_t(tail.size()) ||
        ::close(fd) != 0)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

void BM_ExtractLyricsFromMp3(benchmark::State &state)
{
    const fs::path path = makeSparseMp3(state.range(0));
    for (auto _ : state) {
        MemoryTextBuffer buffer;
        Document document(buffer);
        extractLyricsFromMp3(document, path);
        benchmark::DoNotOptimize(document.buffer().length());
    }
    fs::remove(path);
}
BENCHMARK(BM_ExtractLyricsFromMp3)->Arg(kSmall)->Arg(kLarge);

} // namespace

int main(int argc, char **argv)
{
    std::string dir = (fs::temp_directory_path() / "bench_mp3_XXXXXX").string();
    if (!::mkdtemp(dir.data()))
        return 1;
    g_dir = dir;

    benchmark::Initialize(&argc, argv);
    versanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(g_dir);

    // Wall-clock time: a read of the file's hole would be spent waiting as much as computing.
    const std::string name = "BM_ExtractLyricsFromMp3/";
    reporter.ratio("2 GB / 2 MB extraction", name + std::to_string(kLarge),
                   name + std::to_string(kSmall), 1.5, versanto::bench::Clock::Real);
    reporter.summary();
    return 0;
}
