#include "core/time_stretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace versanto {

namespace {

constexpr double kSlowest = 0.25;
constexpr double kFastest = 2.0;

// Half an analysis frame: frames of 30 ms are long enough to hold a few periods of a low voice
// and short enough that their overlap does not smear consonants.
constexpr double kHopSeconds = 0.015;
// How far a frame may move to match the previous one: one period of anything above 50 Hz.
constexpr double kToleranceSeconds = 0.010;
// The coarse search runs at about 11 kHz, which still resolves the waveform of a voice; the
// fine search then settles the exact frame around its result.
constexpr int kSearchRate = 11025;

std::int16_t clip(float value)
{
    return static_cast<std::int16_t>(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
}

struct Match
{
    double product = 0;
    double energy = 0;
};

// The dot product of a and b and the energy of b, in four running sums so that the compiler can
// keep them in flight together.
Match match(const float *a, const float *b, std::size_t count)
{
    float product[4] = {};
    float energy[4] = {};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            product[lane] += a[i + lane] * b[i + lane];
            energy[lane] += b[i + lane] * b[i + lane];
        }
    }
    for (; i < count; ++i) {
        product[0] += a[i] * b[i];
        energy[0] += b[i] * b[i];
    }
    return {double(product[0]) + product[1] + product[2] + product[3],
            double(energy[0]) + energy[1] + energy[2] + energy[3]};
}

// Normalised by the candidate's energy only: the target is the same for every candidate, and a
// loud candidate must not win merely by being loud. Compared squared, sign kept, to spare the
// square root.
bool better(const Match &candidate, const Match &best)
{
    const auto score = [](const Match &m) {
        return m.energy > 0 ? std::copysign(m.product * m.product, m.product) / m.energy : 0.0;
    };
    return score(candidate) > score(best);
}

} // namespace

TimeStretch::TimeStretch(int sampleRate, int channels) : m_channels(std::max(channels, 1))
{
    const int rate = std::max(sampleRate, 1000);
    m_hop = int(std::lround(rate * kHopSeconds));
    m_tolerance = int(std::lround(rate * kToleranceSeconds));
    m_decimation = std::max(1, rate / kSearchRate);
    const std::size_t frameLength = 2 * std::size_t(m_hop);
    m_window.resize(frameLength);
    for (std::size_t i = 0; i < frameLength; ++i)
        m_window[i] =
            float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(frameLength)));
    m_overlap.resize(std::size_t(m_hop) * std::size_t(m_channels));
    m_frame.resize(frameLength * std::size_t(m_channels));
    m_ready.resize(std::size_t(m_hop) * std::size_t(m_channels));
    m_target.reserve(frameLength);
    m_candidates.reserve(2 * std::size_t(m_tolerance) + frameLength);
}

void TimeStretch::setSpeed(double speed)
{
    if (std::isnan(speed))
        return;
    m_speed = std::clamp(speed, kSlowest, kFastest);
}

void TimeStretch::reset(std::int64_t frame)
{
    m_nominal = double(std::max<std::int64_t>(frame, 0));
    m_fresh = true;
    m_lastStart = std::int64_t(m_nominal);
    m_readyFrames = 0;
    m_readyUsed = 0;
}

std::int64_t TimeStretch::position() const
{
    if (m_readyUsed < m_readyFrames)
        return std::int64_t(std::floor(m_readyStart + double(m_readyUsed) * m_readySpeed));
    return std::int64_t(std::floor(m_nominal));
}

std::size_t TimeStretch::render(std::span<const std::int16_t> song, std::int16_t *out,
                                std::size_t outFrames)
{
    const std::size_t channels = std::size_t(m_channels);
    std::size_t written = 0;
    while (written < outFrames) {
        if (m_readyUsed < m_readyFrames) {
            const std::size_t count = std::min(outFrames - written, m_readyFrames - m_readyUsed);
            std::copy_n(m_ready.begin() + std::ptrdiff_t(m_readyUsed * channels), count * channels,
                        out + written * channels);
            m_readyUsed += count;
            written += count;
            continue;
        }
        if (m_speed == 1.0) {
            if (!m_fresh) {
                // The second half of the last frame, overlapped with its own continuation,
                // is the song itself: going on from there unchanged is seamless.
                const auto available = std::int64_t(song.size() / channels);
                m_nominal = double(std::min(m_lastStart + m_hop, available));
                m_fresh = true;
            }
            written += copy(song, out + written * channels, outFrames - written);
            break;
        }
        if (!synthesizeHop(song))
            break;
    }
    return written;
}

std::size_t TimeStretch::copy(std::span<const std::int16_t> song, std::int16_t *out,
                              std::size_t outFrames)
{
    const std::size_t channels = std::size_t(m_channels);
    const auto start = std::size_t(m_nominal);
    const std::size_t available = song.size() / channels;
    if (start >= available)
        return 0;
    const std::size_t count = std::min(outFrames, available - start);
    std::copy_n(song.begin() + std::ptrdiff_t(start * channels), count * channels, out);
    m_nominal += double(count);
    return count;
}

// Takes the next frame from the song, overlaps its first half with the second half of the
// previous one into the next m_hop frames of output, and keeps its own second half for the
// frame after. A hop is only made once all the song data it may look at is there, so the output
// does not depend on how the data arrived.
bool TimeStretch::synthesizeHop(std::span<const std::int16_t> song)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::int64_t frameLength = 2 * std::int64_t(m_hop);
    const auto available = std::int64_t(song.size() / channels);
    if (m_songComplete && m_nominal >= double(available))
        return false;

    std::int64_t start = 0;
    if (m_fresh) {
        start = std::int64_t(m_nominal);
        if (!m_songComplete && start + frameLength > available)
            return false;
    } else {
        const std::int64_t nominal = std::llround(m_nominal);
        std::int64_t first = std::max<std::int64_t>(nominal - m_tolerance, 0);
        std::int64_t last = nominal + m_tolerance;
        if (m_songComplete) {
            // The last frames of a song are taken from its last data rather than half from the
            // silence after it, which would fade the end out; they still get a full search.
            last = std::min(last, std::max<std::int64_t>(available - frameLength, 0));
            first = std::clamp<std::int64_t>(last - 2 * m_tolerance, 0, first);
        }
        const std::int64_t continuation = m_lastStart + m_hop;
        if (!m_songComplete && std::max(last, continuation) + frameLength > available)
            return false;
        start = bestStart(song, continuation, first, last);
    }

    // At the end of a complete song the last hop stops where the song does.
    std::size_t frames = std::size_t(m_hop);
    if (m_songComplete) {
        const double left = std::floor((double(available) - m_nominal) / m_speed);
        frames = std::size_t(std::clamp(left, 0.0, double(m_hop)));
        if (frames == 0)
            return false;
    }

    readFrame(song, start);
    const std::size_t hop = std::size_t(m_hop);
    for (std::size_t i = 0; i < hop; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t at = i * channels + c;
            // A fresh start has nothing to fade in against: its first half is the song itself.
            const float value = m_fresh ? m_frame[at] : m_overlap[at] + m_frame[at] * m_window[i];
            m_ready[at] = clip(value);
            m_overlap[at] = m_frame[hop * channels + at] * m_window[hop + i];
        }
    }
    m_readyStart = m_nominal;
    m_readySpeed = m_speed;
    m_readyFrames = frames;
    m_readyUsed = 0;
    m_nominal += double(frames) * m_speed;
    m_lastStart = start;
    m_fresh = false;
    return true;
}

// The frame start in [first, last] whose waveform best continues the previous frame, that is,
// best matches the song from `continuation` on, compared on a mono mix: first coarsely on
// every m_decimation-th frame, then exactly around the coarse choice.
std::int64_t TimeStretch::bestStart(std::span<const std::int16_t> song, std::int64_t continuation,
                                    std::int64_t first, std::int64_t last)
{
    const std::size_t frameLength = 2 * std::size_t(m_hop);
    const int step = m_decimation;
    const std::size_t span = std::size_t(last - first);

    std::int64_t coarse = first;
    if (step > 1) {
        const std::size_t length = frameLength / std::size_t(step);
        const std::size_t lags = span / std::size_t(step) + 1;
        mixDown(song, continuation, length, step, m_target);
        mixDown(song, first, lags + length - 1, step, m_candidates);
        Match best;
        for (std::size_t lag = 0; lag < lags; ++lag) {
            const Match candidate = match(m_target.data(), m_candidates.data() + lag, length);
            if (lag == 0 || better(candidate, best)) {
                best = candidate;
                coarse = first + std::int64_t(lag) * step;
            }
        }
    }

    const std::int64_t low = std::max(first, coarse - step + 1);
    const std::int64_t high = std::min(last, coarse + step - 1);
    const std::size_t lags = std::size_t(high - low) + 1;
    mixDown(song, continuation, frameLength, 1, m_target);
    mixDown(song, low, lags + frameLength - 1, 1, m_candidates);
    Match best;
    std::int64_t chosen = low;
    for (std::size_t lag = 0; lag < lags; ++lag) {
        const Match candidate = match(m_target.data(), m_candidates.data() + lag, frameLength);
        if (lag == 0 || better(candidate, best)) {
            best = candidate;
            chosen = low + std::int64_t(lag);
        }
    }
    return chosen;
}

// m_frame gets two hops of the song from `start`, silence past the end of the data.
void TimeStretch::readFrame(std::span<const std::int16_t> song, std::int64_t start)
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t available = song.size() / channels;
    const auto from = std::size_t(start);
    const std::size_t samples = m_frame.size();
    const std::size_t present =
        from < available ? std::min(samples, (available - from) * channels) : 0;
    if (present > 0)
        std::copy_n(song.begin() + std::ptrdiff_t(from * channels), present, m_frame.begin());
    std::fill(m_frame.begin() + std::ptrdiff_t(present), m_frame.end(), 0.0f);
}

// mono[j] is the sum of all channels over the `step` frames from start + j * step; silence past
// the end of the data.
void TimeStretch::mixDown(std::span<const std::int16_t> song, std::int64_t start,
                          std::size_t frames, int step, std::vector<float> &mono) const
{
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t available = song.size() / channels;
    const std::size_t width = std::size_t(step) * channels;
    mono.assign(frames, 0.0f);
    const auto from = std::size_t(start);
    if (from >= available)
        return;
    const std::size_t whole = std::min(frames, (available - from) / std::size_t(step));
    const std::int16_t *samples = song.data() + from * channels;
    for (std::size_t j = 0; j < whole; ++j) {
        float sum = 0;
        for (std::size_t k = 0; k < width; ++k)
            sum += samples[j * width + k];
        mono[j] = sum;
    }
    if (whole < frames) {
        // The one group the end of the data cuts short.
        const std::size_t rest = (available - from) * channels - whole * width;
        float sum = 0;
        for (std::size_t k = 0; k < rest; ++k)
            sum += samples[whole * width + k];
        mono[whole] = sum;
    }
}

} // namespace versanto
