// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/registry_store.h"

#include <windows.h>

namespace versanto {

// The Windows registry itself, written through at once. Keys open for reading and writing, so a key
// the user may only read counts as not opened.
class Win32RegistryStore : public RegistryStore
{
public:
    Win32RegistryStore() = default;
    ~Win32RegistryStore() override { closeKey(); }
    Win32RegistryStore(const Win32RegistryStore &) = delete;
    Win32RegistryStore &operator=(const Win32RegistryStore &) = delete;

    void selectRoot(Root root) override;
    bool openKey(std::string_view path, bool create) override;
    void closeKey() override;
    std::optional<std::u16string> readText(std::string_view name) const override;
    void writeText(std::string_view name, std::u16string_view text) override;
    bool deleteKey(std::string_view path) override;

private:
    // The key a path starts from and the rest of the path, by the leading-backslash rule.
    HKEY startOf(std::string_view &path) const;

    HKEY m_root = HKEY_CURRENT_USER;
    HKEY m_current = nullptr;
};

} // namespace versanto
