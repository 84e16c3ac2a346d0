// What the built-in player sends to the sound card, heard through a real sound server: the test
// starts a PulseAudio of its own whose sink writes into a pipe the test reads.
// A slower speed must keep the pitch: a 440 Hz tone stays 440 Hz at 50 % and 75 %.
#include "player/built_in_player.h"

#include "media_test_application.h"
#include "temp_folder.h"
#include "tone_wav.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace versanto {
namespace {

constexpr int kRecordRate = 44100;

// A PulseAudio of the test's own, reachable only through its own socket, whose one sink writes
// everything played on it into a pipe, in real time, as mono 16-bit samples.
class SoundServer
{
public:
    explicit SoundServer(const std::filesystem::path &folder)
    {
        const std::filesystem::path runtime = folder / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const std::filesystem::path socket = runtime / "native";
        const std::filesystem::path pipe = folder / "sound";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString(runtime.string()));
        m_server.setProcessEnvironment(environment);
        m_server.setStandardOutputFile(QString::fromStdString((folder / "server.log").string()));
        m_server.setStandardErrorFile(QString::fromStdString((folder / "server.log").string()),
                                      QIODevice::Append);
        // Goes with the test, however the test ends.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
             QStringLiteral("-L"),
             QStringLiteral("module-pipe-sink sink_name=versanto_test format=s16le rate=%1 "
                            "channels=1 use_system_clock_for_timing=yes file=%2")
                 .arg(kRecordRate)
                 .arg(QString::fromStdString(pipe.string())),
             QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
                 .arg(QString::fromStdString(socket.string()))});
        m_address = QStringLiteral("unix:") + QString::fromStdString(socket.string());
        if (!m_server.waitForStarted(5000))
            return;
        for (int i = 0;
             i < 100 && !(std::filesystem::exists(socket) && std::filesystem::exists(pipe)); ++i)
            QTest::qSleep(50);
        m_pipe = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~SoundServer()
    {
        if (m_pipe >= 0)
            ::close(m_pipe);
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }

    bool running() const { return m_pipe >= 0 && m_server.state() == QProcess::Running; }
    const QString &address() const { return m_address; }

    // Everything played on the sink during the given time, the event loop running meanwhile.
    std::vector<std::int16_t> record(int milliseconds)
    {
        drain(nullptr);
        std::vector<std::int16_t> samples;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            QTest::qWait(20);
            drain(&samples);
        }
        return samples;
    }

private:
    void drain(std::vector<std::int16_t> *into)
    {
        std::int16_t chunk[4096];
        for (;;) {
            const ssize_t got = ::read(m_pipe, chunk, sizeof chunk);
            if (got <= 0)
                return;
            if (into)
                into->insert(into->end(), chunk, chunk + got / 2);
        }
    }

    QProcess m_server;
    QString m_address;
    int m_pipe = -1;
};

// Tone frequency from the rising zero crossings of the loud part of a recording.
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

class BuiltInPlayerSoundTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static test::TempFolder folder;
        server = new SoundServer(folder.path());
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

    static SoundServer *server;
    test::TempFolder dir;
    BuiltInPlayer player;
};

SoundServer *BuiltInPlayerSoundTest::server = nullptr;

TEST_F(BuiltInPlayerSoundTest, SlowerSpeedsKeepThePitch)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 200; }, 10000));

    for (double speed : {1.0, 0.5, 0.75}) {
        SCOPED_TRACE(speed);
        player.setSpeed(speed);
        QTest::qWait(300);
        const std::vector<std::int16_t> heard = server->record(1000);
        ASSERT_GT(heard.size(), static_cast<std::size_t>(kRecordRate / 2)) << "nothing recorded";
        EXPECT_GT(rms(heard), 2000) << "the tone is heard, not silence";
        EXPECT_NEAR(frequencyOf(heard), 440, 440 * 0.02);
    }
}

TEST_F(BuiltInPlayerSoundTest, PausedAndStoppedAreSilent)
{
    test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", 30);
    player.open(QString::fromStdString((dir / "tone.wav").string()));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.position() > 200; }, 10000));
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

// The window's thread feeds the sound card; when it is held up, the sound stops for a while and
// goes on where it stopped. The position must then follow the sound, not the wall clock, or
// every stamp after it would be late by the time lost.
TEST_F(BuiltInPlayerSoundTest, ThePositionStaysWithTheSoundAfterTheWindowWasHeldUp)
{
    const std::vector<double> steps = {300, 400, 500, 600, 700, 800, 900, 1000};
    test::writeToneWav(dir / "steps.wav", "", "", 10, steps);
    player.open(QString::fromStdString((dir / "steps.wav").string()));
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

} // namespace
} // namespace versanto
