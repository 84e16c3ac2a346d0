#pragma once

#include "player/player.h"

#include <QElapsedTimer>
#ifndef VERSANTO_NO_MULTIMEDIA
#include <QAudioOutput>
#include <QMediaPlayer>
#endif
#include <QObject>
#include <QString>

namespace versanto {

// The program's own player: one song at a time in a QMediaPlayer, with an audio output always
// attached (without one the backend runs no clock). It is there exactly while it holds a song
// it could open. Previous starts the song again and next does nothing: there is one track.
// Asking the GStreamer pipeline for the position costs more than the rest of a status tick,
// so position() is a guess: the last position Qt reported plus the time since, times the rate
// while playing. Only positionNow() asks the pipeline.
class BuiltInPlayer : public QObject, public Player
{
    Q_OBJECT

public:
    static constexpr double kMinimumSpeed = 0.25;
    static constexpr double kMaximumSpeed = 2.0;

    explicit BuiltInPlayer(QObject *parent = nullptr);

    // Starts loading the file; songChanged() follows, or failed() when it cannot be played.
    void open(const QString &file);
    void close();
    const QString &song() const { return m_song; }
    bool hasSong() const { return !m_song.isEmpty(); }
#ifndef VERSANTO_NO_MULTIMEDIA
    QMediaPlayer &mediaPlayer()
    {
        return m_player;
    }
#endif

    bool present() override
    {
        return hasSong();
    }
    bool find() override
    {
        return hasSong();
    }
    PlaybackState state() override;
    std::int64_t position() override;
    std::int64_t positionNow() override;
    std::int64_t length() override;
    // "Artist - Title" from the song's tags, else its file name without the extension.
    std::u16string displayTitle() override;
    TrackInfo track() override;

    void play() override;
    void pause() override;
    void stop() override;
    void previous() override;
    void next() override {}
    void back5s() override;
    void forward5s() override;

    bool canSeek() override;
    void seek(std::int64_t milliseconds) override;
    bool canSetSpeed() override
    {
        return hasSong();
    }
    double speed() override;
    void setSpeed(double rate) override;

Q_SIGNALS:
    // A song was opened or closed, or its tags came in.
    void songChanged();
    // The file given to open() cannot be played; the player holds no song.
    void failed(const QString &file, const QString &reason);
    // Playing, paused or stopped.
    void stateChanged();
    // The position jumped (a seek), as opposed to running on.
    void seeked(std::int64_t milliseconds);

private:
#ifndef VERSANTO_NO_MULTIMEDIA
    void onError(QMediaPlayer::Error error, const QString &reason);
    void onStatus(QMediaPlayer::MediaStatus status);
    void readTags();
    // Takes a position Qt reported as the new starting point of the guess.
    void anchor(std::int64_t milliseconds);
    // Folds the time played so far into the starting point, before the rate changes.
    void settle();

    QMediaPlayer m_player;
    QAudioOutput m_output;
#endif
    QString m_song;
    // Read once per song and change of tags: the status tick asks for the title every time.
    TrackInfo m_track;
    std::u16string m_title;
    // A seek asked for before the backend could seek, made as soon as it can.
    std::int64_t m_pendingSeek = -1;
    // The guessed position starts from m_anchor, taken m_sinceAnchor ago, running at m_rate
    // while playing.
    std::int64_t m_anchor = 0;
    QElapsedTimer m_sinceAnchor;
    double m_rate = 1.0;
    bool m_playing = false;
};

} // namespace versanto
