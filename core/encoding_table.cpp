// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/encoding_table.h"

#include "core/ui_text.h"

#include <array>

namespace versanto {
namespace {

using Kind = TextEncoding::Kind;

constexpr std::string_view kUnicode = VERSANTO_UI_TEXT_UTF8("Encodings", "Unicode");
constexpr std::string_view kWestern = VERSANTO_UI_TEXT_UTF8("Encodings", "Western European");
constexpr std::string_view kCentral = VERSANTO_UI_TEXT_UTF8("Encodings", "Central European");
constexpr std::string_view kBaltic = VERSANTO_UI_TEXT_UTF8("Encodings", "Baltic");
constexpr std::string_view kCyrillic = VERSANTO_UI_TEXT_UTF8("Encodings", "Cyrillic");
constexpr std::string_view kGreek = VERSANTO_UI_TEXT_UTF8("Encodings", "Greek");
constexpr std::string_view kTurkish = VERSANTO_UI_TEXT_UTF8("Encodings", "Turkish");
constexpr std::string_view kHebrew = VERSANTO_UI_TEXT_UTF8("Encodings", "Hebrew");
constexpr std::string_view kArabic = VERSANTO_UI_TEXT_UTF8("Encodings", "Arabic");
constexpr std::string_view kThai = VERSANTO_UI_TEXT_UTF8("Encodings", "Thai");
constexpr std::string_view kVietnamese = VERSANTO_UI_TEXT_UTF8("Encodings", "Vietnamese");
constexpr std::string_view kChinese = VERSANTO_UI_TEXT_UTF8("Encodings", "Chinese");
constexpr std::string_view kJapanese = VERSANTO_UI_TEXT_UTF8("Encodings", "Japanese");
constexpr std::string_view kKorean = VERSANTO_UI_TEXT_UTF8("Encodings", "Korean");

// Windows has no code page for ISO-8859-10, -11, -14 and -16; there they cannot be chosen.
// Big5 and Shift_JIS are read as the Windows code pages 950 and 932, which LRC files in the
// wild are written in; EUC-KR as code page 949, its superset, as the web reads it.
constexpr std::array kTable = {
    EncodingInfo{{Kind::Utf8, false}, "utf-8", kUnicode, {}, 65001},
    EncodingInfo{{Kind::Utf8, true}, "utf-8-bom", kUnicode, {}, 65001},
    EncodingInfo{{Kind::Utf16LE, true}, "utf-16le", kUnicode, {}, 1200},
    EncodingInfo{{Kind::Utf16BE, true}, "utf-16be", kUnicode, {}, 1201},
    EncodingInfo{{Kind::Utf32LE, true}, "utf-32le", kUnicode, {}, 12000},
    EncodingInfo{{Kind::Utf32BE, true}, "utf-32be", kUnicode, {}, 12001},
    EncodingInfo{{Kind::Windows1252, false}, "windows-1252", kWestern, {}, 1252},
    EncodingInfo{{Kind::Iso8859_15, false}, "iso-8859-15", kWestern, "ISO-8859-15", 28605},
    EncodingInfo{{Kind::Iso8859_14, false}, "iso-8859-14", kWestern, "ISO-8859-14", 0},
    EncodingInfo{{Kind::Iso8859_3, false}, "iso-8859-3", kWestern, "ISO-8859-3", 28593},
    EncodingInfo{{Kind::Windows1250, false}, "windows-1250", kCentral, "CP1250", 1250},
    EncodingInfo{{Kind::Iso8859_2, false}, "iso-8859-2", kCentral, "ISO-8859-2", 28592},
    EncodingInfo{{Kind::Iso8859_16, false}, "iso-8859-16", kCentral, "ISO-8859-16", 0},
    EncodingInfo{{Kind::Windows1257, false}, "windows-1257", kBaltic, "CP1257", 1257},
    EncodingInfo{{Kind::Iso8859_4, false}, "iso-8859-4", kBaltic, "ISO-8859-4", 28594},
    EncodingInfo{{Kind::Iso8859_10, false}, "iso-8859-10", kBaltic, "ISO-8859-10", 0},
    EncodingInfo{{Kind::Iso8859_13, false}, "iso-8859-13", kBaltic, "ISO-8859-13", 28603},
    EncodingInfo{{Kind::Windows1251, false}, "windows-1251", kCyrillic, "CP1251", 1251},
    EncodingInfo{{Kind::Koi8R, false}, "koi8-r", kCyrillic, "KOI8-R", 20866},
    EncodingInfo{{Kind::Koi8U, false}, "koi8-u", kCyrillic, "KOI8-U", 21866},
    EncodingInfo{{Kind::Ibm866, false}, "ibm866", kCyrillic, "IBM866", 866},
    EncodingInfo{{Kind::Iso8859_5, false}, "iso-8859-5", kCyrillic, "ISO-8859-5", 28595},
    EncodingInfo{{Kind::Windows1253, false}, "windows-1253", kGreek, "CP1253", 1253},
    EncodingInfo{{Kind::Iso8859_7, false}, "iso-8859-7", kGreek, "ISO-8859-7", 28597},
    EncodingInfo{{Kind::Windows1254, false}, "windows-1254", kTurkish, "CP1254", 1254},
    EncodingInfo{{Kind::Iso8859_9, false}, "iso-8859-9", kTurkish, "ISO-8859-9", 28599},
    EncodingInfo{{Kind::Windows1255, false}, "windows-1255", kHebrew, "CP1255", 1255},
    EncodingInfo{{Kind::Iso8859_8, false}, "iso-8859-8", kHebrew, "ISO-8859-8", 28598},
    EncodingInfo{{Kind::Windows1256, false}, "windows-1256", kArabic, "CP1256", 1256},
    EncodingInfo{{Kind::Iso8859_6, false}, "iso-8859-6", kArabic, "ISO-8859-6", 28596},
    EncodingInfo{{Kind::Windows874, false}, "windows-874", kThai, "CP874", 874},
    EncodingInfo{{Kind::Iso8859_11, false}, "iso-8859-11", kThai, "ISO-8859-11", 0},
    EncodingInfo{{Kind::Windows1258, false}, "windows-1258", kVietnamese, "CP1258", 1258},
    EncodingInfo{{Kind::Gb18030, false}, "gb18030", kChinese, "GB18030", 54936},
    EncodingInfo{{Kind::Big5, false}, "big5", kChinese, "CP950", 950},
    EncodingInfo{{Kind::ShiftJis, false}, "shift_jis", kJapanese, "CP932", 932},
    EncodingInfo{{Kind::EucJp, false}, "euc-jp", kJapanese, "EUC-JP", 20932},
    EncodingInfo{{Kind::EucKr, false}, "euc-kr", kKorean, "CP949", 949},
};

// Folds only the ASCII letters A to Z, so any byte above 0x7F passes through unchanged. The
// table's names are all lower-case ASCII, so only the caller's name needs folding.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// The span views the static constexpr array, so the pointers that encodingInfo hands out stay
// valid for the whole run, and its order is kTable's row order.
std::span<const EncodingInfo> encodingTable()
{
    return kTable;
}

const EncodingInfo *encodingInfo(const TextEncoding &encoding)
{
    // The UTF-16 and UTF-32 rows all carry bom true, so for these kinds the bom flag is ignored.
    // For example, {Utf16LE, false} still finds the "utf-16le" row.
    const bool wide = encoding.kind == Kind::Utf16LE || encoding.kind == Kind::Utf16BE ||
                      encoding.kind == Kind::Utf32LE || encoding.kind == Kind::Utf32BE;
    for (const EncodingInfo &info : kTable) {
        // Only Utf8 appears twice, as "utf-8" and "utf-8-bom", and the bom flag tells those two
        // rows apart. Every other kind has one row, so the first match is the only match.
        if (info.encoding.kind == encoding.kind && (wide || info.encoding.bom == encoding.bom))
            return &info;
    }
    // This is reached when no row matches, for example {Windows1252, true}: it is not wide and its
    // bom differs from the row's false.
    return nullptr;
}

std::string encodingLabel(const TextEncoding &encoding)
{
    const EncodingInfo *info = encodingInfo(encoding);
    // An encoding with no row is labelled as UTF-8, so a message never shows an empty name.
    const std::string_view name = info != nullptr ? info->name : std::string_view("utf-8");
    // The registered names as their owners write them; the rest are acronyms.
    if (name == "big5")
        return "Big5";
    // Both this name and "big5" return here, ahead of the upper-casing below, which would
    // otherwise give "SHIFT_JIS" and "BIG5".
    if (name == "shift_jis")
        return "Shift_JIS";
    // Upper-cases ASCII letters only. For example, "koi8-r" becomes "KOI8-R" and "iso-8859-5"
    // becomes "ISO-8859-5", while digits and hyphens stay as they are.
    std::string label(name);
    for (char &c : label) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // The 7 replaced characters are exactly "WINDOWS", so "WINDOWS-1251" becomes "Windows-1251".
    if (label.starts_with("WINDOWS"))
        label.replace(0, 7, "Windows");
    // UTF-8 with BOM is still UTF-8 to the user; the table's name is the tool's.
    if (label == "UTF-8-BOM")
        label = "UTF-8 with BOM";
    return label;
}

// Returns the row's own TextEncoding, so a UTF-16 or UTF-32 name always comes back with bom true.
// Separators must match exactly: "SHIFT_JIS" finds the Shift_JIS row, but "shift-jis" does not.
std::optional<TextEncoding> encodingFromName(std::string_view name)
{
    // The length test skips a row before any character is compared. The names are distinct, so at
    // most one row can match.
    for (const EncodingInfo &info : kTable) {
        if (info.name.size() != name.size())
            continue;
        bool same = true;
        // The loop stops at the first differing character. For example, "Utf-8" folds to "utf-8"
        // and matches the first row, while "UTF-8-BOM" skips that row on length and then matches
        // the second.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = lowerAscii(name[i]) == info.name[i];
        if (same)
            return info.encoding;
    }
    // Reached for any name no row spells. This includes an empty name, since no row's name is
    // empty.
    return std::nullopt;
}

} // namespace versanto
