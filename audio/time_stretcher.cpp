// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/time_stretcher.h"

#include <soundtouch/SoundTouch.h>

namespace versanto {

TimeStretcher::TimeStretcher(int sampleRate, int channels)
    : m_touch(std::make_unique<soundtouch::SoundTouch>()), m_channels(channels)
{
    m_touch->setSampleRate(static_cast<unsigned>(sampleRate));
    m_touch->setChannels(static_cast<unsigned>(channels));
    // Sequences of 15 ms, shorter than SoundTouch's default for music: at half speed every
    // sequence is played twice, and a drum hit inside one is heard twice unless the two lie
    // close enough to sound as one (11 ms apart here instead of 40 ms). The pitch holds all
    // the same; speech, what slowed-down songs are mostly listened for, gains from it too.
    m_touch->setSetting(SETTING_SEQUENCE_MS, 15);
    m_touch->setSetting(SETTING_SEEKWINDOW_MS, 8);
    m_touch->setSetting(SETTING_OVERLAP_MS, 4);
}

TimeStretcher::~TimeStretcher() = default;

void TimeStretcher::setSpeed(double speed)
{
    m_speed = speed;
    m_touch->setTempo(speed);
}

void TimeStretcher::put(const float *samples, std::size_t frames)
{
    m_touch->putSamples(samples, static_cast<unsigned>(frames));
}

std::size_t TimeStretcher::receive(float *out, std::size_t frames)
{
    return m_touch->receiveSamples(out, static_cast<unsigned>(frames));
}

std::size_t TimeStretcher::waitingInput() const
{
    return m_touch->numUnprocessedSamples();
}

void TimeStretcher::flush()
{
    m_touch->flush();
}

void TimeStretcher::clear()
{
    m_touch->clear();
}

} // namespace versanto
