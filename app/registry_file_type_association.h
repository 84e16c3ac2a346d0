#pragma once

#include "file_type_association.h"
#include "registry_store.h"

#include <functional>
#include <memory>
#include <string>

namespace versanto {

// The association as four registry keys, each holding its default value as text:
//   \.lrc                                  "Cantabrel.Lyrics"
//   \Cantabrel.Lyrics                      "Tagged Lyrics"
//   \Cantabrel.Lyrics\DefaultIcon          the program path
//   \Cantabrel.Lyrics\Shell\open\command   the program path, a space, "%1" in quotes
// all below `classes` under `root` (HKEY_CLASSES_ROOT itself, or a user's own
// Software\Classes). Each operation uses a fresh store from `makeStore`.
class RegistryFileTypeAssociation : public FileTypeAssociation
{
public:
    static constexpr std::u16string_view kFileTypeName = u"Cantabrel.Lyrics";
    static constexpr std::u16string_view kDescription = u"Tagged Lyrics";

    RegistryFileTypeAssociation(std::function<std::unique_ptr<RegistryStore>()> makeStore,
                                RegistryStore::Root root, std::string classes = {});

    // The command the shell runs: the path unquoted, then the file in quotes.
    static std::u16string openCommand(const std::filesystem::path &program);

    void registerFileType(const std::filesystem::path &program) override;
    void unregisterFileType() override;
    bool isRegistered(const std::filesystem::path &program) const override;

private:
    std::string keyPath(std::string_view below) const;

    std::function<std::unique_ptr<RegistryStore>()> m_makeStore;
    RegistryStore::Root m_root;
    std::string m_classes;
};

} // namespace versanto
