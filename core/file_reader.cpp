// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_reader.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include "core/win32_file.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace versanto {
namespace {

FileError openError(const std::filesystem::path &path, FileError::Cause cause,
                    std::error_code reason = {})
{
    return FileError{FileError::Kind::Open, cause, path, reason};
}

FileError systemError(const std::filesystem::path &path, std::error_code reason)
{
    return openError(path, FileError::Cause::System, reason);
}

#ifdef _WIN32

// Without backup semantics a folder cannot be opened, and Windows says only "access denied".
std::error_code whyNotOpened(const std::filesystem::path &path, std::error_code error)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::make_error_code(std::errc::is_a_directory);
    return error;
}

// A console, a pipe or a device (NUL, COM1, \\.\pipe\...) is no disk file and has no size.
std::optional<FileError> checkOpened(const std::filesystem::path &path, const Win32File &file,
                                     std::uint64_t &size)
{
    if (const std::error_code error = file.openError())
        return systemError(path, whyNotOpened(path, error));
    const std::optional<std::uint64_t> known = file.size();
    if (!known)
        return openError(path, FileError::Cause::NotRegularFile);
    size = *known;
    return std::nullopt;
}

#else

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Non-blocking, since opening a FIFO waits for a writer that may never come; fstat then tells
// what was opened before anything is read from it.
int openWithoutBlocking(const std::filesystem::path &path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

std::optional<FileError> checkOpened(const std::filesystem::path &path, const Descriptor &fd,
                                     std::uint64_t &size)
{
    if (fd.get() < 0) {
        const std::error_code error = lastError();
        // A socket cannot be opened at all, and "no such device or address" would not say why.
        struct stat info = {};
        if (error.value() == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            return openError(path, FileError::Cause::NotRegularFile);
        return systemError(path, error);
    }
    struct stat info = {};
    if (::fstat(fd.get(), &info) != 0)
        return systemError(path, lastError());
    if (S_ISDIR(info.st_mode))
        return systemError(path, std::make_error_code(std::errc::is_a_directory));
    if (!S_ISREG(info.st_mode))
        return openError(path, FileError::Cause::NotRegularFile);
    size = static_cast<std::uint64_t>(info.st_size);
    return std::nullopt;
}

#endif

} // namespace

std::optional<FileError> checkRegularFile(const std::filesystem::path &path)
{
    std::uint64_t size = 0;
#ifdef _WIN32
    const Win32File file(path);
#else
    const Descriptor file(openWithoutBlocking(path));
#endif
    return checkOpened(path, file, size);
}

std::optional<FileError> readRegularFile(const std::filesystem::path &path, std::string &bytes,
                                         std::uint64_t limit)
{
    bytes.clear();
    std::uint64_t size = 0;
#ifdef _WIN32
    const Win32File file(path);
    if (std::optional<FileError> error = checkOpened(path, file, size))
        return error;
    if (size > limit)
        return openError(path, FileError::Cause::TooLarge);
    if (const std::error_code error = file.readAll(bytes))
        return systemError(path, error);
    // The file may have grown since its size was asked.
    if (bytes.size() > limit) {
        bytes = std::string();
        return openError(path, FileError::Cause::TooLarge);
    }
    return std::nullopt;
#else
    const Descriptor fd(openWithoutBlocking(path));
    if (std::optional<FileError> error = checkOpened(path, fd, size))
        return error;
    if (size > limit)
        return openError(path, FileError::Cause::TooLarge);
    bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const std::error_code error = lastError();
            bytes = std::string();
            return systemError(path, error);
        }
        if (got == 0)
            return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(got));
        // The file may be growing while it is read; it is measured by what arrives.
        if (bytes.size() > limit) {
            bytes = std::string();
            return openError(path, FileError::Cause::TooLarge);
        }
    }
#endif
}

} // namespace versanto
