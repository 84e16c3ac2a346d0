// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/staged_copy.h"

#include <algorithm>
#include <random>
#include <string>

#include <windows.h>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using Status = EmbedResult::Status;

std::error_code lastError()
{
    // GetLastError is read at once, before another call can reset it.
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

HANDLE handleOf(std::intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

} // namespace

std::optional<EmbedResult> songNotWritable(const fs::path &song)
{
    const DWORD attributes = ::GetFileAttributesW(song.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EmbedResult{Status::CannotRead, lastError()};
    // Directories and devices cannot be rewritten as songs.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return EmbedResult{Status::CannotRead, std::make_error_code(std::errc::invalid_argument)};
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return EmbedResult{Status::ReadOnly, std::make_error_code(std::errc::permission_denied)};
    // Whether the song may be written, as the system decides (rights, locks, media): opened
    // for writing and closed again, untouched.
    const HANDLE probe = ::CreateFileW(song.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const std::error_code reason = lastError();
        // Access denied and write protection mean ReadOnly. Other failures, such as a sharing
        // violation, give CannotRead.
        return EmbedResult{reason.value() == ERROR_ACCESS_DENIED ||
                                   reason.value() == ERROR_WRITE_PROTECT
                               ? Status::ReadOnly
                               : Status::CannotRead,
                           reason};
    }
    ::CloseHandle(probe);
    return std::nullopt;
}

StagedCopy::StagedCopy(const fs::path &song)
{
    // Up to 100 random names are tried, such as ".Song.lyrics-42.mp3", with numbers 0 to 999999
    // and the song's extension kept for TagLib.
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"." + song.stem().wstring() + L".lyrics-" +
                                  std::to_wstring(random() % 1000000) + song.extension().wstring();
        const fs::path path = song.parent_path() / name;
        // CREATE_NEW: a name another file holds is never taken over.
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = reinterpret_cast<std::intptr_t>(file);
            m_path = path;
            m_error.clear();
            return;
        }
        m_error = lastError();
        // Any error other than "exists" stops at once. After 100 collisions m_path stays empty and
        // m_error holds the last "exists" error.
        if (m_error.value() != ERROR_FILE_EXISTS && m_error.value() != ERROR_ALREADY_EXISTS)
            return;
    }
}

StagedCopy::~StagedCopy()
{
    // m_file stays -1 unless CreateFileW succeeded, and INVALID_HANDLE_VALUE is never stored.
    if (m_file != -1)
        ::CloseHandle(handleOf(m_file));
    if (!m_path.empty())
        ::DeleteFileW(m_path.c_str());
}

std::error_code StagedCopy::write(std::string_view bytes)
{
    const HANDLE file = handleOf(m_file);
    std::error_code error;
    while (!bytes.empty() && !error) {
        // WriteFile takes a DWORD count, so the bytes go in pieces of at most 1 GiB. For example,
        // 3 GiB take three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            error = lastError();
        // Bytes already written are dropped even on failure, and the loop then stops on the error.
        bytes.remove_prefix(written);
    }
    m_file = -1;
    // A close failure is reported only when the writes themselves succeeded.
    if (!::CloseHandle(file) && !error)
        error = lastError();
    return error;
}

} // namespace versanto::songtags
