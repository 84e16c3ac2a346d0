// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lrc_file.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "scratch_folder.h"
#include "lyrics_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

using testing_support::Editor;
using testing_support::kDefaultLanguage;

struct SaveRow
{
    // Used as the gtest case name by the instantiation's name generator and by PrintTo, so it must
    // be unique among rows and usable in a test name.
    const char *name;
    std::u16string text;
    std::u16string title, artist, album, editor;
    // Language index for setLanguage; in the rows, 0 writes no [la:] line, 31 is written as en and
    // 136 as vo.
    int language;
    // Offset as text. The rows show "0" writing no [offset:] line and "-250" writing
    // [offset:-250].
    std::u16string offset;
    std::string bytes;
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const SaveRow &row, std::ostream *out)
{
    *out << row.name;
}

class TrySave : public testing::TestWithParam<SaveRow>
{
};

// Each row sets every value a save reads, saves into a scratch folder, then checks the file bytes.
// It also checks that the buffer text is untouched. Artist, album, editor and language must become
// the document's defaults, while the title is not among them.
TEST_P(TrySave, WritesHeadersThenLinesEachWithCrLf)
{
    const SaveRow &row = GetParam();
    ScratchFolder folder;
    Editor editor;
    Document &document = editor.document;
    editor.buffer.setText(row.text);
    document.setField(Field::Title, row.title);
    document.setField(Field::Artist, row.artist);
    document.setField(Field::Album, row.album);
    document.setField(Field::Editor, row.editor);
    document.setLanguage(row.language);
    document.setOffsetText(row.offset);
    // Gives trySave its target; with an empty file name the save fails with invalid_argument, as
    // TrySaveFailure shows.
    document.setCurrentFileName(folder / "out.lrc");

    // std::nullopt means the save succeeded; ASSERT stops the test before reading a file that may
    // not exist.
    ASSERT_EQ(trySave(document), std::nullopt);
    EXPECT_EQ(readBytes(folder / "out.lrc"), row.bytes);
    EXPECT_EQ(editor.buffer.text(), row.text);
    EXPECT_EQ(document.defaults().artist, row.artist);
    EXPECT_EQ(document.defaults().album, row.album);
    EXPECT_EQ(document.defaults().editor, row.editor);
    EXPECT_EQ(document.defaults().language, row.language);
}

// The rows show the saved form. Headers come in the order ti, ar, al, la, by, offset, and empty
// fields are left out. Every line ends in CRLF, even a last line that had no break. An empty
// document gives a file of zero bytes, and brackets or backslashes in values are written as they
// are.
INSTANTIATE_TEST_SUITE_P(
    Rows, TrySave,
    testing::Values(
        SaveRow{"AllHeaders", u"[00:01.00]a\r\nb\r\n", u"T", u"A", u"Al", u"E", 31, u"-250",
                "[ti:T]\r\n[ar:A]\r\n[al:Al]\r\n[la:en]\r\n[by:E]\r\n[offset:-250]\r\n"
                "[00:01.00]a\r\nb\r\n"},
        SaveRow{"EmptyFieldsZeroOffsetNoLanguage", u"a", u"T", u"", u"", u"", 0, u"0",
                "[ti:T]\r\na\r\n"},
        SaveRow{"NoHeadersNoLines", u"", u"", u"", u"", u"", 0, u"0", ""},
        SaveRow{"EmptyLinesKept", u"\r\n\r\nx", u"", u"", u"", u"", 0, u"0", "\r\n\r\nx\r\n"},
        SaveRow{"ValuesNotEscaped", u"", u"a]b[c", u"\\n", u"", u"", 0, u"0",
                "[ti:a]b[c]\r\n[ar:\\n]\r\n"},
        SaveRow{"Utf8Text", u"日本", u"é", u"", u"", u"", 136, u"0",
                "[ti:\xC3\xA9]\r\n[la:vo]\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n"}),
    [](const testing::TestParamInfo<SaveRow> &row) { return std::string(row.param.name); });

// A load and a save keep every byte but the header lines, in whatever encoding the file has.
TEST(LoadThenSave, KeepsTheBytesOfEveryEncoding)
{
    // For each encoding: the file text, the encoding it is written in, and the text expected after
    // the save, which is encoded the same way for comparison.
    const struct
    {
        const char *name;
        std::u16string text;
        TextEncoding encoding;
        std::u16string saved;
    } rows[] = {
        {"utf-8",
         u"[ti:é]\r\n[00:01.00]x [Chorus]\r\n",
         {TextEncoding::Kind::Utf8, false},
         u"[ti:é]\r\n[ar:DefA]\r\n[al:DefAl]\r\n[la:ar]\r\n[by:DefE]\r\n[00:01.00]x [Chorus]\r\n"},
        {"utf-8 with BOM",
         u"a\r\n[TI:b]\r\n",
         {TextEncoding::Kind::Utf8, true},
         u"[ti:b]\r\n[ar:DefA]\r\n[al:DefAl]\r\n[la:ar]\r\n[by:DefE]\r\na\r\n"},
        {"utf-16le",
         u"[ar:]\r\n\U0001F600",
         {TextEncoding::Kind::Utf16LE, true},
         u"[ti:Unknown]\r\n[al:DefAl]\r\n[la:ar]\r\n[by:DefE]\r\n\U0001F600\r\n"},
        {"utf-16be",
         u"[al:]x",
         {TextEncoding::Kind::Utf16BE, true},
         u"[ti:Unknown]\r\n[ar:DefA]\r\n[la:ar]\r\n[by:DefE]\r\nx\r\n"},
        {"windows-1252",
         u"[la:xx][by:ÿ]€\u0081\u008D\u008F\u0090\u009D",
         {TextEncoding::Kind::Windows1252, false},
         u"[ti:Unknown]\r\n[ar:DefA]\r\n[al:DefAl]\r\n[by:ÿ]"
         u"\r\n€\u0081\u008D\u008F\u0090\u009D\r\n"},
    };
    // The rows show what a load and save do to headers. A header missing from the file is filled
    // from the editor defaults, and a missing title becomes Unknown. An empty header in the file
    // suppresses its line, an upper-case tag such as [TI:b] is read and moved to the top, and an
    // unknown language such as xx writes no [la:].
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        // encodeText receives this variable rather than the row's value; it is reset before the
        // second encoding so both sides use the row's own encoding.
        TextEncoding encoding = row.encoding;
        writeBytes(folder / "in.lrc", encodeText(row.text, encoding));
        Editor editor;
        ASSERT_EQ(loadLyrics(editor.document, folder / "in.lrc"), std::nullopt);
        // The save goes to a new file so the input stays for comparison; the other tests save over
        // the loaded file.
        editor.document.setCurrentFileName(folder / "out.lrc");
        ASSERT_EQ(trySave(editor.document), std::nullopt);
        encoding = row.encoding;
        EXPECT_EQ(readBytes(folder / "out.lrc"), encodeText(row.saved, encoding));
    }
}

// Enhanced LRC, with word tags in angle brackets, is lyrics text like any other.
TEST(LoadThenSave, KeepsEnhancedLrcByteForByte)
{
    // Written with \n and expanded below into each line-break style, so one text serves both runs.
    const std::string lyrics = "[ti:Wake Up]\n[ar:Me]\n[al:Songs]\n[la:ja]\n[by:Ed]\n"
                               "[offset:-250]\n[length:03:20]\n"
                               "[00:12.00]<00:12.00>Wake <00:12.48>up, <00:12.90>wake<00:14.02>\n"
                               "[00:15.00]<00:15.00>\xE5\x90\x9B<00:15.40>\xE3\x81\xAE<00:16.90>\n"
                               "\n"
                               "[00:20.000]<00:20.000>1 <b>&lt;</b> 2<00:21.5>\n";
    // The LF run must come back with LF, so the save keeps the loaded line-break style. With all
    // headers present, no defaults are added; [length:] and the word tags survive.
    for (const std::string newline : {"\r\n", "\n"}) {
        SCOPED_TRACE(newline.size());
        std::string bytes;
        for (const char c : lyrics)
            bytes += c == '\n' ? newline : std::string(1, c);
        ScratchFolder folder;
        writeBytes(folder / "song.lrc", bytes);
        Editor editor;
        ASSERT_EQ(loadLyrics(editor.document, folder / "song.lrc"), std::nullopt);
        // No file name is set: the load already made song.lrc the target, so the save overwrites
        // it.
        ASSERT_EQ(trySave(editor.document), std::nullopt);
        EXPECT_EQ(readBytes(folder / "song.lrc"), bytes);
    }
}

// Every byte value except NUL goes through a load and save. Bytes such as a lone 0x80 cannot all
// be valid UTF-8, so the file cannot load as UTF-8.
TEST(LoadThenSave, KeepsEveryByteOfAWindows1252File)
{
    std::string body;
    for (int b = 1; b < 256; ++b) {
        // CR and LF would split the body into lines and '[' could start a tag, so they are left
        // out to keep one plain lyrics line.
        if (b != '\r' && b != '\n' && b != '[')
            body.push_back(static_cast<char>(b));
    }
    body += "\r\n";
    ScratchFolder folder;
    // The empty ar, al, by and la headers keep the defaults out, so the expected file holds only
    // [ti:T] before the body.
    writeBytes(folder / "in.lrc", "[ti:T][ar:][al:][by:][la:]\r\n" + body);
    Editor editor;
    ASSERT_EQ(loadLyrics(editor.document, folder / "in.lrc"), std::nullopt);
    editor.document.setCurrentFileName(folder / "in.lrc");
    ASSERT_EQ(trySave(editor.document), std::nullopt);
    EXPECT_EQ(readBytes(folder / "in.lrc"), "[ti:T]\r\n" + body);
}

TEST(LoadThenSave, KeepsTheBomOfADocumentWithoutLines)
{
    // The UTF-8, UTF-16LE and UTF-16BE byte-order marks. A file of empty headers loads as zero
    // lines, and the save must still write the mark, so the encoding and its mark outlive the
    // empty document.
    for (const char *bom : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        SCOPED_TRACE(bom);
        ScratchFolder folder;
        // Decoding a bare byte-order mark is used only to get the matching encoding for
        // encodeText.
        TextEncoding encoding = decodeText(bom).encoding;
        writeBytes(folder / "a.lrc", encodeText(u"[ti:][ar:][al:][by:][la:]\r\n", encoding));
        Editor editor;
        ASSERT_EQ(loadLyrics(editor.document, folder / "a.lrc"), std::nullopt);
        EXPECT_EQ(editor.buffer.lineCount(), 0);
        ASSERT_EQ(trySave(editor.document), std::nullopt);
        EXPECT_EQ(readBytes(folder / "a.lrc"), bom);
    }
}

TEST(TrySaveEncoding, TextTheEncodingCannotHoldIsSavedAsUtf8)
{
    ScratchFolder folder;
    // A lone 0xE9 is not valid UTF-8, so the file is loaded in another encoding.
    writeBytes(folder / "a.lrc", "[ti:][ar:][al:][by:][la:]caf\xE9");
    Editor editor;
    ASSERT_EQ(loadLyrics(editor.document, folder / "a.lrc"), std::nullopt);
    // Adding 日 to the only line gives text the loaded encoding cannot hold. The save falls back to
    // UTF-8 without a byte-order mark, and the document's encoding changes too, so later saves
    // agree.
    editor.buffer.setLine(0, u"café 日");
    ASSERT_EQ(trySave(editor.document), std::nullopt);
    EXPECT_EQ(readBytes(folder / "a.lrc"), "caf\xC3\xA9 \xE6\x97\xA5\r\n");
    EXPECT_EQ(encodingName(editor.document.encoding()), "utf-8");
}

TEST(TrySaveFailure, ReadOnlyOrMissingTargetKeepsBytesAndSaysWhy)
{
    ScratchFolder folder;
    const fs::path readOnly = folder / "read-only.lrc";
    writeBytes(readOnly, "old\r\n");
    // The ASSERT keeps the read-only row meaningful: if chmod failed, the save could succeed for
    // another reason.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const struct
    {
        const char *name;
        fs::path path;
        std::errc reason;
    } rows[] = {
        {"read-only", readOnly, std::errc::permission_denied},
        {"missing folder", folder / "missing" / "a.lrc", std::errc::no_such_file_or_directory},
        {"no file name", fs::path(), std::errc::invalid_argument}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor;
        editor.buffer.setText(u"new");
        editor.document.setCurrentFileName(row.path);
        // Each failure must name the save, a system cause, the exact path tried and the errc, and
        // leave the buffer as it was.
        const std::optional<FileError> error = trySave(editor.document);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, FileError::Kind::Save);
        EXPECT_EQ(error->cause, FileError::Cause::System);
        EXPECT_EQ(error->file, row.path);
        EXPECT_EQ(error->reason, row.reason);
        EXPECT_EQ(editor.buffer.text(), u"new");
    }
    // Checked after all rows: the failed save did not truncate or rewrite the read-only file.
    EXPECT_EQ(readBytes(readOnly), "old\r\n");
}

} // namespace
} // namespace versanto
