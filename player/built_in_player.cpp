#include "player/built_in_player.h"

#include "core/file_reader.h"
#include "core/time_stretch.h"
#include "player/song_decoder.h"
#include "player/stretch_feed.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace versanto {

namespace {
// Enough for the sound card to ride out a busy moment of the window's thread, which feeds it,
// and short enough that a seek or a change of speed is heard at once.
constexpr int kSoundBufferMs = 120;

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
} // namespace

struct BuiltInPlayer::Sound
{
    SongDecoder decoder;
    TimeStretch stretch{SongDecoder::kSampleRate, SongDecoder::kChannels};
    StretchFeed feed{decoder, stretch};
    std::unique_ptr<QAudioSink> sink;
};

BuiltInPlayer::BuiltInPlayer(QObject *parent) : QObject(parent), m_sound(std::make_unique<Sound>())
{
    m_sinceAnchor.start();
    m_tagsOutput.setMuted(true);
    m_tags.setAudioOutput(&m_tagsOutput);
    m_end.setSingleShot(true);
    m_end.setTimerType(Qt::PreciseTimer);
    connect(&m_end, &QTimer::timeout, this, [this] {
        if (m_state == PlaybackState::Playing && position() >= length())
            stop();
        else
            armEnd();
    });
    connect(&m_tags, &QMediaPlayer::metaDataChanged, this, [this] {
        readTags();
        Q_EMIT songChanged();
    });
    connect(&m_sound->decoder, &SongDecoder::failed, this, &BuiltInPlayer::onDecodeFailed);
    connect(&m_sound->decoder, &SongDecoder::lengthChanged, this, [this] {
        m_sound->stretch.setSongComplete(m_sound->decoder.finished());
        armEnd();
        Q_EMIT lengthChanged();
    });
}

BuiltInPlayer::~BuiltInPlayer()
{
    stopSound();
}

void BuiltInPlayer::open(const QString &file)
{
    if (const QString reason = refusalReason(file); !reason.isEmpty()) {
        if (hasSong())
            close();
        Q_EMIT failed(file, reason);
        return;
    }
    stopSound();
    m_song = file;
    m_sound->decoder.open(file);
    m_sound->stretch.setSongComplete(false);
    m_tags.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    readTags();
    enter(PlaybackState::Stopped, 0);
    Q_EMIT songChanged();
}

void BuiltInPlayer::close()
{
    stopSound();
    m_sound->decoder.close();
    m_tags.setSource(QUrl());
    m_song.clear();
    readTags();
    enter(PlaybackState::Stopped, 0);
    Q_EMIT songChanged();
}

void BuiltInPlayer::onDecodeFailed(const QString &reason)
{
    if (m_song.isEmpty())
        return;
    const QString file = m_song;
    close();
    Q_EMIT failed(file, reason);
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
    followStalledSound();
    std::int64_t clock = m_anchor;
    if (m_state == PlaybackState::Playing)
        clock += std::llround(static_cast<double>(m_sinceAnchor.elapsed()) * m_speed);
    const SongDecoder &decoder = m_sound->decoder;
    if (!decoder.finished()) {
        // Playing ran into what is not decoded yet: the sound card hears silence there, so the
        // clock waits too.
        const std::int64_t ready =
            std::max(m_anchor, SongDecoder::framesToMs(decoder.framesDecoded()));
        if (m_state == PlaybackState::Playing && clock > ready) {
            m_anchor = ready;
            m_sinceAnchor.restart();
            clock = ready;
        }
    }
    if (const std::int64_t end = length(); end > 0)
        clock = std::min(clock, end);
    return std::max<std::int64_t>(clock, 0);
}

void BuiltInPlayer::followStalledSound()
{
    const QAudioSink *sink = m_sound->sink.get();
    if (m_state != PlaybackState::Playing || !sink)
        return;
    const std::int64_t handed = sink->processedUSecs() / 1000;
    if (handed <= 0)
        return;
    // Normally the sound card holds about one buffer more than the time since it started;
    // the sound it went without shows as a lag that grows beyond that and stays.
    const std::int64_t lag = std::max<std::int64_t>(m_sinceSound.elapsed() - handed, 0);
    if (m_soundLag < 0) {
        m_soundLag = lag;
        return;
    }
    if (lag - m_soundLag < kSoundBufferMs)
        return;
    m_anchor -= std::llround(static_cast<double>(lag - m_soundLag) * m_speed);
    m_soundLag = lag;
}

std::int64_t BuiltInPlayer::positionNow()
{
    return position();
}

std::int64_t BuiltInPlayer::length()
{
    return hasSong() ? std::max<std::int64_t>(m_sound->decoder.lengthMs(), 0) : 0;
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
    const QMediaMetaData data = m_tags.metaData();
    QString artist = data.stringValue(QMediaMetaData::ContributingArtist);
    if (artist.isEmpty())
        artist = data.stringValue(QMediaMetaData::AlbumArtist);
    m_track = {data.stringValue(QMediaMetaData::Title).toStdU16String(), artist.toStdU16String(),
               data.stringValue(QMediaMetaData::AlbumTitle).toStdU16String()};
    if (!m_track.artist.empty() && !m_track.title.empty())
        m_title = m_track.artist + u" - " + m_track.title;
    else if (!m_track.title.empty())
        m_title = m_track.title;
    else
        m_title = QFileInfo(m_song).completeBaseName().toStdU16String();
}

void BuiltInPlayer::restartAt(std::int64_t milliseconds)
{
    stopSound();
    m_anchor = milliseconds;
    m_sinceAnchor.restart();
    armEnd();
    Sound &sound = *m_sound;
    sound.stretch.reset(SongDecoder::msToFrames(milliseconds));
    if (m_state != PlaybackState::Playing)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    const QAudioFormat format = SongDecoder::format();
    sound.sink = std::make_unique<QAudioSink>(device, format);
    sound.sink->setBufferSize(format.bytesForDuration(kSoundBufferMs * 1000));
    sound.feed.open(QIODevice::ReadOnly);
    sound.sink->start(&sound.feed);
    m_sinceSound.start();
    m_soundLag = -1;
}

void BuiltInPlayer::stopSound()
{
    m_end.stop();
    Sound &sound = *m_sound;
    if (sound.sink) {
        sound.sink->stop();
        sound.sink.reset();
    }
    sound.feed.close();
}

void BuiltInPlayer::armEnd()
{
    m_end.stop();
    const std::int64_t end = length();
    if (m_state != PlaybackState::Playing || end <= 0)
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
    m_sound->stretch.setSpeed(speed);
    restartAt(at);
    Q_EMIT speedChanged();
}

} // namespace versanto
