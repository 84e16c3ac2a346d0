// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"
#include "core/text_codec.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace versanto {
namespace {

using namespace mp3fixture;
namespace fs = std::filesystem;

// Everything the extraction may touch, so that a row can say exactly what it changes.
struct State
{
    // Holds every value the extraction may touch: the fields, the offset as text and as a number,
    // the snapshot, the buffer text and modified flag, the file name and the encoding.
    std::u16string title, artist, album, editor, offsetText;
    int language = 0;
    std::int32_t timeOffset = 0;
    std::int32_t snapOffset = 0;
    std::u16string snapTitle, snapArtist, snapAlbum, snapEditor;
    int snapLanguage = 0;
    std::u16string text;
    bool modified = false;
    fs::path fileName;
    TextEncoding encoding;

    // The defaulted == compares every member, so one EXPECT_EQ on two captures fails on any change
    // and PrintTo shows both sides.
    friend bool operator==(const State &, const State &) = default;
};

// Prints strings as UTF-8 so a failed comparison shows readable values, including both offset
// forms and the whole snapshot.
void PrintTo(const State &s, std::ostream *os)
{
    *os << "title=" << toUtf8(s.title) << " artist=" << toUtf8(s.artist)
        << " album=" << toUtf8(s.album) << " editor=" << toUtf8(s.editor)
        << " offset=" << toUtf8(s.offsetText) << '/' << s.timeOffset << " language=" << s.language
        << " snapshot={" << s.snapOffset << ',' << toUtf8(s.snapTitle) << ','
        << toUtf8(s.snapArtist) << ',' << toUtf8(s.snapAlbum) << ',' << toUtf8(s.snapEditor) << ','
        << s.snapLanguage << "} text=" << toUtf8(s.text) << " modified=" << s.modified
        << " file=" << s.fileName << " encoding=" << encodingName(s.encoding);
}

// Copies every value out of the document, so a capture taken before extraction stays as it was for
// comparison.
State capture(const Document &doc)
{
    const SongInfoSnapshot &snap = doc.snapshot();
    return {doc.field(Field::Title),
            doc.field(Field::Artist),
            doc.field(Field::Album),
            doc.field(Field::Editor),
            doc.offsetText(),
            doc.language(),
            doc.timeOffset(),
            snap.offset,
            snap.title,
            snap.artist,
            snap.album,
            snap.editor,
            snap.language,
            doc.buffer().text(),
            doc.buffer().isModified(),
            doc.currentFileName(),
            doc.encoding()};
}

// A document shown before the Open command: edited, with a file, a snapshot whose editor and
// language differ from the fields, and an encoding of its own.
void prepareEarlierDocument(Document &doc)
{
    // A default editor unlike both editors set below lets a row show that extraction resets the
    // editor to the default.
    doc.defaults().editor = u"Default Ed";
    doc.setField(Field::Title, u"Old title");
    doc.setField(Field::Artist, u"Old artist");
    doc.setField(Field::Album, u"Old album");
    doc.setField(Field::Editor, u"Snap Ed");
    doc.setLanguage(7);
    doc.setOffsetText(u"250");
    // The snapshot is taken with Snap Ed and language 7. The editor and language are then changed,
    // so the fields and the snapshot differ.
    doc.takeSnapshot();
    doc.setField(Field::Editor, u"Typed Ed");
    // No row's expected state changes the language or snapLanguage, so extraction must leave both
    // at 9 and 7.
    doc.setLanguage(9);
    doc.setCurrentFileName("/music/earlier.lrc");
    // An encoding with a byte-order mark, unlike the mark-free encoding expected after a
    // successful extraction.
    doc.setEncoding({TextEncoding::Kind::Utf16LE, true});
    doc.buffer().setText(u"old line\r\n");
    doc.buffer().setModified(true);
}

// Binary mode writes the bytes without line-break translation; the path is returned so a call can
// write and name the file at once.
fs::path writeFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Reads the whole file as raw bytes, giving an empty string if it cannot be opened.
std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using Info = std::array<std::u16string, 3>;

struct Row
{
    const char *name;
    std::string file;
    // Nothing: the document stays exactly as it was.
    std::optional<Info> info;
    // Nothing: the editor keeps its text.
    std::optional<std::u16string> text;
    // The encoding expected after a row that finds a tag; rows without a tag ignore it.
    TextEncoding::Kind encoding = TextEncoding::Kind::Utf8;
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

// A whole ID3v1 tag of 128 bytes; ShorterThanTag keeps only 127 of them and must be ignored.
const std::string kTag = id3v1("Title", "Artist", "Album");
const Info kInfo{u"Title", u"Artist", u"Album"};
const auto k1252 = TextEncoding::Kind::Windows1252;

// The ID3v1 tag is appended last, because TagNotAtEnd shows a tag followed by any byte is not
// found.
std::string withTag(const std::string &body)
{
    return body + kTag;
}

// A version 2 tag at the very start of a file: its size equals the position of the size text.
std::string v2AtFileStart()
{
    return withTag(lyrics3v2(field("LYR", "first")));
}

std::string v2WithoutBeginMarker()
{
    // The first 11 bytes are overwritten so the begin marker no longer matches while the size
    // field stays.
    std::string tag = lyrics3v2(field("LYR", "x"));
    tag.replace(0, 11, "LYRICSBEGXN");
    return tag;
}

// The rows show the rules. An ID3v1 tag must end the file and start with upper-case TAG, and text
// after a NUL is dropped. Trailing blanks and NULs are trimmed, but tabs and leading spaces stay,
// and CR and LF become spaces. Lyrics3 v1 text is found up to 5089 bytes but not 5090, and never
// when empty. In Lyrics3 v2, a size field that is zero, not a number, negative, too small or equal
// to its own position is rejected. A LYR field claiming too much is cut to what exists. One
// invalid UTF-8 text among those taken decodes all of them as Windows-1252.
const Row kRows[] = {
    // ID3v1
    {"EmptyFile", "", std::nullopt, std::nullopt},
    {"ShorterThanTag", kTag.substr(0, 127), std::nullopt, std::nullopt},
    {"LowerCaseTag", audio(500) + "tag" + kTag.substr(3), std::nullopt, std::nullopt},
    {"TagNotAtEnd", audio(500) + kTag + "x", std::nullopt, std::nullopt},
    {"TagIsWholeFile", kTag, kInfo, std::nullopt},
    {"TagWithoutLyrics3", withTag(audio(6000)), kInfo, std::nullopt},
    {"BlankPadding", audio(10) + id3v1("Word", "A", "B", ' '), Info{u"Word", u"A", u"B"},
     std::nullopt},
    {"NulPadding", audio(10) + id3v1("Word", "A", "B", '\0'), Info{u"Word", u"A", u"B"},
     std::nullopt},
    {"TitleFillsField", audio(10) + id3v1("abcdefghijklmnopqrstuvwxyz0123", "A", "B"),
     Info{u"abcdefghijklmnopqrstuvwxyz0123", u"A", u"B"}, std::nullopt},
    {"NulInsideThenBlanks", audio(10) + id3v1(padded(std::string("AB\0CD", 5), ' '), "A", "B"),
     Info{u"AB", u"A", u"B"}, std::nullopt},
    {"OnlyPadding", audio(10) + id3v1("", "", "", ' '), Info{u"", u"", u""}, std::nullopt},
    {"TabIsNoBlankLeadingSpacesStay", audio(10) + id3v1("Word\t", "  lead", "B", '\0'),
     Info{u"Word\t", u"  lead", u"B"}, std::nullopt},
    {"LineBreakCannotSmuggleHeader", audio(10) + id3v1("x]\r\n[offset:99999", "A", "B"),
     Info{u"x]  [offset:99999", u"A", u"B"}, std::nullopt},
    {"UnknownLyrics3Marker", withTag(audio(6000) + "lyrics200"), kInfo, std::nullopt},
    // Lyrics3 version 1
    {"V1Found", withTag(audio(6000) + lyrics3v1("First\r\nSecond")), kInfo, u"First\r\nSecond"},
    {"V1InFileShorterThanWindow", withTag(lyrics3v1("Short")), kInfo, std::nullopt},
    {"V1Longest", withTag(audio(100) + lyrics3v1(std::string(5089, 'x'))), kInfo,
     std::u16string(5089, u'x')},
    {"V1TooLong", withTag(audio(100) + lyrics3v1(std::string(5090, 'x'))), kInfo, std::nullopt},
    {"V1Empty", withTag(audio(6000) + lyrics3v1("")), kInfo, std::nullopt},
    {"V1OneByte", withTag(audio(6000) + lyrics3v1("z")), kInfo, u"z"},
    {"V1CutAtNul", withTag(audio(6000) + lyrics3v1(std::string("ab\0cd", 5))), kInfo, u"ab"},
    // Lyrics3 version 2
    {"V2Found", withTag(audio(100) + lyrics3v2(field("LYR", "Line one\r\nLine two"))), kInfo,
     u"Line one\r\nLine two"},
    {"V2IndicatorThenLyr",
     withTag(audio(100) + lyrics3v2(field("IND", "11") + field("LYR", "Sung"))), kInfo, u"Sung"},
    {"V2SizeZeros", withTag(audio(100) + lyrics3v2(field("LYR", "x"), "000000")), kInfo,
     std::nullopt},
    {"V2SizeNoNumber", withTag(audio(100) + lyrics3v2(field("LYR", "x"), "12a456")), kInfo,
     std::nullopt},
    {"V2SizeNegative", withTag(audio(100) + lyrics3v2(field("LYR", "x"), "-00020")), kInfo,
     std::nullopt},
    {"V2SizeEqualsItsPosition", v2AtFileStart(), kInfo, std::nullopt},
    {"V2SizeOneBelowItsPosition", "\xff" + v2AtFileStart(), kInfo, u"first"},
    {"V2SizeTooSmallForBegin", withTag(audio(100) + lyrics3v2(field("LYR", "x"), "000005")), kInfo,
     std::nullopt},
    {"V2NoBeginMarker", withTag(audio(100) + v2WithoutBeginMarker()), kInfo, std::nullopt},
    {"V2LyrClaimsTooMuch", withTag(audio(100) + lyrics3v2("LYR99999abc")), kInfo, u"abc"},
    {"V2NoLyrEmptiesEditor", withTag(audio(100) + lyrics3v2(field("IND", "11"))), kInfo, u""},
    {"V2EmptyLyrAsLastBytes",
     withTag(audio(100) + lyrics3v2(field("IND", "11") + field("LYR", ""))), kInfo, u""},
    {"V2NegativeFieldSizeStandsStill",
     withTag(audio(100) + lyrics3v2("INF-0001" + field("LYR", "abc"))), kInfo, u"abc"},
    {"V2LeftoverAfterLastWholeField", withTag(audio(100) + lyrics3v2(field("IND", "11") + "LYR")),
     kInfo, u"LYR"},
    {"V2LyrCutAtNul", withTag(audio(100) + lyrics3v2(field("LYR", std::string("ab\0cd", 5)))),
     kInfo, u"ab"},
    // One encoding for everything taken
    {"AllUtf8",
     audio(10) + lyrics3v2(field("LYR", "\xe2\x99\xaa")) + id3v1("Caf\xc3\xa9", "A", "B"),
     Info{u"Caf\u00e9", u"A", u"B"}, u"\u266a"},
    {"Windows1252", audio(10) + id3v1("Caf\xe9", "\x80", "B"), Info{u"Caf\u00e9", u"\u20ac", u"B"},
     std::nullopt, k1252},
    {"OneInvalidTextDecidesAll",
     audio(10) + lyrics3v2(field("LYR", "\xe9t\xe9")) + id3v1("Caf\xc3\xa9", "A", "B"),
     Info{u"Caf\u00c3\u00a9", u"A", u"B"}, u"\u00e9t\u00e9", k1252},
    {"LyricsNotFoundDoNotDecide",
     audio(10) + lyrics3v1("\xe9t\xe9") + id3v1("Caf\xc3\xa9", "A", "B"),
     Info{u"Caf\u00e9", u"A", u"B"}, std::nullopt},
};

class Mp3Extraction : public testing::TestWithParam<Row>
{
};

TEST_P(Mp3Extraction, TakesWhatTheTagsHoldAndKeepsTheRest)
{
    const Row &row = GetParam();
    testing_support::ScratchFolder dir;
    const fs::path mp3 = writeFile(dir.path() / "song.mp3", row.file);

    MemoryTextBuffer buffer;
    Document doc(buffer);
    prepareEarlierDocument(doc);
    const State before = capture(doc);

    extractLyricsFromMp3(doc, mp3);

    // When a tag is found, title, artist and album go into both the fields and the snapshot. The
    // editor returns to its default, the offset to "0" and 0, the file name is cleared, and the
    // encoding loses its byte-order mark. Text and the modified flag change only when lyrics were
    // found.
    State expected = before;
    if (row.info) {
        const auto &[title, artist, album] = *row.info;
        expected.title = expected.snapTitle = title;
        expected.artist = expected.snapArtist = artist;
        expected.album = expected.snapAlbum = album;
        expected.editor = u"Default Ed";
        expected.offsetText = u"0";
        expected.timeOffset = expected.snapOffset = 0;
        expected.fileName.clear();
        expected.encoding = {row.encoding, false};
        if (row.text) {
            expected.text = *row.text;
            expected.modified = false;
        }
    }
    EXPECT_EQ(capture(doc), expected);
    // Extraction only reads; the MP3 must keep every byte, whatever the row found.
    EXPECT_EQ(readFile(mp3), row.file) << "the MP3 must never be written";
}

INSTANTIATE_TEST_SUITE_P(Rows, Mp3Extraction, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &row) { return row.param.name; });

// A folder with an .mp3 name and a missing file both fail to read, and the document must stay
// exactly as prepared.
TEST(Mp3ExtractionFile, UnreadableFileChangesNothing)
{
    testing_support::ScratchFolder dir;
    const fs::path folder = dir.path() / "album.mp3";
    fs::create_directory(folder);
    for (const fs::path &path : {folder, dir.path() / "missing.mp3"}) {
        SCOPED_TRACE(path);
        MemoryTextBuffer buffer;
        Document doc(buffer);
        prepareEarlierDocument(doc);
        const State before = capture(doc);
        extractLyricsFromMp3(doc, path);
        EXPECT_EQ(capture(doc), before);
    }
}

// Saving writes the chosen encoding; every byte a tag can carry must come back unchanged.
TEST(Mp3ExtractionFile, TagBytesRoundTripThroughTheChosenEncoding)
{
    // Every byte value except NUL, CR and LF, since NUL ends LYR text and CR and LF are line
    // breaks.
    std::string lyrics;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            lyrics += char(byte);
    }
    const struct
    {
        const char *name;
        std::string title;
        std::string lyrics;
    } rows[] = {
        {"every byte", "\x80\x81\x8d\x8f\x90\x9d\xa0\xff", lyrics},
        {"utf-8", "\xe6\xad\x8c\xe8\xa9\x9e", "\xf0\x9f\x8e\xb5 la\r\nla"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::ScratchFolder dir;
        const fs::path mp3 =
            writeFile(dir.path() / "song.mp3",
                      audio(1) + lyrics3v2(field("LYR", row.lyrics)) + id3v1(row.title, "", ""));
        // A default document with one line of text, to show that extraction replaces it with the
        // tag's lyrics.
        MemoryTextBuffer buffer(u"x");
        Document doc(buffer);
        extractLyricsFromMp3(doc, mp3);
        // A copy for encodeText to use. The last check compares it with the document's encoding,
        // so encoding the taken text must not have needed another encoding.
        TextEncoding encoding = doc.encoding();
        EXPECT_EQ(encodeText(doc.field(Field::Title), encoding), row.title);
        EXPECT_EQ(encodeText(doc.buffer().text(), encoding), row.lyrics);
        EXPECT_EQ(encoding, doc.encoding()) << "the encoding must hold every character";
    }
}

} // namespace
} // namespace versanto
