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
    connect(&m_player, &QMediaPlayer::positionChanged, this,
            [this](qint64 milliseconds) { anchor(milliseconds); });
    connect(&m_player, &QMediaPlayer::playbackRateChanged, this, [this](qreal rate) {
        settle();
        m_rate = rate;
    });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState playback) {
                // A state change is rare: worth one exact read to start the guess afresh.
                m_playing = playback == QMediaPlayer::PlayingState;
                anchor(m_player.position());
                Q_EMIT stateChanged();
            });
    m_rate = m_player.playbackRate();
    m_sinceAnchor.start();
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
    anchor(0);
    readTags();
    Q_EMIT songChanged();
}

void BuiltInPlayer::close()
{
    m_player.stop();
    m_player.setSource(QUrl());
    anchor(0);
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

void BuiltInPlayer::anchor(std::int64_t milliseconds)
{
    m_anchor = milliseconds;
    m_sinceAnchor.restart();
}

void BuiltInPlayer::settle()
{
    anchor(position());
}

std::int64_t BuiltInPlayer::position()
{
    if (!hasSong())
        return 0;
    std::int64_t guess = m_anchor;
    if (m_playing)
        guess += std::llround(static_cast<double>(m_sinceAnchor.elapsed()) * m_rate);
    // duration() is the length the backend already holds, not a query of the pipeline.
    if (const qint64 end = m_player.duration(); end > 0)
        guess = std::min<std::int64_t>(guess, end);
    return std::max<std::int64_t>(guess, 0);
}

std::int64_t BuiltInPlayer::positionNow()
{
    if (!hasSong())
        return 0;
    anchor(m_player.position());
    return m_anchor;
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
    seek(positionNow() - 5000);
}

void BuiltInPlayer::forward5s()
{
    seek(positionNow() + 5000);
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
    anchor(target);
    Q_EMIT seeked(target);
}

double BuiltInPlayer::speed()
{
    return m_player.playbackRate();
}

void BuiltInPlayer::setSpeed(double rate)
{
    if (!hasSong() || !std::isfinite(rate))
        return;
    m_player.setPlaybackRate(std::clamp(rate, kMinimumSpeed, kMaximumSpeed));
}

} // namespace versanto
