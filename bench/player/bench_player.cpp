// SPDX-License-Identifier: GPL-3.0-or-later
// One status tick against each kind of player, as a ratio to a tick against a fake player
// that answers from memory. Run under dbus-run-session (scripts/bench.sh does), so the MPRIS
// tick has a private bus and an mpv of its own; without mpv-mpris that row is left out.
#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "fake_player.h"
#include "lifecycle/status_poll.h"
#include "player/built_in_player.h"
#include "player/mpris_player.h"
#include "player/player_link.h"
#include "qt_platform.h"
#include "recording_status_view.h"
#include "tone_wav.h"

#include "bench/support/ratio_report.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace versanto {
namespace {

// A TimerSwitch that ignores being switched on or off, so the PlayerLink has a timer to hold while
// the benchmark loop itself drives each tick.
class NoTimer : public TimerSwitch
{
public:
    void setEnabled(bool) override {}
};

// Set by main before any benchmark runs; g_mpris stays null when no MPRIS player answered, and its
// benchmark is then skipped.
Player *g_builtIn = nullptr;
Player *g_mpris = nullptr;

// Builds a fresh document, link and status poll for the player outside the timed loop, so each
// round times only one poll.tick().
void tickLoop(benchmark::State &state, Player &player)
{
    MemoryTextBuffer buffer;
    Document document{buffer};
    NoTimer timer;
    test::RecordingStatusView view;
    // Answers Ok to every message, so no prompt can wait for a user during a tick.
    struct NoPrompt : Prompt
    {
        Answer message(std::u16string_view, std::u16string_view, Icon, Buttons, Answer) override
        {
            return Answer::Ok;
        }
    } prompt;
    PlayerLink link{player, prompt, timer, [] { return 0; }};
    StatusPoll poll{document, link, view};
    // A run skipped here is reported as an error, which RatioReporter ignores, so any ratio that
    // needs it is left out.
    if (!link.ready(true))
        state.SkipWithError("no player");
    for (auto _ : state)
        poll.tick();
}

// The fake player answers from memory as playing at 45 s of a 180 s song; its tick is the baseline
// every other tick is divided by.
void BM_TickFakePlayer(benchmark::State &state)
{
    test::FakePlayer player;
    player.isPresent = true;
    player.playbackState = PlaybackState::Playing;
    player.positionMs = 45000;
    player.lengthMs = 180000;
    player.title = u"Test Artist - Tone";
    tickLoop(state, player);
}
// 0.3 s of rounds each, or 0.01 s in a brief run.
BENCHMARK(BM_TickFakePlayer)->MinTime(versanto::bench::minTime(0.3));

void BM_TickBuiltInPlayer(benchmark::State &state)
{
    tickLoop(state, *g_builtIn);
}
BENCHMARK(BM_TickBuiltInPlayer)->MinTime(versanto::bench::minTime(0.3));

void BM_TickMprisPlayer(benchmark::State &state)
{
    if (!g_mpris) {
        state.SkipWithError("no MPRIS player (mpv-mpris) on a session bus");
        return;
    }
    tickLoop(state, *g_mpris);
}
BENCHMARK(BM_TickMprisPlayer)->MinTime(versanto::bench::minTime(0.3));

// Returns the first plugin path that exists, or an empty string when none does, and then main
// starts no mpv at all.
QString mprisPlugin()
{
    for (const char *path : {"/usr/lib/mpv-mpris/mpris.so", "/etc/mpv/scripts/mpris.so",
                             "/usr/lib/x86_64-linux-gnu/mpv/scripts/mpris.so"}) {
        if (std::filesystem::exists(path))
            return QString::fromUtf8(path);
    }
    return {};
}

} // namespace
} // namespace versanto

int main(int argc, char **argv)
{
    using namespace versanto;
    test::chooseOffscreenPlatformUnlessSet();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const std::filesystem::path tone = std::filesystem::path(dir.path().toStdString()) / "t.wav";
    test::writeToneWav(tone, "Test Artist", "Tone", 120);
    const QString file = QString::fromStdString(tone.string());

    BuiltInPlayer builtIn;
    builtIn.open(file);
    builtIn.play();
    // Waits up to 10 s for playback past 200 ms with a known length; on timeout it only warns, so
    // the built-in benchmark still runs.
    if (!QTest::qWaitFor([&] { return builtIn.position() > 200 && builtIn.length() > 0; }, 10000))
        std::fprintf(stderr, "the built-in player did not start\n");
    g_builtIn = &builtIn;

    QProcess mpv;
    std::unique_ptr<MprisPlayer> mpris;
    if (QDBusConnection::sessionBus().isConnected() && !mprisPlugin().isEmpty()) {
        // Plays the tone with no config, no video and the null audio output, and loads the plugin
        // so that mpv shows up on the session bus.
        mpv.start(QStringLiteral("mpv"),
                  {QStringLiteral("--no-config"), QStringLiteral("--no-video"),
                   QStringLiteral("--ao=null"), QStringLiteral("--no-terminal"),
                   QStringLiteral("--script=") + mprisPlugin(), file});
        mpris = std::make_unique<MprisPlayer>(QDBusConnection::sessionBus(), QString());
        // g_mpris is set only once the player is found and reports a length within 10 s.
        if (QTest::qWaitFor([&] { return mpris->find() && mpris->length() > 0; }, 10000))
            g_mpris = mpris.get();
    }

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    // The built-in tick may cost at most three times the fake tick's CPU time.
    reporter.ratio("status tick, built-in player / fake player", "BM_TickBuiltInPlayer",
                   "BM_TickFakePlayer", 3);
    if (g_mpris)
        reporter.ratio("status tick, MPRIS player (mpv) / fake player", "BM_TickMprisPlayer",
                       "BM_TickFakePlayer", 3);
    reporter.summary();
    // The MPRIS client is dropped before mpv is stopped, then mpv is given up to 5 s to exit.
    mpris.reset();
    mpv.terminate();
    mpv.waitForFinished(5000);
    return 0;
}
