#include "association/registry_store.h"

namespace versanto {

std::int32_t readIntegerDef(const RegistryStore &store, std::string_view name,
                            std::int32_t fallback)
{
    return store.readInteger(name).value_or(fallback);
}

bool readBoolDef(const RegistryStore &store, std::string_view name, bool fallback)
{
    return store.readBool(name).value_or(fallback);
}

std::u16string readStringDef(const RegistryStore &store, std::string_view name,
                             std::u16string_view fallback)
{
    // The plain text read gives "" for an absent value; a setting wants its default there.
    if (!store.valueExists(name))
        return std::u16string(fallback);
    if (auto text = store.readText(name))
        return *text;
    return std::u16string(fallback);
}

} // namespace versanto
