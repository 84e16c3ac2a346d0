// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/registry_file_type_association.h"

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

} // namespace

RegistryFileTypeAssociation::RegistryFileTypeAssociation(
    std::function<std::unique_ptr<RegistryStore>()> makeStore, RegistryStore::Root root,
    std::string classes)
    : RegistryFileTypeAssociation(std::move(makeStore), Place{root, classes},
                                  {Place{root, classes}})
{
}

RegistryFileTypeAssociation::RegistryFileTypeAssociation(
    std::function<std::unique_ptr<RegistryStore>()> makeStore, Place written,
    std::vector<Place> checked)
    : m_makeStore(std::move(makeStore)), m_written(std::move(written)),
      m_checked(std::move(checked))
{
}

std::string RegistryFileTypeAssociation::keyPath(const Place &place, std::string_view below)
{
    // Every path starts at the root, never at the key opened before it.
    std::string path = "\\";
    if (!place.classes.empty())
        path += place.classes + "\\";
    return path + std::string(below);
}

std::u16string RegistryFileTypeAssociation::openCommand(const std::filesystem::path &program)
{
    return u"\"" + program.u16string() + u"\" \"%1\"";
}

void RegistryFileTypeAssociation::registerFileType(const std::filesystem::path &program)
{
    auto store = m_makeStore();
    store->selectRoot(m_written.root);
    writeDefault(*store, keyPath(m_written, kExtensionKey), kFileTypeName);
    writeDefault(*store, keyPath(m_written, kTypeKey), kDescription);
    writeDefault(*store, keyPath(m_written, kIconKey), program.u16string());
    writeDefault(*store, keyPath(m_written, kCommandKey), openCommand(program));
}

void RegistryFileTypeAssociation::unregisterFileType()
{
    auto store = m_makeStore();
    store->selectRoot(m_written.root);
    // The extension key goes only while it names our file type: when another program has
    // taken .lrc over since, removing ours must not take theirs with it.
    const std::string extension = keyPath(m_written, kExtensionKey);
    if (store->openKey(extension, false) && store->readText("") == kFileTypeName) {
        store->closeKey();
        store->deleteKey(extension);
    }
    // Failed deletions are not reported.
    store->deleteKey(keyPath(m_written, kTypeKey));
}

// The key's default value from the first place that has the key; nullopt when none has it.
// A value that is not text is an error, as the registry class reports it.
std::optional<std::u16string> RegistryFileTypeAssociation::readDefault(std::string_view below) const
{
    auto store = m_makeStore();
    for (const Place &place : m_checked) {
        store->selectRoot(place.root);
        const std::string key = keyPath(place, below);
        if (!store->openKey(key, false))
            continue;
        auto text = store->readText("");
        if (!text)
            throw StoreError("Invalid data type for the default value of " + key + ".");
        return text;
    }
    return std::nullopt;
}

bool RegistryFileTypeAssociation::isRegistered(const std::filesystem::path &program) const
{
    // Exact comparisons: other letter case or a short path form counts as broken.
    if (readDefault(kExtensionKey) != kFileTypeName)
        return false;
    return readDefault(kCommandKey) == openCommand(program);
}

} // namespace versanto
