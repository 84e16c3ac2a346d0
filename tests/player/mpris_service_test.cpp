// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in player as the desktop sees it: driven with playerctl on a private session bus
// (the test runs under dbus-run-session).
#include "player/built_in_player.h"
#include "player/mpris_player.h"
#include "player/mpris_service.h"

#include "media_test_application.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace versanto {
namespace {

// Each test gets a fresh temp folder, a BuiltInPlayer and an MprisService built from it. Members
// are constructed in declaration order, so the player exists before the service and is destroyed
// after it.
class MprisServiceTest : public ::testing::Test
{
protected:
    // Every test in the suite shares one headless application. startMediaTestApplication returns
    // at once when an application already exists, so only the first suite to run creates it.
    static void SetUpTestSuite() { test::startMediaTestApplication(); }

    void SetUp() override
    {
        // An ASSERT in SetUp skips the test body, so no test runs against a missing session bus.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }

    // playerctl's answer; the event loop runs meanwhile, so the service can answer it.
    QString playerctl(const QStringList &arguments)
    {
        // playerctl runs as a separate process. The -p option narrows it to the player named
        // versanto.
        QProcess process;
        process.start(QStringLiteral("playerctl"),
                      QStringList{QStringLiteral("-p"), QStringLiteral("versanto")} + arguments);
        EXPECT_TRUE(process.waitForStarted(5000)) << "playerctl is not installed";
        // qWaitFor keeps the event loop turning while playerctl runs, so this same process can
        // answer its D-Bus calls. A blocking waitForFinished would leave the calls unanswered
        // until playerctl gave up. If playerctl cannot start, the EXPECT records a failure and the
        // returned output is empty.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    bool onBus()
    {
        // Asks the bus daemon synchronously whether any connection owns the service's well-known
        // name.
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
    // The test expects the name to be owned only while a song is open: it is absent before open
    // and again after close.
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
    // The length is awaited before any command is sent, for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.length() > 0; }, 10000));

    playerctl({QStringLiteral("play")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Playing; }));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The title is polled, not read once, because the expectation allows it to appear only
        // after playback has started.
        return playerctl({QStringLiteral("metadata"), QStringLiteral("title")}) ==
               QStringLiteral("Tone");
    }));

    playerctl({QStringLiteral("pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == PlaybackState::Paused; }));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));

    // The position is sent in seconds and read back in milliseconds: 12.5 s should give 12500 ms
    // within 20 ms. The player is paused here, so the position does not drift while the test
    // waits.
    playerctl({QStringLiteral("position"), QStringLiteral("12.5")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(player.position() - 12500) < 20; }))
        << player.position();
    const double seconds = playerctl({QStringLiteral("position")}).toDouble();
    EXPECT_NEAR(seconds, 12.5, 0.05);

    // "5-" is a relative seek backwards: 12500 − 5000 = 7500 ms.
    playerctl({QStringLiteral("position"), QStringLiteral("5-")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(player.position() - 7500) < 20; }))
        << player.position();

    // play-pause from the Paused state is expected to resume playback.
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

// Another program's calls, over a connection of its own to the same bus.
class MprisServiceCalls : public MprisServiceTest
{
protected:
    // Qt hands back an existing connection when connectToBus is given a name already in use.
    // Disconnecting here means the next test's client starts on a new connection.
    void TearDown() override { QDBusConnection::disconnectFromBus(kClientName); }

    QDBusMessage call(const QString &interface, const QString &method,
                      const QVariantList &arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            MprisService::kBusName, QStringLiteral("/org/mpris/MediaPlayer2"), interface, method);
        message.setArguments(arguments);
        // The call is asynchronous because the service runs in this same process. A blocking call
        // would stop the event loop that has to produce the reply. The 15 s wait is longer than
        // the 10 s call timeout, so the pending call always finishes, with an error reply if the
        // service stays silent.
        QDBusPendingCall pending = client.asyncCall(message, 10000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 15000));
        return pending.reply();
    }

    QDBusMessage setProperty(const QString &name, const QVariant &value)
    {
        // Wrapping the value in QDBusVariant sends it as a D-Bus variant that carries its own type
        // signature. This is what lets the table below offer a string, an int32, a bool or a list
        // where a double is expected.
        return call(kProperties, QStringLiteral("Set"),
                    {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
    }

    QVariant property(const QString &name)
    {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {kPlayer, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    }

    static inline const QString kClientName = QStringLiteral("another-program");
    static inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
    static inline const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
    // The client is its own bus connection, so its calls reach the service from another unique
    // name, as an outside program's would.
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, kClientName);
};

// A value is taken only in the property's own D-Bus type: a text or a whole number for the
// rate is refused, not converted, and the speed stays.
TEST_F(MprisServiceCalls, PropertiesTakeValuesOfTheirOwnTypeOnly)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    ASSERT_TRUE(onBus());
    // The speed column carries over from row to row. The rows before the accepted double expect
    // the starting 1.0. That row sets 1.5, and the later refused rows must leave 1.5 in place.
    const struct
    {
        const char *name;
        QString property;
        QVariant value;
        QString error; // empty: accepted
        double speed;  // the player's afterwards
    } rows[] = {
        {"a text that reads as a number", QStringLiteral("Rate"), QVariant(QStringLiteral("1.5")),
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), 1.0},
        {"a text", QStringLiteral("Rate"), QVariant(QStringLiteral("fast")),
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), 1.0},
        {"a whole number", QStringLiteral("Rate"), QVariant(qint32(2)),
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), 1.0},
        {"a truth value", QStringLiteral("Rate"), QVariant(true),
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), 1.0},
        {"a list", QStringLiteral("Rate"), QVariant(QStringList{QStringLiteral("1.5")}),
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), 1.0},
        {"a double", QStringLiteral("Rate"), QVariant(1.5), QString(), 1.5},
        {"a read-only property", QStringLiteral("Volume"), QVariant(0.5),
         QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"), 1.5},
        {"no such property", QStringLiteral("Loudness"), QVariant(0.5),
         QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), 1.5},
    };
    // Each row checks the reply: a plain reply when error is empty, otherwise the named D-Bus
    // error. It then checks the player's speed directly and through the Rate property read back
    // over the bus.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QDBusMessage reply = setProperty(row.property, row.value);
        if (row.error.isEmpty()) {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << reply.errorMessage().toStdString();
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), row.error);
        }
        // Exact comparison works here because 1.0 and 1.5 are exactly representable as doubles and
        // arrive unconverted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.speed() == row.speed; }, 2000))
            << player.speed();
        EXPECT_EQ(property(QStringLiteral("Rate")).toDouble(), row.speed);
    }
}

// OpenUri answers an error: no scheme is supported, and nothing is opened.
TEST_F(MprisServiceCalls, OpenUriIsRefused)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    test::writeToneWav(dir / "other.wav", "Test Artist", "Other", 30);
    const QString song = QString::fromStdString((dir / "tone.wav").string());
    player.open(song);
    ASSERT_TRUE(onBus());
    // The URL points at a second, existing file, so a refusal cannot come from a missing target.
    const QDBusMessage reply = call(
        kPlayer, QStringLiteral("OpenUri"),
        {QUrl::fromLocalFile(QString::fromStdString((dir / "other.wav").string())).toString()});
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    // The open song is unchanged, so the refused call had no side effect.
    EXPECT_EQ(player.song(), song);
}

// A song opened by a name relative to the working folder is still named by its whole path.
TEST_F(MprisServiceCalls, TheSongsUrlIsAnAbsoluteFileUrl)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    const QString startedIn = QDir::currentPath();
    // The relative name only resolves inside the temp folder.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    player.open(QStringLiteral("tone.wav"));
    // The working folder is restored before the next ASSERT, so a failure there cannot leave later
    // tests in the temp folder.
    QDir::setCurrent(startedIn);
    ASSERT_TRUE(onBus());
    const QVariant metadata = property(QStringLiteral("Metadata"));
    // Metadata arrives as an a{sv} wrapped in a QDBusArgument. qdbus_cast unpacks it into a
    // QVariantMap.
    const QVariantMap map = qdbus_cast<QVariantMap>(qvariant_cast<QDBusArgument>(metadata));
    const QString url = map.value(QStringLiteral("xesam:url")).toString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
    // The URL must resolve to the same absolute path that QFileInfo derives from the folder and
    // the file name.
    EXPECT_EQ(QUrl(url).toLocalFile(),
              QFileInfo(QString::fromStdString((dir / "tone.wav").string())).absoluteFilePath());
    // Reading every property still works with the type checks in place.
    const QDBusMessage all = call(kProperties, QStringLiteral("GetAll"), {kPlayer});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    const QVariantMap properties =
        qdbus_cast<QVariantMap>(qvariant_cast<QDBusArgument>(all.arguments().constFirst()));
    // The song was opened but never played, so GetAll is expected to report Stopped.
    EXPECT_EQ(properties.value(QStringLiteral("PlaybackStatus")).toString(),
              QStringLiteral("Stopped"));
    EXPECT_TRUE(properties.contains(QStringLiteral("Metadata")));
}

} // namespace
} // namespace versanto
