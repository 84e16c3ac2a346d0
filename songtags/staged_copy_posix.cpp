// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/staged_copy.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using Status = EmbedResult::Status;

std::error_code lastError()
{
    // errno is read at once, before any other call can overwrite it.
    return {errno, std::generic_category()};
}

} // namespace

std::optional<EmbedResult> songNotWritable(const fs::path &song)
{
    struct stat info
    {
    };
    // stat follows symlinks, so a link to a regular file is judged by its target.
    if (::stat(song.c_str(), &info) != 0)
        return EmbedResult{Status::CannotRead, lastError()};
    if (!S_ISREG(info.st_mode))
        return EmbedResult{Status::CannotRead, std::make_error_code(std::errc::invalid_argument)};
    // A file with no write bit at all is reported ReadOnly without asking access().
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EmbedResult{Status::ReadOnly, std::make_error_code(std::errc::permission_denied)};
    if (::access(song.c_str(), W_OK) != 0)
        return EmbedResult{Status::ReadOnly, lastError()};
    return std::nullopt;
}

StagedCopy::StagedCopy(const fs::path &song)
{
    const std::string extension = song.extension().string();
    // For "/m/Song.mp3" the template is "/m/.Song.lyrics-XXXXXX.mp3". The copy is hidden by its
    // leading dot and keeps ".mp3" for TagLib.
    std::string name =
        (song.parent_path() / ("." + song.stem().string() + ".lyrics-XXXXXX" + extension))
            .string();
    // mkstemps replaces the six X's, leaves the extension-length suffix alone and creates the file
    // exclusively, so an existing file is never reused.
    const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
    if (fd >= 0) {
        m_file = fd;
        m_path = name;
    } else {
        m_error = lastError();
    }
}

StagedCopy::~StagedCopy()
{
    // Closes the file if write() never ran, then removes it by path.
    if (m_file >= 0)
        ::close(static_cast<int>(m_file));
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::error_code StagedCopy::write(std::string_view bytes)
{
    const int fd = static_cast<int>(m_file);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried. Partial writes advance through the bytes until all are
        // written.
        if (written < 0 && errno == EINTR)
            continue;
        // On failure the descriptor stays in m_file, so the destructor still closes it.
        if (written < 0)
            return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // m_file is cleared before close, so the destructor never closes the descriptor a second time,
    // even when close fails.
    m_file = -1;
    return ::close(fd) == 0 ? std::error_code{} : lastError();
}

} // namespace versanto::songtags
