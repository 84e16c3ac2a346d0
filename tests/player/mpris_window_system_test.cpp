// Runs against real MPRIS players on a private session bus: the test is started under
// dbus-run-session and starts its own mpv processes with the mpv-mpris plugin.
#include "player/mpris_window_system.h"
#include "player/player_link.h"
#include "scripted_prompt.h"
#include "wait_until.h"

#include "core/time_tag.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace versanto {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs MprisWindowSystem and PlayerLink against real mpv players reached over the session bus. The
// player tests write tone WAV files into the fixture's temporary folder. They start an Mpv
// wrapper, which launches mpv with the MPRIS plugin and waits until its bus name and tagged
// metadata appear. They then drive the link and check what the player reports through D-Bus
// property reads. Mpv's destructor ends the process and waits until its name leaves the bus, so a
// later block or test cannot find a stale player.
const QString kMprisPrefix = QStringLiteral("org.mpris.MediaPlayer2.");

// Returns the plugin path from the environment variable if that file exists. Otherwise it returns
// the first of three fixed install paths that exists, or an empty string when none does, which
// makes SetUp fail.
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

// A mono 16-bit tone with RIFF INFO tags, which mpv passes on as MPRIS metadata.
void writeToneWav(const std::filesystem::path &path, const std::string &artist,
                  const std::string &title, int seconds)
{
    // The format chunk describes PCM, one channel, 8000 samples per second, a byte rate of 16000
    // (two bytes per sample), a block of 2 bytes and 16 bits per sample. A 60-second tone is
    // therefore 480000 samples, or 960000 data bytes.
    constexpr std::uint32_t kRate = 8000;
    // Little-endian writers. le16 emits the low byte first, and le32 emits the low 16 bits first
    // through le16, so 16000 becomes the bytes 0x80 0x3e 0x00 0x00.
    auto le16 = [](std::string &out, std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    auto le32 = [&](std::string &out, std::uint32_t v) {
        le16(out, static_cast<std::uint16_t>(v & 0xffff));
        le16(out, static_cast<std::uint16_t>(v >> 16));
    };
    // Builds a RIFF chunk: a four-character id, the body length, then the body. An odd-sized body
    // gets one zero pad byte so the next chunk starts on an even offset, and the stored length
    // already includes that pad.
    auto chunk = [&](const std::string &id, std::string body) {
        if (body.size() % 2)
            body += '\0';
        std::string out = id;
        le32(out, static_cast<std::uint32_t>(body.size()));
        return out + body;
    };
    std::string format;
    le16(format, 1);
    le16(format, 1);
    le32(format, kRate);
    le32(format, kRate * 2);
    le16(format, 2);
    le16(format, 16);
    // The INFO list carries the title as INAM and the artist as IART, each null-terminated. "Tone"
    // plus its terminator is 5 bytes, padded to 6.
    const std::string info = "INFO" + chunk("INAM", title + '\0') + chunk("IART", artist + '\0');
    std::string samples;
    // A 440 Hz sine at amplitude 8000. It is cast to signed 16-bit first so negative samples keep
    // their two's-complement bit pattern when stored unsigned.
    for (std::uint32_t i = 0; i < kRate * static_cast<std::uint32_t>(seconds); ++i)
        le16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                          8000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate))));
    const std::string body =
        "WAVE" + chunk("fmt ", format) + chunk("LIST", info) + chunk("data", samples);
    // The RIFF size field counts everything after it, which is the whole body starting with
    // "WAVE".
    std::string file = "RIFF";
    le32(file, static_cast<std::uint32_t>(body.size()));
    std::ofstream(path, std::ios::binary) << file << body;
}

// The MPRIS bus name owned by the given process, or empty.
QString busNameOf(qint64 pid)
{
    // Walks every registered name and keeps the first MPRIS name whose owner process id matches.
    // This ties each bus name to the mpv it belongs to, even when several players run at once.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QStringList names = bus->registeredServiceNames().value();
    for (const QString &name : names) {
        if (name.startsWith(kMprisPrefix) && bus->servicePid(name).value() == pid)
            return name;
    }
    return {};
}

// Reads one property of the MPRIS player interface with a blocking Properties.Get call. An error
// reply or an empty argument list yields an invalid QVariant, which converts to an empty string or
// an empty map for callers.
QVariant playerProperty(const QString &busName, const QString &property)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        busName, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({QStringLiteral("org.mpris.MediaPlayer2.Player"), property});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Get wraps its value in a D-Bus variant, so the QDBusVariant is unwrapped to reach the inner
    // value.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// Owns one mpv process for the length of a test block. The constructor returns only once the
// player is on the bus with its tags loaded, or once waiting has given up, in which case onBus()
// is false.
class Mpv
{
public:
    Mpv(const QStringList &files, const QStringList &extraOptions = {})
    {
        // No user config, no video, a null audio output and no terminal keep the run headless.
        // Idle mode keeps the process, and with it the bus name, alive when the playlist ends.
        QStringList arguments{
            QStringLiteral("--no-config"),   QStringLiteral("--no-video"),
            QStringLiteral("--ao=null"),     QStringLiteral("--idle=yes"),
            QStringLiteral("--no-terminal"), QStringLiteral("--script=") + mprisPlugin()};
        arguments << extraOptions << files;
        m_process.start(QStringLiteral("mpv"), arguments);
        // If mpv does not start within 5 seconds, the bus name stays empty and the test's ASSERT
        // on onBus() stops it.
        if (!m_process.waitForStarted(5000))
            return;
        test::waitUntil(
            [&] {
                m_busName = busNameOf(m_process.processId());
                return !m_busName.isEmpty();
            },
            10s);
        // The name comes before the file's tags: until they are in, the title is the file name.
        if (onBus())
            test::waitUntil([&] { return metadata().contains(QStringLiteral("xesam:artist")); });
    }
    ~Mpv() { quit(); }

    // Metadata is a dictionary that arrives as a QDBusArgument, so it is demarshalled with
    // qdbus_cast into a plain map.
    QVariantMap metadata() const
    {
        const QVariant value = playerProperty(m_busName, QStringLiteral("Metadata"));
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }

    bool onBus() const { return !m_busName.isEmpty(); }
    const QString &busName() const { return m_busName; }
    QString status() const
    {
        return playerProperty(m_busName, QStringLiteral("PlaybackStatus")).toString();
    }

    // Asks mpv to end with terminate and falls back to kill after 5 seconds. It then waits until
    // the name is no longer registered, because the bus may still list the name briefly after the
    // process exits.
    void quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        // The name is copied before the wait so the lambda checks a fixed value.
        const QString name = m_busName;
        test::waitUntil([&] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
        });
    }

private:
    QProcess m_process;
    QString m_busName;
};

// The link's poll timer is switched on and off around prompts; here there is no timer to switch,
// so the calls are ignored.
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
        // QCoreApplication keeps references to argc and argv, so they are static and outlive the
        // application object. Creating it only when none exists lets the suite share one instance.
        static int argc = 1;
        static char name[] = "mpris_window_system_test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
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
        writeToneWav(path, "Test Artist", title, seconds);
        return QString::fromStdString(path.string());
    }

    QTemporaryDir dir;
    // An empty preferred name means no player is named, so the lookup picks among all MPRIS
    // players.
    MprisWindowSystem windows{QDBusConnection::sessionBus(), QString()};
    NoTimer timer;
    test::ScriptedPrompt prompt;
    // The offset function always returns 0, so time tags equal the raw position.
    PlayerLink link{windows, prompt, timer, [] { return 0; }};
};

TEST_F(MprisTest, FindsThePlayerAndReadsTitleLengthAndPosition)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(link.ready(true));
    const WindowHandle found = link.handle();
    EXPECT_NE(found, 0u);
    EXPECT_EQ(link.title(), u"Test Artist - Tone");
    // The 60-second tone reads back as a track length of 60.
    EXPECT_EQ(link.trackLength(), 60);

    // Position starts at 0 while the file loads, so the test waits for movement before taking its
    // first sample.
    ASSERT_TRUE(test::waitUntil([&] { return link.position() > 0; }));
    // The position moves a second on, and no faster than the wall clock: a wrong unit either
    // never gets there or jumps far ahead. A loaded machine only makes the player lag.
    const auto t0 = Clock::now();
    const std::int32_t p0 = link.position();
    ASSERT_TRUE(test::waitUntil([&] { return link.position() >= p0 + 1000; }, 10s));
    const std::int32_t p1 = link.position();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    // Example: if 1000 ms of position took 1010 ms of wall time, the step may be at most 1310. A
    // position counted in microseconds would read as a jump of thousands of seconds.
    EXPECT_LE(p1 - p0, elapsed + 300) << "the position follows the wall clock";
    EXPECT_NE(link.getTimeTag(true), kNoTimeTag);
    EXPECT_EQ(link.handle(), found) << "a live player keeps its handle";
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, TransportCommandsActAsTheirCaptionsSay)
{
    Mpv mpv({tone("Tone A"), tone("Tone B")});
    ASSERT_TRUE(mpv.onBus());
    // Commands are only meaningful once playback has begun, so the status is checked first.
    ASSERT_TRUE(test::waitUntil([&] { return mpv.status() == QStringLiteral("Playing"); }));
    auto statusIs = [&](const char *status) {
        return test::waitUntil([&] { return mpv.status() == QLatin1StringView(status); });
    };

    link.playbackCommand(winamp::kPause);
    ASSERT_TRUE(statusIs("Paused"));
    // The status change arrives through the player, and only afterwards is the held position
    // sampled.
    const std::int32_t held = link.position();
    // Only time passing shows that a paused position holds.
    std::this_thread::sleep_for(500ms);
    EXPECT_NEAR(link.position(), held, 50) << "paused";
    link.playbackCommand(winamp::kPause);
    EXPECT_TRUE(statusIs("Playing")) << "pause again resumes";
    link.playbackCommand(winamp::kPause);
    ASSERT_TRUE(statusIs("Paused"));

    // The seeks run while paused, so the position moves only by the seek. The wide 1500 ms
    // tolerance allows for where mpv lands after the seek.
    const std::int32_t before = link.position();
    link.playbackCommand(winamp::kForward5s);
    ASSERT_TRUE(test::waitUntil([&] { return link.position() > before + 3000; }));
    EXPECT_NEAR(link.position() - before, 5000, 1500);
    const std::int32_t ahead = link.position();
    link.playbackCommand(winamp::kBack5s);
    ASSERT_TRUE(test::waitUntil([&] { return link.position() < ahead - 3000; }));
    EXPECT_NEAR(ahead - link.position(), 5000, 1500);

    link.playbackCommand(winamp::kPlay);
    EXPECT_TRUE(statusIs("Playing"));

    // Next and Previous are checked through the composed title, since the two files differ only in
    // their tags.
    link.playbackCommand(winamp::kNext);
    EXPECT_TRUE(test::waitUntil([&] { return link.title() == u"Test Artist - Tone B"; }));
    link.playbackCommand(winamp::kPrevious);
    EXPECT_TRUE(test::waitUntil([&] { return link.title() == u"Test Artist - Tone A"; }));
    EXPECT_TRUE(prompt.messages.empty());
}

// Stop ends mpv-mpris's playback for good, so it gets a player of its own.
TEST_F(MprisTest, StopStopsThePlayer)
{
    Mpv mpv({tone("Tone")});
    ASSERT_TRUE(mpv.onBus());
    ASSERT_TRUE(test::waitUntil([&] { return mpv.status() == QStringLiteral("Playing"); }));
    link.playbackCommand(winamp::kStop);
    EXPECT_TRUE(test::waitUntil([&] { return mpv.status() != QStringLiteral("Playing"); }));
    EXPECT_TRUE(prompt.messages.empty());
}

// Each inner block destroys its Mpv before the next check, so the link has to notice the player is
// gone and later find a new one.
TEST_F(MprisTest, PlayerQuitAndStartedAgainIsFoundByTheNextCheck)
{
    WindowHandle first = 0;
    {
        Mpv mpv({tone("Tone A")});
        ASSERT_TRUE(mpv.onBus());
        ASSERT_TRUE(link.ready(true));
        first = link.handle();
        EXPECT_EQ(link.title(), u"Test Artist - Tone A");
    }
    // With no player, every read falls back to zero or empty, and the time tag is kNoTimeTag.
    EXPECT_FALSE(link.ready(true));
    EXPECT_EQ(link.handle(), 0u);
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.title(), u"");

    {
        Mpv mpv({tone("Tone B")});
        ASSERT_TRUE(mpv.onBus());
        ASSERT_TRUE(link.ready(true));
        EXPECT_NE(link.handle(), first);
        EXPECT_EQ(link.title(), u"Test Artist - Tone B");
        first = link.handle();
    }
    // Restarted between two checks: the old handle answers the version query with 0, so the
    // check looks the new player up.
    Mpv again({tone("Tone C")});
    ASSERT_TRUE(again.onBus());
    // The stored handle belongs to the quit player. Its version query returning 0 is what makes
    // ready() look the new player up rather than keep the stale handle.
    EXPECT_EQ(windows.sendMessage(first, winamp::kWmUser, 0, winamp::kQueryVersion), 0);
    ASSERT_TRUE(link.ready(true));
    EXPECT_NE(link.handle(), first);
    EXPECT_EQ(link.title(), u"Test Artist - Tone C");
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MprisTest, LookupPrefersTheNamedPlayerThenAPlayingOne)
{
    Mpv paused({tone("Tone A")}, {QStringLiteral("--pause")});
    ASSERT_TRUE(paused.onBus());
    Mpv playing({tone("Tone B")});
    ASSERT_TRUE(playing.onBus());
    ASSERT_TRUE(test::waitUntil([&] { return playing.status() == QStringLiteral("Playing"); }));
    // With no preference, the playing player is chosen even though the paused one sorts first by
    // name, so the choice cannot simply be the first name.
    ASSERT_LT(paused.busName(), playing.busName()) << "the paused one is first by name";

    struct Row
    {
        const char *name;
        QString preferred;
        std::u16string title;
    };
    // Each row builds its own MprisWindowSystem with a different preferred name, taken as the bus
    // name without the MPRIS prefix. A name that matches no player falls back to the playing one.
    const Row rows[] = {
        {"no preference: the playing one", QString(), u"Test Artist - Tone B"},
        {"named player wins", paused.busName().mid(kMprisPrefix.size()), u"Test Artist - Tone A"},
        {"named player absent", QStringLiteral("nosuchplayer"), u"Test Artist - Tone B"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MprisWindowSystem chooser(QDBusConnection::sessionBus(), row.preferred);
        const WindowHandle found = chooser.findWindow(winamp::kWindowClass);
        ASSERT_NE(found, 0u);
        EXPECT_EQ(chooser.windowText(found), row.title);
        EXPECT_GT(chooser.sendMessage(found, winamp::kWmUser, 0, winamp::kQueryVersion),
                  winamp::kReadyVersionThreshold);
        // Only the Winamp window class is answered; any other class finds nothing.
        EXPECT_EQ(chooser.findWindow("Other class"), 0u);
    }
}

// Registered from this thread, which is blocked in every call the layer makes, so the
// player never answers: exactly a hung player.
TEST_F(MprisTest, HungPlayerAnswersZeroWithoutFreezingThePoll)
{
    // A second, separately named connection owns the hung player's name. Its QObject has no
    // properties or methods, and the event loop never runs while the test blocks, so no reply ever
    // comes back.
    QDBusConnection hung =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("hung"));
    ASSERT_TRUE(hung.registerService(kMprisPrefix + QStringLiteral("hung")));
    QObject silent;
    ASSERT_TRUE(hung.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), &silent,
                                    QDBusConnection::ExportAllContents));

    const auto start = Clock::now();
    // The name alone is enough for ready() to succeed, and reads then fall back to zero.
    ASSERT_TRUE(link.ready(true));
    // One poll tick: time-tag, title, position twice, length.
    EXPECT_EQ(link.getTimeTag(true), u"[00:00.00]");
    EXPECT_EQ(link.title(), u"");
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.trackLength(), 0);
    EXPECT_EQ(link.position(), 0);
    link.playbackCommand(winamp::kPlay);
    // Each call would otherwise wait the bus's default of 25 seconds.
    EXPECT_LT(Clock::now() - start, 3s);

    // The name is released and the connection dropped so later tests do not find this player.
    hung.unregisterService(kMprisPrefix + QStringLiteral("hung"));
    QDBusConnection::disconnectFromBus(QStringLiteral("hung"));
}

// composeTitle joins several artists with ", " and puts " - " between artist and title. It uses
// whichever of the two exists, and falls back to the identity string passed as its second argument
// when neither is usable. An empty artist list counts as no artist.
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
        EXPECT_EQ(MprisWindowSystem::composeTitle(row.metadata, QStringLiteral("Player")),
                  row.expected);
    }
}

} // namespace
} // namespace versanto
