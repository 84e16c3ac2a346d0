// The built-in player as the desktop sees it: driven with playerctl on a private session bus
// (the test runs under dbus-run-session).
#include "player/built_in_player.h"
#include "player/mpris_player.h"
#include "player/mpris_service.h"

#include "media_test_application.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace versanto {
namespace {

class MprisServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::startMediaTestApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }

    // playerctl's answer; the event loop runs meanwhile, so the service can answer it.
    QString playerctl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("playerctl"),
                      QStringList{QStringLiteral("-p"), QStringLiteral("versanto")} + arguments);
        EXPECT_TRUE(process.waitForStarted(5000)) << "playerctl is not installed";
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    bool onBus()
    {
        return QDBusConnection::sessionBus()
            .interface()
            ->isServiceRegistered(MprisService::kBusName)
            .value();
    }

    test::TempFolder dir;
    BuiltInPlayer player;
    MprisService service{player};
};

TEST_F(MprisServiceTest, OnTheBusWhileItHoldsASong)
{
    EXPECT_FALSE(onBus());
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    EXPECT_TRUE(onBus());
    player.close();
    EXPECT_FALSE(onBus());
}

TEST_F(MprisServiceTest, PlayerctlPlaysPausesReadsAndSeeks)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.length() > 0; }, 10000));

    playerctl({QStringLiteral("play")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Playing; }));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return playerctl({QStringLiteral("metadata"), QStringLiteral("title")}) ==
               QStringLiteral("Tone");
    }));

    playerctl({QStringLiteral("pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Paused; }));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));

    playerctl({QStringLiteral("position"), QStringLiteral("12.5")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(player.position() - 12500) < 20; }))
        << player.position();
    const double seconds = playerctl({QStringLiteral("position")}).toDouble();
    EXPECT_NEAR(seconds, 12.5, 0.05);

    playerctl({QStringLiteral("position"), QStringLiteral("5-")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(player.position() - 7500) < 20; }))
        << player.position();

    playerctl({QStringLiteral("play-pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Playing; }));
    playerctl({QStringLiteral("stop")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Stopped; }));
}

// The program's own client never takes its own service for an outside player.
TEST_F(MprisServiceTest, TheOwnClientDoesNotListIt)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    ASSERT_TRUE(onBus());
    MprisPlayer outside(QDBusConnection::sessionBus(), QString());
    QTest::qWait(500);
    EXPECT_TRUE(outside.listPlayers().empty());
    EXPECT_FALSE(outside.find());
}

} // namespace
} // namespace versanto
