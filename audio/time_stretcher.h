// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>

namespace soundtouch {
class SoundTouch;
}

namespace versanto {

// Changes the speed of interleaved float samples with SoundTouch, keeping the pitch. Samples go
// in with put() and come out, fewer or more, with receive(); after the last of a song, flush()
// lets the rest out. Output frame n comes from about input frame n * speed (within a few
// milliseconds), so what is heard maps back to the song through the speed.
class TimeStretcher
{
public:
    TimeStretcher(int sampleRate, int channels);
    ~TimeStretcher();
    TimeStretcher(const TimeStretcher &) = delete;
    TimeStretcher &operator=(const TimeStretcher &) = delete;

    int channels() const { return m_channels; }
    double speed() const { return m_speed; }
    // Takes effect for the samples put from now on.
    void setSpeed(double speed);

    void put(const float *samples, std::size_t frames);
    // Up to `frames` frames of output; how many were given.
    std::size_t receive(float *out, std::size_t frames);
    // Frames put that have not come out yet, in input frames.
    std::size_t waitingInput() const;
    void flush();
    // Forgets everything put, for a fresh start elsewhere in the song.
    void clear();

private:
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    int m_channels;
    double m_speed = 1.0;
};

} // namespace versanto
