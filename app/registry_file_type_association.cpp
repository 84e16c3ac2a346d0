#include "registry_file_type_association.h"

namespace versanto {

namespace {

constexpr std::string_view kExtensionKey = ".lrc";
constexpr std::string_view kTypeKey = "Cantabrel.Lyrics";
constexpr std::string_view kIconKey = "Cantabrel.Lyrics\\DefaultIcon";
constexpr std::string_view kCommandKey = "Cantabrel.Lyrics\\Shell\\open\\command";

void writeDefault(RegistryStore &store, const std::string &key, std::u16string_view value)
{
    // A key that cannot be made must stop the registration: writing on would put the value
    // into whichever key was open before.
    if (!store.openKey(key, true))
        throw StoreError("Failed to create key " + key + ".");
    store.writeText("", value);
}

// The key's default value; nullopt when the key cannot be opened. A value that is not text
// is an error, as the registry class reports it.
std::optional<std::u16string> readDefault(RegistryStore &store, const std::string &key)
{
    if (!store.openKey(key, false))
        return std::nullopt;
    auto text = store.readText("");
    if (!text)
        throw StoreError("Invalid data type for the default value of " + key + ".");
    return text;
}

} // namespace

RegistryFileTypeAssociation::RegistryFileTypeAssociation(
    std::function<std::unique_ptr<RegistryStore>()> makeStore, RegistryStore::Root root,
    std::string classes)
    : m_makeStore(std::move(makeStore)), m_root(root), m_classes(std::move(classes))
{
}

std::string RegistryFileTypeAssociation::keyPath(std::string_view below) const
{
    // Every path starts at the root, never at the key opened before it.
    std::string path = "\\";
    if (!m_classes.empty())
        path += m_classes + "\\";
    return path + std::string(below);
}

std::u16string RegistryFileTypeAssociation::openCommand(const std::filesystem::path &program)
{
    return program.u16string() + u" \"%1\"";
}

void RegistryFileTypeAssociation::registerFileType(const std::filesystem::path &program)
{
    auto store = m_makeStore();
    store->selectRoot(m_root);
    writeDefault(*store, keyPath(kExtensionKey), kFileTypeName);
    writeDefault(*store, keyPath(kTypeKey), kDescription);
    writeDefault(*store, keyPath(kIconKey), program.u16string());
    writeDefault(*store, keyPath(kCommandKey), openCommand(program));
    store->commit();
}

void RegistryFileTypeAssociation::unregisterFileType()
{
    auto store = m_makeStore();
    store->selectRoot(m_root);
    store->deleteKey(keyPath(kExtensionKey));
    store->deleteKey(keyPath(kTypeKey));
    try {
        store->commit();
    } catch (const StoreError &) {
        // Failed deletions are not reported.
    }
}

bool RegistryFileTypeAssociation::isRegistered(const std::filesystem::path &program) const
{
    auto store = m_makeStore();
    store->selectRoot(m_root);
    // Exact comparisons: other letter case or a short path form counts as broken.
    if (readDefault(*store, keyPath(kExtensionKey)) != kFileTypeName)
        return false;
    return readDefault(*store, keyPath(kCommandKey)) == openCommand(program);
}

} // namespace versanto
