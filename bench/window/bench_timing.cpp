// SPDX-License-Identifier: GPL-3.0-or-later
// The band on the sung line costs nothing measurable in the status tick: a tick that moves the
// band on a 100,000-line file against the same on a 10-line file, measured in the same run.
#include "player/player.h"
#include "qt_platform.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"
#include "window/timing_actions.h"

#include "bench/support/ratio_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace versanto;

// Playing all the time, at a position the benchmark sets.
class RunningPlayer : public Player
{
public:
    std::int64_t at = 0;
    bool present() override { return true; }
    bool find() override { return true; }
    PlaybackState playing = PlaybackState::Playing;
    PlaybackState state() override { return playing; }
    std::int64_t position() override { return at; }
    std::int64_t length() override { return 3'600'000'000; }
    std::u16string displayTitle() override { return u"Song"; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void previous() override {}
    void next() override {}
    void back5s() override {}
    void forward5s() override {}
};

struct Silent : Prompt
{
    Answer message(std::u16string_view, std::u16string_view, Icon, Buttons, Answer) override
    {
        return Answer::Ok;
    }
};

constexpr std::int64_t kLineGap = 2370; // milliseconds between the lines' tags

std::u16string lyrics(int lines)
{
    std::u16string text;
    for (int i = 0; i < lines; ++i) {
        const std::int64_t ms = i * kLineGap;
        char tag[96];
        std::snprintf(tag, sizeof tag, "[%02lld:%02lld.%02lld]and the line %d goes on\r\n",
                      static_cast<long long>(ms / 60000), static_cast<long long>(ms / 1000 % 60),
                      static_cast<long long>(ms % 1000 / 10), i);
        text.append(tag, tag + std::char_traits<char>::length(tag));
    }
    return text;
}

// range(0): the file's lines. Playing, each tick finds the sung line and moves the band to it,
// back and forth between two lines in the middle of the song; stopped, the tick has no band,
// which shows what the rest of the tick costs. Following playback, the view goes along, so the
// band moves in view; else it stays at the top, where the long file's band is out of view.
template <PlaybackState Playing, bool Follow = false> void BM_Tick(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    RunningPlayer player;
    player.playing = Playing;
    Silent prompt;
    MainWindow form(player, prompt, {});
    form.show();
    {
        CommandScope scope(form.buffer(), QtTextBuffer::History::Fresh);
        form.buffer().setText(lyrics(lines));
    }
    form.timing().setFollow(Follow);
    QApplication::processEvents();
    const std::int64_t middle = lines / 2 * kLineGap + 10;
    form.onStatusTimer(); // the index is built once, after the text changed
    QApplication::processEvents();
    bool odd = false;
    for (auto _ : state) {
        player.at = odd ? middle : middle + kLineGap;
        odd = !odd;
        form.onStatusTimer();
    }
}
BENCHMARK(BM_Tick<PlaybackState::Playing>)
    ->Name("BM_TickWithBand")
    ->Arg(10)
    ->Arg(100000)
    ->MinTime(versanto::bench::minTime(0.3));
BENCHMARK(BM_Tick<PlaybackState::Playing, true>)
    ->Name("BM_TickFollowing")
    ->Arg(10)
    ->Arg(100000)
    ->MinTime(versanto::bench::minTime(0.3));
BENCHMARK(BM_Tick<PlaybackState::Stopped>)
    ->Name("BM_TickStopped")
    ->Arg(10)
    ->Arg(100000)
    ->MinTime(versanto::bench::minTime(0.3));

} // namespace

int main(int argc, char **argv)
{
    versanto::test::chooseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.ratio("status tick with the band, 100,000 lines / 10 lines", "BM_TickWithBand/100000",
                   "BM_TickWithBand/10", 2);
    reporter.ratio("status tick with the band in view, 100,000 lines / 10 lines",
                   "BM_TickFollowing/100000", "BM_TickFollowing/10", 2);
    // For comparison: the same tick with the player stopped, so with no band at all.
    reporter.ratio("status tick without the band, 100,000 lines / 10 lines",
                   "BM_TickStopped/100000", "BM_TickStopped/10", 0);
    reporter.summary();
    return 0;
}
