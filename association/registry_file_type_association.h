// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/file_type_association.h"
#include "association/registry_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace versanto {

// The association as four registry keys, each holding its default value as text:
//   \.lrc                                  "Cantabrel.Lyrics"
//   \Cantabrel.Lyrics                      "Tagged Lyrics"
//   \Cantabrel.Lyrics\DefaultIcon          the program path
//   \Cantabrel.Lyrics\Shell\open\command   the program path and "%1", each in quotes
// all below `classes` under `root` (HKEY_CLASSES_ROOT itself, or a user's own
// Software\Classes). Each operation uses a fresh store from `makeStore`. Removal takes the
// .lrc key only while it still names our file type.
class RegistryFileTypeAssociation : public FileTypeAssociation
{
public:
    static constexpr std::u16string_view kFileTypeName = u"Cantabrel.Lyrics";
    static constexpr std::u16string_view kDescription = u"Tagged Lyrics";

    // Where the keys lie: `classes` (may be empty) below `root`.
    struct Place
    {
        RegistryStore::Root root;
        std::string classes;
    };

    RegistryFileTypeAssociation(std::function<std::unique_ptr<RegistryStore>()> makeStore,
                                RegistryStore::Root root, std::string classes = {});
    // Written and removed at one place, checked at others: the check reads each key from the
    // first place that has it. On Windows the user's own Software\Classes is written, and the
    // check reads the user's classes before the machine's, as the shell does.
    RegistryFileTypeAssociation(std::function<std::unique_ptr<RegistryStore>()> makeStore,
                                Place written, std::vector<Place> checked);

    // The command the shell runs: the program path in quotes, a space, then the file in quotes.
    // Unquoted, a path with spaces ("C:\Program Files\...") would let the shell start
    // "C:\Program.exe" in its place.
    static std::u16string openCommand(const std::filesystem::path &program);

    void registerFileType(const std::filesystem::path &program) override;
    void unregisterFileType() override;
    bool isRegistered(const std::filesystem::path &program) const override;

private:
    static std::string keyPath(const Place &place, std::string_view below);
    std::optional<std::u16string> readDefault(std::string_view below) const;

    std::function<std::unique_ptr<RegistryStore>()> m_makeStore;
    Place m_written;
    std::vector<Place> m_checked;
};

} // namespace versanto
