// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/document_lifecycle.h"

#include "core/document.h"
#include "core/file_writer.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "lifecycle_fixture.h"
#include "scratch_folder.h"
#include "non_regular_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::writeBytes;
using Answer = Prompt::Answer;
using testing_support::Lifecycle;
using testing_support::LoggingPrompt;
using testing_support::Start;

// "Мир" in Windows-1251 reads as "Ìèð" in Windows-1252, too short to detect.
TEST_F(Lifecycle, ReopenWithEncodingReadsTheFileAgainAfterTheQuestion)
{
    // The file's LF line ends and Windows-1251 title are read first in the encoding that detection
    // picks.
    writeBytes(folder / "ru.lrc", "[ti:\xCC\xE8\xF0]\nline\n");
    lifecycle.openAtStart(folder / "ru.lrc");
    ASSERT_EQ(document.field(Field::Title), u"\u00CC\u00E8\u00F0");
    // Typing makes the document modified, so reopening has to ask first.
    typeAtStart();
    prompt.answers = {Answer::Cancel};
    // Cancel at the question leaves the document as it was loaded, with nothing read again.
    lifecycle.reopenWithEncoding({TextEncoding::Kind::Windows1251, false});
    EXPECT_EQ(prompt.log, "ask");
    EXPECT_EQ(document.field(Field::Title), u"\u00CC\u00E8\u00F0") << "cancelled";

    prompt.answers = {Answer::No};
    // No gives up the typing, and the file is read again as Windows-1251.
    lifecycle.reopenWithEncoding({TextEncoding::Kind::Windows1251, false});
    EXPECT_EQ(document.field(Field::Title), u"Мир");
    // The LF read from the file shows up in the buffer as CR LF.
    EXPECT_EQ(buffer.text(), u"line\r\n");
    EXPECT_EQ(encodingName(document.encoding()), "windows-1251");
    // A document freshly read again has nothing unsaved, so the next reopen asks no question.
    EXPECT_FALSE(document.hasUnsavedChanges());

    // CC E8 is no UTF-8: the box says so and the document stays.
    prompt.log.clear();
    // The failed decode produces only a notice. The title and the encoding stay as they were in
    // Windows-1251.
    lifecycle.reopenWithEncoding({TextEncoding::Kind::Utf8, false});
    EXPECT_EQ(prompt.log, "cannot-open");
    EXPECT_EQ(prompt.messages.back().text,
              u"Unable to open LRC file \"" + fromUtf8((folder / "ru.lrc").string()) +
                  u"\"\nThe file's bytes are not text in the chosen encoding.");
    EXPECT_EQ(document.field(Field::Title), u"Мир");
    EXPECT_EQ(encodingName(document.encoding()), "windows-1251");
}

TEST_F(Lifecycle, SaveWithEncodingWritesTheFileAtOnce)
{
    writeBytes(folder / "ru.lrc", "[ti:\xCC\xE8\xF0]\r\n[00:01.00]\xEB\xE0\r\n");
    lifecycle.openAtStart(folder / "ru.lrc");
    // The document is clean here, so this reopen asks nothing, and no answers are queued for it.
    lifecycle.reopenWithEncoding({TextEncoding::Kind::Windows1251, false});
    // The file is written straight away in KOI8-R, with no dialog and no question.
    lifecycle.saveWithEncoding({TextEncoding::Kind::Koi8R, false});
    EXPECT_FALSE(document.hasUnsavedChanges());
    // The rewritten file holds every header tag, with default values for those the source lacked.
    // The title and the line are re-encoded, so their bytes differ from the source.
    EXPECT_EQ(readBytes(folder / "ru.lrc"),
              "[ti:\xED\xC9\xD2]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n[la:en]\r\n[by:Unknown]\r\n"
              "[00:01.00]\xCC\xC1\r\n");
}

// A program named .lrc is refused as a file that cannot be read; the document stays.
TEST_F(Lifecycle, BinaryFileIsRefusedAndTheDocumentStays)
{
    // The length is given explicitly because the header contains zero bytes.
    writeBytes(folder / "program.lrc", std::string("\x7F"
                                                   "ELF\x02\x01\x01\0\0\0\x03\0>\0",
                                                   14));
    // The named, clean starting document must come through the refusal unchanged.
    enter(Start::Named);
    lifecycle.openFile(folder / "program.lrc");
    EXPECT_EQ(prompt.log, "cannot-open");
    EXPECT_EQ(prompt.messages.back().text, u"Unable to open LRC file \"" +
                                               fromUtf8((folder / "program.lrc").string()) +
                                               u"\"\nThe file holds binary data, not text.");
    EXPECT_EQ(document.currentFileName(), folder / "song.lrc");
    EXPECT_EQ(buffer.text(), u"First line\r\n");
}

// A backup left by an interrupted save is offered at the next open; put back, it is what the
// file holds and what loads, and it goes; declined, it stays for the next open.
TEST_F(Lifecycle, OpenOffersTheBackupOfAnInterruptedSave)
{
    const struct
    {
        const char *name;
        bool backup;
        // This also controls how many messages the row expects: one when there is a question, none
        // otherwise.
        std::optional<Answer> answer; // nothing: no question expected
        const char16_t *loaded;
        bool backupStays;
    } rows[] = {
        {"restored", true, Answer::Yes, u"Whole old line\r\n", false},
        {"declined", true, Answer::No, u"Half new line\r\n", true},
        {"no backup", false, std::nullopt, u"Half new line\r\n", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path file = folder / "song.lrc";
        // Each pass rewrites the file as a save cut short left it.
        writeBytes(file, "[ti:Song]\r\nHalf new line\r\n");
        // The backup goes at the path saveBackupBeside gives for the file, which is where open
        // looks for it.
        if (row.backup)
            writeBytes(saveBackupBeside(file), "[ti:Song]\r\nWhole old line\r\n");
        prompt.messages.clear();
        if (row.answer)
            prompt.answers = {*row.answer};
        // The offer comes before loading, so the answer decides which text loads.
        lifecycle.openAtStart(file);

        ASSERT_EQ(prompt.messages.size(), row.answer ? 1u : 0u);
        if (row.answer) {
            const auto &asked = prompt.messages[0];
            EXPECT_EQ(asked.text, u"A backup of \"" + fromUtf8(file.string()) +
                                      u"\" from an interrupted save was found. Restore it?");
            EXPECT_EQ(asked.caption, u"Confirmation");
            EXPECT_EQ(asked.icon, Prompt::Icon::Question);
            EXPECT_EQ(asked.buttons, Prompt::Buttons::YesNo);
            EXPECT_EQ(asked.defaultButton, Answer::Yes);
        }
        EXPECT_EQ(buffer.text(), row.loaded);
        // Restoring puts the backup's bytes into the file itself. Declining leaves the
        // half-written file as it is.
        EXPECT_EQ(fromUtf8(readBytes(file)), u"[ti:Song]\r\n" + std::u16string(row.loaded));
        EXPECT_EQ(fs::exists(saveBackupBeside(file)), row.backupStays);
        // The backup is removed so the next row starts without one, whatever this row left behind.
        fs::remove(saveBackupBeside(file));
    }
}

// What is no regular file of text is refused at once with why, at start as on Open, and the
// document stays: a FIFO named on the command line used to hold the window before it showed.
TEST_F(Lifecycle, UnfitFilesAreRefusedAtOnceWithTheReason)
{
    testing_support::makeFifo(folder / "fifo.lrc");
    testing_support::makeSocket(folder / "socket.lrc");
    // UTF-16LE with a byte-order mark and a U+0000 between two letters. The length is given
    // explicitly because of the zero bytes.
    writeBytes(folder / "nul.lrc", std::string("\xFF\xFEx\0\0\0y\0", 8));
    const struct
    {
        const char *name;
        fs::path file;
        std::u16string reason;
    } rows[] = {
        {"fifo", folder / "fifo.lrc",
         u"The file is not a regular file but a pipe, a device or a socket."},
        {"device", "/dev/zero",
         u"The file is not a regular file but a pipe, a device or a socket."},
        {"socket", folder / "socket.lrc",
         u"The file is not a regular file but a pipe, a device or a socket."},
        {"folder", folder.path(), u"Is a directory"},
        {"utf-16 holding U+0000", folder / "nul.lrc",
         u"The text holds a NUL character (U+0000), which the editor cannot keep."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string expected =
            u"Unable to open LRC file \"" + fromUtf8(row.file.string()) + u"\"\n" + row.reason;
        // A separate fresh document and prompt test the start path without disturbing the
        // fixture's state.
        MemoryTextBuffer startBuffer;
        Document startDocument{startBuffer};
        startDocument.startFresh();
        LoggingPrompt startPrompt;
        DocumentLifecycle atStart{startDocument, startPrompt};
        atStart.openAtStart(row.file);
        EXPECT_EQ(startPrompt.log, "cannot-open");
        ASSERT_FALSE(startPrompt.messages.empty());
        EXPECT_EQ(startPrompt.messages.back().text, expected);
        // A refused start file leaves the new document unnamed.
        EXPECT_TRUE(startDocument.currentFileName().empty());

        prompt.log.clear();
        // The fixture's document is reset to a named one on each pass, then the same file is
        // dropped on it.
        enter(Start::Named);
        lifecycle.openFile(row.file);
        EXPECT_EQ(prompt.log, "cannot-open");
        EXPECT_EQ(prompt.messages.back().text, expected);
        // The refusal keeps the named document's name and text.
        EXPECT_EQ(document.currentFileName(), folder / "song.lrc");
        EXPECT_EQ(buffer.text(), u"First line\r\n");
    }
}

} // namespace
} // namespace versanto
