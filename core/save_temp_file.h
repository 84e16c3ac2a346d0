// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <system_error>

namespace versanto {

// A new hidden file beside a file about to be saved, named ".NAME.tmpPID-STAMP-COUNT" after
// that file and this process; removed when destroyed unless released (renamed into place).
// POSIX only.
class SaveTempFile
{
public:
    SaveTempFile() = default;
    SaveTempFile(const SaveTempFile &) = delete;
    SaveTempFile &operator=(const SaveTempFile &) = delete;
    ~SaveTempFile();

    // Creates the file, with the given permission bits under the umask, in the folder of `file`.
    std::error_code create(const std::filesystem::path &file, unsigned mode);
    int fd() const { return m_fd; }
    const std::filesystem::path &path() const { return m_path; }
    std::error_code close();
    // The file has been renamed into place: it is no longer ours to remove.
    void release() { m_path.clear(); }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
};

// Removes from `folder` the temporary files of saves by processes that no longer run, which a
// crash or a kill left behind. Files of running processes, and everything not named exactly so,
// stay. Failures are ignored: the folder may well be read-only.
void removeDeadSaveTempFiles(const std::filesystem::path &folder);

} // namespace versanto
