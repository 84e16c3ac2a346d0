/*
 * Converts between UTF-16 and UTF-8 and tests whether bytes are valid UTF-8. A single strict
 * decoder checks each sequence's lead byte, its continuation bytes, its length, overlong forms,
 * surrogate code points and the U+10FFFF limit. utf16FromUtf8 and isUtf8 both step through the
 * bytes with that decoder. The converter falls back to Windows-1252 for a byte it rejects, while
 * the test simply fails. The encoder combines surrogate pairs itself and replaces unpaired ones.
 */
#include "utf8_text.h"

#include <array>
#include <cstdint>

namespace versanto {

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes keep their C1 control value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromCp1252(unsigned char byte)
{
    // Outside 0x80..0x9F the byte is its own code point, so 0xE9 gives U+00E9.
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return byte;
}

// Length of the valid UTF-8 sequence at `pos` and its code point, or 0 when there is none.
size_t decodeOne(std::string_view bytes, size_t pos, char32_t &cp)
{
    // Reads through unsigned char so that bytes above 0x7F compare correctly whether or not char
    // is signed.
    auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = b(pos);
    size_t len = 0;
    // The smallest code point a sequence of this length may carry; anything lower is an overlong
    // form, such as C0 80 for U+0000.
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        // A continuation byte (10xxxxxx) or a lead of 0xF8 and above starts no sequence.
        return 0;
    }
    // A sequence cut off by the end of the input is rejected rather than read past the end.
    if (pos + len > bytes.size())
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((b(pos + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds 6 bits. For E2 82 AC: 0x2, then (0x2<<6)|0x02 = 0x82, then
        // (0x82<<6)|0x2C = 0x20AC.
        cp = (cp << 6) | (b(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    // Every UTF-16 unit produces at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Example: D83D DE00 gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A high surrogate without a following low one, or a low surrogate on its own.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = 0;
        size_t len = decodeOne(bytes, pos, cp);
        // Only the one rejected byte is taken as Windows-1252; decoding resumes at the next byte,
        // so a valid sequence after it still decodes.
        if (len == 0) {
            out += fromCp1252(static_cast<unsigned char>(bytes[pos]));
            ++pos;
            continue;
        }
        pos += len;
        // Code points above the BMP are split back into a high and a low surrogate.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool isUtf8(std::string_view bytes)
{
    // Empty input counts as valid.
    size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t cp = 0;
        size_t len = decodeOne(bytes, pos, cp);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
}

} // namespace versanto
