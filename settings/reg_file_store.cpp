/*
 * Holds registry-style keys in memory, loaded once from one file by the constructor and written
 * back whole by commit() through replaceFileAtomically. Callers select a root, open a key, then
 * read or write values of that key: m_current holds the open key's full path, and every value call
 * depends on it. A load failure leaves an empty tree with m_damaged set, which makes commit() copy
 * the old file aside before replacing it.
 */
#include "settings/reg_file_store.h"

#include "association/xdg_dirs.h"
#include "core/text_codec.h"
#include "settings/atomic_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace versanto {

namespace fs = std::filesystem;

namespace {

// Far beyond any settings file this program writes; anything larger is not ours.
constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

const char *rootName(RegistryStore::Root root)
{
    switch (root) {
    case RegistryStore::Root::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryStore::Root::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryStore::Root::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryStore::Root::Users:
        return "HKEY_USERS";
    case RegistryStore::Root::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    return "HKEY_CURRENT_USER";
}

std::string quotedName(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

} // namespace

RegFileStore::RegFileStore(fs::path file) : m_file(std::move(file))
{
    std::error_code ec;
    if (!fs::exists(m_file, ec)) {
        // A folder we may not look into hides the file: that is a read failure, not a first run.
        m_damaged = static_cast<bool>(ec);
        return;
    }
    auto size = fs::file_size(m_file, ec);
    std::ifstream in(m_file, std::ios::binary);
    // The size is checked before any bytes are read, so an oversized file is never loaded.
    if (ec || size > kMaxFileSize || !in) {
        m_damaged = true;
        return;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A read cut off midway sets badbit and counts as damage, so a partial file is never parsed.
    auto tree = in.bad() ? std::nullopt : RegistryTree::parse(bytes);
    if (!tree) {
        m_damaged = true;
        return;
    }
    m_tree = std::move(*tree);
}

fs::path RegFileStore::userSettingsFile()
{
    return XdgDirs::fromEnvironment().configHome / "versanto" / "settings.reg";
}

void RegFileStore::selectRoot(Root root)
{
    m_root = root;
    m_current.reset();
}

// With root CurrentUser and the open key HKEY_CURRENT_USER\Software, "Foo\" gives
// HKEY_CURRENT_USER\Software\Foo, "\Foo" gives HKEY_CURRENT_USER\Foo, and "" gives the open key;
// with no key open the root is the base.
std::string RegFileStore::fullPath(std::string_view path) const
{
    std::string base = rootName(m_root);
    if (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    else if (m_current)
        base = *m_current;
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return path.empty() ? base : base + "\\" + std::string(path);
}

bool RegFileStore::openKey(std::string_view path, bool create)
{
    std::string target = fullPath(path);
    // The root goes through createKey even when create is false, so opening it does not depend on
    // the tree already holding it.
    bool isRoot = target == rootName(m_root);
    if (create || isRoot) {
        if (!m_tree.createKey(target))
            return false;
    } else if (!m_tree.hasKey(target)) {
        return false;
    }
    m_current = m_tree.keyPath(target);
    return true;
}

const RegistryValue *RegFileStore::find(std::string_view name) const
{
    return m_current ? m_tree.value(*m_current, name) : nullptr;
}

bool RegFileStore::valueExists(std::string_view name) const
{
    return find(name) != nullptr;
}

std::optional<std::int32_t> RegFileStore::readInteger(std::string_view name) const
{
    const RegistryValue *value = find(name);
    if (!value || value->type != kRegDword || value->data.size() != 4)
        return std::nullopt;
    std::uint32_t n = 0;
    // DWORD data is little-endian: bytes 01 00 00 00 read as 1, and FF FF FF FF as -1.
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | static_cast<unsigned char>(value->data[static_cast<size_t>(i)]);
    return static_cast<std::int32_t>(n);
}

std::optional<std::u16string> RegFileStore::readText(std::string_view name) const
{
    const RegistryValue *value = find(name);
    if (!value)
        return std::u16string();
    if (value->type != kRegSz && value->type != kRegExpandSz)
        return std::nullopt;
    std::string_view data = value->data;
    // The text ends at its first NUL, which drops the terminator writeText appends; data without
    // one is kept whole.
    data = data.substr(0, data.find('\0'));
    // Files written by hand in the old 8-bit code page still read sensibly.
    return isValidUtf8(data) ? fromUtf8(data) : fromWindows1252(data);
}

void RegFileStore::write(std::string_view name, RegistryValue value)
{
    if (!m_current)
        throw StoreError("Failed to set data for " + quotedName(name) + ": no key is open.");
    m_tree.setValue(*m_current, name, std::move(value));
}

void RegFileStore::writeInteger(std::string_view name, std::int32_t value)
{
    auto n = static_cast<std::uint32_t>(value);
    std::string data;
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>((n >> (8 * i)) & 0xFF);
    write(name, {kRegDword, std::move(data)});
}

void RegFileStore::writeText(std::string_view name, std::u16string_view text)
{
    write(name, {kRegSz, toUtf8(text) + '\0'});
}

bool RegFileStore::deleteKey(std::string_view path)
{
    std::string target = fullPath(path);
    if (!m_tree.deleteKey(target))
        return false;
    // If the open key is gone after the delete, it is dropped, and writes throw until another key
    // is opened.
    if (m_current && !m_tree.hasKey(*m_current))
        m_current.reset();
    return true;
}

void RegFileStore::keepDamagedCopy() const
{
    // A hand edit with one typo reads as damaged; its author may want the rest of it back.
    std::error_code ec;
    if (m_damaged && fs::is_regular_file(m_file, ec)) {
        fs::path copy = m_file;
        copy += ".damaged";
        fs::copy_file(m_file, copy, fs::copy_options::overwrite_existing, ec);
    }
}

void RegFileStore::commit()
{
    try {
        fs::path folder = m_file.parent_path();
        // Only a folder this creates gets owner-only access; an existing one keeps its
        // permissions.
        if (!folder.empty() && !fs::exists(folder)) {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_all);
        }
        // The copy has to be made before the replace, which would otherwise destroy the damaged
        // bytes.
        keepDamagedCopy();
        replaceFileAtomically(m_file, m_tree.format(),
                              fs::perms::owner_read | fs::perms::owner_write);
    } catch (const std::exception &e) {
        throw StoreError(std::string("Cannot save the settings: ") + e.what());
    }
    m_damaged = false;
}

} // namespace versanto
