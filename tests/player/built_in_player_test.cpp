// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in player on the real audio engine, headless: no sound card is needed (without one
// the position runs on the clock alone).
#include "player/built_in_player.h"

#include "media_test_application.h"
#include "non_regular_files.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace versanto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Whole milliseconds since start on the steady clock, rounded down by duration_cast.
std::int64_t msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Each test gets a fresh temporary folder and player. The media test application is started once
// for the whole suite, before any player is made.
class BuiltInPlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::startMediaTestApplication(); }

    // Writes a tagged tone file of the given length into the test folder and returns its full
    // path.
    QString tone(const std::string &name = "tone.wav", int seconds = 30)
    {
        test::writeToneWav(dir / name, "Test Artist", "Tone", seconds);
        return QString::fromStdString((dir / name).string());
    }

    // Opened and playing, its position running.
    void startPlaying(const QString &file)
    {
        player.open(file);
        player.play();
        // Waits up to ten seconds for the position to pass 100 ms, so the song is truly running
        // before any test measures it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 100; }, 10000));
        // The backend may start playing before it tells the length.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.length() > 0; }, 10000));
    }

    test::TempFolder dir;
    BuiltInPlayer player;
};

TEST_F(BuiltInPlayerTest, OpensASongAndRunsInRealTime)
{
    EXPECT_FALSE(player.present());
    EXPECT_EQ(player.displayTitle(), u"");
    startPlaying(tone());
    EXPECT_TRUE(player.present());
    EXPECT_TRUE(player.find());
    EXPECT_EQ(player.state(), PlaybackState::Playing);
    // A 30-second tone must report 30000 ms.
    EXPECT_EQ(player.length(), 30000);
    EXPECT_TRUE(player.canSeek());
    EXPECT_TRUE(player.canSetSpeed());

    // The clock and the position are read together, so the position's advance can be compared with
    // the time that passed.
    const auto t0 = Clock::now();
    const std::int64_t p0 = player.position();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() >= p0 + 1500; }, 10000));
    const std::int64_t p1 = player.position();
    EXPECT_NEAR(p1 - p0, msSince(t0), 150) << "the position follows the wall clock";
}

// The command line passes a song as the user typed it.
TEST_F(BuiltInPlayerTest, ASongGivenByARelativePathPlays)
{
    // Only the file is wanted here; the player is given its bare name, resolved against the
    // current folder.
    tone();
    const QString before = QDir::currentPath();
    // Changes the process's current folder. The result of the wait is kept in a bool so the folder
    // is restored before the outcome is reported.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    player.open(QStringLiteral("tone.wav"));
    player.play();
    const bool playing =
        QTest::qWaitFor([&] { return player.position() > 100 && player.length() == 30000; }, 10000);
    QDir::setCurrent(before);
    EXPECT_TRUE(playing);
}

TEST_F(BuiltInPlayerTest, SeekLandsWithinTwentyMilliseconds)
{
    startPlaying(tone());
    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Paused; }));
    // A target ahead, one behind and one near the end of the 30-second tone, each set while
    // paused, where the position should stay put.
    for (std::int64_t target : {12000, 3456, 29000}) {
        SCOPED_TRACE(target);
        player.seek(target);
        QTest::qWait(300);
        EXPECT_NEAR(player.position(), target, 20);
    }

    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Playing; }));
    QTest::qWait(200);
    const auto start = Clock::now();
    player.seek(20000);
    QTest::qWait(400);
    // Playing goes on during the wait, so the target grows by the time that passed: 405 ms gives
    // 20405. The extra 30 ms allows for the time the position takes to read.
    const std::int64_t expected = 20000 + msSince(start);
    EXPECT_NEAR(player.position(), expected, 20 + 30) << "while playing, allowing for the read";

    // A negative target must land at the start. Any position above 500 ms means the seek was
    // ignored.
    player.seek(-500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() < 500; }))
        << "no time before the start";
}

// The status tick's position must keep with the song through playing, pausing, seeking and a
// change of speed, measured against the wall clock, which knows nothing of the player.
TEST_F(BuiltInPlayerTest, TickPositionFollowsTheSong)
{
    startPlaying(tone());
    // Over about 400 ms the position must move by the time that passed times speed, give or take
    // 80 ms. At double speed that is about 800 ms; at speed 0 it must not move.
    const auto followsTheClock = [&](const char *when, double speed) {
        SCOPED_TRACE(when);
        const auto start = Clock::now();
        const std::int64_t from = player.position();
        QTest::qWait(400);
        EXPECT_NEAR(static_cast<double>(player.position() - from),
                    static_cast<double>(msSince(start)) * speed, 80);
    };
    const std::int64_t p0 = player.position();
    QTest::qWait(700);
    EXPECT_GE(player.position(), p0 + 500) << "moves while playing";
    followsTheClock("playing", 1.0);

    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Paused; }));
    QTest::qWait(100);
    followsTheClock("paused", 0.0);

    player.seek(15000);
    // Read with no wait: a seek must show in the position at once, not at the next tick.
    EXPECT_NEAR(player.position(), 15000, 20) << "jumps on a seek, at once";
    followsTheClock("seeked while paused", 0.0);

    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Playing; }));
    player.seek(5000);
    EXPECT_NEAR(player.position(), 5000, 20) << "jumps back on a seek while playing";
    QTest::qWait(300);
    followsTheClock("seeked while playing", 1.0);

    player.setSpeed(2.0);
    QTest::qWait(300);
    followsTheClock("at double speed", 2.0);

    // Starts 100 ms before the end and then waits 600 ms, so playing runs out; the position must
    // stop at the length.
    player.seek(29900);
    QTest::qWait(600);
    EXPECT_LE(player.position(), player.length()) << "never past the end";
}

TEST_F(BuiltInPlayerTest, HalfSpeedAdvancesHalfAsFast)
{
    startPlaying(tone());
    player.setSpeed(0.5);
    EXPECT_EQ(player.speed(), 0.5);
    QTest::qWait(300);
    const auto t0 = Clock::now();
    const std::int64_t p0 = player.position();
    QTest::qWait(2000);
    const std::int64_t p1 = player.position();
    // Over 2000 ms at half speed the song should move about 1000 ms.
    EXPECT_NEAR(p1 - p0, msSince(t0) / 2, 150);

    // Speeds out of range are clamped to the player's limits, not refused.
    player.setSpeed(100);
    EXPECT_EQ(player.speed(), BuiltInPlayer::kMaximumSpeed);
    player.setSpeed(0);
    EXPECT_EQ(player.speed(), BuiltInPlayer::kMinimumSpeed);
}

// pause toggles between paused and playing. forward5s and back5s step 5000 ms from 10000: to
// 15000, then twice back to 5000. previous restarts the only song. next has nothing to go to and
// leaves the player paused. stop returns the position to zero.
TEST_F(BuiltInPlayerTest, TransportActsAsTheCaptionsSay)
{
    startPlaying(tone());
    auto stateIs = [&](PlaybackState state) {
        return QTest::qWaitFor([&] { return player.state() == state; });
    };
    player.pause();
    EXPECT_TRUE(stateIs(PlaybackState::Paused));
    player.pause();
    EXPECT_TRUE(stateIs(PlaybackState::Playing)) << "pause again resumes";
    player.pause();
    ASSERT_TRUE(stateIs(PlaybackState::Paused));

    player.seek(10000);
    const auto positionNear = [&](std::int64_t target) {
        return QTest::qWaitFor([&] { return std::abs(player.position() - target) <= 20; });
    };
    player.forward5s();
    EXPECT_TRUE(positionNear(15000)) << player.position();
    player.back5s();
    player.back5s();
    EXPECT_TRUE(positionNear(5000)) << player.position();
    player.previous();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() < 20; }))
        << "previous starts the one song again";
    player.next();
    EXPECT_EQ(player.state(), PlaybackState::Paused) << "there is no next track";

    player.play();
    EXPECT_TRUE(stateIs(PlaybackState::Playing));
    player.stop();
    EXPECT_TRUE(stateIs(PlaybackState::Stopped));
    EXPECT_EQ(player.position(), 0);
}

TEST_F(BuiltInPlayerTest, TitleFromTheTagsElseTheFileName)
{
    player.open(tone("My Song.wav"));
    // The tag title is waited for, since it may arrive after open returns. The file-name title
    // below is checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.displayTitle() == u"Test Artist - Tone"; }))
        << QString::fromStdU16String(player.displayTitle()).toStdString();
    EXPECT_EQ(player.track().artist, u"Test Artist");

    // Raw samples with no tags at all.
    const std::filesystem::path bare = dir / "Bare Song.wav";
    test::writeToneWav(bare, "", "", 2);
    player.open(QString::fromStdString(bare.string()));
    // With empty tags the title is the file name without its extension.
    EXPECT_EQ(player.displayTitle(), u"Bare Song");
}

TEST_F(BuiltInPlayerTest, AFileThatCannotPlayIsReportedAndLeavesNoSong)
{
    struct Row
    {
        const char *name;
        std::string file;
        // A null content means the file is not created, which tests a missing path.
        const char *content; // nullptr: not made
    };
    const Row rows[] = {
        {"not audio", "lyrics.mp3", "[00:01.00]la la\n"},
        {"missing", "gone.ogg", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.content)
            std::ofstream(dir / row.file) << row.content;
        QSignalSpy failed(&player, &BuiltInPlayer::failed);
        const QString file = QString::fromStdString((dir / row.file).string());
        player.open(file);
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, 10000));
        // The failed signal's first argument is the path that was opened.
        EXPECT_EQ(failed.first().first().toString(), file);
        EXPECT_FALSE(player.present());
        EXPECT_EQ(player.position(), 0);
        // Calling play with no song must not crash or start anything.
        player.play(); // nothing to play: no harm
    }
}

// A FIFO, a device or a folder is refused before the decoder sees it, at once and with why:
// the decoder would wait on a FIFO, or read /dev/zero, for ever.
TEST_F(BuiltInPlayerTest, WhatIsNoRegularFileIsRefusedAtOnceWithTheReason)
{
    testing_support::makeFifo(dir / "fifo.mp3");
    const QString notRegular =
        QStringLiteral("The file is not a regular file but a pipe, a device or a socket.");
    const struct
    {
        const char *name;
        QString file;
        QString reason;
    } rows[] = {
        {"fifo", QString::fromStdString((dir / "fifo.mp3").string()), notRegular},
        {"device", QStringLiteral("/dev/zero"), notRegular},
        {"folder", QString::fromStdString(dir.path().string()), QStringLiteral("Is a directory")},
        {"missing", QString::fromStdString((dir / "gone.ogg").string()),
         QStringLiteral("No such file or directory")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A good song is opened first, so the test can see that a refused open drops it.
        player.open(tone());
        ASSERT_TRUE(player.hasSong());
        QSignalSpy failed(&player, &BuiltInPlayer::failed);
        player.open(row.file);
        // Counted with no wait: these refusals must be signalled during open itself. The second
        // argument is the reason; for the folder and the missing file it is the system's error
        // text.
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed.first().at(0).toString(), row.file);
        EXPECT_EQ(failed.first().at(1).toString(), row.reason);
        EXPECT_FALSE(player.hasSong());
    }
}

} // namespace
} // namespace versanto
