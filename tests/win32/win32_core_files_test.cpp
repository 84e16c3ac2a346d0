// SPDX-License-Identifier: GPL-3.0-or-later
// core/'s own file reading and writing on Windows: the atomic save, loading a lyrics file and
// reading an MP3's tail, on real files in a folder of their own.
#include "core/document.h"
#include "core/file_writer.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"

#include "mp3_fixture.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <windows.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own under the system temp directory. The name joins the process
// id with a counter, so two test processes, or two SetUp calls in one test, never share a folder.
class Win32CoreFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // For example, the second SetUp in process 4242 makes versanto-files-4242-2. s_count is
        // incremented before use, so the first folder ends in 1.
        folder = fs::temp_directory_path() /
                 (L"versanto-files-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(++s_count));
        // A leftover folder of the same name is cleared first because create_directory returns
        // false when the folder already exists, which would fail the assertion.
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directory(folder));
    }
    void TearDown() override
    {
        // Attributes are set back to normal so remove_all can delete the read-only and hidden
        // files the rows leave behind. Only the folder's direct entries are reset.
        for (const auto &entry : fs::directory_iterator(folder))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder);
    }

    // Binary mode writes the bytes exactly, with no newline translation. The temporary stream is
    // closed at the end of the statement, before the save under test opens the file.
    static void write(const fs::path &file, const std::string &bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
    static std::string read(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // One entry after a save means no temporary file was left beside the target.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path folder;
    static inline int s_count = 0;
};

TEST_F(Win32CoreFilesTest, AtomicSaveReplacesWholeOrNotAtAll)
{
    struct Row
    {
        const char *name;
        std::function<void(const fs::path &)> before;
        std::errc error; // std::errc{} for success
        std::string after;
        std::size_t entriesAfter;
    };
    // Each row prepares the target path, saves "new" over it and names the error, the bytes then
    // found there and the folder's entry count. A new file and a longer old file are both replaced
    // whole. A hidden file is replaced and keeps its attribute. A read-only file keeps its old
    // bytes, with permission_denied. A directory at the path gives is_a_directory and stays a
    // directory.
    const Row rows[] = {
        {"NewFile", [](const fs::path &) {}, std::errc{}, "new", 1},
        {"Replaced", [](const fs::path &f) { write(f, "old bytes, longer"); }, std::errc{}, "new",
         1},
        {"HiddenStaysHidden",
         [](const fs::path &f) {
             write(f, "old");
             SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_HIDDEN);
         },
         std::errc{}, "new", 1},
        {"ReadOnlyIsRespected",
         [](const fs::path &f) {
             write(f, "old");
             SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         std::errc::permission_denied, "old", 1},
        {"FolderInTheWay", [](const fs::path &f) { fs::create_directory(f); },
         std::errc::is_a_directory, "", 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // TearDown then SetUp gives every row an empty folder. The framework's own SetUp and
        // TearDown still run once around the loop, so the last row's folder is removed when the
        // test ends.
        TearDown();
        SetUp();
        // The é makes the path reach the system as wide characters.
        const fs::path file = folder / L"song \u00E9.lrc";
        row.before(file);
        const std::error_code error = writeFileAtomically(file, "new");
        if (row.error == std::errc{}) {
            EXPECT_FALSE(error) << error.message();
        } else {
            // Comparing two error_codes compares category as well as value. So the save must
            // report failures in the generic category, as std::make_error_code(std::errc) does,
            // not as raw system error numbers.
            EXPECT_EQ(error, std::make_error_code(row.error)) << error.message();
        }
        if (!fs::is_directory(file)) {
            EXPECT_EQ(read(file), row.after);
        }
        EXPECT_EQ(entries(), row.entriesAfter) << "no temporary file is left behind";
        if (std::string_view(row.name) == "HiddenStaysHidden") {
            EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
        }
    }
    // A missing parent folder makes the save return a non-empty error code.
    EXPECT_TRUE(writeFileAtomically(folder / L"missing" / L"a.lrc", "x"));
}

// The command-line tool passes names as they were typed: relative to the current folder.
TEST_F(Win32CoreFilesTest, AtomicSaveReplacesAFileNamedRelatively)
{
    // The current folder is put back before the checks because Windows cannot remove a folder that
    // is a process's current directory, and TearDown removes this one.
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    write(folder / L"song \u00E9.lrc", "old");
    const std::error_code error = writeFileAtomically(L"song \u00E9.lrc", "new");
    fs::current_path(before);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(read(folder / L"song \u00E9.lrc"), "new");
    // A single entry shows the temporary file, made beside the relatively named target, did not
    // stay in the folder.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(Win32CoreFilesTest, LyricsLoadWhileAnotherProgramHoldsTheFileOpen)
{
    const fs::path file = folder / L"a.lrc";
    ASSERT_FALSE(writeFileAtomically(file, "[ti:Song]\r\n[00:01.00]line one\r\n"));
    // A player reading the file, sharing it as players do.
    HANDLE held =
        CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    MemoryTextBuffer buffer;
    Document document(buffer);
    // This succeeds only if the loader's own open shares writing as well as reading: the handle
    // held here has write access, so an open that denies other writers would fail.
    EXPECT_EQ(loadLyrics(document, file), std::nullopt);
    CloseHandle(held);
    // The [ti:] header goes into the Title field, and only the timed line stays in the buffer,
    // with its CRLF ending kept.
    EXPECT_EQ(document.field(Field::Title), u"Song");
    EXPECT_EQ(buffer.text(), u"[00:01.00]line one\r\n");

    // The same document is reused, so the Title from the first load shows whether a failed load
    // touched it.
    const std::optional<FileError> missing = loadLyrics(document, folder / L"missing.lrc");
    ASSERT_TRUE(missing) << "a file that cannot be read is reported";
    EXPECT_EQ(missing->file, folder / L"missing.lrc");
    EXPECT_TRUE(missing->reason) << "with the system's reason";
    EXPECT_EQ(document.field(Field::Title), u"Song") << "and changes nothing";
}

TEST_F(Win32CoreFilesTest, Mp3TailIsReadAtItsPositions)
{
    const fs::path file = folder / L"song.mp3";
    // A long run of 0xFF bytes comes before the tags, so they can only be found by reading from
    // the end of the file.
    const std::string audio(100000, '\xFF');
    write(file, audio +
                    mp3fixture::lyrics3v2(mp3fixture::field("LYR", "[00:01.00]la la\r\nsecond")) +
                    mp3fixture::id3v1("Title", "Artist", "Album"));
    MemoryTextBuffer buffer;
    Document document(buffer);
    extractLyricsFromMp3(document, file);
    // Title and artist come from the ID3v1 tag. The LYR text goes into the buffer, and only a
    // substring is checked.
    EXPECT_EQ(document.field(Field::Title), u"Title");
    EXPECT_EQ(document.field(Field::Artist), u"Artist");
    EXPECT_NE(buffer.text().find(u"la la"), std::u16string::npos);

    MemoryTextBuffer untouched;
    Document fromFolder(untouched);
    // The title is read before the call rather than assumed, so the check holds whatever a fresh
    // Document starts with.
    const std::u16string before = fromFolder.field(Field::Title);
    extractLyricsFromMp3(fromFolder, folder); // a folder has no tail
    EXPECT_EQ(fromFolder.field(Field::Title), before);
}

} // namespace
} // namespace versanto
