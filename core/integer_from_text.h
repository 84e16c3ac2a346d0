// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace versanto {

// A signed 32-bit number from text, or fallback when the text is not one. Accepted: leading
// spaces (U+0020 only), an optional sign, then decimal digits within the 32-bit range (leading
// zeros allowed), or a hex prefix ("$", "x", "X", "0x", "0X") and 1 to 8 hex digits read as a
// two's-complement pattern ("$FFFFFFFF" is -1), negated with wrap-around after a minus sign.
// Nothing may follow the digits.
std::int32_t integerFromText(std::u16string_view text, std::int32_t fallback);
std::int32_t integerFromText(std::string_view text, std::int32_t fallback);

} // namespace versanto
