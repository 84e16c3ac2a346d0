// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace versanto {

// A file opened for reading through the Windows API, for the places where core/ reads files
// itself (lyrics files, the tail of an MP3). Others may go on reading, writing and even
// deleting the file meanwhile, as they could on Linux. Errors are Windows error codes.
class Win32File
{
public:
    explicit Win32File(const std::filesystem::path &path);
    ~Win32File();
    Win32File(const Win32File &) = delete;
    Win32File &operator=(const Win32File &) = delete;

    // Why the open failed; empty when the file is open.
    std::error_code openError() const { return m_openError; }
    // The size of a regular file; nothing for a folder, a device or a failure.
    std::optional<std::uint64_t> size() const;
    // Up to out.size() bytes from pos; fewer at the end or on a read error.
    std::size_t readAt(std::uint64_t pos, std::span<char> out) const;
    // Appends everything from the current position on to `bytes`.
    std::error_code readAll(std::string &bytes) const;

private:
    void *m_handle;
    std::error_code m_openError;
};

} // namespace versanto
