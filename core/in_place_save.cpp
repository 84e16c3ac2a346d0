// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/in_place_save.h"

#include "core/file_writer.h"
#include "core/posix_io.h"
#include "core/save_temp_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto::in_place_save {
namespace {

namespace fs = std::filesystem;
using posix::Descriptor;
using posix::lastError;

std::size_t totalSize(std::span<const std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    return size;
}

// Overwrites the old bytes and only then cuts the file to the new length, so a reader never
// sees an empty file; the space is reserved first so that a full disk fails before the first
// byte changes. `touched` tells whether any byte may have changed.
std::error_code overwrite(const fs::path &file, std::span<const std::string_view> parts,
                          bool &touched)
{
    touched = false;
    const std::size_t size = totalSize(parts);
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd)
        return lastError();
    if (size != 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return lastError();
    touched = true;
    if (const std::error_code error = posix::writeAll(fd.get(), parts))
        return error;
    if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0 || ::fsync(fd.get()) != 0)
        return lastError();
    return fd.close();
}

std::error_code readWhole(const fs::path &file, std::string &bytes)
{
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return lastError();
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0)
            return {};
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// The backup is written under a temporary name and renamed, so that a backup under its own name
// is always whole, and the folder is flushed before the file is touched.
std::error_code copyTo(const fs::path &backup, std::string_view bytes)
{
    SaveTempFile temp;
    // Owner only: the copy must not be readable by more people than the ACL of the file allows.
    if (const std::error_code error = temp.create(backup, 0600))
        return error;
    if (const std::error_code error = posix::writeAll(temp.fd(), bytes))
        return error;
    if (::fsync(temp.fd()) != 0)
        return lastError();
    if (const std::error_code error = temp.close())
        return error;
    if (::rename(temp.path().c_str(), backup.c_str()) != 0)
        return lastError();
    temp.release();
    return posix::syncFolder(posix::folderOf(backup));
}

bool folderRefused(const std::error_code &error)
{
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

std::error_code makeBackup(const fs::path &file, fs::path &backup)
{
    std::string bytes;
    if (const std::error_code error = readWhole(file, bytes))
        return error;
    backup = saveBackupBeside(file);
    const std::error_code besideError = copyTo(backup, bytes);
    if (!besideError || !folderRefused(besideError))
        return besideError;
    backup = backupInStateFolder(file);
    if (backup.empty())
        return besideError;
    std::error_code error;
    if (fs::create_directories(backup.parent_path(), error))
        fs::permissions(backup.parent_path(), fs::perms::owner_all, error);
    if (error)
        return error;
    removeDeadSaveTempFiles(backup.parent_path());
    return copyTo(backup, bytes);
}

std::error_code removeBackup(const fs::path &backup)
{
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
        return lastError();
    return posix::syncFolder(posix::folderOf(backup));
}

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211u;
    }
    return hash;
}

} // namespace

std::error_code write(const fs::path &file, std::span<const std::string_view> parts)
{
    fs::path backup;
    if (const std::error_code error = makeBackup(file, backup))
        return error;
    bool touched = false;
    if (const std::error_code error = overwrite(file, parts, touched)) {
        const std::error_code restoreError = touched ? restore(file, backup) : removeBackup(backup);
        (void)restoreError; // the backup stays when the restore fails
        return error;
    }
    return removeBackup(backup);
}

fs::path backupInStateFolder(const fs::path &file)
{
    fs::path state;
    if (const char *xdg = std::getenv("XDG_STATE_HOME"); xdg && fs::path(xdg).is_absolute())
        state = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        state = fs::path(home) / ".local" / "state";
    else
        return {};
    std::error_code error;
    const fs::path full = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error)
        return {};
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(full.native())));
    // Room for the hash within the 255 bytes a name may have.
    const std::string name = file.filename().string().substr(0, 200);
    return state / "versanto" / "save-backups" / (std::string(hash) + "-" + name);
}

std::optional<fs::path> existingBackup(const fs::path &file)
{
    for (const fs::path &backup : {saveBackupBeside(file), backupInStateFolder(file)}) {
        struct stat st
        {
        };
        if (!backup.empty() && ::lstat(backup.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return backup;
    }
    return std::nullopt;
}

std::error_code restore(const fs::path &file, const fs::path &backup)
{
    std::string bytes;
    if (const std::error_code error = readWhole(backup, bytes))
        return error;
    // A file deleted since is made again.
    if (::access(file.c_str(), F_OK) != 0) {
        Descriptor created(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (!created)
            return lastError();
    }
    const std::string_view parts[] = {bytes};
    bool touched = false;
    if (const std::error_code error = overwrite(file, parts, touched))
        return error;
    return removeBackup(backup);
}

void removeBackups(const fs::path &file)
{
    for (const fs::path &backup : {saveBackupBeside(file), backupInStateFolder(file)}) {
        if (!backup.empty() && ::unlink(backup.c_str()) == 0)
            posix::syncFolder(posix::folderOf(backup));
    }
}

} // namespace versanto::in_place_save
