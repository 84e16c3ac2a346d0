// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/win32_file.h"

#include "core/file_writer.h"

#include <algorithm>
#include <atomic>
#include <string>

#include <windows.h>

namespace versanto {

namespace fs = std::filesystem;

namespace {

std::error_code lastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE handleOf(void *handle)
{
    return static_cast<HANDLE>(handle);
}

// Writes every byte or fails; WriteFile takes at most 4 GiB a call.
std::error_code writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return lastError();
        bytes.remove_prefix(written);
    }
    return {};
}

} // namespace

Win32File::Win32File(const fs::path &path)
    : m_handle(CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (handleOf(m_handle) == INVALID_HANDLE_VALUE)
        m_openError = lastError();
}

Win32File::~Win32File()
{
    if (handleOf(m_handle) != INVALID_HANDLE_VALUE)
        CloseHandle(handleOf(m_handle));
}

std::optional<std::uint64_t> Win32File::size() const
{
    if (m_openError || GetFileType(handleOf(m_handle)) != FILE_TYPE_DISK)
        return std::nullopt;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handleOf(m_handle), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t Win32File::readAt(std::uint64_t pos, std::span<char> out) const
{
    if (m_openError)
        return 0;
    std::size_t done = 0;
    while (done < out.size()) {
        // The offset travels in the OVERLAPPED block, so no shared file position moves.
        OVERLAPPED at = {};
        const std::uint64_t from = pos + done;
        at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(m_handle), out.data() + done, want, &got, &at) || got == 0)
            break;
        done += got;
    }
    return done;
}

std::error_code Win32File::readAll(std::string &bytes) const
{
    if (m_openError)
        return m_openError;
    if (auto known = size())
        bytes.reserve(bytes.size() + static_cast<std::size_t>(*known));
    char chunk[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handleOf(m_handle), chunk, sizeof chunk, &got, nullptr))
            return lastError();
        if (got == 0)
            return {};
        bytes.append(chunk, got);
    }
}

// The Windows form of the atomic save: the bytes go to a temporary file in the target's folder,
// which then takes the target's place. ReplaceFileW keeps what the old file carried beyond its
// bytes (attributes, permissions, creation time); a new target is simply renamed into place.
std::error_code writeFileAtomically(const fs::path &target, std::span<const std::string_view> parts)
{
    std::string bytes;
    for (const std::string_view part : parts)
        bytes.append(part);
    return writeFileAtomically(target, bytes);
}

std::error_code writeFileAtomically(const fs::path &given, std::string_view bytes)
{
    if (!given.has_filename())
        return std::make_error_code(std::errc::invalid_argument);
    // ReplaceFileW refuses names relative to the current folder (wine's says "Directory name
    // invalid"), which the command-line tool passes on as the user typed them.
    std::error_code absoluteError;
    const fs::path target = fs::absolute(given, absoluteError);
    if (absoluteError)
        return absoluteError;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND)
        return lastError();
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::make_error_code(std::errc::is_a_directory);
    // The read-only mark is the user's "do not change"; an editor respects it.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return std::make_error_code(std::errc::permission_denied);

    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
    fs::path temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = folder / (L"." + target.filename().wstring() + L".tmp" +
                         std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(counter.fetch_add(1)));
        file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return lastError();
    }
    if (file == INVALID_HANDLE_VALUE)
        return std::make_error_code(std::errc::file_exists);

    std::error_code error = writeAll(file, bytes);
    if (!error && !FlushFileBuffers(file))
        error = lastError();
    if (!CloseHandle(file) && !error)
        error = lastError();
    if (!error) {
        const bool placed = exists
                                ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (placed) {
            // Wine's ReplaceFileW drops the marks that Windows' keeps; set them again.
            if (exists)
                SetFileAttributesW(target.c_str(),
                                   attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                 FILE_ATTRIBUTE_ARCHIVE |
                                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
            return {};
        }
        error = lastError();
    }
    DeleteFileW(temp.c_str());
    return error;
}

// Windows saves never write in place, so a backup only comes with a file saved elsewhere, on
// a shared drive: it is looked for beside the file.
std::optional<fs::path> findSaveBackup(const fs::path &file)
{
    const fs::path backup = saveBackupBeside(file);
    const DWORD attributes = GetFileAttributesW(backup.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return backup;
}

std::error_code restoreSaveBackup(const fs::path &file, const fs::path &backup)
{
    std::string bytes;
    {
        const Win32File source(backup);
        if (const std::error_code error = source.readAll(bytes))
            return error;
    }
    // In place, as the backup was made for a file that had to keep its identity.
    const HANDLE target = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return lastError();
    std::error_code error = writeAll(target, bytes);
    if (!error && (!SetEndOfFile(target) || !FlushFileBuffers(target)))
        error = lastError();
    if (!CloseHandle(target) && !error)
        error = lastError();
    if (!error && !DeleteFileW(backup.c_str()))
        error = lastError();
    return error;
}

} // namespace versanto
