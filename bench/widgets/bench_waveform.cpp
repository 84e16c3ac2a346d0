// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform pane's costs against the length of the song and of the text, as ratios measured
// in one run:
// - the peaks of a 6-minute MP3 song / plain decoding of it with the same decoder, in CPU time
//   of the whole process (the peaks are made on a thread of their own, and on a busy machine
//   that thread's wall-clock time says more of the neighbours than of the work);
// - painting the pane over a 60-minute song with 5,000 markers / a 3-minute song with 50
//   markers, at the same zoom;
// - dragging a marker (press, moves, release: the tag rewritten as one undo step) in a
//   100,000-line text / in a 10-line text.
#include "audio/audio_decoder.h"
#include "audio/waveform_peaks.h"
#include "qt_platform.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/waveform_view.h"

#include "bench/support/ratio_report.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace versanto;
namespace fs = std::filesystem;

fs::path g_song; // the 6-minute song, made once by main()
fs::path g_cacheFolder;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_DecodeSong(benchmark::State &state)
{
    for (auto _ : state) {
        const double start = processCpuSeconds();
        double sum = 0;
        decodeAudioFile(g_song, {}, [&](std::span<const float> block) { sum += block[0]; });
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(processCpuSeconds() - start);
    }
}
BENCHMARK(BM_DecodeSong)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(versanto::bench::repetitions(3));

// As the program makes them: read the cache (none there), decode, keep the peaks in the cache.
void BM_SongPeaks(benchmark::State &state)
{
    const PeakCache cache(g_cacheFolder);
    for (auto _ : state) {
        fs::remove(cache.fileFor(g_song));
        const double start = processCpuSeconds();
        PeakComputation peaks(g_song, cache);
        peaks.wait();
        benchmark::DoNotOptimize(peaks.columnsReady());
        state.SetIterationTime(processCpuSeconds() - start);
    }
}
BENCHMARK(BM_SongPeaks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(versanto::bench::repetitions(3));

// Peaks of a made-up song: a level that changes from column to column.
class SteadyPeaks final : public PeakSource
{
public:
    explicit SteadyPeaks(std::size_t count) : m_columns(count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const auto level = static_cast<std::int8_t>(20 + (i * 37) % 100);
            m_columns[i] = {static_cast<std::int8_t>(-level), level};
        }
    }
    std::size_t columnsReady() const override { return m_columns.size(); }
    std::size_t columns(std::size_t first, std::size_t count, PeakColumn *out) const override
    {
        if (first >= m_columns.size())
            return 0;
        const std::size_t take = std::min(count, m_columns.size() - first);
        std::copy_n(m_columns.begin() + static_cast<std::ptrdiff_t>(first), take, out);
        return take;
    }
    double progress() const override { return 1; }
    bool finished() const override { return true; }

private:
    std::vector<PeakColumn> m_columns;
};

// `lines` lines tagged evenly over `lengthMs`, each with a few words.
std::u16string lyrics(int lines, std::int64_t lengthMs)
{
    std::u16string text;
    for (int i = 0; i < lines; ++i) {
        const std::int64_t ms = lengthMs * i / lines;
        char line[96];
        std::snprintf(line, sizeof line, "[%02lld:%02lld.%02lld]and the line %d goes on\n",
                      static_cast<long long>(ms / 60000), static_cast<long long>(ms / 1000 % 60),
                      static_cast<long long>(ms % 1000 / 10), i);
        text.append(line, line + std::char_traits<char>::length(line));
    }
    return text;
}

struct Pane
{
    QtTextBuffer buffer{std::make_unique<QPlainTextEdit>()};
    WaveformView view;

    Pane(int lines, std::int64_t lengthMs)
    {
        {
            CommandScope scope(buffer, QtTextBuffer::History::Fresh);
            buffer.setText(lyrics(lines, lengthMs));
        }
        view.resize(1000, 200);
        view.setText(&buffer);
        view.setPeaks(std::make_shared<SteadyPeaks>(
            static_cast<std::size_t>(lengthMs / (1000 / kPeakColumnsPerSecond))));
        view.setLength(lengthMs);
        view.setSpan(20000);
        view.scrollTo(static_cast<double>(lengthMs) / 2);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            std::fprintf(stderr, "the pane did not show\n");
        QApplication::processEvents();
    }
};

// range(0): the song's minutes; range(1): its lines.
void BM_Paint(benchmark::State &state)
{
    Pane pane(static_cast<int>(state.range(1)), state.range(0) * 60000);
    for (auto _ : state)
        pane.view.viewport()->repaint();
}
BENCHMARK(BM_Paint)->Args({3, 50})->Args({60, 5000})->MinTime(versanto::bench::minTime(0.3))->Repetitions(versanto::bench::repetitions(3));

void sendMouse(QWidget *surface, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, surface->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QApplication::sendEvent(surface, &event);
}

// range(0): the text's lines, a tag each 2.37 s. The middle line's marker is dragged 30 pixels
// later and back, in turns.
void BM_Drag(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    Pane pane(lines, std::int64_t{2370} * lines);
    pane.view.setSpan(20000);
    const WaveformMarker middle = *pane.view.markers().find(lines / 2, 0, TagForm::Line);
    pane.view.scrollTo(static_cast<double>(middle.time) - 5000);
    QWidget *surface = pane.view.viewport();
    int way = 30;
    for (auto _ : state) {
        const QPoint from =
            pane.view.markerPoint(*pane.view.markers().find(lines / 2, 0, TagForm::Line));
        sendMouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            sendMouse(surface, QEvent::MouseMove, from + QPoint(way * step / 5, 0), Qt::LeftButton);
        sendMouse(surface, QEvent::MouseButtonRelease, from + QPoint(way, 0), Qt::NoButton);
        QApplication::processEvents();
        way = -way;
    }
}
BENCHMARK(BM_Drag)->Arg(10)->Arg(100000)->MinTime(versanto::bench::minTime(0.3))->Repetitions(versanto::bench::repetitions(3));

} // namespace

int main(int argc, char **argv)
{
    versanto::test::chooseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    g_song = fs::path(folder.path().toStdString()) / "six minutes.mp3";
    g_cacheFolder = fs::path(folder.path().toStdString()) / "cache";
    const std::string make = "ffmpeg -nostdin -v error -y -f lavfi -i "
                             "\"sine=frequency=440:duration=360,aformat=channel_layouts=stereo\" "
                             "-ar 44100 -c:a libmp3lame -b:a 192k '" +
                             g_song.string() + "'";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "cannot make the song with ffmpeg\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.ratio("peaks of a 6-minute song / decoding it", "BM_SongPeaks", "BM_DecodeSong", 1.2,
                   bench::Clock::Real);
    reporter.ratio("painting the pane, 60-minute song with 5,000 markers / 3-minute song with 50",
                   "BM_Paint/60/5000", "BM_Paint/3/50", 1.5);
    reporter.ratio("dragging a marker, 100,000 lines / 10 lines", "BM_Drag/100000", "BM_Drag/10",
                   2);
    return reporter.summary() ? 0 : 1;
}
