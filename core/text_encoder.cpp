// SPDX-License-Identifier: GPL-3.0-or-later
// Text to bytes: the encodings a save writes in, and what a chosen one cannot hold.
#include "core/text_codec.h"

#include "core/encoding_table.h"
#include "core/legacy_codec.h"
#include "core/text_codec_shared.h"
#include "core/wide_text.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <unordered_set>

namespace versanto {
namespace {

// Byte for a character in Windows-1252, or -1 when the code page has none.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

bool encodeWindows1252(std::span<const std::u16string_view> parts, std::string &out)
{
    std::size_t at = out.size();
    std::size_t total = 0;
    for (const std::u16string_view part : parts)
        total += part.size();
    out.resize(at + total);
    for (const std::u16string_view part : parts) {
        for (const char16_t c : part) {
            const int byte = windows1252Byte(c);
            if (byte < 0)
                return false;
            out[at++] = static_cast<char>(byte);
        }
    }
    return true;
}

// Copies a block of ASCII code units as bytes, or returns false when one is not ASCII. The
// test ORs whole words and the copy works on local arrays, so that the char stores cannot
// alias the text: both vectorise, and this runs over nearly every character saved.
bool copyAsciiBlock(const char16_t *units, char *out)
{
    std::uint64_t words[kAsciiBlock / 4];
    std::memcpy(words, units, sizeof words);
    std::uint64_t bits = 0;
    for (const std::uint64_t word : words)
        bits |= word;
    if ((bits & 0xFF80FF80FF80FF80u) != 0)
        return false;
    char16_t block[kAsciiBlock];
    std::memcpy(block, units, sizeof block);
    char narrow[kAsciiBlock];
    for (std::size_t k = 0; k < kAsciiBlock; ++k)
        narrow[k] = static_cast<char>(block[k]);
    std::memcpy(out, narrow, sizeof narrow);
    return true;
}

// The UTF-8 length of the parts from parts[0][from] on (exact but for surrogate pairs, which
// take 4 bytes rather than 6). Summed per slice in 32 bits, which vectorises far better than
// one 64-bit sum.
std::size_t utf8Bound(std::span<const std::u16string_view> parts, std::size_t from)
{
    constexpr std::size_t kSlice = 1 << 16;
    std::size_t bound = 0;
    for (const std::u16string_view part : parts) {
        for (std::size_t slice = from; slice < part.size(); slice += kSlice) {
            const std::u16string_view units = part.substr(slice, kSlice);
            std::uint32_t extra = 0;
            for (const char16_t c : units)
                extra += (c >= 0x80 ? 1u : 0u) + (c >= 0x800 ? 1u : 0u);
            bound += units.size() + extra;
        }
        from = 0;
    }
    return bound;
}

// Written through a pointer into room for one byte a code unit, which is exact for ASCII; at
// the first character beyond it the rest is measured once and the room made to fit. Plain
// text is thus read once, and the result cut to length at the end.
void appendUtf8(std::span<const std::u16string_view> parts, std::string &out)
{
    std::size_t units = 0;
    for (const std::u16string_view part : parts)
        units += part.size();
    const std::size_t at = out.size();
    out.resize(at + units);
    char *o = out.data() + at;
    bool measured = false;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const std::u16string_view part = parts[p];
        std::size_t length = 0;
        for (std::size_t i = 0; i < part.size(); i += length) {
            // Runs of ASCII go sixteen at a time, in a loop the compiler vectorises.
            if (part.size() - i >= kAsciiBlock && copyAsciiBlock(part.data() + i, o)) {
                o += kAsciiBlock;
                length = kAsciiBlock;
                continue;
            }
            if (part[i] < 0x80) {
                *o++ = static_cast<char>(part[i]);
                length = 1;
                continue;
            }
            if (!measured) {
                const auto written = static_cast<std::size_t>(o - out.data());
                out.resize(written + utf8Bound(parts.subspan(p), i));
                o = out.data() + written;
                measured = true;
            }
            const char32_t code = codePointAt(part, i, length);
            if (code < 0x800) {
                *o++ = static_cast<char>(0xC0 | (code >> 6));
            } else if (code < 0x10000) {
                *o++ = static_cast<char>(0xE0 | (code >> 12));
                *o++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            } else {
                *o++ = static_cast<char>(0xF0 | (code >> 18));
                *o++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                *o++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            }
            *o++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

} // namespace

std::string encodeText(std::u16string_view text, TextEncoding &encoding)
{
    const std::u16string_view parts[] = {text};
    return encodeText(parts, encoding);
}

std::string encodeText(std::span<const std::u16string_view> parts, TextEncoding &encoding)
{
    std::string out;
    switch (encoding.kind) {
    case TextEncoding::Kind::Windows1252:
        if (encodeWindows1252(parts, out))
            return out;
        encoding = TextEncoding{};
        out.clear();
        break;
    case TextEncoding::Kind::Utf16LE:
    case TextEncoding::Kind::Utf16BE: {
        const bool bigEndian = encoding.kind == TextEncoding::Kind::Utf16BE;
        if (encoding.bom)
            out.append(bigEndian ? kUtf16BeBom : kUtf16LeBom);
        appendUtf16(parts, bigEndian, out);
        return out;
    }
    case TextEncoding::Kind::Utf32LE:
    case TextEncoding::Kind::Utf32BE: {
        const bool bigEndian = encoding.kind == TextEncoding::Kind::Utf32BE;
        if (encoding.bom)
            out.append(bigEndian ? kUtf32BeBom : kUtf32LeBom);
        appendUtf32(parts, bigEndian, out);
        return out;
    }
    case TextEncoding::Kind::Utf8:
        break;
    default:
        if (const EncodingInfo *info = encodingInfo(encoding);
            info != nullptr && encodeLegacy(*info, parts, out))
            return out;
        encoding = TextEncoding{};
        out.clear();
        break;
    }
    if (encoding.bom)
        out = kUtf8Bom;
    appendUtf8(parts, out);
    return out;
}

std::u16string charactersNotHeld(std::span<const std::u16string_view> parts,
                                 const TextEncoding &encoding, std::size_t limit)
{
    TextEncoding tried = encoding;
    (void)encodeText(parts, tried);
    if (tried.kind == encoding.kind || limit == 0)
        return {};
    // Only a failed save comes here: each different character is encoded once on its own,
    // which costs calls in proportion to the text's alphabet, not to its length.
    std::unordered_set<char32_t> seen;
    std::u16string missing;
    std::size_t found = 0;
    for (const std::u16string_view part : parts) {
        for (std::size_t i = 0; i < part.size();) {
            std::size_t units = 1;
            const char32_t code = codePointAt(part, i, units);
            const std::u16string_view character = part.substr(i, units);
            i += units;
            if (code < 0x80 || !seen.insert(code).second)
                continue;
            TextEncoding single = encoding;
            (void)encodeText(character, single);
            if (single.kind == encoding.kind)
                continue;
            missing.append(character);
            if (++found == limit)
                return missing;
        }
    }
    return missing;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    const std::u16string_view parts[] = {text};
    appendUtf8(parts, out);
    return out;
}

} // namespace versanto
