// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace versanto {

// What the sound card pulls its samples from, on the audio thread: interleaved 16-bit frames,
// as many as are ready, up to `frames`; 0 when none are.
class SoundSource
{
public:
    virtual ~SoundSource() = default;
    virtual std::size_t pull(std::int16_t *out, std::size_t frames) = 0;
};

// The sound card as the audio thread sees it: the one part of the audio engine that depends on
// the system's sound interface. Made, used and destroyed on the audio thread.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Starts pulling from `source`, for good: the source gives silence when it has nothing.
    virtual void start(SoundSource &source) = 0;
    // Holds the sound where it is, what the card holds kept for resume().
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Frames played since start(): those handed to the card less those still in its buffer.
    virtual std::int64_t heardFrames() = 0;
};

// Whether the system has a sound card to play on at all.
bool soundOutputAvailable();

// The system's default sound card playing interleaved 16-bit frames at the given rate and
// channel count, with a buffer of about `bufferMs`; nullptr when there is none.
std::unique_ptr<SoundOutput> makeSoundOutput(int sampleRate, int channels, int bufferMs);

} // namespace versanto
