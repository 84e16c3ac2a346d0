// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace versanto {

// The per-user and system folders of the XDG base directory rules. Tests build one by hand
// around temporary folders; the program takes fromEnvironment().
struct XdgDirs
{
    std::filesystem::path configHome;              // $XDG_CONFIG_HOME, else ~/.config
    std::filesystem::path dataHome;                // $XDG_DATA_HOME, else ~/.local/share
    std::vector<std::filesystem::path> configDirs; // $XDG_CONFIG_DIRS, else /etc/xdg
    std::vector<std::filesystem::path> dataDirs; // $XDG_DATA_DIRS, else /usr/local/share:/usr/share
    std::vector<std::string> currentDesktops;    // $XDG_CURRENT_DESKTOP, lower case

    // Unset or empty variables take their defaults; relative paths are ignored, as the rules
    // ask. The home folder is $HOME, else the password database's.
    static XdgDirs fromEnvironment();
};

} // namespace versanto
