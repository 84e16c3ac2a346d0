// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wide_text.h"

#include "core/text_codec_shared.h"

namespace versanto {
namespace {

unsigned byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Builds one unit from `size` bytes starting at i, most significant byte first, so big-endian
// order reads bytes i, i+1, … and little-endian reads them from the last down; the little-endian
// bytes 0x41 0x00 give 0x0041.
unsigned wideUnitAt(std::string_view bytes, std::size_t i, std::size_t size, bool bigEndian)
{
    unsigned unit = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const unsigned byte = byteAt(bytes, i + (bigEndian ? k : size - 1 - k));
        unit = (unit << 8) | byte;
    }
    return unit;
}

void appendCodePoint(std::u16string &out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // Splits into a surrogate pair. For example, U+1F600 becomes 0xF600, giving high 0xD800 +
        // 0x3D = 0xD83D and low 0xDC00 + 0x200 = 0xDE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

} // namespace

// UTF-16 is read whole or not at all: the editor's text would end at U+0000, and neither an
// odd last byte nor an unpaired surrogate would be written back as it was.
std::optional<TextFault> decodeUtf16(std::string_view bytes, bool bigEndian, std::u16string &out)
{
    if (bytes.size() % 2 != 0)
        return TextFault::PartialCharacter;
    // Each two bytes make one unit, so `out` is sized once and filled by index; after a fault it
    // is left partly filled.
    out.resize(bytes.size() / 2);
    bool highPending = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto unit = static_cast<char16_t>(wideUnitAt(bytes, 2 * i, 2, bigEndian));
        if (unit == 0)
            return TextFault::NulCharacter;
        // A low surrogate is allowed exactly when a high one is pending, so both a lone low
        // surrogate and a high surrogate followed by anything else fail here.
        if (highPending != isLowSurrogate(unit))
            return TextFault::InvalidCharacter;
        highPending = isHighSurrogate(unit);
        out[i] = unit;
    }
    // A high surrogate in the last unit has no partner.
    if (highPending)
        return TextFault::InvalidCharacter;
    return std::nullopt;
}

// The same for UTF-32, whose values must be code points (no surrogates, none beyond U+10FFFF).
std::optional<TextFault> decodeUtf32(std::string_view bytes, bool bigEndian, std::u16string &out)
{
    if (bytes.size() % 4 != 0)
        return TextFault::PartialCharacter;
    // Only reserved, since each code point above U+FFFF is appended as two units.
    out.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const char32_t code = wideUnitAt(bytes, i, 4, bigEndian);
        if (code == 0)
            return TextFault::NulCharacter;
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return TextFault::InvalidCharacter;
        appendCodePoint(out, code);
    }
    return std::nullopt;
}

void appendUtf16(std::span<const std::u16string_view> parts, bool bigEndian, std::string &out)
{
    // Totals the units first so `out` grows once, keeping what it already held; each unit takes
    // two bytes.
    std::size_t at = out.size();
    std::size_t total = 0;
    for (const std::u16string_view part : parts)
        total += part.size();
    out.resize(at + 2 * total);
    for (const std::u16string_view part : parts) {
        for (const char16_t c : part) {
            const auto high = static_cast<char>(c >> 8);
            const auto low = static_cast<char>(c & 0xFF);
            out[at++] = bigEndian ? high : low;
            out[at++] = bigEndian ? low : high;
        }
    }
}

void appendUtf32(std::span<const std::u16string_view> parts, bool bigEndian, std::string &out)
{
    for (const std::u16string_view part : parts) {
        std::size_t units = 0;
        // `codePointAt` sets `units` to how many UTF-16 units the code point took, and the loop
        // steps over that many.
        for (std::size_t i = 0; i < part.size(); i += units) {
            const char32_t code = codePointAt(part, i, units);
            for (int k = 0; k < 4; ++k) {
                // Big-endian writes shifts 24, 16, 8, 0, most significant byte first;
                // little-endian writes the reverse.
                const int shift = bigEndian ? 24 - 8 * k : 8 * k;
                out.push_back(static_cast<char>((code >> shift) & 0xFF));
            }
        }
    }
}

} // namespace versanto
