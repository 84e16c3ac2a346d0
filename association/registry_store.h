// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/file_type_association.h"

#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// The registry as the .lrc association needs it on Windows: roots, keys separated by
// backslashes, text values (each key's default value, named ""). Key paths and value names
// are matched ignoring ASCII letter case. One object serves one operation (a registration, a
// removal, a check) and holds at most one current key. It exists beside QSettings because
// the association's values must be plain REG_SZ texts, and QSettings writes a text that starts
// with "@" or holds a NUL in a form of its own.
class RegistryStore
{
public:
    enum class Root
    {
        ClassesRoot,
        CurrentUser,
        LocalMachine
    };

    virtual ~RegistryStore() = default;

    // Paths are taken under this root from now on; closes the current key.
    virtual void selectRoot(Root root) = 0;
    // Makes the key at `path` the current key. A path beginning with a backslash is taken
    // from the root, any other from the current key or, with none open, from the root. With
    // `create`, missing keys along the path are created. On failure the current key stays.
    virtual bool openKey(std::string_view path, bool create) = 0;
    virtual void closeKey() = 0;

    // A REG_SZ or REG_EXPAND_SZ value up to its first NUL, variables not expanded. An absent
    // value, or no current key, gives an empty text; another type gives nullopt.
    virtual std::optional<std::u16string> readText(std::string_view name) const = 0;
    // Creates or replaces the value as REG_SZ. Throws StoreError when there is no current key
    // or the value cannot be written.
    virtual void writeText(std::string_view name, std::u16string_view text) = 0;

    // Deletes the key at `path` (taken as in openKey) with every key below it; false when it
    // was not there or could not be deleted.
    virtual bool deleteKey(std::string_view path) = 0;
};

} // namespace versanto
