/*
 * Writes a file through a temporary file in the same folder that is filled, given its mode,
 * flushed, closed and then renamed over the target. TemporaryFile owns the descriptor and the
 * temporary name, and its destructor closes and unlinks whatever it still holds, so a throw from
 * any step leaves no stray file. closeFile() must come before the rename and release() right after
 * it, or the destructor would unlink the file just put in place.
 */
#include "settings/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace versanto {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string &what, const fs::path &path, int error)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

class TemporaryFile
{
public:
    explicit TemporaryFile(const fs::path &target)
    {
        std::string pattern = target.string() + ".XXXXXX";
        // mkstemp creates the file 0600 and O_EXCL, so no one else can slip in a link here.
        m_fd = ::mkstemp(pattern.data());
        if (m_fd < 0)
            fail("Cannot create a temporary file beside", target, errno);
        m_path = pattern;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    const fs::path &path() const { return m_path; }
    void closeFile()
    {
        // The descriptor is forgotten first, so the destructor never closes it again, even when
        // this close fails and throws.
        int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail("Cannot write", m_path, errno);
    }
    void release() { m_path.clear(); }

private:
    int m_fd = -1;
    fs::path m_path;
};

void writeAll(int fd, std::string_view bytes, const fs::path &path)
{
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: after 10 of 25 the next pass sends the other 15,
        // and an interrupted call is retried.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void syncFolder(const fs::path &folder)
{
    // Makes the rename itself survive a crash; a folder that cannot be opened for this (some
    // network file systems) still has the new file, so that is no failure.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void replaceFileAtomically(const fs::path &target, std::string_view bytes, fs::perms mode)
{
    fs::path path = target;
    std::error_code ec;
    // Only a link is resolved, so the temporary file is made beside its final target and the
    // rename leaves the link in place.
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec)
            path = resolved;
    }

    TemporaryFile temp(path);
    writeAll(temp.fd(), bytes, temp.path());
    if (::fchmod(temp.fd(), static_cast<mode_t>(mode)) != 0)
        fail("Cannot set the permissions of", temp.path(), errno);
    if (::fsync(temp.fd()) != 0)
        fail("Cannot write", temp.path(), errno);
    temp.closeFile();
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        fail("Cannot replace", path, errno);
    temp.release();
    syncFolder(path.parent_path());
}

} // namespace versanto
