/*
 * Creates the settings store as a RegFileStore over the user's settings file.
 */
#include "association/registry_store.h"
#include "settings/reg_file_store.h"

namespace versanto {

std::unique_ptr<RegistryStore> createSettingsStore()
{
    return std::make_unique<RegFileStore>(RegFileStore::userSettingsFile());
}

} // namespace versanto
