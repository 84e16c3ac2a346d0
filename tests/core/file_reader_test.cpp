// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_reader.h"

#include "core/document.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "scratch_folder.h"
#include "non_regular_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

// A document with a file of its own and defaults that add no header lines, so that a save
// writes back exactly what was loaded.
struct Editor
{
    explicit Editor(const fs::path &file)
    {
        document.defaults() = {u"", u"", u"", 0};
        document.startFresh();
        buffer.setText(u"kept");
        document.setCurrentFileName(file);
        document.takeSnapshot();
    }
    MemoryTextBuffer buffer;
    Document document{buffer};
};

// Anything but a regular file of text is refused at once with why, and the document stays: a
// FIFO or /dev/zero would otherwise hang the open or fill the memory.
TEST(LoadLyrics, RefusesWhatIsNoRegularTextFileAndSaysWhy)
{
    ScratchFolder folder;
    const struct
    {
        const char *name;
        std::function<fs::path()> make;
        FileError::Cause cause;
        std::error_code reason;
    } rows[] = {
        {"missing", [&] { return folder / "missing.lrc"; }, FileError::Cause::System,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"folder", [&] { return folder.path(); }, FileError::Cause::System,
         std::make_error_code(std::errc::is_a_directory)},
        {"fifo",
         [&] {
             testing_support::makeFifo(folder / "fifo.lrc");
             return folder / "fifo.lrc";
         },
         FileError::Cause::NotRegularFile,
         {}},
        {"device", [] { return fs::path("/dev/zero"); }, FileError::Cause::NotRegularFile, {}},
        {"socket",
         [&] {
             testing_support::makeSocket(folder / "socket.lrc");
             return folder / "socket.lrc";
         },
         FileError::Cause::NotRegularFile,
         {}},
        {"over 256 MB",
         [&] {
             testing_support::makeSparseFile(folder / "huge.lrc", kLyricsFileSizeLimit + 1);
             return folder / "huge.lrc";
         },
         FileError::Cause::TooLarge,
         {}},
        {"utf-16 holding U+0000",
         [&] {
             writeBytes(folder / "nul.lrc", "\xFF\xFE[\0t\0i\0:\0A\0]\0\0\0x\0"s);
             return folder / "nul.lrc";
         },
         FileError::Cause::NulCharacter,
         {}},
        {"utf-16 with an odd last byte",
         [&] {
             writeBytes(folder / "odd.lrc", "\xFE\xFF\0a\0"s);
             return folder / "odd.lrc";
         },
         FileError::Cause::PartialCharacter,
         {}},
        {"utf-16 with an unpaired surrogate",
         [&] {
             writeBytes(folder / "lone.lrc", "\xFF\xFE"
                                             "a\0\x3D\xD8"
                                             "b\0"s);
             return folder / "lone.lrc";
         },
         FileError::Cause::InvalidCharacter,
         {}},
        {"utf-32 beyond U+10FFFF",
         [&] {
             writeBytes(folder / "beyond.lrc", "\xFF\xFE\0\0\0\0\x11\0"s);
             return folder / "beyond.lrc";
         },
         FileError::Cause::InvalidCharacter,
         {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = row.make();
        Editor editor(folder / "before.lrc");
        const std::optional<FileError> error = loadLyrics(editor.document, file);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, FileError::Kind::Open);
        EXPECT_EQ(error->cause, row.cause);
        EXPECT_EQ(error->reason, row.reason);
        EXPECT_EQ(error->file, file);
        EXPECT_EQ(editor.buffer.text(), u"kept");
        EXPECT_EQ(editor.document.currentFileName(), folder / "before.lrc");
        if (row.cause == FileError::Cause::NotRegularFile || row.reason) {
            EXPECT_EQ(checkRegularFile(file).value().cause, row.cause);
        }
    }
}

TEST(ReadRegularFile, TakesUpToTheLimitAndNoMore)
{
    ScratchFolder folder;
    writeBytes(folder / "four.lrc", "abcd");
    std::string bytes = "old";
    EXPECT_EQ(readRegularFile(folder / "four.lrc", bytes, 4), std::nullopt);
    EXPECT_EQ(bytes, "abcd");
    EXPECT_EQ(checkRegularFile(folder / "four.lrc"), std::nullopt);
    const std::optional<FileError> error = readRegularFile(folder / "four.lrc", bytes, 3);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->cause, FileError::Cause::TooLarge);
}

// UTF-32 with a BOM is read, and written back byte for byte.
TEST(LoadLyrics, Utf32ComesBackByteForByte)
{
    ScratchFolder folder;
    const struct
    {
        const char *name;
        std::string bytes;
        const char *encoding;
    } rows[] = {
        {"little-endian",
         "\xFF\xFE\0\0[\0\0\0t\0\0\0i\0\0\0:\0\0\0\xE9\0\0\0]\0\0\0\r\0\0\0\n\0\0\0"
         "\x00\xF6\x01\0\r\0\0\0\n\0\0\0"s,
         "utf-32le"},
        {"big-endian",
         "\0\0\xFE\xFF\0\0\0[\0\0\0t\0\0\0i\0\0\0:\0\0\0A\0\0\0]\0\0\0\n\0\0\0b\0\0\0\n"s,
         "utf-32be"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = folder / "song.lrc";
        writeBytes(file, row.bytes);
        Editor editor(file);
        ASSERT_EQ(loadLyrics(editor.document, file), std::nullopt);
        EXPECT_EQ(encodingName(editor.document.encoding()), row.encoding);
        writeBytes(file, "");
        ASSERT_EQ(trySave(editor.document), std::nullopt);
        EXPECT_EQ(readBytes(file), row.bytes);
    }
}

// Whatever loads comes back from its save to the same text: when taking the tags out turns
// 8-bit text into valid UTF-8, or leaves U+FEFF first, the save changes the encoding rather
// than the text.
TEST(LoadLyrics, SavedFileLoadsToTheSameText)
{
    const struct
    {
        const char *name;
        std::string bytes;
        std::u16string text;
        const char *savedAs;
    } rows[] = {
        {"windows-1252 that becomes utf-8", "\xC3[ti:T]\xA9\n", u"Ã©\r\n", "utf-8"},
        {"U+FEFF first once the tags are out", "[ti:]\xEF\xBB\xBFx\n", u"\uFEFFx\r\n", "utf-8-bom"},
        {"windows-1252 that stays", "caf\xE9[ti:T]\n", u"café\r\n", "windows-1252"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor first("a.lrc");
        ASSERT_EQ(loadLyricsBytes(first.document, row.bytes, "a.lrc"), std::nullopt);
        EXPECT_EQ(first.buffer.text(), row.text);
        TextEncoding encoding = first.document.encoding();
        const std::string saved = lyricsFileBytes(first.document, encoding);
        EXPECT_EQ(encodingName(encoding), row.savedAs);

        Editor second("a.lrc");
        ASSERT_EQ(loadLyricsBytes(second.document, saved, "a.lrc"), std::nullopt);
        EXPECT_EQ(second.buffer.text(), row.text);
    }
    // Found by the fuzzer (fuzz/regressions/lrc_file): a detected encoding that the saved
    // file would not be detected in again, once a tag with a high byte was taken out or the
    // ASCII header lines were added.
    for (const std::string &bytes : {"+]][la:\xFEu-]\r\xA8\xA8\xA8\xA8\xA8\xA8\xA8\xA8\xA8\n/"s,
                                     "\xCA\xDE\xDE\xDE\xDE\xDE\xDE\xDE\x43\xDE"s}) {
        Editor first("a.lrc");
        ASSERT_EQ(loadLyricsBytes(first.document, bytes, "a.lrc"), std::nullopt);
        TextEncoding encoding = first.document.encoding();
        const std::string saved = lyricsFileBytes(first.document, encoding);
        Editor second("a.lrc");
        ASSERT_EQ(loadLyricsBytes(second.document, saved, "a.lrc"), std::nullopt);
        // The save ends the last line with a break.
        EXPECT_EQ(second.buffer.text(), first.buffer.text() + u"\r\n");
    }
}

} // namespace
} // namespace versanto
