// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_codec.h"

#include "core/encoding_detection.h"
#include "core/encoding_table.h"
#include "core/legacy_codec.h"
#include "core/wide_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <unordered_set>

namespace versanto {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// UTF-32's little-endian BOM begins as UTF-16's does; a UTF-16 text cannot begin with U+0000.
constexpr std::string_view kUtf32LeBom("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BeBom("\0\0\xFE\xFF", 4);
constexpr char16_t kReplacement = 0xFFFD;
// Fewer bytes above 0x7F than this say too little for a detector to go on.
constexpr std::size_t kFewestHighBytesToDetect = 8;

// Windows-1252 0x80..0x9F. The five bytes that code page leaves undefined map to the C1
// controls of the same value, as the WHATWG decoder does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned char byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

std::string_view cutAtNul(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

// Length of the well-formed UTF-8 sequence at i (Unicode table 3-7), 0 when there is none.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t &code)
{
    const unsigned char b0 = byteAt(bytes, i);
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0Fu;
        if (b0 == 0xE0)
            low = 0xA0; // overlong
        else if (b0 == 0xED)
            high = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07u;
        if (b0 == 0xF0)
            low = 0x90; // overlong
        else if (b0 == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byteAt(bytes, i + k);
        if (b < low || b > high)
            return 0;
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (b & 0x3Fu);
    }
    return length;
}

void appendCodePoint(std::u16string &out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// Copies the sixteen bytes at `i` into `block` and tells whether they are all ASCII; false
// when fewer than sixteen are left. Both UTF-8 scans skip plain text a block at a time with it.
constexpr std::size_t kAsciiBlock = 16;

inline bool asciiBlockAt(std::string_view bytes, std::size_t i, unsigned char (&block)[kAsciiBlock])
{
    if (bytes.size() - i < kAsciiBlock)
        return false;
    std::memcpy(block, bytes.data() + i, kAsciiBlock);
    unsigned bits = 0;
    for (const unsigned char b : block)
        bits |= b;
    return bits < 0x80;
}

// Decodes UTF-8, or returns false (with `out` in an unspecified state) at the first
// ill-formed sequence.
bool decodeUtf8Strict(std::string_view bytes, std::u16string &out)
{
    // Never more code units than bytes; written through a pointer, since this runs over
    // every byte of every file.
    out.resize(bytes.size());
    char16_t *const begin = out.data();
    char16_t *o = begin;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII go sixteen at a time, in loops the compiler vectorises.
        unsigned char block[kAsciiBlock];
        if (asciiBlockAt(bytes, i, block)) {
            char16_t wide[kAsciiBlock];
            for (std::size_t k = 0; k < kAsciiBlock; ++k)
                wide[k] = block[k];
            std::memcpy(o, wide, sizeof wide);
            o += kAsciiBlock;
            i += kAsciiBlock;
            continue;
        }
        const unsigned char b = byteAt(bytes, i);
        if (b < 0x80) {
            *o++ = b;
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8SequenceAt(bytes, i, code);
        if (length == 0)
            return false;
        if (code < 0x10000) {
            *o++ = static_cast<char16_t>(code);
        } else {
            *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        i += length;
    }
    out.resize(static_cast<std::size_t>(o - begin));
    return true;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isUtf32(TextEncoding::Kind kind)
{
    return kind == TextEncoding::Kind::Utf32LE || kind == TextEncoding::Kind::Utf32BE;
}

bool isBigEndian(TextEncoding::Kind kind)
{
    return kind == TextEncoding::Kind::Utf16BE || kind == TextEncoding::Kind::Utf32BE;
}

// UTF-16 or UTF-32 text after its BOM, if any; empty with the fault when not whole.
DecodedText decodeWide(std::string_view bytes, TextEncoding encoding)
{
    DecodedText result;
    result.encoding = encoding;
    const bool bigEndian = isBigEndian(encoding.kind);
    result.fault = isUtf32(encoding.kind) ? decodeUtf32(bytes, bigEndian, result.text)
                                          : decodeUtf16(bytes, bigEndian, result.text);
    if (result.fault)
        result.text = std::u16string();
    return result;
}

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

// The code point at text[i], a lone surrogate read as U+FFFD (it has no UTF-8 form at all);
// `units` tells how many code units it took.
char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t &units)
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

namespace {

std::size_t highByteCount(std::string_view bytes)
{
    std::size_t count = 0;
    for (const char c : bytes)
        count += static_cast<unsigned char>(c) >> 7;
    return count;
}

// The text after a BOM, when the bytes start with one; the BOM decides over anything else.
std::optional<DecodedText> decodeWithBom(std::string_view bytes)
{
    if (bytes.starts_with(kUtf32LeBom) || bytes.starts_with(kUtf32BeBom)) {
        const bool bigEndian = bytes.starts_with(kUtf32BeBom);
        return decodeWide(
            bytes.substr(4),
            {bigEndian ? TextEncoding::Kind::Utf32BE : TextEncoding::Kind::Utf32LE, true});
    }
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeBom);
        return decodeWide(
            bytes.substr(2),
            {bigEndian ? TextEncoding::Kind::Utf16BE : TextEncoding::Kind::Utf16LE, true});
    }
    DecodedText result;
    const std::string_view text = cutAtNul(bytes);
    // Not UTF-8 after all: the BOM bytes are text too, so that saving gives them back.
    if (text.starts_with(kUtf8Bom) && decodeUtf8Strict(text.substr(kUtf8Bom.size()), result.text)) {
        result.encoding = {TextEncoding::Kind::Utf8, true};
        return result;
    }
    return std::nullopt;
}

} // namespace

DecodedText decodeText(std::string_view bytes)
{
    if (std::optional<DecodedText> withBom = decodeWithBom(bytes))
        return std::move(*withBom);
    DecodedText result;
    const std::string_view text = cutAtNul(bytes);
    if (decodeUtf8Strict(text, result.text)) {
        result.encoding = {TextEncoding::Kind::Utf8, false};
        return result;
    }
    if (highByteCount(text) >= kFewestHighBytesToDetect) {
        if (const std::optional<TextEncoding> guess = guessEncoding(text)) {
            const EncodingInfo *info = encodingInfo(*guess);
            if (info != nullptr && decodeLegacyExactly(*info, text, result.text)) {
                result.encoding = *guess;
                result.encoding.guessed = true;
                return result;
            }
        }
    }
    result.encoding = {TextEncoding::Kind::Windows1252, false, true};
    result.text = fromWindows1252(text);
    return result;
}

std::optional<DecodedText> decodeTextAs(std::string_view bytes, TextEncoding encoding)
{
    if (std::optional<DecodedText> withBom = decodeWithBom(bytes))
        return withBom;
    DecodedText result;
    result.encoding = encoding;
    switch (encoding.kind) {
    case TextEncoding::Kind::Utf16LE:
    case TextEncoding::Kind::Utf16BE:
    case TextEncoding::Kind::Utf32LE:
    case TextEncoding::Kind::Utf32BE: {
        encoding.bom = false;
        DecodedText wide = decodeWide(bytes, encoding);
        if (wide.fault)
            return std::nullopt;
        return wide;
    }
    case TextEncoding::Kind::Utf8:
        if (!decodeUtf8Strict(cutAtNul(bytes), result.text))
            return std::nullopt;
        return result;
    case TextEncoding::Kind::Windows1252:
        result.text = fromWindows1252(cutAtNul(bytes));
        return result;
    default:
        break;
    }
    const EncodingInfo *info = encodingInfo(encoding);
    if (info == nullptr || !decodeLegacyExactly(*info, cutAtNul(bytes), result.text))
        return std::nullopt;
    return result;
}

bool holdsBinaryData(std::string_view bytes)
{
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom) ||
        bytes.starts_with(kUtf32BeBom))
        return false;
    const std::size_t nul = bytes.find('\0');
    return nul != std::string_view::npos &&
           bytes.find_first_not_of('\0', nul) != std::string_view::npos;
}

LineEnd firstLineEnd(std::u16string_view text)
{
    const std::size_t at = text.find_first_of(u"\r\n");
    if (at == std::u16string_view::npos ||
        (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n'))
        return LineEnd::CrLf;
    return text[at] == u'\r' ? LineEnd::Cr : LineEnd::Lf;
}

std::string_view lineEndName(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return "crlf";
    case LineEnd::Lf:
        return "lf";
    case LineEnd::Cr:
        return "cr";
    }
    return "crlf";
}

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

std::string encodingName(const TextEncoding &encoding)
{
    const EncodingInfo *info = encodingInfo(encoding);
    return info != nullptr ? std::string(info->name) : std::string("utf-8");
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    const std::u16string_view parts[] = {text};
    appendUtf8(parts, out);
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const std::size_t length = utf8SequenceAt(text, i, code);
        if (length == 0) {
            out.push_back(kReplacement);
            ++i;
        } else {
            appendCodePoint(out, code);
            i += length;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char block[kAsciiBlock];
        if (asciiBlockAt(bytes, i, block)) {
            i += kAsciiBlock;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8SequenceAt(bytes, i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::u16string fromWindows1252(std::string_view bytes)
{
    std::u16string out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = byteAt(bytes, i);
        out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return out;
}

} // namespace versanto
