// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scratch_folder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace versanto::test {

using TempFolder = testing_support::ScratchFolder;
using testing_support::readBytes;

inline std::string readFile(const std::filesystem::path &path)
{
    return readBytes(path);
}

// Creates the folders on the way, so fixtures can lay out whole trees in one call each.
inline void writeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    testing_support::writeBytes(path, bytes);
}

} // namespace versanto::test
