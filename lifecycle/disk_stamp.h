// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>

namespace versanto {

// What a file on disk looked like when the document was loaded from it or saved to it: enough
// to tell, later, that another program wrote, replaced or removed it meanwhile.
struct DiskStamp
{
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds of the file clock

    friend bool operator==(const DiskStamp &, const DiskStamp &) = default;
};

// The stamp of `path` now (symbolic links followed); exists is false when it cannot be read.
DiskStamp diskStampOf(const std::filesystem::path &path);

} // namespace versanto
