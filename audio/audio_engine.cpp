// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/audio_engine.h"

#include "audio/ring_buffer.h"
#include "audio/sound_output.h"
#include "audio/time_stretcher.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

namespace versanto {

namespace {

constexpr std::size_t kChannels = AudioEngine::kChannels;
constexpr std::size_t kRingFrames = AudioEngine::kSampleRate * AudioEngine::kRingMs / 1000;
// Decoded and stretched a block at a time: small enough that filling the ring never holds the
// sound card up for long.
constexpr std::size_t kBlockFrames = 1024;
constexpr int kPumpMs = 10;
// Four seconds of the sound card's reports, one per pump.
constexpr std::size_t kClockReports = 400;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void toInt16(const float *in, std::int16_t *out, std::size_t samples)
{
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
}

} // namespace

// The audio thread's side: everything here runs on that thread.
//
// The sound card's stream runs from the first start of a song to its end, pulling from the ring
// and getting silence while paused or when the song is over; a seek or a change of speed clears
// the ring and fills it from the new place, so that what the card still holds (its buffer of
// about 100 ms) plays out first. Each start is an epoch beginning at a count of frames handed
// to the card; what is heard maps to the song through the epoch it lies in.
class AudioWorker : public QObject, public SoundSource
{
public:
    explicit AudioWorker(AudioEngine &engine)
        : m_engine(engine), m_ring(kRingFrames * kChannels),
          m_stretch(AudioEngine::kSampleRate, AudioEngine::kChannels),
          m_decoded(kBlockFrames * kChannels), m_stretched(kBlockFrames * kChannels),
          m_samples(kBlockFrames * kChannels)
    {
        m_pump.setTimerType(Qt::PreciseTimer);
        m_pump.setInterval(kPumpMs);
        connect(&m_pump, &QTimer::timeout, this, &AudioWorker::tick);
    }

    // A new song (or none): the sound card's stream of the last one goes with it.
    void setSong(AudioDecoder *decoder)
    {
        m_pump.stop();
        m_output.reset();
        m_decoder.reset(decoder);
        m_started = false;
        m_suspended = false;
        m_epochs.clear();
        m_clockStarts.clear();
        m_handed = 0;
        m_ring.clear();
    }

    void start(std::int64_t songMs, double speed, std::uint64_t number)
    {
        if (!m_decoder)
            return;
        if (!m_output)
            m_output = makeSoundOutput(AudioEngine::kSampleRate, AudioEngine::kChannels,
                                       AudioEngine::kSoundCardBufferMs);
        if (!m_output)
            return;
        m_number = number;
        m_finishedSent = false;
        if (resumesWhereHeld(songMs, speed)) {
            m_epochs.back().number = number;
        } else {
            m_ring.clear();
            m_stretch.clear();
            m_stretch.setSpeed(speed);
            m_inputDone = false;
            m_ended = false;
            m_endHanded = -1;
            m_decoder->seek(songMs * AudioEngine::kSampleRate / 1000);
            m_epochs.push_back({number, m_handed, static_cast<double>(songMs), speed});
            m_engine.m_handed.store(0, std::memory_order_relaxed);
            m_engine.m_handedStart.store(number, std::memory_order_release);
            fill();
        }
        if (!m_started || m_suspended)
            m_clockStarts.clear(); // the card's clock starts, or starts again, from here
        if (!m_started)
            m_output->start(*this);
        else if (m_suspended)
            m_output->resume();
        m_started = true;
        m_suspended = false;
        m_pump.start();
        publish();
    }

    void halt()
    {
        m_pump.stop();
        if (m_started && !m_suspended) {
            m_output->suspend();
            m_suspended = true;
        }
        publish();
    }

    std::size_t pull(std::int16_t *out, std::size_t frames) override
    {
        if (m_ring.available() < frames * kChannels)
            fill();
        const std::size_t got = m_ring.read(out, frames * kChannels) / kChannels;
        if (got < frames) {
            // The end of the song (or decoding fell behind): silence keeps the stream running.
            if (m_ended && m_endHanded < 0)
                m_endHanded = m_handed + static_cast<std::int64_t>(got);
            std::fill(out + got * kChannels, out + frames * kChannels, std::int16_t{0});
        }
        m_handed += static_cast<std::int64_t>(frames);
        m_engine.m_handed.fetch_add(static_cast<std::int64_t>(got), std::memory_order_relaxed);
        return frames;
    }

private:
    struct Epoch
    {
        std::uint64_t number;
        std::int64_t handedAt;
        double songMs;
        double speed;
    };

    // Playing on after a pause from where the sound was held: what the ring and the card hold
    // is the song from there on, so it is kept rather than heard again.
    bool resumesWhereHeld(std::int64_t songMs, double speed)
    {
        if (!m_suspended || m_epochs.empty() || m_epochs.back().speed != speed)
            return false;
        const HeardPosition heard = heardNow();
        return heard.sounding && heard.start == m_epochs.back().number &&
               std::abs(heard.songMs - static_cast<double>(songMs)) < 50;
    }

    // Tops the ring up with the song from where it has got to, through the stretcher unless
    // the speed is normal (then the samples are the file's own, to the frame).
    void fill()
    {
        if (!m_decoder || m_epochs.empty())
            return;
        const double speed = m_epochs.back().speed;
        while (!m_ended && m_ring.free() >= kBlockFrames * kChannels) {
            std::size_t got = 0;
            const float *block = m_decoded.data();
            if (speed == 1.0) {
                got = m_decoder->read(m_decoded.data(), kBlockFrames);
                m_ended = got == 0;
            } else {
                got = m_stretch.receive(m_stretched.data(), kBlockFrames);
                block = m_stretched.data();
                if (got == 0) {
                    if (m_inputDone) {
                        m_ended = true;
                        break;
                    }
                    if (const std::size_t read = m_decoder->read(m_decoded.data(), kBlockFrames))
                        m_stretch.put(m_decoded.data(), read);
                    else {
                        m_stretch.flush();
                        m_inputDone = true;
                    }
                    continue;
                }
            }
            toInt16(block, m_samples.data(), got * kChannels);
            m_ring.write(m_samples.data(), got * kChannels);
        }
    }

    void tick()
    {
        fill();
        publish();
        if (m_endHanded >= 0 && !m_finishedSent && m_output->heardFrames() >= m_endHanded) {
            m_finishedSent = true;
            Q_EMIT m_engine.finished(m_number);
        }
    }

    // Where the card has got to, in the epoch it is heard in; while the card still plays what
    // it held before the latest start, the latest start's place, not yet sounding.
    HeardPosition heardNow()
    {
        const double now = nowNs();
        const std::int64_t heard = steadyHeardFrames(now);
        while (m_epochs.size() > 1 && m_epochs[1].handedAt <= heard)
            m_epochs.pop_front();
        if (m_epochs.empty())
            return {};
        const Epoch &epoch = m_epochs.front();
        const Epoch &latest = m_epochs.back();
        HeardPosition position{latest.number, latest.songMs, static_cast<std::int64_t>(now), false};
        if (epoch.number == latest.number && heard > epoch.handedAt) {
            position.songMs = epoch.songMs + static_cast<double>(heard - epoch.handedAt) * 1000.0 /
                                                 AudioEngine::kSampleRate * epoch.speed;
            position.sounding = true;
        }
        return position;
    }

    // The frames heard, as the sound card's clock runs: evenly with time while the stream
    // plays. The count the output reports steps back and forth by some 20 ms now and then (Qt
    // averages the server's changing latency into it), so the clock is set from the median of
    // where the last few seconds of reports put its start.
    std::int64_t steadyHeardFrames(double now)
    {
        const std::int64_t reported = m_output ? m_output->heardFrames() : 0;
        if (m_suspended || reported <= 0)
            return reported;
        m_clockStarts.push_back(now -
                                static_cast<double>(reported) * 1e9 / AudioEngine::kSampleRate);
        if (m_clockStarts.size() > kClockReports)
            m_clockStarts.pop_front();
        std::vector<double> starts(m_clockStarts.begin(), m_clockStarts.end());
        const auto middle = starts.begin() + static_cast<std::ptrdiff_t>(starts.size() / 2);
        std::nth_element(starts.begin(), middle, starts.end());
        const auto frames =
            static_cast<std::int64_t>((now - *middle) * AudioEngine::kSampleRate / 1e9);
        return std::clamp<std::int64_t>(frames, 0, m_handed);
    }

    void publish()
    {
        HeardPosition position = heardNow();
        // Held: the position stands, so the window runs it on no further.
        if (m_suspended)
            position.sounding = false;
        m_engine.publish(position);
    }

    AudioEngine &m_engine;
    std::unique_ptr<AudioDecoder> m_decoder;
    std::unique_ptr<SoundOutput> m_output;
    RingBuffer<std::int16_t> m_ring;
    TimeStretcher m_stretch;
    std::vector<float> m_decoded;
    std::vector<float> m_stretched;
    std::vector<std::int16_t> m_samples;
    QTimer m_pump{this};
    std::deque<Epoch> m_epochs;
    // Where the card's clock started by each recent report of what it has played, in
    // nanoseconds of the monotonic clock.
    std::deque<double> m_clockStarts;
    // Frames handed to the card since its stream started, silence included; where the song's
    // last frame went (-1: not yet).
    std::int64_t m_handed = 0;
    std::int64_t m_endHanded = -1;
    bool m_started = false;
    bool m_suspended = false;
    bool m_inputDone = false;
    bool m_ended = false;
    bool m_finishedSent = false;
    std::uint64_t m_number = 0;
};

AudioEngine::AudioEngine(QObject *parent) : QObject(parent), m_hasSound(soundOutputAvailable())
{
    m_worker = new AudioWorker(*this);
    m_worker->moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("audio"));
    m_thread.start(QThread::TimeCriticalPriority);
}

AudioEngine::~AudioEngine()
{
    AudioWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->setSong(nullptr); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

bool AudioEngine::open(const std::filesystem::path &file, std::string *error)
{
    auto decoder = std::make_unique<AudioDecoder>();
    if (!decoder->open(file, {kSampleRate, kChannels})) {
        if (error)
            *error = decoder->error();
        close();
        return false;
    }
    m_tags = decoder->tags();
    const std::int64_t frames = decoder->durationFrames();
    m_durationMs = frames < 0 ? -1 : frames * 1000 / kSampleRate;
    AudioWorker *worker = m_worker;
    AudioDecoder *song = decoder.release();
    QMetaObject::invokeMethod(
        m_worker, [worker, song] { worker->setSong(song); }, Qt::BlockingQueuedConnection);
    publish({});
    return true;
}

void AudioEngine::close()
{
    AudioWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->setSong(nullptr); }, Qt::BlockingQueuedConnection);
    m_tags = {};
    m_durationMs = -1;
    publish({});
}

void AudioEngine::start(std::int64_t songMs, double speed, std::uint64_t number)
{
    AudioWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, songMs, speed, number] { worker->start(songMs, speed, number); },
        Qt::QueuedConnection);
}

void AudioEngine::halt()
{
    AudioWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->halt(); }, Qt::QueuedConnection);
}

HeardPosition AudioEngine::heard() const
{
    const std::lock_guard lock(m_heardLock);
    return m_heard;
}

void AudioEngine::publish(const HeardPosition &position)
{
    const std::lock_guard lock(m_heardLock);
    m_heard = position;
}

} // namespace versanto
