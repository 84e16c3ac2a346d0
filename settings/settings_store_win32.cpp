/*
 * Creates the settings store as a Win32RegistryStore, a new one at each call.
 */
#include "association/registry_store.h"
#include "association/win32_registry_store.h"

namespace versanto {

std::unique_ptr<RegistryStore> createSettingsStore()
{
    return std::make_unique<Win32RegistryStore>();
}

} // namespace versanto
