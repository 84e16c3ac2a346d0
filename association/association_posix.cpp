// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/file_type_association.h"
#include "association/file_type_commands.h"
#include "association/xdg_file_type_association.h"

#include <system_error>

namespace versanto {

std::unique_ptr<FileTypeAssociation> createFileTypeAssociation()
{
    return std::make_unique<XdgFileTypeAssociation>();
}

std::filesystem::path currentProgramPath()
{
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running executable. Any error, such as /proc not
    // being mounted, yields an empty path.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

} // namespace versanto
