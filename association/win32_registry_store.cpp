// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/win32_registry_store.h"

#include "core/text_codec.h"

#include <system_error>
#include <vector>

namespace versanto {

namespace {

// fromUtf8 yields UTF-16 code units, and each one is copied unchanged into a wchar_t. Windows
// wchar_t is 16 bits wide, so the registry APIs receive the same UTF-16 text.
std::wstring wide(std::string_view utf8)
{
    std::u16string text = fromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

// Maps the store's abstract root onto the matching predefined registry handle.
HKEY predefinedKey(RegistryStore::Root root)
{
    switch (root) {
    case RegistryStore::Root::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryStore::Root::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryStore::Root::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    // Reached only for a value outside the three enumerators, which falls back to the same root
    // that m_root starts with.
    return HKEY_CURRENT_USER;
}

// Strips every trailing backslash, so "Software\\Versanto\\\\" becomes "Software\\Versanto". A
// path made only of backslashes becomes empty, which deleteKey relies on to refuse the call.
std::string trimmedPath(std::string_view path)
{
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return std::string(path);
}

} // namespace

void Win32RegistryStore::selectRoot(Root root)
{
    closeKey();
    m_root = predefinedKey(root);
}

// Only one leading backslash is removed and it anchors the path at the selected root:
// "\\Software\\X" starts at m_root with "Software\\X" left over. Any other path is relative to the
// open key, or to the root when none is open.
HKEY Win32RegistryStore::startOf(std::string_view &path) const
{
    if (!path.empty() && path.front() == '\\') {
        path.remove_prefix(1);
        return m_root;
    }
    return m_current ? m_current : m_root;
}

bool Win32RegistryStore::openKey(std::string_view path, bool create)
{
    // The start key is taken before closeKey runs, so a relative path still resolves against the
    // key that is currently open.
    HKEY start = startOf(path);
    std::wstring sub = wide(trimmedPath(path));
    HKEY key = nullptr;
    const REGSAM access = KEY_READ | KEY_WRITE;
    LONG rc = create ? ::RegCreateKeyExW(start, sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         access, nullptr, &key, nullptr)
                     : ::RegOpenKeyExW(start, sub.c_str(), 0, access, &key);
    // On failure the previously open key stays open and current; it is replaced only once the new
    // handle exists.
    if (rc != ERROR_SUCCESS)
        return false;
    closeKey();
    m_current = key;
    return true;
}

void Win32RegistryStore::closeKey()
{
    if (m_current)
        ::RegCloseKey(m_current);
    m_current = nullptr;
}

// Both "no key open" and "no such value" read as an empty string. nullopt means a query failure or
// a value that is not REG_SZ or REG_EXPAND_SZ.
std::optional<std::u16string> Win32RegistryStore::readText(std::string_view name) const
{
    if (!m_current)
        return std::u16string();
    std::wstring wideName = wide(name);
    DWORD type = 0;
    DWORD size = 0;
    LONG rc = ::RegQueryValueExW(m_current, wideName.c_str(), nullptr, &type, nullptr, &size);
    if (rc == ERROR_FILE_NOT_FOUND)
        return std::u16string();
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The value may grow between the two calls; ask again until it fits.
    std::vector<wchar_t> buffer;
    do {
        // size is in bytes; the extra wchar_t keeps room for a closing NUL the stored data may
        // lack. For example, 10 bytes gives 6 wchar_t, which is 12 bytes offered.
        buffer.assign(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        rc = ::RegQueryValueExW(m_current, wideName.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE *>(buffer.data()), &size);
    } while (rc == ERROR_MORE_DATA);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::u16string text;
    // Copies only the bytes actually returned and stops at the first NUL, so the stored terminator
    // never enters the result.
    for (size_t i = 0; i < size / sizeof(wchar_t) && buffer[i] != L'\0'; ++i)
        text += static_cast<char16_t>(buffer[i]);
    return text;
}

void Win32RegistryStore::writeText(std::string_view name, std::u16string_view text)
{
    // UTF-16 with one closing NUL, as every reader of a REG_SZ expects.
    std::wstring data(text.begin(), text.end());
    // The length counts the NUL that c_str supplies. Without an open key the call is skipped and
    // ERROR_INVALID_HANDLE takes the same error path.
    LONG rc = m_current ? ::RegSetValueExW(m_current, wide(name).c_str(), 0, REG_SZ,
                                           reinterpret_cast<const BYTE *>(data.c_str()),
                                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)))
                        : ERROR_INVALID_HANDLE;
    if (rc != ERROR_SUCCESS)
        throw StoreError("Failed to set data for '" + std::string(name) +
                         "': " + std::system_category().message(static_cast<int>(rc)));
}

bool Win32RegistryStore::deleteKey(std::string_view path)
{
    HKEY start = startOf(path);
    std::wstring sub = wide(trimmedPath(path));
    if (sub.empty())
        return false; // never the whole root or the current key by accident
    // The result reported is RegDeleteTreeW's alone; the follow-up RegDeleteKeyW's outcome is
    // ignored.
    LONG rc = ::RegDeleteTreeW(start, sub.c_str());
    // Older registries leave the emptied key itself behind.
    ::RegDeleteKeyW(start, sub.c_str());
    return rc == ERROR_SUCCESS;
}

} // namespace versanto
