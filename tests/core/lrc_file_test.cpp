// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lrc_file.h"

#include "core/document.h"
#include "core/integer_from_text.h"
#include "core/language_table.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "scratch_folder.h"
#include "lyrics_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

using testing_support::Editor;
using testing_support::kDefaultLanguage;


// One load case: the file's bytes, the buffer text they must leave and the document's fields
// afterwards. The defaults are what a field keeps when the file has no header for it.
struct LoadRow
{
    const char *name;
    std::string bytes;
    std::u16string text;
    std::u16string title = u"Unknown";
    std::u16string artist = u"DefA";
    std::u16string album = u"DefAl";
    std::u16string editor = u"DefE";
    int language = kDefaultLanguage;
    std::int32_t offset = 0;
    // The offset as written back in decimal: "+250" becomes "250" and "$10" becomes "16".
    std::u16string offsetText = u"0";
};

// Lets googletest name a failing row by its name instead of dumping the whole struct.
void PrintTo(const LoadRow &row, std::ostream *out)
{
    *out << row.name;
}

class LoadLyrics : public testing::TestWithParam<LoadRow>
{
};

TEST_P(LoadLyrics, TakesHeaderTagsOutOfTheText)
{
    const LoadRow &row = GetParam();
    ScratchFolder folder;
    const fs::path file = folder / "song.lrc";
    writeBytes(file, row.bytes);
    Editor editor;
    // The buffer starts with other text and a selection at 3, so the checks show the load replaced
    // both.
    editor.buffer.setText(u"old text");
    editor.buffer.setSelection(3, 3);

    // No error means the load succeeded.
    ASSERT_EQ(loadLyrics(editor.document, file), std::nullopt);
    const Document &document = editor.document;
    EXPECT_EQ(editor.buffer.text(), row.text);
    EXPECT_EQ(document.field(Field::Title), row.title);
    EXPECT_EQ(document.field(Field::Artist), row.artist);
    EXPECT_EQ(document.field(Field::Album), row.album);
    EXPECT_EQ(document.field(Field::Editor), row.editor);
    EXPECT_EQ(document.language(), row.language);
    EXPECT_EQ(document.timeOffset(), row.offset);
    EXPECT_EQ(document.offsetText(), row.offsetText);
    // A loaded file counts as unmodified, with the selection at the start and the file's name
    // remembered.
    EXPECT_FALSE(editor.buffer.isModified());
    EXPECT_EQ(editor.buffer.selectionStart(), 0);
    EXPECT_EQ(editor.buffer.selectionEnd(), 0);
    EXPECT_EQ(document.currentFileName(), file);
    EXPECT_FALSE(document.hasUnsavedChanges());
}

// A tag is a '[' paired with the first ']' after it; a known identifier, in any case, is taken out
// with its brackets, a line left empty by that goes, and other pairs stay. In "a [x [ti:T]" the
// first '[' pairs with the only ']', the identifier "x [ti" is unknown, so nothing is taken;
// "]][[[ti:A]]" stays whole the same way. Line breaks become CRLF, the text stops at the first
// NUL, and [offset:2147483647] loads as offset 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadLyrics,
    testing::Values(
        LoadRow{.name = "OnlyHeaderLines",
                .bytes = "[ti:A]\r\n[ar:B]\r\n",
                .text = u"",
                .title = u"A",
                .artist = u"B"},
        LoadRow{.name = "TwoTagsOneLine",
                .bytes = "[ti:A][ar:B]",
                .text = u"",
                .title = u"A",
                .artist = u"B"},
        LoadRow{.name = "SpaceBetweenTagsKeepsLine",
                .bytes = "[ar:A] [ti:T]",
                .text = u" ",
                .title = u"T",
                .artist = u"A"},
        LoadRow{.name = "TimeTagStays",
                .bytes = "[00:12.34][ti:T]Hello",
                .text = u"[00:12.34]Hello",
                .title = u"T"},
        LoadRow{.name = "OtherPairStays",
                .bytes = "[Chorus][ar:X]",
                .text = u"[Chorus]",
                .artist = u"X"},
        LoadRow{
            .name = "TagAfterText", .bytes = "Hello [by:me]", .text = u"Hello ", .editor = u"me"},
        LoadRow{.name = "TagsInsideLyrics",
                .bytes = "x[ti:A]y[al:B]z",
                .text = u"xyz",
                .title = u"A",
                .album = u"B"},
        LoadRow{.name = "OpeningBracketPairsAcrossAnother",
                .bytes = "a [x [ti:T]",
                .text = u"a [x [ti:T]"},
        LoadRow{.name = "UnclosedBracket", .bytes = "[ti:A", .text = u"[ti:A"},
        LoadRow{.name = "NoColon", .bytes = "[ti][ar:B]", .text = u"[ti]", .artist = u"B"},
        LoadRow{.name = "ValueUpToFirstClosingBracket",
                .bytes = "[ti:a]b]",
                .text = u"b]",
                .title = u"a"},
        LoadRow{.name = "ValueKeepsColonsAndSpaces",
                .bytes = "[ti: a:b ]",
                .text = u"",
                .title = u" a:b "},
        LoadRow{
            .name = "ValueKeepsOpeningBracket", .bytes = "[ti:a[b]", .text = u"", .title = u"a[b"},
        LoadRow{.name = "IdentifierIgnoresCase",
                .bytes = "[TI:Song]\r\n[Ar:X]",
                .text = u"",
                .title = u"Song",
                .artist = u"X"},
        LoadRow{.name = "EmptyValueEmptiesField", .bytes = "[ti:]", .text = u"", .title = u""},
        LoadRow{.name = "LastTagWins", .bytes = "[ti:A]\r\nx[ti:B]", .text = u"x", .title = u"B"},
        LoadRow{.name = "OtherIdentifiersStay",
                .bytes = "[re:tool]\r\n[ve:1.0]\r\n",
                .text = u"[re:tool]\r\n[ve:1.0]\r\n"},
        LoadRow{.name = "LanguageCode", .bytes = "[la:en]", .text = u"", .language = 31},
        LoadRow{
            .name = "LanguageCodeIsCaseSensitive", .bytes = "[la:EN]", .text = u"", .language = 0},
        LoadRow{.name = "LanguageCodeTooLong", .bytes = "[la:eng]", .text = u"", .language = 0},
        LoadRow{.name = "LanguageCodeUnknown", .bytes = "[la:xx]", .text = u"", .language = 0},
        LoadRow{.name = "OffsetWithPlus",
                .bytes = "[offset:+250]",
                .text = u"",
                .offset = 250,
                .offsetText = u"250"},
        LoadRow{.name = "OffsetNegative",
                .bytes = "[offset:-2147483648]",
                .text = u"",
                .offset = INT32_MIN,
                .offsetText = u"-2147483648"},
        LoadRow{.name = "OffsetHex",
                .bytes = "[offset:$10]",
                .text = u"",
                .offset = 16,
                .offsetText = u"16"},
        LoadRow{.name = "OffsetGarbage", .bytes = "[offset:abc]", .text = u""},
        LoadRow{.name = "OffsetHuge", .bytes = "[offset:99999999999999999999]", .text = u""},
        LoadRow{.name = "OffsetLargestIsNoNumber", .bytes = "[offset:2147483647]", .text = u""},
        LoadRow{.name = "OffsetLastWins", .bytes = "[offset:5][offset:0]", .text = u""},
        LoadRow{.name = "OffsetUnclosed", .bytes = "[offset:", .text = u"[offset:"},
        LoadRow{.name = "NoTagsKeepsDefaults", .bytes = "line\r\n", .text = u"line\r\n"},
        LoadRow{.name = "EmptyFile", .bytes = "", .text = u""},
        LoadRow{.name = "EmptyLinesStay",
                .bytes = "\r\n[ti:A]\r\n\r\nx",
                .text = u"\r\n\r\nx",
                .title = u"A"},
        LoadRow{.name = "LastLineOfTagsLeavesItsBreak",
                .bytes = "x\r\n[ti:A]",
                .text = u"x\r\n",
                .title = u"A"},
        LoadRow{
            .name = "LoneCrAndLoneLf", .bytes = "a\rb\nc\r\n\r", .text = u"a\r\nb\r\nc\r\n\r\n"},
        LoadRow{.name = "LoneCrBeforeDeletedLine",
                .bytes = "a\r[ti:T]\n\nb",
                .text = u"a\r\n\r\nb",
                .title = u"T"},
        LoadRow{.name = "Utf8BomIsNoText",
                .bytes = "\xEF\xBB\xBF[ti:A]\r\n\xC3\xA9",
                .text = u"é",
                .title = u"A"},
        LoadRow{.name = "Utf16Le",
                .bytes = "\xFF\xFE[\0t\0i\0:\0\xE9\0]\0\n\0x\0"s,
                .text = u"x",
                .title = u"é"},
        LoadRow{
            .name = "Windows1252", .bytes = "[ti:Caf\xE9]\r\n\x80", .text = u"€", .title = u"Café"},
        LoadRow{.name = "TextEndsAtNulPadding",
                .bytes = "[ti:A]\r\nx\0\0\0"s,
                .text = u"x",
                .title = u"A"},
        LoadRow{.name = "UnpairedBrackets", .bytes = "]][[[ti:A]]", .text = u"]][[[ti:A]]"}),
    [](const testing::TestParamInfo<LoadRow> &row) { return std::string(row.param.name); });

TEST(LoadLyricsEncoding, DocumentRemembersHowTheFileCameIn)
{
    // Each row's bytes and the encoding name the document must keep: a BOM decides when there is
    // one, otherwise valid UTF-8 is utf-8 and anything else windows-1252.
    const struct
    {
        std::string bytes;
        const char *encoding;
    } rows[] = {{"a", "utf-8"},
                {"\xEF\xBB\xBF"
                 "a",
                 "utf-8-bom"},
                {"\xFF\xFE"
                 "a\0"s,
                 "utf-16le"},
                {"\xFE\xFF\0a"s, "utf-16be"},
                {"\xE9", "windows-1252"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.encoding);
        Editor editor;
        loadLyricsBytes(editor.document, row.bytes, "x.lrc");
        EXPECT_EQ(encodingName(editor.document.encoding()), row.encoding);
    }
}

// The header walk as the editor would do it, one line operation at a time.
void takeTagsThroughTheBuffer(Document &document)
{
    // Each round of the inner loop looks for the next '[' at or after p and the first ']' after
    // it; a pair with no colon or an unknown identifier is stepped over, and a known tag is cut
    // out of the line.
    TextBuffer &buffer = document.buffer();
    int i = 0;
    while (i < buffer.lineCount()) {
        std::size_t p = 0;
        bool taken = false;
        for (;;) {
            // The line is read afresh each round, since cutting a tag changes it.
            const std::u16string line = buffer.line(i);
            const std::size_t open = line.find(u'[', p);
            const std::size_t close =
                open == std::u16string::npos ? open : line.find(u']', open + 1);
            if (close == std::u16string::npos)
                break;
            const std::u16string inside = line.substr(open + 1, close - open - 1);
            const std::size_t colon = inside.find(u':');
            std::u16string id = inside.substr(0, colon);
            for (char16_t &c : id)
                c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            const std::u16string value =
                colon == std::u16string::npos ? u"" : inside.substr(colon + 1);
            if (colon == std::u16string::npos) {
                p = close + 1;
                continue;
            }
            if (id == u"offset") {
                const std::int32_t offset = integerFromText(value, 0);
                document.setTimeOffset(offset);
                // The stored text is the parsed number in decimal, not the tag's text: "+250"
                // gives "250".
                const std::string digits = std::to_string(offset);
                document.setOffsetText(std::u16string(digits.begin(), digits.end()));
            } else if (id == u"ar" || id == u"ti" || id == u"al" || id == u"by") {
                const Field field = id == u"ar"   ? Field::Artist
                                    : id == u"ti" ? Field::Title
                                    : id == u"al" ? Field::Album
                                                  : Field::Editor;
                document.setField(field, value);
            } else if (id == u"la") {
                // A language code is looked up only when it is two characters long; anything else
                // sets index 0.
                document.setLanguage(value.size() == 2 ? languageIndexOfCode(value) : 0);
            } else {
                p = close + 1;
                continue;
            }
            buffer.setLine(i, line.substr(0, open) + line.substr(close + 1));
            // The search resumes at open, where the text after the cut tag now starts, so a tag
            // directly after it is found too: "[ti:A][ar:B]" takes both and leaves the line empty.
            p = open;
            taken = true;
        }
        // A line is deleted only when taking tags emptied it; a line that was empty already stays,
        // and i is not advanced after a deletion because the next line moves into its place.
        if (taken && buffer.line(i).empty())
            buffer.deleteLine(i);
        else
            ++i;
    }
}

TEST(LoadLyricsWalk, GivesWhatTheLineByLineWalkGives)
{
    static const char *const pieces[] = {
        "[",       "]",           ":",          "ti",   "AR", "al", "by",
        "la",      "en",          "offset",     "12",   "x",  " ",  "[ti:T]",
        "[la:de]", "[offset:-7]", "[00:01.00]", "\r\n", "\n", "\r", "\r\n\r\n"};
    // A fixed seed gives the same 3000 inputs on every run; each joins 0 to 23 pieces, as random()
    // % 24 yields.
    std::mt19937 random(20261212);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int count = static_cast<int>(random() % 24);
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % std::size(pieces)];
        // The bytes are traced so a failing input can be read from the output.
        SCOPED_TRACE(bytes);

        // fast goes through loadLyricsBytes; slow decodes the same bytes into a buffer, resets the
        // document's info and runs the walk above. Every observable result must match, and ASSERT
        // stops at the first mismatch.
        Editor fast;
        loadLyricsBytes(fast.document, bytes, "x.lrc");

        Editor slow;
        slow.buffer.setText(decodeText(bytes).text);
        slow.document.resetInfo();
        takeTagsThroughTheBuffer(slow.document);

        ASSERT_EQ(fast.buffer.text(), slow.buffer.text());
        ASSERT_EQ(fast.buffer.lineCount(), slow.buffer.lineCount());
        for (const Field field : {Field::Title, Field::Artist, Field::Album, Field::Editor})
            ASSERT_EQ(fast.document.field(field), slow.document.field(field));
        ASSERT_EQ(fast.document.language(), slow.document.language());
        ASSERT_EQ(fast.document.timeOffset(), slow.document.timeOffset());
        ASSERT_EQ(fast.document.offsetText(), slow.document.offsetText());
    }
}

// A field the file does not fill keeps the last song's value and is marked as such; a header
// marks nothing, even one that holds the last song's value; a save takes every mark away.
TEST(LastSongMarks, MarkWhatTheFileLacksUntilSaved)
{
    const struct
    {
        const char *name;
        std::string bytes;
        std::string marked; // artist, album, editor, language: "aael", "-" for unmarked
    } rows[] = {
        {"no headers", "[00:01.00]a\r\n", "aael"},
        {"artist and language", "[ar:New]\r\n[la:de]\r\nx\r\n", "-ae-"},
        {"the last song's own values", "[ar:DefA]\r\n[al:DefAl]\r\n[by:DefE]\r\n", "---l"},
        {"empty headers", "[ar:]\r\n[al:]\r\n[by:]\r\n[la:]\r\n", "----"},
    };
    const Field fields[] = {Field::Artist, Field::Album, Field::Editor, Field::Language};
    // The marks as text: field i shows its letter from "aael" when marked and '-' otherwise, so
    // all four marked read "aael".
    const auto marks = [&](const Document &document) {
        std::string shown;
        for (std::size_t i = 0; i < std::size(fields); ++i)
            shown += document.isFromLastSong(fields[i]) ? "aael"[i] : '-';
        return shown;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        writeBytes(folder / "song.lrc", row.bytes);
        Editor editor;
        EXPECT_EQ(marks(editor.document), "aael") << "a fresh document";
        ASSERT_FALSE(loadLyrics(editor.document, folder / "song.lrc"));
        // Any header for a field clears its mark, even an empty one or one with the last song's
        // own value; so the row of the last song's own values leaves only the language marked,
        // having no [la:] line.
        EXPECT_EQ(marks(editor.document), row.marked);
        // The title is not marked after any of these loads.
        EXPECT_FALSE(editor.document.isFromLastSong(Field::Title));
        // A successful save clears all four marks.
        ASSERT_FALSE(trySave(editor.document));
        EXPECT_EQ(marks(editor.document), "----");
    }
}

TEST(LoadLyricsFailure, KeepsTheDocumentAndSaysWhy)
{
    ScratchFolder folder;
    fs::create_directory(folder / "a folder");
    // Each row is a path that cannot be opened as a lyrics file: a missing file, a folder, and a
    // name with a lone 0xE9 byte, which is not UTF-8.
    const struct
    {
        const char *name;
        fs::path path;
    } rows[] = {{"missing", folder / "missing.lrc"},
                {"folder", folder / "a folder"},
                {"non-UTF-8 name", folder / "caf\xE9.lrc"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor;
        // Text, a name, a title and an offset are set first, so the checks show the failed load
        // changed none of them.
        editor.buffer.setText(u"kept");
        editor.document.setCurrentFileName("before.lrc");
        editor.document.setField(Field::Title, u"Changed");
        editor.document.setTimeOffset(5);

        const std::optional<FileError> error = loadLyrics(editor.document, row.path);
        EXPECT_EQ(editor.buffer.text(), u"kept");
        EXPECT_EQ(editor.document.field(Field::Title), u"Changed");
        EXPECT_EQ(editor.document.currentFileName(), "before.lrc");
        // The snapshot is taken on this path too.
        EXPECT_EQ(editor.document.snapshot().title, u"Changed");
        EXPECT_EQ(editor.document.snapshot().offset, 5);
        ASSERT_TRUE(error);
        // The error says the open failed for a system reason, names the path and carries a reason.
        EXPECT_EQ(error->kind, FileError::Kind::Open);
        EXPECT_EQ(error->cause, FileError::Cause::System);
        EXPECT_EQ(error->file, row.path);
        EXPECT_TRUE(error->reason);
    }
}

TEST(LoadLyricsBadInput, AnyBytesLoadWithoutHarm)
{
    // 64 KiB of random bytes from a fixed seed; the copy below swaps every NUL for 'x', since text
    // ends at the first NUL and would otherwise stop early.
    std::mt19937 random(7);
    std::string binary(1 << 16, '\0');
    for (char &c : binary)
        c = static_cast<char>(random());
    // A 1 MiB line ending in a tag: the tag is taken and one line remains.
    const std::string megabyteLine = std::string(1 << 20, 'a') + "[ti:end]";
    const struct
    {
        const char *name;
        std::string bytes;
        // The line count the load must give, -1 where it is not checked.
        int lines;
    } rows[] = {
        {"binary", binary, -1},
        {"binary without NUL",
         [&] {
             std::string b = binary;
             for (char &c : b)
                 c = c == '\0' ? 'x' : c;
             return b;
         }(),
         -1},
        {"megabyte line", megabyteLine, 1},
        {"two million lines", std::string(2'000'000, '\n'), 2'000'000},
        {"many tags in one line",
         [] {
             std::string s;
             for (int i = 0; i < 200'000; ++i)
                 s += "[ti:x]";
             return s + "y";
         }(),
         1},
        {"unpaired brackets", std::string(100'000, '[') + std::string(100'000, ']'), 1},
        {"offset garbage", "[offset:][offset:-][offset:0x][offset:$FFFFFFFFF][offset:1e9]", 0},
    };
    // In the bracket row the first '[' pairs with the first ']', the 99,999 '[' inside give no
    // colon, and no '[' follows, so the line stays. Every offset in the garbage row fails to
    // parse, so the offset stays 0 while all five tags are taken and the emptied line goes.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor;
        loadLyricsBytes(editor.document, row.bytes, "x.lrc");
        if (row.lines >= 0) {
            EXPECT_EQ(editor.buffer.lineCount(), row.lines);
        }
        // No row sets an offset, so it must remain 0.
        EXPECT_EQ(editor.document.timeOffset(), 0);
    }
}

} // namespace
} // namespace versanto
