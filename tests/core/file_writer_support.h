// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace versanto::testing_support {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

inline struct stat statOf(const std::filesystem::path &path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

inline int entriesIn(const std::filesystem::path &folder)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder),
                                          std::filesystem::directory_iterator()));
}

// Starts `work` in a child process, as nobody when this process is root and `unprivileged`
// asks for it. Returns the child's pid, or -1.
inline pid_t startChild(bool unprivileged, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
         ::setresuid(kNobody, kNobody, kNobody) != 0))
        ::_exit(100);
    ::_exit(work());
}

// Runs `work` as startChild does and returns its exit code; nothing when the child could not
// drop its rights or did not end normally.
inline std::optional<int> runInChild(bool unprivileged, const std::function<int()> &work)
{
    const pid_t child = startChild(unprivileged, work);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 100)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// The standard output of a shell command, and whether it succeeded.
inline bool runCommand(const std::string &command, std::string *output = nullptr)
{
    FILE *pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return false;
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        text.append(chunk, got);
    const int status = ::pclose(pipe);
    if (output != nullptr)
        *output = text;
    return status == 0;
}

// Points the user's state folder, where saves in read-only folders keep their backups, at a
// folder of the test for as long as it lives.
class StateFolderOverride
{
public:
    explicit StateFolderOverride(const std::filesystem::path &folder)
    {
        if (const char *old = std::getenv("XDG_STATE_HOME"))
            m_old = old;
        ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~StateFolderOverride()
    {
        if (m_old)
            ::setenv("XDG_STATE_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    StateFolderOverride(const StateFolderOverride &) = delete;
    StateFolderOverride &operator=(const StateFolderOverride &) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace versanto::testing_support
