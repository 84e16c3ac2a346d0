// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/integer_from_text.h"

namespace versanto {
namespace {

// Returns the digit's value 0..15 for 0-9, a-f and A-F, and -1 for any other character, which
// makes the caller give up with the fallback.
int hexValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

// One body serves both the UTF-16 and the UTF-8 overload, because every character it tests for is
// ASCII and compares equal in either unit type.
template <typename Char>
std::int32_t parse(std::basic_string_view<Char> text, std::int32_t fallback)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    const std::basic_string_view<Char> rest = text.substr(i);
    std::size_t digitsAt = 0;
    // "$" and a lone "x" or "X" take one character and "0x" takes two, so "0x" without digits
    // leaves nothing and gives the fallback. A plain "0" falls through to decimal.
    if (!rest.empty() && rest[0] == Char('$'))
        digitsAt = 1;
    else if (!rest.empty() && (rest[0] == Char('x') || rest[0] == Char('X')))
        digitsAt = 1;
    else if (rest.size() >= 2 && rest[0] == Char('0') &&
             (rest[1] == Char('x') || rest[1] == Char('X')))
        digitsAt = 2;

    if (digitsAt > 0) {
        const std::basic_string_view<Char> digits = rest.substr(digitsAt);
        if (digits.empty() || digits.size() > 8)
            return fallback;
        std::uint32_t pattern = 0;
        for (Char c : digits) {
            const int v = hexValue(char32_t(c));
            if (v < 0)
                return fallback;
            pattern = (pattern << 4) | std::uint32_t(v);
        }
        // The minus sign wraps within 32 bits: "-$1" gives pattern 1, then 0xFFFFFFFF, which
        // becomes -1.
        if (negative)
            pattern = 0u - pattern;
        return std::int32_t(pattern);
    }

    if (rest.empty())
        return fallback;
    std::int64_t value = 0;
    for (Char c : rest) {
        if (c < Char('0') || c > Char('9'))
            return fallback;
        value = value * 10 + (c - Char('0'));
        // The loop stops as soon as the value passes 2147483648, so a long run of digits can never
        // overflow the 64-bit value. 2147483648 itself is let through so that "-2147483648"
        // parses, and the range check below rejects it when there is no minus sign.
        if (value > std::int64_t(2147483648))
            return fallback;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return fallback;
    return std::int32_t(value);
}

} // namespace

std::int32_t integerFromText(std::u16string_view text, std::int32_t fallback)
{
    return parse(text, fallback);
}

std::int32_t integerFromText(std::string_view text, std::int32_t fallback)
{
    return parse(text, fallback);
}

} // namespace versanto
