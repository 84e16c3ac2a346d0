#include "player/built_in_player.h"

#include <QFileInfo>
#include <QMediaMetaData>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace versanto {

BuiltInPlayer::BuiltInPlayer(QObject *parent) : QObject(parent)
{
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &BuiltInPlayer::onError);
    connect(&m_player, &QMediaPlayer::metaDataChanged, this, [this] {
        readTags();
        Q_EMIT songChanged();
    });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &BuiltInPlayer::stateChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &BuiltInPlayer::onStatus);
}

void BuiltInPlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    if (m_pendingSeek < 0 || status == QMediaPlayer::LoadingMedia || !m_player.isSeekable())
        return;
    const std::int64_t target = m_pendingSeek;
    m_pendingSeek = -1;
    seek(target);
}

void BuiltInPlayer::open(const QString &file)
{
    m_song = file;
    m_pendingSeek = -1;
    m_player.setSource(QUrl::fromLocalFile(file));
    readTags();
    Q_EMIT songChanged();
}

void BuiltInPlayer::close()
{
    m_player.stop();
    m_player.setSource(QUrl());
    m_song.clear();
    readTags();
    Q_EMIT songChanged();
}

void BuiltInPlayer::onError(QMediaPlayer::Error error, const QString &reason)
{
    if (error == QMediaPlayer::NoError || m_song.isEmpty())
        return;
    const QString file = m_song;
    close();
    Q_EMIT failed(file, reason);
}

PlaybackState BuiltInPlayer::state()
{
    switch (m_player.playbackState()) {
    case QMediaPlayer::PlayingState:
        return PlaybackState::Playing;
    case QMediaPlayer::PausedState:
        return PlaybackState::Paused;
    default:
        return PlaybackState::Stopped;
    }
}

std::int64_t BuiltInPlayer::position()
{
    return hasSong() ? m_player.position() : 0;
}

std::int64_t BuiltInPlayer::length()
{
    return hasSong() ? m_player.duration() : 0;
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
    const QMediaMetaData data = m_player.metaData();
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

void BuiltInPlayer::play()
{
    if (hasSong())
        m_player.play();
}

void BuiltInPlayer::pause()
{
    if (!hasSong())
        return;
    if (m_player.playbackState() == QMediaPlayer::PlayingState)
        m_player.pause();
    else
        m_player.play();
}

void BuiltInPlayer::stop()
{
    m_player.stop();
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
    return hasSong() && m_player.isSeekable();
}

void BuiltInPlayer::seek(std::int64_t milliseconds)
{
    if (!hasSong())
        return;
    std::int64_t target = std::max<std::int64_t>(milliseconds, 0);
    if (const qint64 end = m_player.duration(); end > 0)
        target = std::min<std::int64_t>(target, end);
    // The backend may play before it has read enough of the file to seek; it ignores a seek
    // until then.
    if (!m_player.isSeekable()) {
        m_pendingSeek = target;
        return;
    }
    m_player.setPosition(target);
    Q_EMIT seeked(target);
}

void BuiltInPlayer::setSpeed(double rate)
{
    if (!hasSong() || !std::isfinite(rate))
        return;
    m_player.setPlaybackRate(std::clamp(rate, kMinimumSpeed, kMaximumSpeed));
}

} // namespace versanto
