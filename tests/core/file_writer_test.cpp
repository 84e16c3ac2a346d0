// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_writer.h"
#include "file_writer_support.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::entriesIn;
using testing_support::kNobody;
using testing_support::kNoGroup;
using testing_support::readBytes;
using testing_support::runCommand;
using testing_support::runInChild;
using testing_support::ScratchFolder;
using testing_support::StateFolderOverride;
using testing_support::statOf;
using testing_support::writeBytes;

// A new file gets 0666 less the process umask; with a umask of 022 that is 0644.
TEST(WriteFileAtomically, CreatesANewFileWithTheUmaskMode)
{
    ScratchFolder folder;
    // The umask can only be read by setting it, so 0 is set and the old mask is put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A false result is a successful save; failures come back as an error that compares equal to a
    // std::errc.
    EXPECT_FALSE(writeFileAtomically(folder / "new.lrc", "abc"));
    EXPECT_EQ(readBytes(folder / "new.lrc"), "abc");
    // Masking with 07777 keeps the permission bits together with setuid, setgid and sticky, and
    // drops the file-type bits of st_mode.
    EXPECT_EQ(statOf(folder / "new.lrc").st_mode & 07777, 0666 & ~mask);
    // One entry: no temporary file is left beside the new one.
    EXPECT_EQ(entriesIn(folder.path()), 1);
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissionBits)
{
    // 0200 is write-only, so each file is given 0600 before it is read back and gets its mode
    // again before the mode check.
    for (const mode_t mode : {0600, 0640, 0755, 0200}) {
        SCOPED_TRACE(mode);
        ScratchFolder folder;
        const fs::path file = folder / "song.lrc";
        // The old bytes are longer than the new ones, so a leftover tail would show in the
        // read-back.
        writeBytes(file, "a much longer old content\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        EXPECT_FALSE(writeFileAtomically(file, "new"));
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(readBytes(file), "new");
        ::chmod(file.c_str(), mode);
        EXPECT_EQ(statOf(file).st_mode & 07777, mode);
        EXPECT_EQ(entriesIn(folder.path()), 1);
    }
}

// Root may write anything, but a file whose bits grant nobody write access is marked
// read-only and stays untouched.
TEST(WriteFileAtomically, ReadOnlyTargetFailsAndKeepsItsBytes)
{
    for (const mode_t mode : {0444, 0400, 0000, 0555}) {
        SCOPED_TRACE(mode);
        ScratchFolder folder;
        const fs::path file = folder / "song.lrc";
        writeBytes(file, "old\r\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        // A true result is the failure: none of these modes has a write bit, so even root is
        // refused.
        EXPECT_TRUE(writeFileAtomically(file, "new"));
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(readBytes(file), "old\r\n");
        EXPECT_EQ(entriesIn(folder.path()), 1);
    }
}

TEST(WriteFileAtomically, FolderOrMissingFolderFails)
{
    // A target that is a folder fails and stays a folder; a file under a folder that does not
    // exist fails too.
    ScratchFolder folder;
    fs::create_directory(folder / "sub");
    EXPECT_TRUE(writeFileAtomically(folder / "sub", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_TRUE(writeFileAtomically(folder / "missing" / "a.lrc", "x"));
}

TEST(WriteFileAtomically, HardLinkedFileIsWrittenInPlaceAndCutToLength)
{
    // Renaming a copy over the file would split the two names apart; here both names show the new
    // bytes, and the shorter content shows the file was cut to length.
    ScratchFolder folder;
    writeBytes(folder / "a.lrc", "old content that is longer");
    fs::create_hard_link(folder / "a.lrc", folder / "b.lrc");
    EXPECT_FALSE(writeFileAtomically(folder / "a.lrc", "new"));
    EXPECT_EQ(readBytes(folder / "a.lrc"), "new");
    EXPECT_EQ(readBytes(folder / "b.lrc"), "new");
    EXPECT_EQ(entriesIn(folder.path()), 2);
}

TEST(WriteFileAtomically, KeepsAnotherUsersOwnership)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ScratchFolder folder;
    const fs::path file = folder / "song.lrc";
    writeBytes(file, "old");
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNoGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_FALSE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readBytes(file), "new");
    const struct stat st = statOf(file);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNoGroup);
    // Owner, group and the 0640 bits all survive a save made by root.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A user who may write another user's file, but not give a new file to that user, writes it in
// place; it keeps its owner, and the backup beside it goes.
TEST(WriteFileAtomically, AnotherUsersFileIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file another user may write";
    ScratchFolder folder;
    // The folder is opened to everyone, so the child may create files in it; the file must still
    // be written in place, since a copy made by the child would belong to nobody instead of root.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const fs::path file = folder / "song.lrc";
    writeBytes(file, "old content\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // The child turns a failed save into exit code 1 and a success into 0; no value means it could
    // not drop to nobody or did not exit normally.
    const std::optional<int> failed =
        runInChild(true, [&] { return writeFileAtomically(file, "new\r\n") ? 1 : 0; });
    if (!failed)
        GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(*failed, 0);
    EXPECT_EQ(readBytes(file), "new\r\n");
    EXPECT_EQ(statOf(file).st_uid, 0u);
    EXPECT_EQ(statOf(file).st_mode & 07777, 0666u);
    EXPECT_EQ(entriesIn(folder.path()), 1);
}

// A save through a symbolic link writes the file the link names, creating it when the link
// dangles; the links stay links.
TEST(WriteFileAtomically, WritesThroughSymbolicLinks)
{
    // Each row makes its links in order, in a fresh folder that already holds sub and real.lrc,
    // saves through a link and names the file that must receive the bytes.
    const struct
    {
        const char *name;
        // Both paths are relative to the scratch folder; the target text is stored in the link as
        // given, so it resolves from the link's own folder.
        std::vector<std::pair<const char *, const char *>> links; // link, what it points to
        const char *written;                                      // what the save must write
    } rows[] = {
        {"live link", {{"link.lrc", "real.lrc"}}, "real.lrc"},
        {"dangling link", {{"link.lrc", "missing.lrc"}}, "missing.lrc"},
        {"dangling link into another folder", {{"link.lrc", "sub/missing.lrc"}}, "sub/missing.lrc"},
        {"chain of links ending nowhere",
         {{"link.lrc", "next"}, {"next", "sub/end.lrc"}},
         "sub/end.lrc"},
        {"relative link out of a linked folder",
         {{"linked", "sub"}, {"sub/link.lrc", "../real.lrc"}},
         "real.lrc"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        fs::create_directory(folder / "sub");
        writeBytes(folder / "real.lrc", "old");
        for (const auto &[link, to] : row.links)
            fs::create_symlink(to, folder / link);
        // Only the linked-folder row saves through linked/link.lrc, because its first link names a
        // folder; in the chain row is_directory follows link.lrc to next and on to the missing
        // sub/end.lrc, so it is false there.
        const fs::path through =
            row.links.size() == 2 && fs::is_directory(folder / row.links[0].first)
                ? folder / "linked" / "link.lrc"
                : folder / "link.lrc";
        EXPECT_FALSE(writeFileAtomically(through, "new"));
        EXPECT_EQ(readBytes(folder / row.written), "new");
        // Every link must still be a symbolic link afterwards, not a regular file put in its
        // place.
        for (const auto &[link, to] : row.links)
            EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    }
}

TEST(WriteFileAtomically, SymbolicLinkToNowhereFails)
{
    // Each row is a link that leads nowhere a file could be made, paired with the exact error the
    // save must return.
    const struct
    {
        const char *name;
        const char *to;
        std::errc error;
    } rows[] = {
        {"target folder missing", "missing/song.lrc", std::errc::no_such_file_or_directory},
        {"link to itself", "link.lrc", std::errc::too_many_symbolic_link_levels},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        fs::create_symlink(row.to, folder / "link.lrc");
        EXPECT_EQ(writeFileAtomically(folder / "link.lrc", "new"), row.error);
        EXPECT_TRUE(fs::is_symlink(folder / "link.lrc"));
        // Only the link remains: the failed save leaves no temporary file.
        EXPECT_EQ(entriesIn(folder.path()), 1);
    }
}

// A pid that no process has: a child that has already been waited for.
pid_t deadPid()
{
    // The child exits at once; waitpid reaps it, after which its pid belongs to no process until
    // the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save removes what killed saves left in its folder, and only that.
TEST(WriteFileAtomically, RemovesTemporaryFilesOfDeadSaves)
{
    const std::string dead = std::to_string(deadPid());
    // Leftovers are named dot, file name, .tmp, a pid and two dash-joined counters. Only a file of
    // exactly that form whose decimal pid is of a process that is gone is removed, for any file of
    // the folder; pid 1 stands for a running process, and this process's own pid is kept too.
    const struct
    {
        const char *name;
        std::string leftover;
        bool removed;
    } rows[] = {
        {"this file's, process gone", ".song.lrc.tmp" + dead + "-5-0", true},
        {"another file's in the folder", ".other.lrc.tmp" + dead + "-99-7", true},
        {"a running process's", ".song.lrc.tmp1-5-0", false},
        {"this process's own", ".song.lrc.tmp" + std::to_string(::getpid()) + "-5-0", false},
        {"not hidden", "song.lrc.tmp" + dead + "-5-0", false},
        {"no counters", ".song.lrc.tmp" + dead, false},
        {"something after the counters", ".song.lrc.tmp" + dead + "-5-0.bak", false},
        {"letters for a pid", ".song.lrc.tmpabc-5-0", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        writeBytes(folder / "song.lrc", "old");
        writeBytes(folder / row.leftover, "half a save");
        EXPECT_FALSE(writeFileAtomically(folder / "song.lrc", "new"));
        // Checked both ways: a removed leftover must be gone and every other name still there.
        EXPECT_EQ(fs::exists(folder / row.leftover), !row.removed);
    }

    ScratchFolder folder;
    // A folder bearing a dead save's exact name is left standing: only files are removed.
    fs::create_directory(folder / (".song.lrc.tmp" + dead + "-5-0"));
    EXPECT_FALSE(writeFileAtomically(folder / "song.lrc", "new"));
    EXPECT_TRUE(fs::is_directory(folder / (".song.lrc.tmp" + dead + "-5-0")));
}

// What getfacl and getfattr say about a file, less its name.
std::string aclAndAttributes(const fs::path &file)
{
    std::string acl;
    std::string attributes;
    // --omit-header drops the lines that name the file and its owners, so only the entries are
    // compared.
    runCommand("getfacl --omit-header --absolute-names '" + file.string() + "'", &acl);
    // --match=- takes attributes of every namespace, not only user ones; tail drops the first line
    // of the dump, which names the file.
    runCommand("getfattr --dump --absolute-names --match=- '" + file.string() + "' | tail -n +2",
               &attributes);
    return acl + attributes;
}

// The old file's ACL and extended attributes come to the new one as they were, and the group
// bits keep the ACL's mask instead of widening to it.
TEST(WriteFileAtomically, KeepsAclAndExtendedAttributes)
{
    const struct
    {
        const char *name;
        const char *fileCommand; // run with the file's path appended
        const char *folderCommand;
        bool hardLinked;
    } rows[] = {
        {"ACL granting another user", "setfacl -m u:nobody:rw,g::r", nullptr, false},
        {"ACL on a hard-linked file", "setfacl -m u:nobody:rw,g::-", nullptr, true},
        {"user attribute", "setfattr -n user.origin -v somewhere", nullptr, false},
        {"ACL and attribute", "setfacl -m g:nogroup:r && setfattr -n user.x -v 1", nullptr, false},
        {"no ACL in a folder with a default ACL", nullptr, "setfacl -d -m u:nobody:rwx", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder;
        const fs::path file = folder / "song.lrc";
        writeBytes(file, "old\r\n");
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (row.hardLinked)
            fs::create_hard_link(file, folder / "other.lrc");
        std::string command;
        // The file's path goes at the end and before each &&, so each command of a chain gets it:
        // in "setfacl -m g:nogroup:r && ..." the quoted path is inserted at index 23, and the
        // search resumes past it and the two ampersands.
        if (row.fileCommand) {
            command = row.fileCommand;
            const std::string quoted = "'" + file.string() + "' ";
            for (std::size_t at = 0; (at = command.find("&&", at)) != std::string::npos;
                 at += quoted.size() + 2)
                command.insert(at, quoted);
            command += " '" + file.string() + "'";
        } else {
            // The default ACL is set after the file exists, so the file itself has none and must
            // not gain the folder's default through the save.
            command = std::string(row.folderCommand) + " '" + folder.path().string() + "'";
        }
        // A failing setfacl or setfattr is taken as a file system without support; GTEST_SKIP
        // returns from the test, so the remaining rows are skipped too.
        if (!runCommand(command))
            GTEST_SKIP() << "the file system keeps no ACLs or extended attributes here";
        const std::string before = aclAndAttributes(file);
        const mode_t mode = statOf(file).st_mode;

        EXPECT_FALSE(writeFileAtomically(file, "new\r\n"));
        EXPECT_EQ(readBytes(file), "new\r\n");
        // The listing must come out unchanged, also for the hard-linked row, which is written in
        // place.
        EXPECT_EQ(aclAndAttributes(file), before);
        EXPECT_EQ(statOf(file).st_mode, mode);
    }
}

// A file that may be written in a folder that may not: the file is written in place, its
// backup kept in the state folder meanwhile; a new file cannot be made there.
TEST(WriteFileAtomically, SavesInAReadOnlyFolderInPlace)
{
    // saved says whether the child's save must succeed: a new file cannot be made in the locked
    // folder, and without a writable state folder there is nowhere for the backup.
    const struct
    {
        const char *name;
        bool exists;
        bool hardLinked;
        bool stateWritable;
        bool saved;
    } rows[] = {
        {"existing file", true, false, true, true},
        {"hard-linked file", true, true, true, true},
        {"new file", false, false, true, false},
        {"no room for a backup", true, false, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder scratch;
        // 0755 lets nobody, as which the child may run, reach the folders inside.
        ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
        const fs::path folder = scratch / "locked";
        const fs::path state = scratch / "state";
        fs::create_directory(folder);
        fs::create_directory(state);
        // Set before the child is forked, so the child inherits it; the old value comes back when
        // each row ends.
        const StateFolderOverride stateFolder(state);
        const fs::path file = folder / "song.lrc";
        if (row.exists)
            writeBytes(file, "old content\r\n");
        if (row.hardLinked)
            fs::create_hard_link(file, folder / "other.lrc");
        // nobody may write the file and, when asked, the state folder, but not the folder.
        if (::geteuid() == 0) {
            // As root the folder stays root's with 0755, so only ownership makes the file and,
            // when asked, the state folder writable for the child; a hard link shares the file's
            // owner.
            if (row.exists) {
                ASSERT_EQ(::chown(file.c_str(), kNobody, kNoGroup), 0);
            }
            if (row.stateWritable) {
                ASSERT_EQ(::chown(state.c_str(), kNobody, kNoGroup), 0);
            }
        } else {
            // Without root the child keeps this user, who owns everything here, so write access is
            // taken away by mode instead.
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
            if (!row.stateWritable) {
                ASSERT_EQ(::chmod(state.c_str(), 0555), 0);
            }
        }
        // Counted before the save, so any temporary, backup or new file left in the folder shows
        // in the check below.
        const int entries = entriesIn(folder);

        const std::optional<int> failed =
            runInChild(true, [&] { return writeFileAtomically(file, "new\r\n") ? 1 : 0; });
        if (!failed)
            GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_EQ(*failed == 0, row.saved);
        ::chmod(folder.c_str(), 0755);
        if (row.exists) {
            EXPECT_EQ(readBytes(file), row.saved ? "new\r\n" : "old content\r\n");
        }
        if (row.hardLinked) {
            // The other name shows the new bytes, so the file was written in place.
            EXPECT_EQ(readBytes(folder / "other.lrc"), "new\r\n");
        }
        EXPECT_EQ(entriesIn(folder), entries);
        // No backup of the file is left, whichever way the save ended.
        EXPECT_FALSE(findSaveBackup(file));
    }
}
} // namespace
} // namespace versanto
