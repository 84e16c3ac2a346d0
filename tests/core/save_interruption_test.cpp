// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_writer.h"
#include "core/in_place_save.h"
#include "file_writer_support.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::entriesIn;
using testing_support::kNobody;
using testing_support::kNoGroup;
using testing_support::readBytes;
using testing_support::runInChild;
using testing_support::ScratchFolder;
using testing_support::startChild;
using testing_support::StateFolderOverride;
using testing_support::writeBytes;

// Each of the `lines` lines is 72 bytes: the ten-character tag, sixty copies of `letter` and CRLF.
// So 500 lines give 36 000 bytes and 16 000 lines give 1 152 000.
std::string lyricsOf(char letter, std::size_t lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        text.append("[00:01.00]").append(60, letter).append("\r\n");
    return text;
}

// A backup found beside a file or in the state folder is what an interrupted save kept of the
// file; putting it back writes it into the file in place, so every link sees it.
TEST(SaveBackup, IsFoundAndPutBackThroughEveryLink)
{
    // Both places a backup can live are run through the same checks, so lookup and restore must
    // treat them alike.
    const struct
    {
        const char *name;
        bool inStateFolder;
    } rows[] = {{"beside the file", false}, {"in the state folder", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        const StateFolderOverride state(folder / "state");
        const fs::path file = folder / "song.lrc";
        writeBytes(file, "new first line\r\nold second line\r\n");
        // A hard link and a symlink make an in-place write observable: a save that put a new file
        // under the name would leave other.lrc with the new content, and link.lrc might stop being
        // a symlink.
        fs::create_hard_link(file, folder / "other.lrc");
        fs::create_symlink("song.lrc", folder / "link.lrc");
        // The library computes the backup path. A state-folder path may sit in folders that do not
        // exist yet, hence the create_directories before writing it.
        const fs::path backup =
            row.inStateFolder ? in_place_save::backupInStateFolder(file) : saveBackupBeside(file);
        fs::create_directories(backup.parent_path());
        writeBytes(backup, "old first line\r\nold second line\r\n");

        // The lookup through the symlink must land on the same backup as the lookup through the
        // real name.
        EXPECT_EQ(findSaveBackup(folder / "link.lrc"), backup);
        EXPECT_EQ(findSaveBackup(file), backup);
        EXPECT_FALSE(findSaveBackup(folder / "unrelated.lrc"));
        // Restoring returns an error value, so EXPECT_FALSE means it succeeded. The restore is
        // made through the symlink on purpose.
        EXPECT_FALSE(restoreSaveBackup(folder / "link.lrc", backup));
        EXPECT_EQ(readBytes(file), "old first line\r\nold second line\r\n");
        EXPECT_EQ(readBytes(folder / "other.lrc"), readBytes(file));
        EXPECT_TRUE(fs::is_symlink(folder / "link.lrc"));
        // A restored backup is consumed; the lookup that follows must find nothing.
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_FALSE(findSaveBackup(file));
    }
}

// Once a save has written the file whole, an older backup would offer stale content over it.
TEST(SaveBackup, GoesAwayWithTheNextSave)
{
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked file" : "plain file");
        ScratchFolder folder;
        const StateFolderOverride state(folder / "state");
        const fs::path file = folder / "song.lrc";
        writeBytes(file, "mixed\r\n");
        if (hardLinked)
            fs::create_hard_link(file, folder / "other.lrc");
        // Stale backups are planted in both places at once, so one save has to clear both.
        const fs::path backups[] = {saveBackupBeside(file),
                                    in_place_save::backupInStateFolder(file)};
        for (const fs::path &backup : backups) {
            fs::create_directories(backup.parent_path());
            writeBytes(backup, "old\r\n");
        }
        // A successful save returns no error, like the restore above.
        EXPECT_FALSE(writeFileAtomically(file, "new\r\n"));
        EXPECT_EQ(readBytes(file), "new\r\n");
        for (const fs::path &backup : backups)
            EXPECT_FALSE(fs::exists(backup)) << backup;
    }
}

// A write that fails midway (here: the file size limit) leaves the old file whole and no backup.
TEST(SaveBackup, FailedInPlaceWriteLeavesTheOldFile)
{
    ScratchFolder folder;
    const fs::path file = folder / "song.lrc";
    const std::string old = lyricsOf('o', 500);
    writeBytes(file, old);
    fs::create_hard_link(file, folder / "other.lrc");
    // The file size limit and the ignored signal are set in a child process, so the test process
    // keeps its own limits. The child's exit code carries the outcome back.
    const std::optional<int> failed = runInChild(false, [&] {
        // Without ignoring SIGXFSZ, passing the limit would kill the child instead of making the
        // write fail with file_too_large.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 72 000 bytes, twice the 36 000-byte old file. A copy of the old file fits,
        // but the 360 000-byte new text must fail partway.
        const rlimit limit{old.size() * 2, old.size() * 2};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        // Exit code 1 means the save reported file_too_large, and 0 means any other result. Code 2
        // means the limit could not be set.
        return writeFileAtomically(file, lyricsOf('n', 5000)) == std::errc::file_too_large ? 1 : 0;
    });
    // An empty optional means the child did not give an exit code.
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, 1);
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(readBytes(folder / "other.lrc"), old);
    EXPECT_FALSE(findSaveBackup(file));
    // Only song.lrc and other.lrc remain: no backup or temporary file is left beside them.
    EXPECT_EQ(entriesIn(folder.path()), 2);
}

// readBytes goes a character at a time, which the sanitizers make slow for files of megabytes.
std::string readLarge(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    // The string is sized from the file size, so one read fills it.
    std::string bytes(fs::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Times a save of the same bytes over a hard-linked file. The kill test uses the result to spread
// its kill moments over one or more saves.
std::chrono::nanoseconds timeOfOneSave(const std::string &bytes)
{
    ScratchFolder folder;
    writeBytes(folder / "song.lrc", bytes);
    fs::create_hard_link(folder / "song.lrc", folder / "other.lrc");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(writeFileAtomically(folder / "song.lrc", bytes));
    return std::chrono::steady_clock::now() - start;
}

// Children save two contents in turn and are killed at moments spread over a save; after each
// kill the file is wholly one of them, or a backup is found that is and, put back, makes it so.
// Leftovers of the killed children go with the next save.
TEST(SaveInterruption, KilledSaveLeavesAWholeFileOrAWholeBackup)
{
    // Each row gets 24 kills at evenly spaced delays.
    constexpr int kKills = 24;
    const std::string first = lyricsOf('a', 16000);
    const std::string second = lyricsOf('b', 12000);
    // The timing uses `first` (1 152 000 bytes), the larger of the two contents.
    const auto saveTime = timeOfOneSave(first);
    const struct
    {
        const char *name;
        bool hardLinked;
        bool readOnlyFolder; // for the saving child
    } rows[] = {
        {"plain file", false, false},
        {"hard-linked file", true, false},
        {"file in a read-only folder", false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder scratch;
        // Mode 0755 lets users other than the owner enter the scratch folder.
        ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
        const fs::path folder = scratch / "lyrics";
        const fs::path state = scratch / "state";
        fs::create_directory(folder);
        fs::create_directory(state);
        const StateFolderOverride stateFolder(state);
        const fs::path file = folder / "song.lrc";
        writeBytes(file, first);
        if (row.hardLinked)
            fs::create_hard_link(file, folder / "other.lrc");
        // Permission bits do not stop root. So under root the file and the state folder are given
        // to kNobody instead of making the folder read-only.
        if (row.readOnlyFolder && ::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNoGroup), 0);
            ASSERT_EQ(::chown(state.c_str(), kNobody, kNoGroup), 0);
        } else if (row.readOnlyFolder) {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }

        // Counts the kills after which a backup had to be put back. It is printed rather than
        // asserted, since timing decides it.
        int backupsFound = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            int ready[2];
            // The pipe lets the parent start its delay only once the child is about to begin its
            // first save, not while it is still starting up.
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = startChild(row.readOnlyFolder, [&] {
                ::close(ready[0]);
                for (int round = 0;; ++round) {
                    // One byte is written before every save. The loop has no exit of its own:
                    // SIGKILL ends it, and a failed write returns 1.
                    if (::write(ready[1], "s", 1) != 1)
                        return 1;
                    // Saves alternate between `second` and `first`, starting from the file's
                    // `first`, so every save changes the content.
                    writeFileAtomically(file, round % 2 == 0 ? second : first);
                }
            });
            ASSERT_GT(child, 0);
            ::close(ready[1]);
            char started = 0;
            // Blocks until the child has sent its first byte.
            ASSERT_EQ(::read(ready[0], &started, 1), 1);
            // From the start of the first save to the middle of the third.
            std::this_thread::sleep_for(saveTime * 5 * kill / (2 * kKills));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(ready[0]);

            // If a backup exists, it must hold one whole content, and restoring it must leave the
            // file whole.
            if (const std::optional<fs::path> backup = findSaveBackup(file)) {
                ++backupsFound;
                const std::string kept = readLarge(*backup);
                EXPECT_TRUE(kept == first || kept == second) << "kill " << kill;
                EXPECT_FALSE(restoreSaveBackup(file, *backup));
            }
            // Whether or not a backup was restored, the file must hold exactly one of the two
            // contents.
            const std::string content = readLarge(file);
            EXPECT_TRUE(content == first || content == second)
                << "kill " << kill << ": " << content.size() << " bytes";
            // The second hard link must show the same bytes, so the interrupted save cannot have
            // split the links.
            if (row.hardLinked) {
                EXPECT_EQ(readLarge(folder / "other.lrc"), content) << "kill " << kill;
            }
        }
        std::cout << row.name << ": a backup was put back after " << backupsFound << " of "
                  << kKills << " kills\n";

        // A last save with the same permissions as the killed children must succeed and remove
        // their leftovers.
        const std::optional<int> failed = runInChild(
            row.readOnlyFolder, [&] { return writeFileAtomically(file, first) ? 1 : 0; });
        ASSERT_TRUE(failed);
        EXPECT_EQ(*failed, 0);
        ::chmod(folder.c_str(), 0755);
        // Only the file, plus other.lrc when hard-linked, may remain in the folder.
        EXPECT_EQ(entriesIn(folder), row.hardLinked ? 2 : 1);
        const fs::path stateBackups = state / "versanto" / "save-backups";
        // The state folder's backup folder need not exist, but if it does it must be empty.
        if (fs::exists(stateBackups)) {
            EXPECT_EQ(entriesIn(stateBackups), 0);
        }
    }
}

} // namespace
} // namespace versanto
