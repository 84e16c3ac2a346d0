// SPDX-License-Identifier: GPL-3.0-or-later
// Runs against real MPRIS players on a private session bus: the test is started under
// dbus-run-session and starts its own mpv processes with the mpv-mpris plugin.
#include "lifecycle/status_poll.h"
#include "player/mpris_player.h"
#include "player/player_link.h"
#include "player/window_system.h"
#include "qt_platform.h"
#include "recording_status_view.h"
#include "scripted_prompt.h"
#include "tone_wav.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/time_tag.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <signal.h>
#include <vector>

namespace versanto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QString kMprisPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

QString mprisPlugin()
{
    const QString configured = qEnvironmentVariable("VERSANTO_MPV_MPRIS");
    if (std::filesystem::exists(configured.toStdString()))
        return configured;
    for (const char *path : {"/usr/lib/mpv-mpris/mpris.so", "/etc/mpv/scripts/mpris.so",
                             "/usr/lib/x86_64-linux-gnu/mpv/scripts/mpris.so"}) {
        if (std::filesystem::exists(path))
            return QString::fromUtf8(path);
    }
    return {};
}

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds within = 5s)
{
    // The player's signals and replies come in through the event loop.
    const auto deadline = Clock::now() + within;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The MPRIS bus name owned by the given process, or empty.
QString busNameOf(qint64 pid)
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QStringList names = bus->registeredServiceNames().value();
    for (const QString &name : names) {
        if (name.startsWith(kMprisPrefix) && bus->servicePid(name).value() == pid)
            return name;
    }
    return {};
}

// Events for a while: what the player says meanwhile arrives.
void pumpFor(std::chrono::milliseconds duration)
{
    eventually([] { return false; }, duration);
}

// A call from another client than the one under test.
void callPlayer(const QString &busName, const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(busName, QStringLiteral("/org/mpris/MediaPlayer2"),
                                       QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
    call.setArguments(arguments);
    QDBusConnection::sessionBus().call(call);
}

QVariant playerProperty(const QString &busName, const QString &property)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        busName, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QStringLiteral("org.mpris.MediaPlayer2.Player"), property});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

class Mpv
{
public:
    Mpv(const QStringList &files, const QStringList &extraOptions = {})
    {
        QStringList arguments{
            QStringLiteral("--no-config"),   QStringLiteral("--no-video"),
            QStringLiteral("--ao=null"),     QStringLiteral("--idle=yes"),
            QStringLiteral("--no-terminal"), QStringLiteral("--script=") + mprisPlugin()};
        arguments << extraOptions << files;
        m_process.start(QStringLiteral("mpv"), arguments);
        if (!m_process.waitForStarted(5000))
            return;
        eventually(
            [&] {
                m_busName = busNameOf(m_process.processId());
                return !m_busName.isEmpty();
            },
            10s);
        // The name comes before the file's tags: until they are in, the title is the file name.
        if (onBus())
            eventually([&] { return metadata().contains(QStringLiteral("xesam:artist")); });
    }
    ~Mpv() { quit(); }

    QVariantMap metadata() const
    {
        const QVariant value = playerProperty(m_busName, QStringLiteral("Metadata"));
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }

    bool onBus() const { return !m_busName.isEmpty(); }
    qint64 pid() const { return m_process.processId(); }
    const QString &busName() const { return m_busName; }
    QString status() const
    {
        return playerProperty(m_busName, QStringLiteral("PlaybackStatus")).toString();
    }

    void quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        const QString name = m_busName;
        eventually([&] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
        });
    }

private:
    QProcess m_process;
    QString m_busName;
};

class NoTimer : public TimerSwitch
{
public:
    void setEnabled(bool) override {}
};

class MprisTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "mpris_player_test";
        static char *argv[] = {name, nullptr};
        // A QApplication, since one case drives the whole window.
        if (!QCoreApplication::instance()) {
            test::chooseOffscreenPlatformUnlessSet();
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        ASSERT_FALSE(mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    QString tone(const std::string &title, int seconds = 60)
    {
        const std::filesystem::path path =
            std::filesystem::path(dir.path().toStdString()) / (title + ".wav");
        test::writeToneWav(path, "Test Artist", title, seconds);
        return QString::fromStdString(path.string());
    }

    // The client learns of players by the bus's signals, so it is ready once it has heard.
    bool readyWithin(std::chrono::milliseconds within = 5s)
    {
        return eventually([&] { return link.ready(true); }, within);
    }

    QTemporaryDir dir;
    MprisPlayer mpris{QDBusConnection::sessionBus(), QString()};
    NoTimer timer;
    test::ScriptedPrompt prompt;
    PlayerLink link{mpris, prompt, timer, [] { return 0; }};
};

TEST_F(MprisTest, FindsThePlayerAndReadsTitleLengthAndPosition)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone"; }));
    EXPECT_EQ(link.trackLength(), 60000);
    const TrackInfo track = mpris.track();
    EXPECT_EQ(track.title, u"Tone");
    EXPECT_EQ(track.artist, u"Test Artist");
    // mpv-mpris reports the track seekable once mpv has opened it, which can come after its tags.
    EXPECT_TRUE(eventually([&] { return mpris.canSeek(); }));
    EXPECT_EQ(mpris.state(), PlaybackState::Playing);

    ASSERT_TRUE(eventually([&] { return link.position() > 0; }));
    // The position moves a second on, and no faster than the wall clock: a wrong unit either
    // never gets there or jumps far ahead. A loaded machine only makes the player lag.
    const auto t0 = Clock::now();
    const std::int64_t p0 = link.position();
    ASSERT_TRUE(eventually([&] { return link.position() >= p0 + 1000; }, 10s));
    const std::int64_t p1 = link.position();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    EXPECT_LE(p1 - p0, elapsed + 300) << "the position follows the wall clock";
    // The guess and a fresh read agree, but for the time the read itself took and the second
    // of drift that a loaded machine gives mpv's null output between background reads.
    const auto before = Clock::now();
    const std::int64_t guess = link.position();
    const std::int64_t fresh = mpris.positionNow();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    EXPECT_NEAR(fresh, guess, 250 + took);
    EXPECT_NE(link.getTimeTag(false), kNoTimeTag);
    EXPECT_EQ(mpris.foundName(), mpv.busName());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, TransportCommandsActAsTheirCaptionsSay)
{
    Mpv mpv({tone("Tone A"), tone("Tone B")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return mpris.state() == PlaybackState::Playing; }));
    auto stateIs = [&](PlaybackState state) {
        return eventually([&] { return mpris.state() == state; });
    };

    link.playbackCommand(Transport::Pause);
    ASSERT_TRUE(stateIs(PlaybackState::Paused));
    pumpFor(200ms);
    const std::int64_t held = link.position();
    pumpFor(500ms);
    EXPECT_NEAR(link.position(), held, 50) << "paused";
    link.playbackCommand(Transport::Pause);
    EXPECT_TRUE(stateIs(PlaybackState::Playing)) << "pause again resumes";
    link.playbackCommand(Transport::Pause);
    ASSERT_TRUE(stateIs(PlaybackState::Paused));
    pumpFor(200ms);

    const std::int64_t before = link.position();
    link.playbackCommand(Transport::Forward5s);
    ASSERT_TRUE(eventually([&] { return link.position() > before + 3000; }));
    EXPECT_NEAR(link.position() - before, 5000, 1500);
    const std::int64_t ahead = link.position();
    link.playbackCommand(Transport::Back5s);
    ASSERT_TRUE(eventually([&] { return link.position() < ahead - 3000; }));
    EXPECT_NEAR(ahead - link.position(), 5000, 1500);

    mpris.seek(42000);
    EXPECT_TRUE(eventually([&] { return std::abs(link.position() - 42000) < 200; }))
        << "seek to a time lands there; now at " << link.position();

    link.playbackCommand(Transport::Play);
    EXPECT_TRUE(stateIs(PlaybackState::Playing));

    link.playbackCommand(Transport::Next);
    EXPECT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone B"; }));
    link.playbackCommand(Transport::Previous);
    EXPECT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone A"; }));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, SpeedStaysWithinThePlayersLimits)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return mpris.canSetSpeed(); }));
    mpris.setSpeed(0.5);
    ASSERT_TRUE(eventually([&] { return mpris.speed() == 0.5; }));
    EXPECT_EQ(playerProperty(mpv.busName(), QStringLiteral("Rate")).toDouble(), 0.5);
    pumpFor(300ms);
    // The position gets a second on, taking at least two seconds of wall clock for it: at full
    // speed it would not, and a loaded machine only makes the player lag.
    const auto t0 = Clock::now();
    const std::int64_t p0 = mpris.positionNow();
    ASSERT_TRUE(eventually([&] { return mpris.positionNow() >= p0 + 1000; }, 10s));
    const std::int64_t p1 = mpris.positionNow();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    EXPECT_LE(p1 - p0, elapsed / 2 + 250) << "half speed advances half as fast";
    EXPECT_NEAR(link.position(), p1, 150) << "the guess runs at the rate";

    const double maximum = playerProperty(mpv.busName(), QStringLiteral("MaximumRate")).toDouble();
    mpris.setSpeed(1e9);
    EXPECT_TRUE(eventually([&] { return mpris.speed() == maximum; }));
}

// Another client drives the player: the client hears it from the player's signals alone.
TEST_F(MprisTest, FollowsSeekedAndPropertiesChanged)
{
    Mpv mpv({tone("Tone A"), tone("Tone B")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return mpris.state() == PlaybackState::Playing; }));

    callPlayer(mpv.busName(), QStringLiteral("Pause"));
    EXPECT_TRUE(eventually([&] { return mpris.state() == PlaybackState::Paused; }));

    const QVariantMap metadata = mpv.metadata();
    const auto trackId = metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
    callPlayer(mpv.busName(), QStringLiteral("SetPosition"),
               {QVariant::fromValue(trackId), QVariant::fromValue(qlonglong{30'000'000})});
    // mpv lands near the time asked for; the client must show where it landed.
    EXPECT_TRUE(eventually([&] {
        const qlonglong landed =
            playerProperty(mpv.busName(), QStringLiteral("Position")).toLongLong() / 1000;
        return landed > 29000 && std::abs(mpris.position() - landed) < 20;
    })) << "at "
        << mpris.position();

    callPlayer(mpv.busName(), QStringLiteral("Next"));
    EXPECT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone B"; }));
    EXPECT_TRUE(eventually([&] { return mpris.position() < 2000; })) << "a new track starts";
}

// Stop ends mpv-mpris's playback for good, so it gets a player of its own.
TEST_F(MprisTest, StopStopsThePlayer)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return mpris.state() == PlaybackState::Playing; }));
    link.playbackCommand(Transport::Stop);
    EXPECT_TRUE(eventually([&] { return mpv.status() != QStringLiteral("Playing"); }));
    EXPECT_TRUE(eventually([&] { return mpris.state() != PlaybackState::Playing; }));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, PlayerQuitAndStartedAgainIsFoundByTheNextCheck)
{
    {
        Mpv mpv({tone("Tone A")});
        ASSERT_TRUE(mpv.onBus());
        ASSERT_TRUE(readyWithin());
        EXPECT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone A"; }));
    }
    EXPECT_TRUE(eventually([&] { return !link.ready(true); }));
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.title(), u"");
    EXPECT_EQ(mpris.state(), PlaybackState::Stopped);

    Mpv mpv({tone("Tone B")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    EXPECT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone B"; }));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, LookupPrefersTheNamedPlayerThenAPlayingOne)
{
    Mpv paused({tone("Tone A")}, {QStringLiteral("--pause")});
    ASSERT_TRUE(paused.onBus());
    Mpv playing({tone("Tone B")});
    ASSERT_TRUE(playing.onBus());
    ASSERT_TRUE(eventually([&] { return playing.status() == QStringLiteral("Playing"); }));
    ASSERT_LT(paused.busName(), playing.busName()) << "the paused one is first by name";

    struct Row
    {
        const char *name;
        QString preferred;
        std::u16string title;
    };
    const Row rows[] = {
        {"no preference: the playing one", QString(), u"Test Artist - Tone B"},
        {"named player wins", paused.busName().mid(kMprisPrefix.size()), u"Test Artist - Tone A"},
        {"named player absent", QStringLiteral("nosuchplayer"), u"Test Artist - Tone B"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MprisPlayer chooser(QDBusConnection::sessionBus(), row.preferred);
        EXPECT_TRUE(eventually([&] {
            return chooser.find() && chooser.displayTitle() == row.title;
        })) << "found "
            << chooser.foundName().toStdString();
        EXPECT_TRUE(chooser.present());
        EXPECT_EQ(chooser.listPlayers().size(), 2u);
    }
}

// The program's own service is there for the desktop, not for the program itself.
TEST_F(MprisTest, OwnServiceIsNeverAnOutsidePlayer)
{
    QDBusConnection own =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("own"));
    ASSERT_TRUE(own.registerService(MprisPlayer::kOwnBusName));
    MprisPlayer fresh(QDBusConnection::sessionBus(), QStringLiteral("versanto"));
    pumpFor(500ms);
    EXPECT_FALSE(fresh.find());
    EXPECT_FALSE(mpris.find());
    EXPECT_TRUE(fresh.listPlayers().empty());
    own.unregisterService(MprisPlayer::kOwnBusName);
    QDBusConnection::disconnectFromBus(QStringLiteral("own"));
}

// A player stopped by SIGSTOP keeps its bus name but answers nothing, like a hung one.
TEST_F(MprisTest, HungPlayerNeverHoldsUpAStatusTick)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(readyWithin());
    ASSERT_TRUE(eventually([&] { return link.title() == u"Test Artist - Tone"; }));
    MemoryTextBuffer buffer;
    Document document{buffer};
    test::RecordingStatusView view;
    StatusPoll poll{document, link, view};

    ASSERT_EQ(::kill(static_cast<pid_t>(mpv.pid()), SIGSTOP), 0);
    for (int i = 0; i < 8; ++i) {
        pumpFor(200ms); // the background reads go out meanwhile and stay unanswered
        const auto start = Clock::now();
        poll.tick();
        // A functional bound, not a speed measure: a blocking call would take 250 ms or more.
        EXPECT_LT(Clock::now() - start, 50ms) << "tick " << i;
    }
    EXPECT_EQ(view.title, u"Test Artist - Tone");
    EXPECT_NE(view.timeTag, kNoTimeTag);

    // The stamp's fresh read gives up within its limit and takes the guess.
    auto start = Clock::now();
    EXPECT_GT(mpris.positionNow(), 0);
    EXPECT_LT(Clock::now() - start, 1s);
    start = Clock::now();
    mpris.positionNow();
    EXPECT_LT(Clock::now() - start, 50ms) << "no second wait right after a timeout";
    link.playbackCommand(Transport::Pause);
    EXPECT_LT(Clock::now() - start, 50ms) << "commands do not wait for an answer";
    ::kill(static_cast<pid_t>(mpv.pid()), SIGCONT);
    EXPECT_TRUE(eventually([&] { return mpris.state() == PlaybackState::Paused; }))
        << "the command was waiting in the player's queue";
}

// The window's own status timer polls the hung player too: typing must still go straight in.
TEST_F(MprisTest, HungPlayerNeverHoldsUpTheWindow)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    MprisPlayer outside{QDBusConnection::sessionBus(), QString()};
    MainWindow form(outside, prompt, {});
    form.setPlayerDirectory(&outside);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *title = form.findChild<QLineEdit *>(QStringLiteral("playerTitle"));
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("editor"));
    ASSERT_TRUE(title && memo);
    // The window has no song of its own, so mpv is the player it follows.
    ASSERT_TRUE(eventually([&] { return title->text() == QStringLiteral("Test Artist - Tone"); }))
        << title->text().toStdString();
    memo->setFocus();
    const QString before = memo->toPlainText();

    ASSERT_EQ(::kill(static_cast<pid_t>(mpv.pid()), SIGSTOP), 0);
    const auto start = Clock::now();
    pumpFor(1000ms); // five ticks of the window's timer, each asking the player again
    const auto ticksDone = Clock::now();
    QTest::keyClick(memo, Qt::Key_X);
    QCoreApplication::processEvents();
    // Functional bounds with a wide margin: a tick that waited on the player would stall for
    // its whole call timeout, seconds rather than the one second of pumping.
    EXPECT_LT(ticksDone - start, 2s);
    EXPECT_LT(Clock::now() - ticksDone, 1s) << "the key press waited for the player";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x") + before);
    EXPECT_EQ(title->text(), QStringLiteral("Test Artist - Tone"));
    ::kill(static_cast<pid_t>(mpv.pid()), SIGCONT);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(MprisTitle, ComposedFromArtistAndTitleElseIdentity)
{
    struct Row
    {
        const char *name;
        QVariantMap metadata;
        QString expected;
    };
    const QString artist = QStringLiteral("xesam:artist");
    const QString title = QStringLiteral("xesam:title");
    const Row rows[] = {
        {"artist and title",
         {{artist, QStringList{QStringLiteral("A")}}, {title, QStringLiteral("T")}},
         QStringLiteral("A - T")},
        {"several artists",
         {{artist, QStringList{QStringLiteral("A"), QStringLiteral("B")}},
          {title, QStringLiteral("T")}},
         QStringLiteral("A, B - T")},
        {"artist as a plain string",
         {{artist, QStringLiteral("A")}, {title, QStringLiteral("T")}},
         QStringLiteral("A - T")},
        {"title alone", {{title, QStringLiteral("T")}}, QStringLiteral("T")},
        {"empty artist list",
         {{artist, QStringList{}}, {title, QStringLiteral("T")}},
         QStringLiteral("T")},
        {"artist alone", {{artist, QStringList{QStringLiteral("A")}}}, QStringLiteral("A")},
        {"neither", {}, QStringLiteral("Player")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MprisPlayer::composeTitle(row.metadata, QStringLiteral("Player")), row.expected);
    }
}

} // namespace
} // namespace versanto
