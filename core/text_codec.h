#pragma once

#include <span>
#include <string>
#include <string_view>

namespace versanto {

// How a file's bytes became text, remembered so that saving writes them back unchanged.
struct TextEncoding
{
    enum class Kind
    {
        Utf8,
        Utf16LE,
        Utf16BE,
        Windows1252
    };
    Kind kind = Kind::Utf8;
    bool bom = false;

    friend bool operator==(const TextEncoding &, const TextEncoding &) = default;
};

struct DecodedText
{
    std::u16string text;
    TextEncoding encoding;
};

// UTF-8 or UTF-16 with BOM (the BOM is not text); else UTF-8 when valid; else Windows-1252,
// mapped so that each of the 256 byte values comes back unchanged on encoding. The text ends
// at the first NUL (code unit for UTF-16, byte otherwise).
DecodedText decodeText(std::string_view bytes);

// Encodes with the given encoding, BOM included. Text that the encoding cannot hold switches
// the encoding to UTF-8 without BOM, rather than losing characters; `encoding` tells which.
std::string encodeText(std::u16string_view text, TextEncoding &encoding);
// The same for the text that the parts make one after the other.
std::string encodeText(std::span<const std::u16string_view> parts, TextEncoding &encoding);

// "utf-8", "utf-8-bom", "utf-16le", "utf-16be", "windows-1252".
std::string encodingName(const TextEncoding &encoding);

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
bool isValidUtf8(std::string_view bytes);
std::u16string fromWindows1252(std::string_view bytes);

} // namespace versanto
