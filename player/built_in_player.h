// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"

#include <QElapsedTimer>
#ifndef VERSANTO_NO_MULTIMEDIA
#include <QTimer>
#endif
#include <QObject>
#include <QString>

#include <memory>

namespace versanto {

class AudioEngine;

// The program's own player: one song at a time, played by the audio engine (audio/) on a
// thread of its own, a slower or faster speed keeping the pitch. It is there exactly while it
// holds a song it could open. Previous starts the song again and next does nothing: there is
// one track.
//
// The position is what is heard: the audio thread tells where the sound card has got to in the
// song, and between its reports the position runs on with the monotonic clock at the speed. It
// never runs backwards but by a seek (or stop); after a start or a seek it holds where it
// starts until the first sound is heard. Without a sound card a plain clock runs instead, so
// the player still keeps time (headless, or on a machine with no audio device).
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
    // The song's whole path; empty without one.
    const QString &song() const { return m_song; }
    bool hasSong() const { return !m_song.isEmpty(); }

    bool present() override { return hasSong(); }
    bool find() override { return hasSong(); }
    PlaybackState state() override;
    std::int64_t position() override;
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
    // Takes the state on from the given song position; playing, the sound starts there.
    void enter(PlaybackState state, std::int64_t milliseconds);
    void restartAt(std::int64_t milliseconds);
    // Where the sound card has got to, run on to now; m_anchor until the first sound.
    double heardPosition() const;
    void armEnd();

    std::unique_ptr<AudioEngine> m_engine;
    // Ends the song when there is no sound card to say that it was all heard.
    QTimer m_end;
#endif
    QString m_song;
    PlaybackState m_state = PlaybackState::Stopped;
    // Read once per song: the status tick asks for the title every time.
    TrackInfo m_track;
    std::u16string m_title;
    // The last start, seek or change of speed: m_anchor milliseconds into the song,
    // m_sinceAnchor ago, and its number in the engine's reports.
    std::int64_t m_anchor = 0;
    QElapsedTimer m_sinceAnchor;
    std::uint64_t m_start = 0;
    // The position last reported since then, which the next may not go below.
    double m_reported = 0;
    double m_speed = 1.0;
};

} // namespace versanto
