// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace versanto {

// Stands for a time that is not available; callers recognise it by exact comparison.
inline constexpr std::u16string_view kNoTimeTag = u"[--:--.--]";

// "[mm:ss.cc]" from milliseconds (negative counts as 0): minutes at least two digits and
// unbounded, hundredths cut off, never rounded. 83456 gives "[01:23.45]".
std::u16string formatTimeTag(std::int32_t milliseconds);

} // namespace versanto
