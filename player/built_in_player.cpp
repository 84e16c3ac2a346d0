// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/built_in_player.h"

#include "audio/audio_engine.h"
#include "core/file_reader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace versanto {

namespace {
std::filesystem::path localPath(const QString &file)
{
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

// Why the file cannot be a song, told before the decoder tries: a FIFO or a device would
// keep it waiting or reading for ever, and the system's reason says more than the backend's.
QString refusalReason(const QString &file)
{
    const std::optional<FileError> error = checkRegularFile(localPath(file));
    if (!error)
        return {};
    if (error->cause == FileError::Cause::NotRegularFile)
        return BuiltInPlayer::tr(
            "The file is not a regular file but a pipe, a device or a socket.");
    return QString::fromStdString(error->reason.message());
}

// How far the position runs on past the audio thread's last report, which comes every 10 ms
// while sound plays: if the reports stop, so does the position, soon after.
constexpr double kRunOnMs = 100;
// The longest a start may go unheard before the position runs on the clock alone.
constexpr double kSilentStartMs = 1500;

std::u16string fromUtf8(const std::string &text)
{
    return QString::fromStdString(text).toStdU16String();
}

double nowNs()
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

} // namespace

BuiltInPlayer::BuiltInPlayer(QObject *parent)
    : QObject(parent), m_engine(std::make_unique<AudioEngine>())
{
    m_sinceAnchor.start();
    m_end.setSingleShot(true);
    m_end.setTimerType(Qt::PreciseTimer);
    connect(&m_end, &QTimer::timeout, this, [this] {
        if (m_state == PlaybackState::Playing && position() >= length())
            stop();
        else
            armEnd();
    });
    connect(m_engine.get(), &AudioEngine::finished, this, [this](std::uint64_t start) {
        if (start == m_start && m_state == PlaybackState::Playing)
            stop();
    });
}

BuiltInPlayer::~BuiltInPlayer() = default;

void BuiltInPlayer::open(const QString &file)
{
    if (const QString reason = refusalReason(file); !reason.isEmpty()) {
        if (hasSong())
            close();
        Q_EMIT failed(file, reason);
        return;
    }
    std::string error;
    const bool opened = m_engine->open(std::filesystem::path(file.toStdU16String()), &error);
    // By its whole path: the desktop's media controls are told it, and the working folder a
    // relative name depends on may change.
    m_song = opened ? QFileInfo(file).absoluteFilePath() : QString();
    readTags();
    enter(PlaybackState::Stopped, 0);
    Q_EMIT songChanged();
    Q_EMIT lengthChanged();
    if (!opened) {
        // Told once open() has returned, as a decoder working in the background would.
        const QString reason = QString::fromStdString(error);
        QMetaObject::invokeMethod(
            this, [this, file, reason] { Q_EMIT failed(file, reason); }, Qt::QueuedConnection);
    }
}

void BuiltInPlayer::close()
{
    m_engine->close();
    m_song.clear();
    readTags();
    enter(PlaybackState::Stopped, 0);
    Q_EMIT songChanged();
}

PlaybackState BuiltInPlayer::state()
{
    return m_state;
}

void BuiltInPlayer::enter(PlaybackState state, std::int64_t milliseconds)
{
    const bool changed = state != m_state;
    m_state = state;
    restartAt(milliseconds);
    if (changed)
        Q_EMIT stateChanged();
}

std::int64_t BuiltInPlayer::position()
{
    if (!hasSong())
        return 0;
    double at = static_cast<double>(m_anchor);
    if (m_state == PlaybackState::Playing) {
        at = m_engine->hasSound() ? heardPosition()
                                  : at + static_cast<double>(m_sinceAnchor.elapsed()) * m_speed;
        at = std::max(at, m_reported);
        m_reported = at;
    }
    std::int64_t milliseconds = std::llround(at);
    if (const std::int64_t end = length(); end > 0)
        milliseconds = std::min(milliseconds, end);
    return std::max<std::int64_t>(milliseconds, 0);
}

double BuiltInPlayer::heardPosition() const
{
    const HeardPosition heard = m_engine->heard();
    if (heard.start != m_start || !heard.sounding) {
        // A sound card that takes a start and never plays (a sound server gone astray) would
        // hold the position for good; after a while the clock takes over.
        const auto waited = static_cast<double>(m_sinceAnchor.elapsed());
        return static_cast<double>(m_anchor) + (waited > kSilentStartMs ? waited * m_speed : 0);
    }
    const double since =
        std::clamp((nowNs() - static_cast<double>(heard.atNs)) / 1e6, 0.0, kRunOnMs);
    return heard.songMs + since * m_speed;
}

std::int64_t BuiltInPlayer::length()
{
    return hasSong() ? std::max<std::int64_t>(m_engine->durationMs(), 0) : 0;
}

std::u16string BuiltInPlayer::displayTitle()
{
    return m_title;
}

TrackInfo BuiltInPlayer::track()
{
    return m_track;
}

void BuiltInPlayer::readTags()
{
    m_track = {};
    m_title.clear();
    if (m_song.isEmpty())
        return;
    const AudioTags &tags = m_engine->tags();
    m_track = {fromUtf8(tags.title), fromUtf8(tags.artist), fromUtf8(tags.album)};
    if (!m_track.artist.empty() && !m_track.title.empty())
        m_title = m_track.artist + u" - " + m_track.title;
    else if (!m_track.title.empty())
        m_title = m_track.title;
    else
        m_title = QFileInfo(m_song).completeBaseName().toStdU16String();
}

void BuiltInPlayer::restartAt(std::int64_t milliseconds)
{
    m_anchor = milliseconds;
    m_sinceAnchor.restart();
    m_reported = static_cast<double>(milliseconds);
    ++m_start;
    armEnd();
    if (m_state == PlaybackState::Playing && hasSong() && m_engine->hasSound())
        m_engine->start(milliseconds, m_speed, m_start);
    else
        m_engine->halt();
}

void BuiltInPlayer::armEnd()
{
    m_end.stop();
    const std::int64_t end = length();
    if (m_state != PlaybackState::Playing || end <= 0 || m_engine->hasSound())
        return;
    const double left = static_cast<double>(end - m_anchor) / m_speed;
    m_end.start(static_cast<int>(std::clamp(left, 0.0, 86'400'000.0)) + 1);
}

void BuiltInPlayer::play()
{
    if (!hasSong() || m_state == PlaybackState::Playing)
        return;
    enter(PlaybackState::Playing, position());
}

void BuiltInPlayer::pause()
{
    if (!hasSong())
        return;
    if (m_state == PlaybackState::Playing)
        pausePlaying();
    else
        play();
}

void BuiltInPlayer::pausePlaying()
{
    if (m_state != PlaybackState::Playing)
        return;
    enter(PlaybackState::Paused, position());
}

void BuiltInPlayer::stop()
{
    if (!hasSong())
        return;
    enter(PlaybackState::Stopped, 0);
}

void BuiltInPlayer::previous()
{
    seek(0);
}

void BuiltInPlayer::back5s()
{
    seek(position() - 5000);
}

void BuiltInPlayer::forward5s()
{
    seek(position() + 5000);
}

bool BuiltInPlayer::canSeek()
{
    return hasSong();
}

void BuiltInPlayer::seek(std::int64_t milliseconds)
{
    if (!hasSong())
        return;
    std::int64_t target = std::max<std::int64_t>(milliseconds, 0);
    if (const std::int64_t end = length(); end > 0)
        target = std::min(target, end);
    restartAt(target);
    Q_EMIT seeked(target);
}

double BuiltInPlayer::speed()
{
    return m_speed;
}

void BuiltInPlayer::setSpeed(double rate)
{
    if (!hasSong() || !std::isfinite(rate))
        return;
    const double speed = std::clamp(rate, kMinimumSpeed, kMaximumSpeed);
    if (speed == m_speed)
        return;
    const std::int64_t at = position();
    m_speed = speed;
    restartAt(at);
    Q_EMIT speedChanged();
}

} // namespace versanto
