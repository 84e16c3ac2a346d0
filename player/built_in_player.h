#pragma once

#include "player/player.h"

#include <QElapsedTimer>
#ifndef VERSANTO_NO_MULTIMEDIA
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#endif
#include <QObject>
#include <QString>

#include <memory>

namespace versanto {

// The program's own player: one song at a time, decoded whole into memory and played through
// the sound card by pulling it through a time stretcher, so that a slower speed keeps the pitch
// (the media backends of Qt 6.4 change the pitch with the rate). It is there exactly while it
// holds a song it could open. Previous starts the song again and next does nothing: there is
// one track.
//
// The position is a clock: where the song was at the last start, seek or change of speed, plus
// the time since, times the speed while playing. The sound card is restarted at each of those,
// so what is heard and the clock start together; a status tick costs no more than reading the
// clock. Without a sound card the clock alone runs, so the player still keeps time (headless,
// or on a machine with no audio device).
class BuiltInPlayer : public QObject, public Player
{
    Q_OBJECT

public:
    static constexpr double kMinimumSpeed = 0.25;
    static constexpr double kMaximumSpeed = 2.0;

    explicit BuiltInPlayer(QObject *parent = nullptr);
    ~BuiltInPlayer() override;

    // Starts loading the file; songChanged() follows, or failed() when it cannot be played
    // (at once for anything but a regular file, which the decoder would wait on for ever).
    void open(const QString &file);
    void close();
    const QString &song() const { return m_song; }
    bool hasSong() const { return !m_song.isEmpty(); }

    bool present() override { return hasSong(); }
    bool find() override { return hasSong(); }
    PlaybackState state() override;
    std::int64_t position() override;
    std::int64_t positionNow() override;
    std::int64_t length() override;
    // "Artist - Title" from the song's tags, else its file name without the extension.
    std::u16string displayTitle() override;
    TrackInfo track() override;

    void play() override;
    // Pauses, or plays on when paused.
    void pause() override;
    // Pauses, and only pauses.
    void pausePlaying();
    void stop() override;
    void previous() override;
    void next() override {}
    void back5s() override;
    void forward5s() override;

    bool canSeek() override;
    void seek(std::int64_t milliseconds) override;
    bool canSetSpeed() override { return hasSong(); }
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
    void speedChanged();
    void lengthChanged();

private:
#ifndef VERSANTO_NO_MULTIMEDIA
    void readTags();
    // Takes the state on from the given song position; the clock and the sound card start
    // there (the sound card only when playing).
    void enter(PlaybackState state, std::int64_t milliseconds);
    // Starts the clock afresh at the given song position and the sound card with it.
    void restartAt(std::int64_t milliseconds);
    void stopSound();
    void armEnd();
    void onDecodeFailed(const QString &reason);
    // Moves the clock back by the time the sound card went without sound (the window's thread,
    // which feeds it, was held up), so that the position stays with what is heard.
    void followStalledSound();

    struct Sound;
    std::unique_ptr<Sound> m_sound;
    // Reads the song's tags only; it never plays, but the backend reads no tags from a file
    // it has nowhere to send the sound of.
    QMediaPlayer m_tags;
    QAudioOutput m_tagsOutput;
    QTimer m_end;
    // Since the sound card was last started, and by how much it lagged behind that at its
    // best (-1: not yet measured).
    QElapsedTimer m_sinceSound;
    std::int64_t m_soundLag = -1;
#endif
    QString m_song;
    PlaybackState m_state = PlaybackState::Stopped;
    // Read once per song and change of tags: the status tick asks for the title every time.
    TrackInfo m_track;
    std::u16string m_title;
    // The clock: m_anchor milliseconds into the song, m_sinceAnchor ago, running at m_speed
    // while playing.
    std::int64_t m_anchor = 0;
    QElapsedTimer m_sinceAnchor;
    double m_speed = 1.0;
};

} // namespace versanto
