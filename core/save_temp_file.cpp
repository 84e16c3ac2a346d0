// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/save_temp_file.h"

#include "core/posix_io.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// Sits between the saved file's name and the saving process's PID, so a parser can find where the
// PID part begins.
constexpr std::string_view kTempMark = ".tmp";

bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a file named ".NAME.tmpPID-STAMP-COUNT"; nothing for other names.
std::optional<pid_t> saverOf(std::string_view name)
{
    // The last mark is taken, so ".a.tmp.lrc.tmp12-5-0" still yields the tail "12-5-0".
    const std::size_t mark = name.rfind(kTempMark);
    // A dot, a name of at least one character, the mark.
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    const std::string_view rest = name.substr(mark + kTempMark.size());
    const std::size_t first = rest.find('-');
    const std::size_t second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view pidText = rest.substr(0, first);
    // The third part must be digits too, so a tail such as "12-5-0-1" gives nothing.
    if (!allDigits(pidText) || !allDigits(rest.substr(first + 1, second - first - 1)) ||
        !allDigits(rest.substr(second + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // A PID too long for pid_t fails in from_chars, and zero is rejected because kill treats 0 as
    // the caller's process group.
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

// EPERM means the process runs under another user: alive all the same.
bool isRunning(pid_t pid)
{
    // Signal 0 only checks the process; errno is read only when kill has failed.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

SaveTempFile::~SaveTempFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::error_code SaveTempFile::create(const fs::path &file, unsigned mode)
{
    // Shared by every SaveTempFile in the process; fetch_add keeps names from concurrent creates
    // apart.
    static std::atomic<unsigned> counter{0};
    const fs::path folder = posix::folderOf(file);
    // Taken once, so only the counter changes between attempts, e.g. pid 4242 saving "song.lrc"
    // gives ".song.lrc.tmp4242-17-0", then "-17-1".
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name.append(file.filename().string()).append(kTempMark);
        name.append(std::to_string(::getpid())).append("-");
        name.append(std::to_string(stamp % 1000003)).append("-");
        name.append(std::to_string(counter.fetch_add(1)));
        const fs::path candidate = folder / name;
        m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      static_cast<mode_t>(mode));
        if (m_fd >= 0) {
            m_path = candidate;
            return {};
        }
        // O_EXCL reports a taken name as EEXIST, which moves on to the next counter; any other
        // error ends the attempt.
        if (errno != EEXIST)
            return posix::lastError();
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code SaveTempFile::close()
{
    const int fd = m_fd;
    // Reset before closing, so the destructor never closes the descriptor again, even when close
    // fails.
    m_fd = -1;
    return ::close(fd) == 0 ? std::error_code{} : posix::lastError();
}

void removeDeadSaveTempFiles(const fs::path &folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> saver = saverOf(name);
        // This process's own files are skipped, since a save of its own may still be writing them.
        if (!saver || *saver == ::getpid() || isRunning(*saver))
            continue;
        struct stat st
        {
        };
        // lstat does not follow a link, so only a regular file of that name is unlinked.
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(it->path().c_str());
    }
}

} // namespace versanto
