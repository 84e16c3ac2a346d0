// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace versanto::testing_support {

// Files that are not plain regular files, made in a test's own folder. Opening a FIFO waits
// until a writer comes, a socket cannot be opened at all, and a sparse file is gigabytes long
// while using no disk: a reader that opens or sizes its input without looking first would hang
// or allocate far too much on them. Each is cheap to make, so every test that needs one does.

inline void makeFifo(const std::filesystem::path &path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        ADD_FAILURE() << "cannot make the FIFO " << path << ": " << std::strerror(errno);
}

// A socket's file stays after the socket is closed; opening it fails as for a live one.
inline void makeSocket(const std::filesystem::path &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (fd < 0 || name.size() >= sizeof address.sun_path) {
        ADD_FAILURE() << "cannot make the socket " << path;
        return;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot bind the socket " << path << ": " << std::strerror(errno);
    ::close(fd);
}

// A file of `size` bytes that takes no room on the disk: a hole, read as zeros.
inline void makeSparseFile(const std::filesystem::path &path, std::uint64_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        ADD_FAILURE() << "cannot make the sparse file " << path << ": " << std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
}

} // namespace versanto::testing_support
