// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/xdg_dirs.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace versanto {

namespace fs = std::filesystem;

namespace {

// Unset and empty variables both come back as "".
std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

fs::path homeFolder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // Used only when $HOME is unset or empty; if the password entry is missing too, "/" is the
    // home folder.
    if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// An empty or relative value yields the fallback, e.g. "config" gives home/.config.
fs::path absoluteOr(const std::string &value, const fs::path &fallback)
{
    fs::path path(value);
    return path.is_absolute() ? path : fallback;
}

std::vector<fs::path> pathList(const std::string &value, const char *fallback)
{
    std::vector<fs::path> out;
    // An empty variable uses the fallback list. Pieces are split on ':' and only absolute ones are
    // kept, so "a::/x" yields just "/x".
    std::string list = value.empty() ? fallback : value;
    size_t pos = 0;
    // The <= lets an empty last piece be examined; the npos check ends the loop after the final
    // piece.
    while (pos <= list.size()) {
        size_t end = list.find(':', pos);
        fs::path path(list.substr(pos, end - pos));
        if (path.is_absolute())
            out.push_back(path);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return out;
}

} // namespace

XdgDirs XdgDirs::fromEnvironment()
{
    XdgDirs dirs;
    fs::path home = homeFolder();
    dirs.configHome = absoluteOr(environment("XDG_CONFIG_HOME"), home / ".config");
    dirs.dataHome = absoluteOr(environment("XDG_DATA_HOME"), home / ".local" / "share");
    dirs.configDirs = pathList(environment("XDG_CONFIG_DIRS"), "/etc/xdg");
    dirs.dataDirs = pathList(environment("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    std::string desktops = environment("XDG_CURRENT_DESKTOP");
    size_t pos = 0;
    // Splits on ':' and lowers ASCII letters only, skipping empty pieces: "GNOME::Unity" gives
    // "gnome", "unity".
    while (pos < desktops.size()) {
        size_t end = desktops.find(':', pos);
        std::string name = desktops.substr(pos, end - pos);
        for (char &c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (!name.empty())
            dirs.currentDesktops.push_back(name);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return dirs;
}

} // namespace versanto
