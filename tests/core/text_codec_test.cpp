// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_codec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace versanto {
namespace {

using Kind = TextEncoding::Kind;

// One decoding case: the input bytes, the text and encoding decodeText must find, and whether
// re-encoding must give the same bytes back. Rows cut at a NUL cannot round-trip, because the
// bytes after the NUL are dropped.
struct DecodeRow
{
    const char *name;
    std::string bytes;
    std::u16string text;
    TextEncoding encoding;
    bool roundTrips; // encoding the text gives the bytes back
};

// gtest uses this PrintTo to show a parameter, so failures print the row's name instead of its
// bytes.
void PrintTo(const DecodeRow &row, std::ostream *out)
{
    *out << row.name;
}

class DecodeText : public testing::TestWithParam<DecodeRow>
{
};

TEST_P(DecodeText, FindsEncodingAndText)
{
    const DecodeRow &row = GetParam();
    const DecodedText decoded = decodeText(row.bytes);
    EXPECT_EQ(decoded.text, row.text);
    EXPECT_EQ(encodingName(decoded.encoding), encodingName(row.encoding));
    if (row.roundTrips) {
        // encodeText takes the encoding by reference and may change it. The second check requires
        // a detected encoding to write its own text without falling back.
        TextEncoding encoding = decoded.encoding;
        EXPECT_EQ(encodeText(decoded.text, encoding), row.bytes);
        EXPECT_EQ(encoding, decoded.encoding);
    }
}

using namespace std::string_literals;

// BOM-less input that is valid UTF-8 reads as UTF-8. Any invalid byte sends the whole input to
// Windows-1252, even after a UTF-8 BOM, whose bytes then become text. A BOM selects UTF-16 or
// UTF-32 in either byte order, and "\xFF\xFE\0\0" is read as UTF-32 LE rather than UTF-16. A NUL
// ends UTF-8 and Windows-1252 text, but a zero byte inside a UTF-16 unit does not.
// "LongUtf8InvalidLate" puts its only invalid byte after 32 ASCII bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeText,
    testing::Values(
        DecodeRow{"Empty", "", u"", {Kind::Utf8, false}, true},
        DecodeRow{"Ascii", "[ti:A]\r\nla", u"[ti:A]\r\nla", {Kind::Utf8, false}, true},
        DecodeRow{"Utf8", "caf\xC3\xA9", u"café", {Kind::Utf8, false}, true},
        DecodeRow{"Utf8FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600", {Kind::Utf8, false}, true},
        DecodeRow{"LongMixedUtf8",
                  "0123456789abcdef\xC3\xA9"
                  "0123456789abcde\xF0\x9F\x98\x80"
                  "0123456789abcdefgh",
                  u"0123456789abcdefé0123456789abcde\U0001F6000123456789abcdefgh",
                  {Kind::Utf8, false},
                  true},
        DecodeRow{"LongUtf8InvalidLate",
                  "0123456789abcdef0123456789abcdef\xFF",
                  u"0123456789abcdef0123456789abcdef\u00FF",
                  {Kind::Windows1252, false},
                  true},
        DecodeRow{"Utf8Bom",
                  "\xEF\xBB\xBF"
                  "caf\xC3\xA9",
                  u"café",
                  {Kind::Utf8, true},
                  true},
        DecodeRow{"Utf8BomOnly", "\xEF\xBB\xBF", u"", {Kind::Utf8, true}, true},
        DecodeRow{"Utf8BomThenInvalidIsAllWindows1252",
                  "\xEF\xBB\xBF"
                  "a\xFF",
                  u"\u00EF\u00BB\u00BFa\u00FF",
                  {Kind::Windows1252, false},
                  true},
        DecodeRow{"Utf16LeBom",
                  "\xFF\xFE"
                  "a\0\xAC\x20"s,
                  u"a€",
                  {Kind::Utf16LE, true},
                  true},
        DecodeRow{"Utf16BeBom", "\xFE\xFF\0a\x20\xAC"s, u"a€", {Kind::Utf16BE, true}, true},
        DecodeRow{"Utf16LeBomOnly", "\xFF\xFE", u"", {Kind::Utf16LE, true}, true},
        DecodeRow{"Utf16SurrogatePair",
                  "\xFF\xFE\x3D\xD8\x00\xDE"s,
                  u"\U0001F600",
                  {Kind::Utf16LE, true},
                  true},
        DecodeRow{"Utf16NulByteInsideUnitIsNoCut",
                  "\xFF\xFE"
                  "a\0\0\x01"s,
                  u"a\u0100",
                  {Kind::Utf16LE, true},
                  true},
        DecodeRow{"Utf32LeBom",
                  "\xFF\xFE\0\0"
                  "a\0\0\0\x00\xF6\x01\0"s,
                  u"a\U0001F600",
                  {Kind::Utf32LE, true},
                  true},
        DecodeRow{
            "Utf32BeBom", "\0\0\xFE\xFF\0\0\0a\0\0\x20\xAC"s, u"a€", {Kind::Utf32BE, true}, true},
        DecodeRow{"Utf32LeBomOnly", "\xFF\xFE\0\0"s, u"", {Kind::Utf32LE, true}, true},
        DecodeRow{"NulCutsUtf8", "ab\0\xFF"s, u"ab", {Kind::Utf8, false}, false},
        DecodeRow{"NulCutsWindows1252", "\xFF\0abc"s, u"\u00FF", {Kind::Windows1252, false}, false},
        DecodeRow{
            "NulCutsAfterBom", "\xEF\xBB\xBF\xC3\xA9\0\xFF"s, u"é", {Kind::Utf8, true}, false},
        DecodeRow{"NulFirst", "\0abc"s, u"", {Kind::Utf8, false}, false},
        DecodeRow{"Windows1252", "caf\xE9 \x80\x96", u"café €–", {Kind::Windows1252, false}, true},
        DecodeRow{
            "OverlongIsNotUtf8", "\xC0\xAF", u"\u00C0\u00AF", {Kind::Windows1252, false}, true},
        DecodeRow{"EncodedSurrogateIsNotUtf8",
                  "\xED\xA0\x80",
                  u"\u00ED\u00A0\u20AC",
                  {Kind::Windows1252, false},
                  true},
        DecodeRow{"BeyondUnicodeIsNotUtf8",
                  "\xF4\x90\x80\x80",
                  u"\u00F4\u0090\u20AC\u20AC",
                  {Kind::Windows1252, false},
                  true},
        DecodeRow{"TruncatedSequenceIsNotUtf8",
                  "a\xE2\x82",
                  u"a\u00E2\u201A",
                  {Kind::Windows1252, false},
                  true}),
    [](const testing::TestParamInfo<DecodeRow> &row) { return std::string(row.param.name); });

// UTF-16 and UTF-32 are read whole or not at all: no text comes out, and the fault says why.
TEST(DecodeText, RefusesUtf16AndUtf32ThatCannotBeReadWhole)
{
    // Each row has a BOM and one flaw: a NUL unit, a byte count that does not fill the last unit,
    // an unpaired or doubled surrogate, or a UTF-32 value above U+10FFFF. The fault must name the
    // flaw and no text may come out. holdsBinaryData must still answer false for these inputs.
    const struct
    {
        const char *name;
        std::string bytes;
        TextFault fault;
    } rows[] = {
        {"Utf16LeNul",
         "\xFF\xFE"
         "a\0\0\0b\0"s,
         TextFault::NulCharacter},
        {"Utf16BeNulAtEnd", "\xFE\xFF\0a\0\0"s, TextFault::NulCharacter},
        {"Utf16OddByte",
         "\xFF\xFE"
         "a\0b"s,
         TextFault::PartialCharacter},
        {"Utf16LoneHigh",
         "\xFF\xFE\x00\xD8"
         "a\0"s,
         TextFault::InvalidCharacter},
        {"Utf16HighAtEnd",
         "\xFF\xFE"
         "a\0\x00\xD8"s,
         TextFault::InvalidCharacter},
        {"Utf16LoneLow", "\xFE\xFF\xDC\x00\0a"s, TextFault::InvalidCharacter},
        {"Utf16TwoHighs", "\xFF\xFE\x00\xD8\x00\xD8\x00\xDC"s, TextFault::InvalidCharacter},
        {"Utf32Nul", "\xFF\xFE\0\0\0\0\0\0"s, TextFault::NulCharacter},
        {"Utf32Partial", "\0\0\xFE\xFF\0\0\0a\0"s, TextFault::PartialCharacter},
        {"Utf32Surrogate", "\xFF\xFE\0\0\x00\xD8\0\0"s, TextFault::InvalidCharacter},
        {"Utf32BeyondUnicode", "\0\0\xFE\xFF\0\x11\0\0"s, TextFault::InvalidCharacter},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const DecodedText decoded = decodeText(row.bytes);
        EXPECT_EQ(decoded.fault, row.fault);
        EXPECT_EQ(decoded.text, u"");
        EXPECT_FALSE(holdsBinaryData(row.bytes));
    }
}

TEST(Windows1252, EveryByteComesBackUnchanged)
{
    // Bytes 1 to 255 together are not valid UTF-8, so the block reads as Windows-1252, one
    // character per byte, and must encode back exactly. NUL is left out because it would cut the
    // text.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const DecodedText decoded = decodeText(all);
    ASSERT_EQ(decoded.encoding, (TextEncoding{Kind::Windows1252, false}));
    ASSERT_EQ(decoded.text.size(), all.size());
    TextEncoding encoding = decoded.encoding;
    EXPECT_EQ(encodeText(decoded.text, encoding), all);
    EXPECT_EQ(encoding, decoded.encoding);

    // Each byte on its own too: below 0x80 it is UTF-8, above it no longer is.
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string one(1, static_cast<char>(b));
        const DecodedText single = decodeText(one);
        // A byte below 0x80 on its own is valid UTF-8 and is read as such. Both detection paths
        // must still give the byte back.
        EXPECT_EQ(single.encoding.kind, b < 0x80 ? Kind::Utf8 : Kind::Windows1252);
        TextEncoding singleEncoding = single.encoding;
        EXPECT_EQ(encodeText(single.text, singleEncoding), one);
    }
}

// A sample of the code page: defined bytes map to their characters, while the holes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D map to the code point with the same number, so every byte stays decodable.
TEST(Windows1252, MapsTheCodePageAndKeepsItsHoles)
{
    const struct
    {
        unsigned char byte;
        char16_t character;
    } rows[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
                {0x8F, 0x008F}, {0x90, 0x0090}, {0x96, 0x2013}, {0x9D, 0x009D},
                {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.byte);
        EXPECT_EQ(fromWindows1252(std::string(1, static_cast<char>(row.byte))),
                  std::u16string(1, row.character));
    }
}

// One encoding case: the text, the encoding asked for, the bytes expected, and the encoding
// encodeText must leave in its by-reference argument.
struct EncodeRow
{
    const char *name;
    std::u16string text;
    TextEncoding encoding;
    std::string bytes;
    TextEncoding encodingAfter;
};

void PrintTo(const EncodeRow &row, std::ostream *out)
{
    *out << row.name;
}

class EncodeText : public testing::TestWithParam<EncodeRow>
{
};

TEST_P(EncodeText, WritesBytesOrFallsBackToUtf8)
{
    const EncodeRow &row = GetParam();
    TextEncoding encoding = row.encoding;
    EXPECT_EQ(encodeText(row.text, encoding), row.bytes);
    EXPECT_EQ(encodingName(encoding), encodingName(row.encodingAfter));
}

// A BOM is written even for empty text. If any character has no Windows-1252 byte, the whole text
// falls back to UTF-8 without a BOM; U+0080 counts as such a character, while U+0081 maps to a
// hole byte. A lone surrogate becomes U+FFFD in UTF-8 but is written unchanged in UTF-16.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeText,
    testing::Values(
        EncodeRow{"Utf8", u"é", {Kind::Utf8, false}, "\xC3\xA9", {Kind::Utf8, false}},
        EncodeRow{
            "Utf8BomWithoutText", u"", {Kind::Utf8, true}, "\xEF\xBB\xBF", {Kind::Utf8, true}},
        EncodeRow{
            "Utf16LeBomWithoutText", u"", {Kind::Utf16LE, true}, "\xFF\xFE", {Kind::Utf16LE, true}},
        EncodeRow{"Utf16Be", u"a", {Kind::Utf16BE, true}, "\xFE\xFF\0a"s, {Kind::Utf16BE, true}},
        EncodeRow{"Windows1252",
                  u"€ÿ\u0081",
                  {Kind::Windows1252, false},
                  "\x80\xFF\x81",
                  {Kind::Windows1252, false}},
        EncodeRow{"Windows1252CannotHoldCjk",
                  u"a日",
                  {Kind::Windows1252, false},
                  "a\xE6\x97\xA5",
                  {Kind::Utf8, false}},
        EncodeRow{"Windows1252CannotHoldU0080",
                  u"\u0080",
                  {Kind::Windows1252, false},
                  "\xC2\x80",
                  {Kind::Utf8, false}},
        EncodeRow{"Utf8LoneSurrogateReplaced",
                  std::u16string(1, 0xD800),
                  {Kind::Utf8, false},
                  "\xEF\xBF\xBD",
                  {Kind::Utf8, false}},
        EncodeRow{"Utf16KeepsLoneSurrogate",
                  std::u16string(1, 0xDC00),
                  {Kind::Utf16LE, true},
                  "\xFF\xFE\x00\xDC"s,
                  {Kind::Utf16LE, true}}),
    [](const testing::TestParamInfo<EncodeRow> &row) { return std::string(row.param.name); });

// Plain text is copied a block at a time into room for one byte a character, and the room is
// made to fit at the first character beyond ASCII, wherever among the parts it comes. Each row
// pairs the parts with their UTF-8.
TEST(Utf8, EncodesLongTextAcrossPartsWhereverWideCharactersStart)
{
    // 37 ASCII characters and 40 CJK characters, each CJK character taking three UTF-8 bytes, so
    // the output outgrows one byte per character.
    const std::u16string plain(37, u'a');
    const std::string plainBytes(37, 'a');
    std::u16string cjk;
    std::string cjkBytes;
    for (int i = 0; i < 40; ++i) {
        cjk += u"日";
        cjkBytes += "\xE6\x97\xA5";
    }
    // Each row is a list of parts joined by encodeText. The first non-ASCII character sits at the
    // start of a later part, after an empty part, in the middle of the first part (a surrogate
    // pair after 17 ASCII characters, written as four bytes), or as a lone surrogate at the end,
    // written as three replacement bytes.
    const std::vector<std::vector<std::pair<std::u16string, std::string>>> rows = {
        {{plain, plainBytes}, {plain, plainBytes}},
        {{plain, plainBytes}, {u"", ""}, {u"é" + plain, "\xC3\xA9" + plainBytes}, {cjk, cjkBytes}},
        {{plain + cjk, plainBytes + cjkBytes}, {plain, plainBytes}},
        {{plain.substr(0, 17) + u"\U0001F600" + plain,
          plainBytes.substr(0, 17) + "\xF0\x9F\x98\x80" + plainBytes}},
        {{cjk, cjkBytes}, {plain + std::u16string(1, 0xD800), plainBytes + "\xEF\xBF\xBD"}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        std::vector<std::u16string_view> parts;
        std::string expected;
        for (const auto &[text, bytes] : rows[r]) {
            parts.emplace_back(text);
            expected += bytes;
        }
        // Every row asks for UTF-8 without a BOM. Since UTF-8 can hold everything, no row falls
        // back.
        TextEncoding encoding{Kind::Utf8, false};
        EXPECT_EQ(encodeText(parts, encoding), expected);
    }
}

TEST(EncodingName, NamesEveryEncoding)
{
    EXPECT_EQ(encodingName({Kind::Utf8, false}), "utf-8");
    EXPECT_EQ(encodingName({Kind::Utf8, true}), "utf-8-bom");
    EXPECT_EQ(encodingName({Kind::Utf16LE, true}), "utf-16le");
    EXPECT_EQ(encodingName({Kind::Utf16BE, true}), "utf-16be");
    EXPECT_EQ(encodingName({Kind::Windows1252, false}), "windows-1252");
}

// toUtf8 and fromUtf8 convert without detecting an encoding. fromUtf8 puts U+FFFD for what it
// cannot read: the lone 0xFF gives one, and the cut-off "\xE2\x82" gives two. isValidUtf8 rejects
// a lone high byte that is not part of a sequence.
TEST(Utf8, ConvertsBothWaysAndReplacesWhatIsBroken)
{
    EXPECT_EQ(toUtf8(u"Volapük \U0001F600"), "Volap\xC3\xBCk \xF0\x9F\x98\x80");
    EXPECT_EQ(fromUtf8("Volap\xC3\xBCk \xF0\x9F\x98\x80"), u"Volapük \U0001F600");
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b\xE2\x82"),
              u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_TRUE(isValidUtf8("S\xC3\xA1mi"));
    EXPECT_FALSE(isValidUtf8("S\xE1mi"));
}

} // namespace
} // namespace versanto
