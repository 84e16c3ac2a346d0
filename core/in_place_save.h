// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

// The save for files that must keep their inode (further hard links, an owner the saver cannot
// give a new file, a folder the saver cannot write): the file is overwritten where it is,
// guarded by a backup copy. POSIX only; the writer's own part of core/.
namespace versanto::in_place_save {

// Copies `file` whole and durably to its backup, beside it or, when its folder cannot be
// written, in the state folder; then overwrites it with the parts, flushes it and removes the
// backup. On a failure the old bytes are put back from the backup; when even that fails the
// backup stays, for the next open to offer.
std::error_code write(const std::filesystem::path &file, std::span<const std::string_view> parts);

// Where the backup of `file` goes when its folder cannot be written:
// $XDG_STATE_HOME/versanto/save-backups (~/.local/state/... without it), named by a hash of
// the file's full path and its name. Empty when there is no home folder.
std::filesystem::path backupInStateFolder(const std::filesystem::path &file);

// The backup of `file` that exists, beside it first.
std::optional<std::filesystem::path> existingBackup(const std::filesystem::path &file);

// Writes the backup's bytes over `file` in place, flushes it and removes the backup.
std::error_code restore(const std::filesystem::path &file, const std::filesystem::path &backup);

// Removes the backups of `file` after it was saved whole: an older copy must never be offered
// over newer content.
void removeBackups(const std::filesystem::path &file);

} // namespace versanto::in_place_save
