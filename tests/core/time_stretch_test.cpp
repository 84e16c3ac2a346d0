#include "core/time_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace versanto {
namespace {

constexpr int kRate = 44100;
constexpr double kAmplitude = 8000;
// A frame of the stretcher is some 30 ms; the rules below allow one frame of slack, no more.
constexpr std::int64_t kFrameSlack = kRate * 30 / 1000;

using Samples = std::vector<std::int16_t>;

// `seconds` of sines, channel c holding the sum of tones[c] (Hz), each of kAmplitude.
Samples tones(const std::vector<std::vector<double>> &tones, double seconds)
{
    const std::size_t channels = tones.size();
    const auto frames = std::size_t(seconds * kRate);
    Samples song(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            double value = 0;
            for (const double hz : tones[c])
                value += kAmplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate);
            song[i * channels + c] = std::int16_t(std::lround(value));
        }
    }
    return song;
}

Samples noise(std::size_t frames, int channels)
{
    std::mt19937 random(12);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    Samples song(frames * std::size_t(channels));
    for (std::int16_t &value : song)
        value = std::int16_t(sample(random));
    return song;
}

// Renders in calls of `chunk` frames until the stretcher has nothing more to give.
Samples renderAll(TimeStretch &stretch, const Samples &song, int channels, std::size_t chunk)
{
    Samples out;
    Samples buffer(chunk * std::size_t(channels));
    for (;;) {
        const std::size_t written = stretch.render(song, buffer.data(), chunk);
        out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(written * channels));
        if (written < chunk)
            return out;
    }
}

Samples channel(const Samples &samples, int channels, int which)
{
    Samples one;
    for (std::size_t i = std::size_t(which); i < samples.size(); i += std::size_t(channels))
        one.push_back(samples[i]);
    return one;
}

// The strongest frequency between low and high (Hz, in steps of 1 Hz) over half a second of
// `samples` from 0.1 s on, through a Hann window.
double peakFrequency(const Samples &samples, double low, double high)
{
    const std::size_t begin = kRate / 10;
    const std::size_t length = kRate / 2;
    std::vector<double> windowed(length);
    for (std::size_t i = 0; i < length; ++i)
        windowed[i] = samples[begin + i] *
                      (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(length)));
    double best = 0;
    double bestPower = -1;
    for (double hz = std::floor(low); hz <= high; hz += 1) {
        // Goertzel: the power at one frequency without a sine and cosine per sample.
        const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
        double previous = 0;
        double beforeThat = 0;
        for (const double value : windowed) {
            const double next = value + coefficient * previous - beforeThat;
            beforeThat = previous;
            previous = next;
        }
        const double power =
            previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

double rms(const Samples &samples)
{
    double sum = 0;
    for (const std::int16_t value : samples)
        sum += double(value) * value;
    return std::sqrt(sum / double(samples.size()));
}

// The smallest and largest peak of `samples` over stretches of one period of `hz`, leaving out
// the last 50 ms, where the song ends.
std::pair<double, double> envelope(const Samples &samples, double hz)
{
    const auto period = std::size_t(std::ceil(kRate / hz));
    double low = 1e9;
    double high = 0;
    for (std::size_t start = 0; start + period + kRate / 20 <= samples.size(); start += period) {
        int peak = 0;
        for (std::size_t i = start; i < start + period; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        low = std::min(low, double(peak));
        high = std::max(high, double(peak));
    }
    return {low, high};
}

int largestStep(const Samples &samples)
{
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// The largest sample-to-sample step of a clean sine of kAmplitude at `hz`, with some margin for
// rounding and the overlap of frames that match to within a sample.
int smoothStep(double hz)
{
    return int(1.25 * kAmplitude * 2 * std::numbers::pi * hz / kRate);
}

TEST(TimeStretch, KeepsThePitchAndStretchesTheDuration)
{
    const struct
    {
        const char *name;
        std::vector<std::vector<double>> tones;
        double speed;
    } rows[] = {
        {"440 Hz mono at half speed", {{440}}, 0.5},
        {"440 Hz stereo at three quarters", {{440}, {440}}, 0.75},
        {"two tones stereo at half speed", {{300, 700}, {300, 700}}, 0.5},
        {"two tones mono at three quarters", {{300, 700}}, 0.75},
        {"a tone of its own in each channel", {{440}, {700}}, 0.5},
        {"a high tone", {{3000}}, 0.5},
        {"slowest", {{440}}, 0.25},
        {"faster", {{300, 700}, {300, 700}}, 1.5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const int channels = int(row.tones.size());
        const Samples song = tones(row.tones, 1.0);
        TimeStretch stretch(kRate, channels);
        stretch.setSpeed(row.speed);
        stretch.setSongComplete(true);
        const Samples out = renderAll(stretch, song, channels, 4096);

        const auto songFrames = std::int64_t(song.size()) / channels;
        const auto outFrames = std::int64_t(out.size()) / channels;
        EXPECT_NEAR(double(outFrames) * row.speed, double(songFrames), double(kFrameSlack));
        EXPECT_LE(stretch.position(), songFrames);
        EXPECT_GE(stretch.position(), songFrames - 2);
        for (int c = 0; c < channels; ++c) {
            const Samples heard = channel(out, channels, c);
            for (const double hz : row.tones[std::size_t(c)])
                EXPECT_NEAR(peakFrequency(heard, hz * 0.85, hz * 1.15), hz, hz * 0.02) << hz;
            // Overlapping frames neither lose nor pile up loudness, and frames that matched
            // badly would beat against each other.
            EXPECT_NEAR(rms(heard), rms(channel(song, channels, c)), rms(heard) * 0.1);
            if (row.tones[std::size_t(c)].size() == 1) {
                const auto [low, high] = envelope(heard, row.tones[std::size_t(c)][0]);
                EXPECT_GE(low, 0.9 * kAmplitude);
                EXPECT_LE(high, 1.02 * kAmplitude);
            }
        }
    }
}

TEST(TimeStretch, CopiesUnchangedAtSpeedOne)
{
    const Samples song = noise(10000, 2);
    TimeStretch stretch(kRate, 2);
    stretch.setSpeed(0.5);
    stretch.setSpeed(1.0);
    for (const std::size_t chunk : {std::size_t(1), std::size_t(333), std::size_t(4096)}) {
        SCOPED_TRACE(chunk);
        stretch.reset(0);
        EXPECT_EQ(renderAll(stretch, song, 2, chunk), song);
        EXPECT_EQ(stretch.position(), 10000);
    }
}

TEST(TimeStretch, ChunkedRenderingIsSeamless)
{
    const Samples song = tones({{440}, {440}}, 1.0);
    TimeStretch whole(kRate, 2);
    whole.setSpeed(0.75);
    whole.setSongComplete(true);
    const Samples expected = renderAll(whole, song, 2, 1 << 20);
    EXPECT_LE(largestStep(channel(expected, 2, 0)), smoothStep(440));
    for (const std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(4096)}) {
        SCOPED_TRACE(chunk);
        TimeStretch stretch(kRate, 2);
        stretch.setSpeed(0.75);
        stretch.setSongComplete(true);
        EXPECT_EQ(renderAll(stretch, song, 2, chunk), expected);
    }
}

TEST(TimeStretch, SpeedChangesAreSeamless)
{
    const Samples song = tones({{440}}, 3.0);
    TimeStretch stretch(kRate, 1);
    Samples out;
    Samples buffer(10000);
    // Odd chunk sizes, so that changes fall inside the stretcher's hops as well as between them.
    for (const double speed : {1.0, 0.5, 1.0, 0.75, 2.0, 0.25, 1.0, 0.5}) {
        SCOPED_TRACE(speed);
        stretch.setSpeed(speed);
        const std::int64_t before = stretch.position();
        for (const std::size_t chunk : {std::size_t(9999), std::size_t(777)}) {
            ASSERT_EQ(stretch.render(song, buffer.data(), chunk), chunk);
            out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(chunk));
        }
        // The new speed holds from (nearly) the first frame on.
        EXPECT_NEAR(double(stretch.position() - before), speed * (9999 + 777), double(kFrameSlack));
        EXPECT_LE(stretch.position(), std::int64_t(song.size()));
    }
    EXPECT_LE(largestStep(out), smoothStep(440));
}

TEST(TimeStretch, PositionAdvancesBySpeedAndStaysWithinTheData)
{
    // The song arrives in pieces while it is played, as it does while it is being decoded.
    const Samples song = tones({{300, 700}, {300, 700}}, 3.0);
    const std::size_t songFrames = song.size() / 2;
    for (const double speed : {0.5, 0.75, 1.0, 1.5}) {
        SCOPED_TRACE(speed);
        TimeStretch whole(kRate, 2);
        whole.setSpeed(speed);
        whole.setSongComplete(true);
        const Samples expected = renderAll(whole, song, 2, 4096);

        TimeStretch stretch(kRate, 2);
        stretch.setSpeed(speed);
        Samples out;
        Samples buffer(2 * 1000);
        std::size_t available = 0;
        for (;;) {
            const std::span<const std::int16_t> decoded(song.data(), available * 2);
            const std::size_t written = stretch.render(decoded, buffer.data(), 1000);
            out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(written * 2));
            const double heard = double(out.size() / 2) * speed;
            ASSERT_LE(stretch.position(), std::int64_t(available));
            ASSERT_NEAR(double(stretch.position()), heard, double(kFrameSlack));
            if (written == 1000)
                continue;
            if (available == songFrames)
                break;
            // What waits for more data is a frame or two, not more.
            EXPECT_GE(stretch.position(), std::int64_t(available) - kRate / 10);
            available = std::min(songFrames, available + 12345);
            if (available == songFrames)
                stretch.setSongComplete(true);
        }
        EXPECT_EQ(out, expected);
        EXPECT_EQ(stretch.render(song, buffer.data(), 1000), 0u);
    }
}

TEST(TimeStretch, ResetStartsCleanlyAtTheNewFrame)
{
    const Samples song = noise(100000, 2);
    const std::int64_t target = 54321;
    for (const double speed : {0.5, 1.0}) {
        SCOPED_TRACE(speed);
        TimeStretch fresh(kRate, 2);
        fresh.setSpeed(speed);
        fresh.reset(target);
        const Samples expected = renderAll(fresh, song, 2, 4096);

        // A seek from the middle of a hop, with overlap and output still pending.
        TimeStretch stretch(kRate, 2);
        stretch.setSpeed(speed);
        Samples buffer(2 * 1001);
        ASSERT_EQ(stretch.render(song, buffer.data(), 1001), 1001u);
        stretch.reset(target);
        EXPECT_EQ(stretch.position(), target);
        const Samples out = renderAll(stretch, song, 2, 1001);
        EXPECT_EQ(out, expected);
        // No fade in from silence: the first thing heard is the song at the new frame.
        ASSERT_GE(out.size(), 2 * 100u);
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * 100, song.begin() + 2 * target));
    }
}

TEST(TimeStretch, RendersNothingWithoutData)
{
    TimeStretch stretch(kRate, 1);
    stretch.setSpeed(0.5);
    std::int16_t out[16];
    EXPECT_EQ(stretch.render({}, out, 16), 0u);
    const Samples song = tones({{440}}, 0.5);
    stretch.reset(std::int64_t(song.size()) + 1000);
    stretch.setSongComplete(true);
    EXPECT_EQ(stretch.render(song, out, 16), 0u);
    stretch.setSpeed(1.0);
    EXPECT_EQ(stretch.render(song, out, 16), 0u);
    EXPECT_EQ(stretch.position(), std::int64_t(song.size()) + 1000);
}

TEST(TimeStretch, ClampsTheSpeed)
{
    const struct
    {
        double requested;
        double expected;
    } rows[] =
        {
            {0.5, 0.5},      {0.75, 0.75},      {0.25, 0.25}, {2.0, 2.0},
            {0.1, 0.25},     {0.0, 0.25},       {-1.0, 0.25}, {3.0, 2.0},
            {INFINITY, 2.0}, {-INFINITY, 0.25}, {NAN, 0.75}, // not a number: kept as it was
        };
    TimeStretch stretch(kRate, 2);
    EXPECT_EQ(stretch.speed(), 1.0);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.requested);
        stretch.setSpeed(0.75);
        stretch.setSpeed(row.requested);
        EXPECT_EQ(stretch.speed(), row.expected);
    }
}

} // namespace
} // namespace versanto
