// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small POSIX file helpers shared by the file writer and its backups; not for use outside core/.

#include <cerrno>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace versanto::posix {

inline std::error_code lastError()
{
    return {errno, std::generic_category()};
}

inline std::filesystem::path folderOf(const std::filesystem::path &file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Owns an open descriptor.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now, for the error that close reports on some file systems.
    std::error_code close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0 ? std::error_code{} : lastError();
    }

private:
    int m_fd = -1;
};

inline std::error_code writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

inline std::error_code writeAll(int fd, std::span<const std::string_view> parts)
{
    for (const std::string_view part : parts) {
        if (const std::error_code error = writeAll(fd, part))
            return error;
    }
    return {};
}

// Makes a rename or unlink in the folder survive a crash of the machine.
inline std::error_code syncFolder(const std::filesystem::path &folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return lastError();
    if (::fsync(fd.get()) != 0)
        return lastError();
    return fd.close();
}

} // namespace versanto::posix
