// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/audio_decoder.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace versanto {

class AudioWorker;

// Where playing has got to in what is heard: `songMs` into the song at `atNs` on the monotonic
// clock (std::chrono::steady_clock), for the start() call of the given number.
struct HeardPosition
{
    std::uint64_t start = 0;
    double songMs = 0;
    std::int64_t atNs = 0;
    // Sound has been heard since that start; until then songMs is where it began.
    bool sounding = false;
};

// Plays one song at a time on an audio thread of its own, which decodes, changes the speed and
// feeds the sound card from a ring buffer of about 250 ms, so that a busy window is no gap in
// the sound. One sound card stream serves a whole song: a pause holds it, a seek or a change
// of speed refills the ring, and what the card still holds (about 100 ms) plays out first.
// The window's thread opens the song, gives commands and reads positions; it never touches
// samples.
class AudioEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kRingMs = 250;
    static constexpr int kSoundCardBufferMs = 100;

    explicit AudioEngine(QObject *parent = nullptr);
    ~AudioEngine() override;

    // Opens the song (its headers and first packets, on the calling thread) and stops what
    // played before; false with `error` set when it cannot be played.
    bool open(const std::filesystem::path &file, std::string *error);
    void close();
    const AudioTags &tags() const { return m_tags; }
    // -1 when the file does not tell.
    std::int64_t durationMs() const { return m_durationMs; }
    // Whether there is a sound card; without one nothing is played and positions do not run.
    bool hasSound() const { return m_hasSound; }

    // Plays from `songMs` at `speed` (the pitch kept); `number` names this start in the
    // positions that follow it.
    void start(std::int64_t songMs, double speed, std::uint64_t number);
    // Pauses the sound where it is; a start from the place heard then plays on from there.
    void halt();
    HeardPosition heard() const;
    // Frames of the song handed to the sound card since the start of that number; 0 before the
    // audio thread has taken the start up.
    std::int64_t framesHanded(std::uint64_t number) const
    {
        return m_handedStart.load(std::memory_order_acquire) == number
                   ? m_handed.load(std::memory_order_relaxed)
                   : 0;
    }

Q_SIGNALS:
    // All of the song after the given start has been heard.
    void finished(std::uint64_t number);

private:
    friend class AudioWorker;
    void publish(const HeardPosition &position);

    QThread m_thread;
    AudioWorker *m_worker = nullptr;
    AudioTags m_tags;
    std::int64_t m_durationMs = -1;
    bool m_hasSound = false;
    mutable std::mutex m_heardLock;
    HeardPosition m_heard;
    std::atomic<std::int64_t> m_handed{0};
    std::atomic<std::uint64_t> m_handedStart{0};
};

} // namespace versanto
