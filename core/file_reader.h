// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace versanto {

// The most a lyrics file may hold. Lyrics run to kilobytes; anything near this is not lyrics,
// and reading it whole would only exhaust the memory.
inline constexpr std::uint64_t kLyricsFileSizeLimit = std::uint64_t(256) << 20;

// Tells whether `path` names a regular file that can be opened for reading, without blocking:
// a FIFO, a device or a socket is refused as NotRegularFile, a folder with the system's "is a
// directory", anything the system refuses with its reason. The error is an Open error.
std::optional<FileError> checkRegularFile(const std::filesystem::path &path);

// Reads the whole of a regular file of at most `limit` bytes into `bytes` (replacing what it
// held), refusing what checkRegularFile refuses and a larger file as TooLarge. Throws
// std::bad_alloc when the memory runs out.
std::optional<FileError> readRegularFile(const std::filesystem::path &path, std::string &bytes,
                                         std::uint64_t limit = kLyricsFileSizeLimit);

} // namespace versanto
