// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace versanto {

// How a file's bytes became text, remembered so that saving writes them back unchanged.
struct TextEncoding
{
    // The names the tool prints are in encoding_table.h.
    enum class Kind
    {
        Utf8,
        Utf16LE,
        Utf16BE,
        Windows1252,
        Windows1250,
        Windows1251,
        Windows1253,
        Windows1254,
        Windows1255,
        Windows1256,
        Windows1257,
        Windows1258,
        Windows874,
        Iso8859_2,
        Iso8859_3,
        Iso8859_4,
        Iso8859_5,
        Iso8859_6,
        Iso8859_7,
        Iso8859_8,
        Iso8859_9,
        Iso8859_10,
        Iso8859_11,
        Iso8859_13,
        Iso8859_14,
        Iso8859_15,
        Iso8859_16,
        Koi8R,
        Koi8U,
        Ibm866,
        Gb18030,
        Big5,
        ShiftJis,
        EucJp,
        EucKr,
        Utf32LE,
        Utf32BE
    };
    Kind kind = Kind::Utf8;
    bool bom = false;
    // An 8-bit encoding that the detector chose (or Windows-1252, taken when it had no guess),
    // rather than the user: a file saved in it is only worth keeping so while loading it
    // again guesses the same. Not part of what the encoding is.
    bool guessed = false;

    friend bool operator==(const TextEncoding &a, const TextEncoding &b)
    {
        return a.kind == b.kind && a.bom == b.bom;
    }
};

// What keeps UTF-16 or UTF-32 bytes from becoming text whole.
enum class TextFault
{
    NulCharacter,     // U+0000, where the editor's text would end
    PartialCharacter, // an odd byte after the last UTF-16 code unit, or 1 to 3 after UTF-32's
    InvalidCharacter  // an unpaired surrogate, or a UTF-32 value beyond U+10FFFF
};

struct DecodedText
{
    std::u16string text;
    TextEncoding encoding;
    // Set when the bytes are in the encoding but cannot be read whole; `text` is then empty.
    std::optional<TextFault> fault;
};

// How the lines of a file end; the first break in the file decides.
enum class LineEnd
{
    CrLf,
    Lf,
    Cr
};

// UTF-8, UTF-32 or UTF-16 with BOM (the BOM is not text; FF FE 00 00 is UTF-32); else UTF-8
// when valid; else, when at least 8 bytes are above 0x7F, the encoding detected (of those that
// are not Latin script) if the bytes come back unchanged through it; else Windows-1252, mapped
// so that each of the 256 byte values comes back unchanged on encoding. 8-bit text ends at the
// first NUL byte; UTF-16 and UTF-32 are read whole or not at all (see `fault`).
DecodedText decodeText(std::string_view bytes);

// The same in the encoding given instead of a detected one, for bytes without BOM (a BOM
// still decides, and with it `fault`). Nothing when the bytes do not come back unchanged
// through the encoding, which UTF-16 and UTF-32 that cannot be read whole do not.
std::optional<DecodedText> decodeTextAs(std::string_view bytes, TextEncoding encoding);

// Bytes other than NUL after the first NUL: not text, but a program or a picture. A file that
// ends in NUL padding is text, and so is anything after a UTF-16 or UTF-32 BOM.
bool holdsBinaryData(std::string_view bytes);

// The style of the first line break; CR LF for a text without one.
LineEnd firstLineEnd(std::u16string_view text);
// "crlf", "lf", "cr".
std::string_view lineEndName(LineEnd lineEnd);

// Encodes with the given encoding, BOM included. Text that the encoding cannot hold switches
// the encoding to UTF-8 without BOM, rather than losing characters; `encoding` tells which.
std::string encodeText(std::u16string_view text, TextEncoding &encoding);
// The same for the text that the parts make one after the other.
std::string encodeText(std::span<const std::u16string_view> parts, TextEncoding &encoding);

// The characters of the parts that `encoding` cannot hold, each once, in the order they first
// come, at most `limit` of them; empty when it holds them all (UTF-8, UTF-16 and UTF-32 hold
// every one). A character outside the BMP takes two code units of the result.
std::u16string charactersNotHeld(std::span<const std::u16string_view> parts,
                                 const TextEncoding &encoding, std::size_t limit);

// The name the tool prints: "utf-8", "utf-8-bom", "utf-16le", "windows-1251", "gb18030"...
std::string encodingName(const TextEncoding &encoding);

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
bool isValidUtf8(std::string_view bytes);
std::u16string fromWindows1252(std::string_view bytes);

} // namespace versanto
