// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

namespace versanto {

// Replaces the whole content of `target` with `bytes` without ever leaving it half written,
// and keeps what the file was beyond its bytes. Normally the bytes go to a temporary file in
// the same folder, which takes the target's owner, permission bits, ACL and extended attributes
// and is renamed over it. A file that must keep its identity (further hard links, an owner this
// user cannot give, a folder this user cannot write) is overwritten in place instead, guarded
// by a backup copy (see saveBackupBeside) that is removed once the file is whole again.
// Symbolic links are followed, a dangling one too: its target is created. Temporary files that
// earlier saves killed midway left in the folder are removed.
// Fails, leaving the target as it was, when the target cannot be written, when its permission
// bits grant nobody write access (also for root), when a new file's folder cannot be written,
// and when no backup can be made for an in-place write.
// Returns the error, or an empty code on success.
std::error_code writeFileAtomically(const std::filesystem::path &target, std::string_view bytes);
// The same for the bytes of the parts one after the other.
std::error_code writeFileAtomically(const std::filesystem::path &target,
                                    std::span<const std::string_view> parts);

// The backup an in-place save keeps beside `file` while it overwrites it: ".NAME.versanto-backup"
// in the same folder. When that folder cannot be written it goes to the user's state folder.
inline std::filesystem::path saveBackupBeside(const std::filesystem::path &file)
{
    std::filesystem::path name = ".";
    name += file.filename();
    name += ".versanto-backup";
    return file.parent_path() / name;
}

// The backup of `file` (symbolic links followed) that an interrupted save left behind, beside
// the file or in the state folder; nothing when there is none. Its content is the whole file as
// it was before that save began; the file itself may then hold a mix of old and new bytes.
std::optional<std::filesystem::path> findSaveBackup(const std::filesystem::path &file);

// Puts the backup's content back into `file` in place (keeping its links) and removes the
// backup. On failure the backup stays.
std::error_code restoreSaveBackup(const std::filesystem::path &file,
                                  const std::filesystem::path &backup);

} // namespace versanto
