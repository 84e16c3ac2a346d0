// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in player's audio engine against the length of the song and the speed, as ratios
// measured in one run, beside a sound server of the program's own (sound_server.h):
// - memory: the program holding a 60-minute song / holding a 3-minute song;
// - play (F3) to the first frame handed to the sound card: 60-minute / 3-minute song, and the
//   time itself;
// - a seek into the last minute of a 60-minute song to the first frame handed over;
// - the program's CPU time while playing at 50 % / at 100 %, and each as a share of one core.
// The memory is measured in a fresh process each (this program, run with --hold FILE).
#include "audio/audio_engine.h"
#include "player/built_in_player.h"
#include "qt_platform.h"
#include "sound_server.h"
#include "tone_wav.h"

#include "bench/support/ratio_report.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace versanto {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The child of the memory measurement: holds the song, playing, and tells its resident size.
int hold(const char *file)
{
    BuiltInPlayer player;
    player.open(QString::fromLocal8Bit(file));
    player.play();
    QTest::qWait(1500);
    std::printf("%ld\n", residentKb());
    return player.hasSong() ? 0 : 1;
}

long residentWhileHolding(const char *program, const QString &file)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--hold"), file});
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toLong();
}

// Milliseconds from a start to the first frame of the song handed to the sound card, the
// fastest of a few rounds; each round opens the song afresh when `reopen` is set.
double toFirstFrame(AudioEngine &engine, const std::filesystem::path &song, std::int64_t fromMs,
                    bool reopen, std::uint64_t &number)
{
    double best = 1e9;
    for (int round = 0; round < 7; ++round) {
        if (reopen || round == 0)
            engine.open(song, nullptr);
        if (!reopen) {
            engine.start(fromMs / 2, 1.0, ++number);
            QTest::qWait(300);
        }
        const std::uint64_t start = ++number;
        const auto t0 = Clock::now();
        engine.start(fromMs, 1.0, start);
        while (engine.framesHanded(start) == 0 && msSince(t0) < 5000)
            QThread::usleep(200);
        best = std::min(best, msSince(t0));
        engine.halt();
        QTest::qWait(50);
    }
    return best;
}

// The program's CPU time per second while playing the song at the speed.
double cpuWhilePlaying(BuiltInPlayer &player, double speed)
{
    player.setSpeed(speed);
    player.seek(60000);
    player.play();
    QTest::qWait(500);
    const double cpu0 = cpuSeconds();
    const auto t0 = Clock::now();
    QTest::qWait(4000);
    const double share = (cpuSeconds() - cpu0) / (msSince(t0) / 1000);
    player.pausePlaying();
    return share;
}

} // namespace
} // namespace versanto

int main(int argc, char **argv)
{
    using namespace versanto;
    test::chooseOffscreenPlatformUnlessSet();
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QGuiApplication app(argc, argv);
        return hold(argv[2]);
    }

    QTemporaryDir dir;
    const std::filesystem::path folder(dir.path().toStdString());
    test::SoundServer server(folder / "sound");
    if (!server.running()) {
        std::fprintf(stderr, "pulseaudio did not start\n");
        return 1;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QGuiApplication app(argc, argv);

    const std::filesystem::path shortSong = folder / "3min.wav";
    const std::filesystem::path longSong = folder / "60min.wav";
    test::writeToneWav(shortSong, "Test Artist", "Short", 3 * 60);
    test::writeToneWav(longSong, "Test Artist", "Long", 60 * 60);

    bench::RatioReporter reporter;
    const long shortKb = residentWhileHolding(argv[0], QString::fromStdString(shortSong.string()));
    const long longKb = residentWhileHolding(argv[0], QString::fromStdString(longSong.string()));
    char note[96];
    std::snprintf(note, sizeof note, "[%ld kB / %ld kB]", longKb, shortKb);
    reporter.value("resident memory, holding a 60-minute song / a 3-minute song",
                   shortKb > 0 ? static_cast<double>(longKb) / static_cast<double>(shortKb) : 0,
                   1.3, note);

    std::uint64_t number = 0;
    AudioEngine engine;
    const double shortStart = toFirstFrame(engine, shortSong, 0, true, number);
    const double longStart = toFirstFrame(engine, longSong, 0, true, number);
    std::snprintf(note, sizeof note, "[%.1f ms / %.1f ms; limit 150 ms]", longStart, shortStart);
    reporter.value("play to the first frame handed over, 60-minute song / 3-minute song",
                   longStart / shortStart, 1.5, note);
    const double seek = toFirstFrame(engine, longSong, 59 * 60 * 1000 + 30000, false, number);
    std::snprintf(note, sizeof note, "[%.1f ms; limit 100 ms]", seek);
    reporter.value("seek into the last minute of a 60-minute song to the first frame handed over "
                   "/ 100 ms",
                   seek / 100, 1, note);
    engine.close();

    BuiltInPlayer player;
    player.open(QString::fromStdString(shortSong.string()));
    const double atFull = cpuWhilePlaying(player, 1.0);
    const double atHalf = cpuWhilePlaying(player, 0.5);
    std::snprintf(note, sizeof note, "[%.1f %% / %.1f %% of one core]", atHalf * 100, atFull * 100);
    reporter.value("CPU while playing at 50 % / at 100 %", atHalf / atFull, 3, note);
    return reporter.summary() ? 0 : 1;
}
