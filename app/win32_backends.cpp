#include "file_type_association.h"
#include "file_type_commands.h"
#include "registry_file_type_association.h"
#include "win32_registry_store.h"

#include <vector>

namespace versanto {

std::unique_ptr<RegistryStore> createSettingsStore()
{
    return std::make_unique<Win32RegistryStore>();
}

std::unique_ptr<FileTypeAssociation> createFileTypeAssociation()
{
    // The user's own classes, which HKEY_CLASSES_ROOT shows above the machine's: registering
    // needs no administrator and changes nothing for the other users.
    return std::make_unique<RegistryFileTypeAssociation>(
        [] { return std::make_unique<Win32RegistryStore>(); }, RegistryStore::Root::CurrentUser,
        "Software\\Classes");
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
