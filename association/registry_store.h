#pragma once

#include "association/file_type_association.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// A hierarchical store of typed, named values in the shape of the Windows registry: roots,
// keys separated by backslashes, values of type REG_DWORD, REG_SZ, REG_EXPAND_SZ and others.
// Key paths and value names are matched ignoring ASCII letter case and keep the case they
// were created with. One object serves one operation (a registration, a removal, a check)
// and holds at most one current key. The .lrc association is written through it on Windows
// (Win32RegistryStore), where each key's default value must be a plain REG_SZ.
class RegistryStore
{
public:
    enum class Root
    {
        ClassesRoot,
        CurrentUser,
        LocalMachine,
        Users,
        CurrentConfig
    };

    virtual ~RegistryStore() = default;

    // Paths are taken under this root from now on; closes the current key.
    virtual void selectRoot(Root root) = 0;
    // Makes the key at `path` the current key. A path beginning with a backslash is taken
    // from the root, any other from the current key or, with none open, from the root. With
    // `create`, missing keys along the path are created. On failure the current key stays.
    virtual bool openKey(std::string_view path, bool create) = 0;
    virtual void closeKey() = 0;

    virtual bool valueExists(std::string_view name) const = 0;
    // The REG_DWORD value; nullopt when there is no current key, the value is absent or it has
    // any other type (a text holding digits too).
    virtual std::optional<std::int32_t> readInteger(std::string_view name) const = 0;
    // A REG_SZ or REG_EXPAND_SZ value up to its first NUL, variables not expanded. An absent
    // value, or no current key, gives an empty text; another type gives nullopt.
    virtual std::optional<std::u16string> readText(std::string_view name) const = 0;

    // Create or replace the value as REG_DWORD / REG_SZ. Throw StoreError when there is no
    // current key or the value cannot be written.
    virtual void writeInteger(std::string_view name, std::int32_t value) = 0;
    virtual void writeText(std::string_view name, std::u16string_view text) = 0;

    // Deletes the key at `path` (taken as in openKey) with every key below it; false when it
    // was not there or could not be deleted.
    virtual bool deleteKey(std::string_view path) = 0;

    // Makes the writes and deletions lasting. A backend that writes through does nothing;
    // one that keeps a file writes it here. Throws StoreError; the old state then stays whole.
    virtual void commit() = 0;

    // Any non-zero integer is true.
    std::optional<bool> readBool(std::string_view name) const
    {
        if (auto value = readInteger(name))
            return *value != 0;
        return std::nullopt;
    }
    void writeBool(std::string_view name, bool value) { writeInteger(name, value ? 1 : 0); }
};

} // namespace versanto
