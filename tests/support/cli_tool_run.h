// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifndef VERSANTO_CLI_PATH
#error "Tests that run versanto-cli define VERSANTO_CLI_PATH as the built program's path"
#endif

// Passed to posix_spawn so that the child gets the test program's environment unchanged.
extern char **environ;

namespace versanto::testing_support {

// status stays -1 when the program could not start, when waitpid fails, or when the child did not
// exit normally, for example after a signal.
struct ToolRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real versanto-cli with the arguments, its output caught in files of `folder`.
inline ToolRun runTool(const ScratchFolder &folder, std::vector<std::string> arguments)
{
    // The program's path becomes argv[0]. argv points into these strings, so arguments must not
    // change until posix_spawn returns.
    arguments.insert(arguments.begin(), VERSANTO_CLI_PATH);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::filesystem::path outFile = folder / ".stdout";
    const std::filesystem::path errFile = folder / ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptors 1 and 2 go to files that each run truncates, readable by the owner
    // only.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ToolRun run;
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, which is why strerror takes
    // `spawned`.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readBytes(outFile);
    run.err = readBytes(errFile);
    // Removed once read; O_TRUNC would clear them for the next run anyway.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

} // namespace versanto::testing_support
