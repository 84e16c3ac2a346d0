// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/file_type_association.h"
#include "association/file_type_commands.h"
#include "association/registry_file_type_association.h"
#include "association/win32_registry_store.h"

#include <vector>

namespace versanto {

std::unique_ptr<FileTypeAssociation> createFileTypeAssociation()
{
    // Written into the user's own classes: keys made through HKEY_CLASSES_ROOT land in the
    // machine's branch, which ordinary users may not write, and registering then changes
    // nothing for the other users. The check reads each key as HKEY_CLASSES_ROOT shows it on
    // Windows, the user's before the machine's; it does not ask HKEY_CLASSES_ROOT itself
    // because wine's shows the machine's classes alone.
    using Place = RegistryFileTypeAssociation::Place;
    return std::make_unique<RegistryFileTypeAssociation>(
        [] { return std::make_unique<Win32RegistryStore>(); },
        Place{RegistryStore::Root::CurrentUser, "Software\\Classes"},
        std::vector<Place>{{RegistryStore::Root::CurrentUser, "Software\\Classes"},
                           {RegistryStore::Root::LocalMachine, "Software\\Classes"}});
}

std::filesystem::path currentProgramPath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace versanto
