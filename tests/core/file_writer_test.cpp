#include "core/file_writer.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

struct stat statOf(const fs::path &path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

int entriesIn(const fs::path &folder)
{
    return static_cast<int>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WriteFileAtomically, CreatesANewFileWithTheUmaskMode)
{
    ScratchFolder folder;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_FALSE(writeFileAtomically(folder / "new.lrc", "abc"));
    EXPECT_EQ(readBytes(folder / "new.lrc"), "abc");
    EXPECT_EQ(statOf(folder / "new.lrc").st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(entriesIn(folder.path()), 1);
}

TEST(WriteFileAtomically, ReplacesContentAndKeepsPermissionBits)
{
    for (const mode_t mode : {0600, 0640, 0755, 0200}) {
        SCOPED_TRACE(mode);
        ScratchFolder folder;
        const fs::path file = folder / "song.lrc";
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
        EXPECT_TRUE(writeFileAtomically(file, "new"));
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(readBytes(file), "old\r\n");
        EXPECT_EQ(entriesIn(folder.path()), 1);
    }
}

TEST(WriteFileAtomically, FolderOrMissingFolderFails)
{
    ScratchFolder folder;
    fs::create_directory(folder / "sub");
    EXPECT_TRUE(writeFileAtomically(folder / "sub", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    EXPECT_TRUE(writeFileAtomically(folder / "missing" / "a.lrc", "x"));
}

TEST(WriteFileAtomically, FollowsSymbolicLinks)
{
    ScratchFolder folder;
    writeBytes(folder / "real.lrc", "old");
    fs::create_symlink("real.lrc", folder / "link.lrc");
    EXPECT_FALSE(writeFileAtomically(folder / "link.lrc", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.lrc"));
    EXPECT_EQ(readBytes(folder / "real.lrc"), "new");
}

TEST(WriteFileAtomically, HardLinkedFileIsWrittenInPlaceAndCutToLength)
{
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
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Runs the write as an unprivileged user: as root in a child that drops to nobody, otherwise
// in this process. Returns whether the write failed, or nothing when no such user is at hand.
std::optional<bool> writeFailsUnprivileged(const fs::path &file, std::string_view bytes)
{
    if (::geteuid() != 0)
        return static_cast<bool>(writeFileAtomically(file, bytes));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(3);
        ::_exit(writeFileAtomically(file, bytes) ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

TEST(WriteFileAtomically, UnwritableFolderFailsForAnUnprivilegedUser)
{
    ScratchFolder scratch;
    ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
    const fs::path folder = scratch / "locked";
    fs::create_directory(folder);
    const fs::path existing = folder / "song.lrc";
    writeBytes(existing, "old\r\n");
    if (::geteuid() == 0) {
        // nobody may write the file itself, only not the folder.
        ASSERT_EQ(::chown(existing.c_str(), kNobody, kNoGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }

    const struct
    {
        const char *name;
        fs::path file;
    } rows[] = {{"existing file", existing}, {"new file", folder / "new.lrc"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<bool> failed = writeFailsUnprivileged(row.file, "new");
        if (!failed)
            GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_TRUE(*failed);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(readBytes(existing), "old\r\n");
    EXPECT_EQ(entriesIn(folder), 1);
}

} // namespace
} // namespace versanto
