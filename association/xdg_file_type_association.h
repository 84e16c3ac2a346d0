// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/file_type_association.h"
#include "association/xdg_dirs.h"

#include <optional>
#include <string>

namespace versanto {

// The association on a freedesktop system, written for the current user only:
// - the MIME type of *.lrc: the one the system's MIME database defines, else text/x-lrc from
//   a package file of ours in $XDG_DATA_HOME/mime/packages;
// - the desktop entry versanto.desktop in $XDG_DATA_HOME/applications, whose Exec runs the
//   program with the file as its only argument;
// - that entry as the type's default in $XDG_CONFIG_HOME/mimeapps.list.
// The MIME and desktop caches are refreshed when their tools are installed.
class XdgFileTypeAssociation : public FileTypeAssociation
{
public:
    static constexpr std::string_view kDesktopId = "versanto.desktop";
    static constexpr std::string_view kOwnMimeType = "text/x-lrc";
    static constexpr std::string_view kPackageName = "versanto-lrc.xml";

    explicit XdgFileTypeAssociation(XdgDirs dirs = XdgDirs::fromEnvironment(),
                                    bool refreshCaches = true);

    void registerFileType(const std::filesystem::path &program) override;
    void unregisterFileType() override;
    bool isRegistered(const std::filesystem::path &program) const override;
    // $XDG_CONFIG_HOME/mimeapps.list, the list every desktop reads.
    std::optional<std::filesystem::path> mimeSettingsFile() const override;

    // The type the system's MIME database gives *.lrc, if it gives one.
    std::optional<std::string> systemMimeType() const;
    std::string mimeType() const { return systemMimeType().value_or(std::string(kOwnMimeType)); }

    static std::string desktopEntry(const std::filesystem::path &program,
                                    std::string_view mimeType);
    static std::string mimePackage();

private:
    std::filesystem::path ownPackage() const;
    std::filesystem::path ownDesktopEntry() const;
    std::vector<std::filesystem::path> userMimeAppsLists() const;
    std::optional<std::string> defaultApplication(std::string_view mimeType) const;
    std::optional<std::filesystem::path> installedDesktopEntry(std::string_view id) const;
    void refresh(bool mime) const;

    XdgDirs m_dirs;
    bool m_refreshCaches;
};

} // namespace versanto
