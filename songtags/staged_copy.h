// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "songtags/song_embed.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace versanto::songtags {

// Why the song cannot be rewritten: not there or not a regular file (CannotRead), or not
// writable (ReadOnly); nullopt when it can be.
std::optional<EmbedResult> songNotWritable(const std::filesystem::path &song);

// A new file beside the song, named after it with its extension (by which TagLib knows its
// type), that no other file had; removed on destruction unless it was never made.
class StagedCopy
{
public:
    explicit StagedCopy(const std::filesystem::path &song);
    ~StagedCopy();
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    // Empty when the file could not be made; error() says why.
    const std::filesystem::path &path() const { return m_path; }
    std::error_code error() const { return m_error; }

    // Writes the bytes and closes the file.
    std::error_code write(std::string_view bytes);

private:
    std::filesystem::path m_path;
    std::error_code m_error;
    // The open file: a descriptor, or a Windows handle.
    std::intptr_t m_file = -1;
};

} // namespace versanto::songtags
