// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/time_stretcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace versanto {
namespace {

// The tone's sample rate, which is also the rate the stretcher is built with and the rate
// frequencyOf uses to turn frames into hertz.
constexpr int kRate = 44100;

// Rising zero crossings of the left channel, over the middle of the samples.
double frequencyOf(const std::vector<float> &stereo)
{
    // Samples are interleaved left and right, so a frame is two floats and the left channel sits
    // at the even indices.
    const std::size_t frames = stereo.size() / 2;
    std::size_t first = 0, last = 0, crossings = 0;
    // Only the middle half is scanned, which leaves out the start and the flushed end of the
    // stretched sound.
    for (std::size_t i = frames / 4 + 1; i < frames * 3 / 4; ++i) {
        if (stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    }
    // The count of crossings minus one gives the whole cycles that span last - first frames. A 440
    // Hz tone at 44100 Hz has about 100.2 frames per cycle, so 11 crossings about 1002 frames
    // apart give 10 * 44100 / 1002, about 440.1. Fewer than two crossings give 0, which fails the
    // pitch check.
    return crossings < 2
               ? 0
               : static_cast<double>(crossings - 1) * kRate / static_cast<double>(last - first);
}

std::vector<float> stretch(const std::vector<float> &input, double speed)
{
    TimeStretcher stretcher(kRate, 2);
    stretcher.setSpeed(speed);
    std::vector<float> output;
    std::vector<float> block(2 * 1024);
    const auto drain = [&] {
        // receive returns the number of frames it wrote, at most 1024, and the loop stops once it
        // has none to give.
        while (const std::size_t got = stretcher.receive(block.data(), 1024))
            output.insert(output.end(), block.begin(),
                          block.begin() + static_cast<std::ptrdiff_t>(2 * got));
    };
    // Input goes in blocks of 1000 frames, and the last put gets only the frames that are left.
    for (std::size_t at = 0; at < input.size(); at += 2 * 1000) {
        stretcher.put(input.data() + at, std::min<std::size_t>(1000, (input.size() - at) / 2));
        drain();
    }
    // flush comes before the last drain so that whatever the stretcher still holds comes out too.
    stretcher.flush();
    drain();
    return output;
}

TEST(TimeStretcher, ChangesTheLengthByTheSpeedAndKeepsThePitch)
{
    std::vector<float> tone(2 * kRate * 3);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] =
            0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i) / kRate));
    for (double speed : {0.25, 0.5, 0.75, 0.9, 1.1, 1.25, 2.0}) {
        SCOPED_TRACE(speed);
        const std::vector<float> out = stretch(tone, speed);
        // The output length is the input length divided by the speed: 132300 frames at speed 0.5
        // should give 264600, within 2 percent.
        const double expectedFrames = static_cast<double>(tone.size() / 2) / speed;
        EXPECT_NEAR(static_cast<double>(out.size() / 2), expectedFrames, expectedFrames * 0.02);
        EXPECT_NEAR(frequencyOf(out), 440, 440 * 0.01);
    }
}

TEST(TimeStretcher, ClearForgetsWhatWasPut)
{
    TimeStretcher stretcher(kRate, 2);
    stretcher.setSpeed(0.5);
    std::vector<float> loud(2 * 20000, 0.9f);
    stretcher.put(loud.data(), 20000);
    stretcher.clear();
    // After clear nothing is waiting and nothing comes out, although 20000 loud frames were put at
    // half speed.
    EXPECT_EQ(stretcher.waitingInput(), 0u);
    std::vector<float> block(2 * 4096);
    EXPECT_EQ(stretcher.receive(block.data(), 4096), 0u);
}

} // namespace
} // namespace versanto
