// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// What reading text (text_codec.cpp, wide_text.cpp) and writing it (text_encoder.cpp,
// wide_text.cpp) share.
namespace versanto {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// UTF-32's little-endian BOM begins as UTF-16's does; a UTF-16 text cannot begin with U+0000.
inline constexpr std::string_view kUtf32LeBom("\xFF\xFE\0\0", 4);
inline constexpr std::string_view kUtf32BeBom("\0\0\xFE\xFF", 4);
inline constexpr char16_t kReplacement = 0xFFFD;

constexpr bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point at text[i], a lone surrogate read as U+FFFD (it has no form in any other
// encoding); `units` tells how many code units it took.
constexpr char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t &units)
{
    const char16_t c = text[i];
    units = 1;
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
    }
    if (isHighSurrogate(c) || isLowSurrogate(c))
        return kReplacement;
    return c;
}

// Windows-1252 0x80..0x9F. The five bytes that code page leaves undefined map to the C1
// controls of the same value, as the WHATWG decoder does, so every byte survives a round trip.
inline constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Plain text goes this many bytes or code units at a time, in loops the compiler vectorises.
inline constexpr std::size_t kAsciiBlock = 16;

} // namespace versanto
