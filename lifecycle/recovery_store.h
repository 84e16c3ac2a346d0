// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lifecycle/recovery_copy.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace versanto {

// The recovery folder: one file per running editor, named after its process id, holding the
// copy of its unsaved document. A copy whose process is no longer running was left by a
// crash (or a kill) and is offered at the next start. The folder and its files are the
// user's alone (0700 and 0600 where the system has such permissions).
class RecoveryStore
{
public:
    // Whether a process of that id runs now.
    using ProcessCheck = std::function<bool(long processId)>;

    struct Leftover
    {
        std::filesystem::path file;
        RecoveryCopy copy;
    };

    explicit RecoveryStore(std::filesystem::path folder, long processId = currentProcessId());

    const std::filesystem::path &folder() const { return m_folder; }
    // This process's file, written or not.
    std::filesystem::path ownFile() const;

    // Replaces this process's copy whole (a crash mid-write leaves the previous one).
    std::error_code keep(const RecoveryCopy &copy);
    // Removes this process's copy; nothing when there is none.
    void drop();

    // The copies of processes that no longer run, oldest first. A file that carries this
    // process's own id is one too: it was written before the id was given to this process.
    // Files that cannot be read as copies are left alone and not listed.
    std::vector<Leftover> leftovers(const ProcessCheck &isRunning = processIsRunning) const;
    static void discard(const std::filesystem::path &leftover);

    static long currentProcessId();
    static bool processIsRunning(long processId);

private:
    std::filesystem::path m_folder;
    long m_processId;
};

} // namespace versanto
