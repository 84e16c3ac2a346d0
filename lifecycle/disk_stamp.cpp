// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/disk_stamp.h"

#include <chrono>
#include <system_error>

namespace versanto {

DiskStamp diskStampOf(const std::filesystem::path &path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The status follows symbolic links, so a link to a regular file stamps that file; a missing
    // path, a folder or a failed status read gives the default stamp, whose exists is false.
    if (error || !std::filesystem::is_regular_file(status))
        return {};
    DiskStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    if (error)
        return {};
    stamp.exists = true;
    // Counted from the file clock's own epoch, so a stamp only compares with other stamps taken
    // here.
    stamp.modifiedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return stamp;
}

} // namespace versanto
