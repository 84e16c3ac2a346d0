// SPDX-License-Identifier: GPL-3.0-or-later
// What the built-in player sends to the sound card, heard through a real sound server: the test
// starts a PulseAudio of its own whose sink writes into a pipe the test reads (sound_server.h).
#include "audio/audio_decoder.h"
#include "player/built_in_player.h"

#include "media_test_application.h"
#include "pcm_wav.h"
#include "sound_server.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace versanto {
namespace {

constexpr int kRecordRate = test::SoundServer::kRate;

// Tone frequency from the rising zero crossings of a recording.
double frequencyOf(const std::vector<std::int16_t> &samples)
{
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    }
    if (crossings < 2)
        return 0;
    return static_cast<double>(crossings - 1) * kRecordRate / static_cast<double>(last - first);
}

double rms(const std::vector<std::int16_t> &samples)
{
    double sum = 0;
    for (std::int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The longest run of samples quieter than `level`, in milliseconds.
double longestSilenceMs(const std::vector<std::int16_t> &samples, int level)
{
    std::size_t longest = 0, run = 0;
    for (std::int16_t s : samples) {
        run = std::abs(s) < level ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) * 1000.0 / kRecordRate;
}

// Where the sound first gets louder than `level`, each onset at least `apartMs` after the last
// loud sample before it: a hit heard twice within that time counts once, as the ear hears it.
std::vector<std::size_t> onsets(const std::vector<std::int16_t> &samples, int level, double apartMs)
{
    const auto apart = static_cast<std::size_t>(apartMs * kRecordRate / 1000);
    std::vector<std::size_t> found;
    std::size_t lastLoud = 0;
    bool any = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < level)
            continue;
        if (!any || i - lastLoud > apart)
            found.push_back(i);
        lastLoud = i;
        any = true;
    }
    return found;
}

// A short, loud 2 kHz burst, as a drum stick's tick sounds.
void addClick(std::vector<std::int16_t> &samples, std::size_t at, double level)
{
    for (std::size_t i = 0; i < 132 && at + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRecordRate;
        const double value = samples[at + i] + level * 32767 * std::sin(2 * M_PI * 2000 * t) *
                                                   std::exp(-static_cast<double>(i) / 60);
        samples[at + i] = static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
    }
}

double steadyNs()
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

class BuiltInPlayerSoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static test::TempFolder folder;
        server = new test::SoundServer(folder.path());
        // Qt reads the sound server's address once, when its audio devices are first asked for.
        qputenv("PULSE_SERVER", server->address().toUtf8());
        test::startMediaTestApplication();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(server->running()) << "pulseaudio did not start"; }

    QString file(const char *name) const { return QString::fromStdString((dir / name).string()); }

    void playTone(double speed = 1.0)
    {
        test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
        player.open(file("tone.wav"));
        player.setSpeed(speed);
        player.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 200; }, 10000));
    }

    static test::SoundServer *server;
    test::TempFolder dir;
    BuiltInPlayer player;
};

test::SoundServer *BuiltInPlayerSoundTest::server = nullptr;

TEST_F(BuiltInPlayerSoundTest, EverySpeedKeepsThePitch)
{
    playTone();
    for (double speed : {1.0, 0.5, 0.75, 0.9, 1.1, 1.25, 2.0, 0.25}) {
        SCOPED_TRACE(speed);
        player.setSpeed(speed);
        QTest::qWait(400);
        const std::vector<std::int16_t> heard = server->record(1000);
        ASSERT_GT(heard.size(), static_cast<std::size_t>(kRecordRate / 2)) << "nothing recorded";
        EXPECT_GT(rms(heard), 2000) << "the tone is heard, not silence";
        EXPECT_NEAR(frequencyOf(heard), 440, 440 * 0.01);
    }
}

TEST_F(BuiltInPlayerSoundTest, PausedAndStoppedAreSilent)
{
    playTone();
    EXPECT_GT(rms(server->record(500)), 2000);
    player.pause();
    QTest::qWait(300);
    EXPECT_LT(rms(server->record(500)), 50);
    player.play();
    QTest::qWait(300);
    EXPECT_GT(rms(server->record(500)), 2000);
    player.stop();
    QTest::qWait(300);
    EXPECT_LT(rms(server->record(500)), 50);
}

// The audio thread feeds the sound card: a window that does not answer for half a second is no
// gap in the sound, at normal speed or through the stretcher.
TEST_F(BuiltInPlayerSoundTest, AWindowHeldUpLeavesNoGap)
{
    for (double speed : {1.0, 0.5}) {
        SCOPED_TRACE(speed);
        playTone(speed);
        QTest::qWait(300);
        const std::size_t from = server->mark();
        QTest::qSleep(500);
        QTest::qWait(200);
        const std::vector<std::int16_t> heard = server->since(from);
        ASSERT_GT(heard.size(), static_cast<std::size_t>(kRecordRate * 6 / 10));
        EXPECT_LT(longestSilenceMs(heard, 500), 10);
        EXPECT_NEAR(frequencyOf(heard), 440, 440 * 0.01);
    }
}

// A song in which the second n sounds a tone of its own: what is heard where the position says
// the song is must be that second's tone.
TEST_F(BuiltInPlayerSoundTest, ThePositionStaysWithTheSound)
{
    const std::vector<double> steps = {300, 400, 500, 600, 700, 800, 900, 1000};
    test::writeToneWav(dir / "steps.wav", "", "", 10, steps);
    player.open(file("steps.wav"));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 800; }, 10000));
    QTest::qSleep(700);

    const auto inMiddleOfASecond = [&] {
        const std::int64_t at = player.position();
        return at > 2000 && at % 1000 >= 250 && at % 1000 < 350;
    };
    ASSERT_TRUE(QTest::qWaitFor(inMiddleOfASecond, 5000));
    const std::int64_t at = player.position();
    const std::vector<std::int16_t> heard = server->record(250);
    ASSERT_FALSE(heard.empty());
    const double expected = steps[static_cast<std::size_t>(at / 1000)];
    EXPECT_NEAR(frequencyOf(heard), expected, expected * 0.03) << "at " << at << " ms";
}

// A click track: where the sound server played each click, the position the player reported
// at that moment is the click's time in the song.
TEST_F(BuiltInPlayerSoundTest, ThePositionAtAClickIsTheClicksTimeInTheSong)
{
    std::vector<std::int16_t> song(static_cast<std::size_t>(kRecordRate) * 8, 0);
    std::vector<double> clicksMs;
    for (double ms = 1000; ms <= 7000; ms += 600) {
        clicksMs.push_back(ms);
        addClick(song, static_cast<std::size_t>(ms * kRecordRate / 1000), 0.8);
    }
    test::writePcmWav(dir / "clicks.wav", kRecordRate, song);
    player.open(file("clicks.wav"));

    struct Report
    {
        double atNs;
        double positionMs;
    };
    std::vector<Report> reports;
    const std::size_t from = server->mark();
    player.play();
    while (player.state() == PlaybackState::Playing && player.position() < 7300) {
        reports.push_back({steadyNs(), static_cast<double>(player.position())});
        QTest::qWait(1);
    }
    const std::vector<std::int16_t> heard = server->since(from);
    const std::vector<std::size_t> clicks = onsets(heard, 8000, 100);
    ASSERT_EQ(clicks.size(), clicksMs.size());
    for (std::size_t k = 0; k < clicks.size(); ++k) {
        SCOPED_TRACE(clicksMs[k]);
        const double playedNs = server->playedAtNs(from + clicks[k]);
        const auto after =
            std::lower_bound(reports.begin(), reports.end(), playedNs,
                             [](const Report &report, double ns) { return report.atNs < ns; });
        ASSERT_TRUE(after != reports.begin() && after != reports.end());
        const Report &before = *(after - 1);
        const double share = (playedNs - before.atNs) / (after->atNs - before.atNs);
        const double reported = before.positionMs + share * (after->positionMs - before.positionMs);
        EXPECT_NEAR(reported, clicksMs[k], 20);
    }
}

// Drums through the stretcher: the demo song with a click track mixed in, at half speed. Each
// click is heard once, in its place; a stretcher that repeats or skips a piece of the song at
// a hit would show one doubled or dropped.
TEST_F(BuiltInPlayerSoundTest, AtHalfSpeedNoDrumHitIsDoubledOrDropped)
{
    std::vector<std::int16_t> song;
    ASSERT_TRUE(
        decodeAudioFile(VERSANTO_DEMO_SONG, {kRecordRate, 1}, [&](std::span<const float> block) {
            for (float s : block)
                song.push_back(static_cast<std::int16_t>(std::lrint(s * 0.3f * 32767)));
        }));
    song.resize(static_cast<std::size_t>(kRecordRate) * 4);
    std::vector<double> clicksMs;
    for (double ms = 250; ms < 3700; ms += 400) {
        clicksMs.push_back(ms);
        addClick(song, static_cast<std::size_t>(ms * kRecordRate / 1000), 0.9);
    }
    test::writePcmWav(dir / "drums.wav", kRecordRate, song);
    player.open(file("drums.wav"));
    player.setSpeed(0.5);
    const std::size_t from = server->mark();
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Stopped; }, 20000));
    const std::vector<std::int16_t> heard = server->since(from);

    const std::vector<std::size_t> clicks = onsets(heard, 15000, 30);
    ASSERT_EQ(clicks.size(), clicksMs.size());
    for (std::size_t k = 1; k < clicks.size(); ++k) {
        SCOPED_TRACE(k);
        const double apartMs = static_cast<double>(clicks[k] - clicks[k - 1]) * 1000 / kRecordRate;
        EXPECT_NEAR(apartMs, 800, 40) << "400 ms of the song at half speed";
    }
}

} // namespace
} // namespace versanto
