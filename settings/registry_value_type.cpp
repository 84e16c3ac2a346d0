// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/registry_value_type.h"

#include <windows.h>

namespace versanto {

std::optional<RegistryValueType> registryValueType(const QString &key, const QString &name)
{
    static const struct
    {
        QLatin1String prefix;
        HKEY root;
    } roots[] = {{QLatin1String("\\HKEY_CURRENT_USER\\"), HKEY_CURRENT_USER},
                 {QLatin1String("\\HKEY_LOCAL_MACHINE\\"), HKEY_LOCAL_MACHINE}};
    for (const auto &root : roots) {
        // The prefix is matched without regard to case, and only the two listed roots are looked
        // up; any other key gives nullopt.
        if (!key.startsWith(root.prefix, Qt::CaseInsensitive))
            continue;
        const std::wstring path = key.mid(root.prefix.size()).toStdWString();
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(root.root, path.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
            return std::nullopt;
        DWORD type = REG_NONE;
        DWORD size = 0;
        const std::wstring value = name.toStdWString();
        // With a null data buffer the call only reports the value's type and its size in bytes,
        // without copying the data.
        const LONG result =
            ::RegQueryValueExW(opened, value.c_str(), nullptr, &type, nullptr, &size);
        ::RegCloseKey(opened);
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        return RegistryValueType{type, size};
    }
    return std::nullopt;
}

} // namespace versanto
