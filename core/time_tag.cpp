// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time_tag.h"

#include <cstdio>

namespace versanto {

std::u16string formatTimeTag(std::int32_t milliseconds)
{
    const std::int32_t t = milliseconds < 0 ? 0 : milliseconds;
    const std::int32_t wholeSeconds = t / 1000;
    // The largest time, 2147483647 ms, has 35791 minutes, so the longest text "[35791:23.64]" fits
    // in 32 bytes.
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "[%.2d:%.2d.%.2d]", wholeSeconds / 60,
                                wholeSeconds % 60, (t % 1000) / 10);
    return std::u16string(buffer, buffer + n);
}

} // namespace versanto
