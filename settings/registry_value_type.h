// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace versanto {

// How the registry holds one value: its type (REG_DWORD, REG_SZ...) and its size in bytes.
struct RegistryValueType
{
    std::uint32_t type = 0;
    std::uint32_t size = 0;
};

// The value `name` of the key that QSettings::fileName() names for the native format
// ("\HKEY_CURRENT_USER\Software\Morvale\Versanto"); nullopt when the key or the value is not
// there. Windows only.
std::optional<RegistryValueType> registryValueType(const QString &key, const QString &name);

} // namespace versanto
