// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace versanto {

// The waveform's resolution: one column of peaks per 10 ms of the song, whatever the zoom.
inline constexpr int kPeakColumnsPerSecond = 100;

// The lowest and highest sample of one column over all channels, -127..127 for -1.0..1.0.
struct PeakColumn
{
    std::int8_t low = 0;
    std::int8_t high = 0;

    bool operator==(const PeakColumn &) const = default;
};

// A song's peaks as the waveform pane reads them, possibly while they are still being made:
// the columns from the start of the song up to columnsReady() can be read, and more come.
// Every call may come from any thread.
class PeakSource
{
public:
    virtual ~PeakSource() = default;

    virtual std::size_t columnsReady() const = 0;
    // Copies up to `count` ready columns from column `first` into `out`; returns how many.
    virtual std::size_t columns(std::size_t first, std::size_t count, PeakColumn *out) const = 0;
    // 0..1 while the peaks are being made, 1 when they are all there; -1 when the song does
    // not tell its length, so that the share done is unknown.
    virtual double progress() const = 0;
    // Every column is there, or the making stopped (a song that broke off, a cancel).
    virtual bool finished() const = 0;
};

} // namespace versanto
