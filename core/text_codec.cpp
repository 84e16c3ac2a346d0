// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_codec.h"

#include "core/encoding_detection.h"
#include "core/encoding_table.h"
#include "core/legacy_codec.h"
#include "core/text_codec_shared.h"
#include "core/wide_text.h"

#include <cstring>
#include <optional>

namespace versanto {
namespace {

// Fewer bytes above 0x7F than this say too little for a detector to go on.
constexpr std::size_t kFewestHighBytesToDetect = 8;

unsigned char byteAt(std::string_view bytes, std::size_t i)
{
    // The cast makes bytes 0x80 and above come out as 128..255 rather than as negative values on
    // platforms where char is signed.
    return static_cast<unsigned char>(bytes[i]);
}

std::string_view cutAtNul(std::string_view bytes)
{
    // Bytes from the first NUL on are dropped, so 8-bit text ends there; "ab\0cd" gives "ab".
    const std::size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

// Length of the well-formed UTF-8 sequence at i (Unicode table 3-7), 0 when there is none.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t &code)
{
    // Callers only pass an i below bytes.size(), so reading the lead byte is always in range.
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
        // Only the first continuation byte has a narrowed range; E0 9F BF is refused because 9F is
        // below A0.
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
    // A sequence cut off by the end of the bytes counts as ill-formed, so a file ending in a lone
    // C3 fails here.
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byteAt(bytes, i + k);
        if (b < low || b > high)
            return 0;
        // After the first continuation byte every later one may take the whole 80..BF range again.
        low = 0x80;
        high = 0xBF;
        // Each continuation adds six bits: E0 A0 80 gives 0, then 0x20, then 0x800, so U+0800 in
        // three bytes.
        code = (code << 6) | (b & 0x3Fu);
    }
    return length;
}

void appendCodePoint(std::u16string &out, char32_t code)
{
    // Code points above the BMP split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // top ten bits 0x3D give D83D and low ten bits 0x200 give DE00.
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
inline bool asciiBlockAt(std::string_view bytes, std::size_t i, unsigned char (&block)[kAsciiBlock])
{
    if (bytes.size() - i < kAsciiBlock)
        return false;
    std::memcpy(block, bytes.data() + i, kAsciiBlock);
    unsigned bits = 0;
    // ORing the sixteen bytes leaves bit 7 clear only when every byte is below 0x80.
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
        // With fewer than sixteen bytes left, or a non-ASCII byte in the block, the loop falls
        // through to one byte at a time.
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
        // Only four-byte sequences reach the else branch, so two code units never exceed the bytes
        // reserved for them.
        if (code < 0x10000) {
            *o++ = static_cast<char16_t>(code);
        } else {
            *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        i += length;
    }
    // Cuts the buffer back to the code units actually written, since multi-byte sequences produce
    // fewer units than bytes.
    out.resize(static_cast<std::size_t>(o - begin));
    return true;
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
    // UTF-16 and UTF-32 are not cut at NUL, since their bytes hold zeros for ordinary characters.
    result.fault = isUtf32(encoding.kind) ? decodeUtf32(bytes, bigEndian, result.text)
                                          : decodeUtf16(bytes, bigEndian, result.text);
    if (result.fault)
        result.text = std::u16string();
    return result;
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
    // UTF-32 is tested before UTF-16 because FF FE 00 00 also begins with the UTF-16 little-endian
    // BOM.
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
    // When the bytes after a UTF-8 BOM are not valid UTF-8, decodeText goes on with the whole
    // bytes, BOM included, and so reaches detection or Windows-1252.
    return std::nullopt;
}

} // namespace

DecodedText decodeText(std::string_view bytes)
{
    // A BOM result is taken even when it carries a fault, leaving the caller to report it.
    if (std::optional<DecodedText> withBom = decodeWithBom(bytes))
        return std::move(*withBom);
    DecodedText result;
    const std::string_view text = cutAtNul(bytes);
    if (decodeUtf8Strict(text, result.text)) {
        result.encoding = {TextEncoding::Kind::Utf8, false};
        return result;
    }
    // With fewer than eight high bytes the detector is not asked and Windows-1252 is used.
    if (highByteCount(text) >= kFewestHighBytesToDetect) {
        if (const std::optional<TextEncoding> guess = guessEncoding(text)) {
            const EncodingInfo *info = encodingInfo(*guess);
            // A guess is kept only when the table knows it and every byte decodes exactly;
            // otherwise Windows-1252 follows.
            if (info != nullptr && decodeLegacyExactly(*info, text, result.text)) {
                result.encoding = *guess;
                result.encoding.guessed = true;
                return result;
            }
        }
    }
    // The third field marks Windows-1252 as guessed, so a save in it is treated like a detected
    // encoding.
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
        // These bytes carry no BOM, so the result must not claim one and a save writes none.
        encoding.bom = false;
        DecodedText wide = decodeWide(bytes, encoding);
        if (wide.fault)
            return std::nullopt;
        return wide;
    }
    case TextEncoding::Kind::Utf8:
        // Unlike decodeText, invalid UTF-8 here gives nothing instead of a fallback.
        if (!decodeUtf8Strict(cutAtNul(bytes), result.text))
            return std::nullopt;
        return result;
    case TextEncoding::Kind::Windows1252:
        result.text = fromWindows1252(cutAtNul(bytes));
        return result;
    // Every remaining kind is an 8-bit or multi-byte legacy encoding decoded through its table
    // entry.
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
    // The UTF-32 little-endian BOM needs no test of its own, since it starts with the UTF-16 one.
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom) ||
        bytes.starts_with(kUtf32BeBom))
        return false;
    const std::size_t nul = bytes.find('\0');
    // A NUL followed only by NULs is padding: "ab\0\0" is text, "ab\0c" is binary.
    return nul != std::string_view::npos &&
           bytes.find_first_not_of('\0', nul) != std::string_view::npos;
}

LineEnd firstLineEnd(std::u16string_view text)
{
    const std::size_t at = text.find_first_of(u"\r\n");
    // A text without breaks counts as CR LF; "a\r\nb" gives CrLf, "a\rb" Cr, "a\n" Lf, and a CR at
    // the very end Cr.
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
    // Reached only for a value outside the three named ones.
    return "crlf";
}

std::string encodingName(const TextEncoding &encoding)
{
    const EncodingInfo *info = encodingInfo(encoding);
    // Kinds the table has no entry for print as "utf-8".
    return info != nullptr ? std::string(info->name) : std::string("utf-8");
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const std::size_t length = utf8SequenceAt(text, i, code);
        // Each byte that begins no well-formed sequence becomes one U+FFFD and the scan moves on
        // by a single byte: "\xC3(" gives U+FFFD then "(".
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
        // Same walk as decodeUtf8Strict without writing anything, so both agree on what is valid.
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
        // Only 0x80..0x9F go through the table; every other byte maps to the code point of the
        // same value, as in Latin-1.
        out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return out;
}

} // namespace versanto
