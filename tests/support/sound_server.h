// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace versanto::test {

// A PulseAudio of the test's own, reachable only through its own socket, whose one sink writes
// everything played on it, in real time, as mono 16-bit samples into a pipe. A thread of the
// test reads the pipe all along, so the window's thread may be held up without losing sound,
// and notes when each read came in.
class SoundServer
{
public:
    static constexpr int kRate = 44100;
    // How far ahead of its clock the pipe sink writes: one pipe buffer (PIPE_BUF, 4096 bytes)
    // of mono 16-bit samples. Its clock, which is also what it reports to its clients, plays
    // a sample that long after writing the last one of a write.
    static constexpr double kAheadMs = 2048 * 1000.0 / kRate;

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
                 .arg(kRate)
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
        if (m_pipe >= 0)
            m_reader = std::thread([this] { readAll(); });
    }
    ~SoundServer()
    {
        m_stop = true;
        if (m_reader.joinable())
            m_reader.join();
        if (m_pipe >= 0)
            ::close(m_pipe);
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }

    bool running() const { return m_pipe >= 0 && m_server.state() == QProcess::Running; }
    const QString &address() const { return m_address; }

    // The number of samples heard so far: a mark to take what comes after.
    std::size_t mark() const
    {
        const std::lock_guard lock(m_lock);
        return m_samples.size();
    }
    std::vector<std::int16_t> since(std::size_t mark) const
    {
        const std::lock_guard lock(m_lock);
        return {m_samples.begin() + static_cast<std::ptrdiff_t>(std::min(mark, m_samples.size())),
                m_samples.end()};
    }

    // Everything played on the sink during the given time, the event loop running meanwhile.
    std::vector<std::int16_t> record(int milliseconds)
    {
        const std::size_t from = mark();
        QTest::qWait(milliseconds);
        return since(from);
    }

    // When sample `index` of the whole recording was played by the sink's clock, in
    // nanoseconds of std::chrono::steady_clock: from the read that came in earliest for its
    // place in the stream, the sink having written it kAheadMs before its end is played.
    double playedAtNs(std::size_t index) const
    {
        const std::lock_guard lock(m_lock);
        return m_startNs + static_cast<double>(index) * 1e9 / kRate;
    }

private:
    void readAll()
    {
        std::int16_t chunk[4096];
        while (!m_stop) {
            pollfd in{m_pipe, POLLIN, 0};
            if (::poll(&in, 1, 2) <= 0)
                continue;
            const ssize_t got = ::read(m_pipe, chunk, sizeof chunk);
            if (got <= 0)
                continue;
            const double now =
                static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
            const std::lock_guard lock(m_lock);
            m_samples.insert(m_samples.end(), chunk, chunk + got / 2);
            const double start =
                now + kAheadMs * 1e6 - static_cast<double>(m_samples.size()) * 1e9 / kRate;
            m_startNs = m_samples.size() == static_cast<std::size_t>(got / 2)
                            ? start
                            : std::min(m_startNs, start);
        }
    }

    QProcess m_server;
    QString m_address;
    int m_pipe = -1;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<std::int16_t> m_samples;
    double m_startNs = 0;
};

} // namespace versanto::test
