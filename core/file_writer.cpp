// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_writer.h"

#include "core/in_place_save.h"
#include "core/posix_io.h"
#include "core/save_temp_file.h"

#include <cerrno>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using posix::lastError;

// Follows a chain of symbolic links to the file they name, which need not exist: a save through
// a dangling link creates its target, as one through a live link writes it. Relative targets
// are joined to the link's folder unnormalised, so ".." means what the kernel takes it to mean.
std::error_code resolveLinks(const fs::path &target, fs::path &resolved)
{
    resolved = target;
    // The kernel's own limit on links in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(resolved, error);
        if (error && status.type() != fs::file_type::not_found)
            return error;
        if (!fs::is_symlink(status))
            return {};
        const fs::path next = fs::read_symlink(resolved, error);
        if (error)
            return error;
        resolved = next.is_absolute() ? next : posix::folderOf(resolved) / next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// Gives the new file what the old one carried beyond its bytes. A failure means the copy would
// lose something, and the caller writes in place instead.
bool copyIdentity(const fs::path &file, const struct stat &existing, const SaveTempFile &temp)
{
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(temp.fd(), existing.st_uid, existing.st_gid) != 0)
        return false;
    // After fchown, which may clear set-id bits. Copying the ACL then sets the group class
    // from the ACL's own group entry, not from the mask that stat shows in its place.
    if (::fchmod(temp.fd(), existing.st_mode & 07777) != 0)
        return false;
    const posix::Descriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (source) {
        return perm_copy_fd(file.c_str(), source.get(), temp.path().c_str(), temp.fd(), nullptr) ==
                   0 &&
               attr_copy_fd(file.c_str(), source.get(), temp.path().c_str(), temp.fd(), nullptr,
                            nullptr) == 0;
    }
    // A file this user may write but not read.
    return perm_copy_file(file.c_str(), temp.path().c_str(), nullptr) == 0 &&
           attr_copy_file(file.c_str(), temp.path().c_str(), nullptr, nullptr) == 0;
}

std::error_code renameIntoPlace(const fs::path &path, SaveTempFile &temp,
                                std::span<const std::string_view> parts)
{
    if (const std::error_code error = posix::writeAll(temp.fd(), parts))
        return error;
    if (::fsync(temp.fd()) != 0)
        return lastError();
    if (const std::error_code error = temp.close())
        return error;
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        return lastError();
    temp.release();
    posix::syncFolder(posix::folderOf(path));
    return {};
}

} // namespace

std::error_code writeFileAtomically(const fs::path &target, std::string_view bytes)
{
    const std::string_view parts[] = {bytes};
    return writeFileAtomically(target, parts);
}

std::error_code writeFileAtomically(const fs::path &target, std::span<const std::string_view> parts)
{
    if (!target.has_filename())
        return std::make_error_code(std::errc::invalid_argument);
    fs::path path;
    if (const std::error_code error = resolveLinks(target, path))
        return error;

    struct stat existing
    {
    };
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return lastError();
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(existing.st_mode))
            return std::make_error_code(std::errc::invalid_argument);
        // A file that grants nobody write access is marked read-only; root could still
        // replace it, but an editor respects the mark.
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return std::make_error_code(std::errc::permission_denied);
        if (::access(path.c_str(), W_OK) != 0)
            return lastError();
    }
    removeDeadSaveTempFiles(posix::folderOf(path));

    SaveTempFile temp;
    // 0666 so that a new file gets the permissions the umask asks for.
    const std::error_code tempError = temp.create(path, 0666);
    std::error_code error;
    if (!exists) {
        if (tempError)
            return tempError;
        error = renameIntoPlace(path, temp, parts);
    } else if (tempError) {
        // The folder refuses new files, but the file itself may be written.
        if (tempError != std::errc::permission_denied &&
            tempError != std::errc::operation_not_permitted)
            return tempError;
        error = in_place_save::write(path, parts);
    } else if (existing.st_nlink > 1 || !copyIdentity(path, existing, temp)) {
        error = in_place_save::write(path, parts);
    } else {
        error = renameIntoPlace(path, temp, parts);
    }
    if (!error)
        in_place_save::removeBackups(path);
    return error;
}

std::optional<fs::path> findSaveBackup(const fs::path &file)
{
    fs::path path;
    if (resolveLinks(file, path))
        return std::nullopt;
    return in_place_save::existingBackup(path);
}

std::error_code restoreSaveBackup(const fs::path &file, const fs::path &backup)
{
    fs::path path;
    if (const std::error_code error = resolveLinks(file, path))
        return error;
    return in_place_save::restore(path, backup);
}

} // namespace versanto
