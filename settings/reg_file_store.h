#pragma once

#include "association/registry_store.h"
#include "association/registry_tree.h"

#include <filesystem>
#include <optional>
#include <string>

namespace versanto {

// The store kept in one file of the registry export format, for systems without a registry.
// The file is read whole when the object is made and written whole, atomically and readable
// by its owner only (0600), by commit(). A missing file is an empty store; a damaged or
// unreadable one is an empty store too, and the next commit replaces it with a good file,
// keeping the damaged one beside it as "<file>.damaged".
class RegFileStore : public RegistryStore
{
public:
    explicit RegFileStore(std::filesystem::path file);

    // $XDG_CONFIG_HOME/versanto/settings.reg: each user has their own settings.
    static std::filesystem::path userSettingsFile();

    // True when the file was there but could not be read or was not a registry export.
    bool wasDamaged() const { return m_damaged; }
    const std::filesystem::path &file() const { return m_file; }

    void selectRoot(Root root) override;
    bool openKey(std::string_view path, bool create) override;
    void closeKey() override { m_current.reset(); }
    bool valueExists(std::string_view name) const override;
    std::optional<std::int32_t> readInteger(std::string_view name) const override;
    std::optional<std::u16string> readText(std::string_view name) const override;
    void writeInteger(std::string_view name, std::int32_t value) override;
    void writeText(std::string_view name, std::u16string_view text) override;
    bool deleteKey(std::string_view path) override;
    void commit() override;

private:
    std::string fullPath(std::string_view path) const;
    const RegistryValue *find(std::string_view name) const;
    void write(std::string_view name, RegistryValue value);
    void keepDamagedCopy() const;

    std::filesystem::path m_file;
    RegistryTree m_tree;
    bool m_damaged = false;
    Root m_root = Root::CurrentUser;
    std::optional<std::string> m_current;
};

} // namespace versanto
