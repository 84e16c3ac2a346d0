#include "core/file_writer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

// Owns a descriptor and, until released, the temporary file behind it.
class TempFile
{
public:
    TempFile() = default;
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    std::error_code create(const fs::path &target)
    {
        static std::atomic<unsigned> counter{0};
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name =
                "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                std::to_string(stamp % 1000003) + "-" + std::to_string(counter.fetch_add(1));
            const fs::path candidate = folder / name;
            // 0666 so that a new file gets the permissions the umask asks for.
            m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_path = candidate;
                return {};
            }
            if (errno != EEXIST)
                return lastError();
        }
        return std::make_error_code(std::errc::file_exists);
    }

    int fd() const { return m_fd; }
    const fs::path &path() const { return m_path; }

    std::error_code close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? std::error_code{} : lastError();
    }

    void release() { m_path.clear(); }

private:
    int m_fd = -1;
    fs::path m_path;
};

std::size_t totalSize(std::span<const std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    return size;
}

std::error_code writeAll(int fd, std::string_view bytes)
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

std::error_code writeAll(int fd, std::span<const std::string_view> parts)
{
    for (const std::string_view part : parts) {
        if (const std::error_code error = writeAll(fd, part))
            return error;
    }
    return {};
}

// Used where renaming would lose something (the owner, other hard links). The old bytes are
// overwritten and only then cut to the new length, so a reader never sees an empty file; the
// space is reserved first so that a full disk fails before the first byte changes.
std::error_code writeInPlace(const fs::path &path, std::span<const std::string_view> parts)
{
    const std::size_t size = totalSize(parts);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::error_code error;
    if (size != 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        error = lastError();
    if (!error)
        error = writeAll(fd, parts);
    if (!error && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        error = lastError();
    if (!error && ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error)
        error = lastError();
    return error;
}

void syncFolder(const fs::path &file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    std::error_code error;
    fs::path path = target;
    if (fs::is_symlink(target, error)) {
        path = fs::weakly_canonical(target, error);
        if (error)
            return error;
    }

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

    // Made even when the file will be written in place: it shows that the folder is writable.
    TempFile temp;
    if ((error = temp.create(path)))
        return error;

    bool inPlace = false;
    if (exists) {
        inPlace = existing.st_nlink > 1;
        if (!inPlace && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(temp.fd(), existing.st_uid, existing.st_gid) != 0)
            inPlace = true;
        // After fchown, which may clear set-id bits.
        if (!inPlace && ::fchmod(temp.fd(), existing.st_mode & 07777) != 0)
            return lastError();
    }
    if (inPlace)
        return writeInPlace(path, parts);

    if ((error = writeAll(temp.fd(), parts)))
        return error;
    if (::fsync(temp.fd()) != 0)
        return lastError();
    if ((error = temp.close()))
        return error;
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        return lastError();
    temp.release();
    syncFolder(path);
    return {};
}

} // namespace versanto
