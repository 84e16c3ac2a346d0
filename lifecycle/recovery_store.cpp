// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/recovery_store.h"

#include "core/file_writer.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace versanto {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".recovery";

// Takes the process id from a name like 1234.recovery. Another extension, a stem with other
// characters, or an id of zero or below gives nothing, so such files are passed over.
std::optional<long> processIdOf(const fs::path &file)
{
    if (file.extension() != kExtension)
        return std::nullopt;
    const std::string stem = file.stem().string();
    long id = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
    if (error != std::errc() || end != stem.data() + stem.size() || id <= 0)
        return std::nullopt;
    return id;
}

std::optional<std::string> readWhole(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Only a read failure sets badbit and refuses the bytes; reaching the end of the file does
    // not.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// A new file that only its owner may read, made before anything is written into it: the
// atomic write keeps the permissions of the file it replaces.
std::error_code createPrivate(const fs::path &file)
{
    std::error_code error;
    if (fs::exists(file, error))
        return {};
    // The empty file is made and restricted to its owner before any text goes into it. An existing
    // file keeps the permissions it already has.
    std::ofstream(file, std::ios::binary);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    return error;
}

} // namespace

RecoveryStore::RecoveryStore(fs::path folder, long processId)
    : m_folder(std::move(folder)), m_processId(processId)
{
}

fs::path RecoveryStore::ownFile() const
{
    return m_folder / (std::to_string(m_processId) + std::string(kExtension));
}

// The steps run in order: the folder, then its permissions limited to the owner, then the private
// file, then the atomic write, whose replacement keeps that file's permissions. The first failure
// is returned and the later steps are skipped.
std::error_code RecoveryStore::keep(const RecoveryCopy &copy)
{
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error)
        return error;
    fs::permissions(m_folder, fs::perms::owner_all, error);
    if (error)
        return error;
    if (error = createPrivate(ownFile()); error)
        return error;
    return writeFileAtomically(ownFile(), copy.serialize());
}

void RecoveryStore::drop()
{
    std::error_code ignored;
    // Errors are ignored, so removing a file that is already missing does nothing.
    fs::remove(ownFile(), ignored);
}

std::vector<RecoveryStore::Leftover> RecoveryStore::leftovers(const ProcessCheck &isRunning) const
{
    std::vector<Leftover> found;
    std::error_code error;
    // An error opening or stepping through the folder ends the loop and returns what was found so
    // far; a missing folder gives an empty list.
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<long> id = processIdOf(it->path());
        // This process's own file is taken even though it is running; another process's file is
        // taken only once that process is no longer running.
        if (!id || (*id != m_processId && isRunning(*id)))
            continue;
        const std::optional<std::string> bytes = readWhole(it->path());
        // Unreadable and unparsable files are skipped and stay in the folder.
        if (!bytes)
            continue;
        if (std::optional<RecoveryCopy> copy = RecoveryCopy::parse(*bytes))
            found.push_back({it->path(), std::move(*copy)});
    }
    // The oldest copy comes first.
    std::sort(found.begin(), found.end(),
              [](const Leftover &a, const Leftover &b) { return a.copy.keptAt < b.copy.keptAt; });
    return found;
}

void RecoveryStore::discard(const fs::path &leftover)
{
    std::error_code ignored;
    fs::remove(leftover, ignored);
}

long RecoveryStore::currentProcessId()
{
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(getpid());
#endif
}

bool RecoveryStore::processIsRunning(long processId)
{
#ifdef _WIN32
    // A process that exists but cannot be opened gives access denied, and it counts as running.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only asks whether the process exists; EPERM means it does, as someone else's.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
#endif
}

} // namespace versanto
