// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace versanto {

// A part of the association that could not be written or read; what() is the text the general
// error report shows.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Makes this program the one that opens .lrc files from the file manager: on Windows the
// four keys under HKEY_CLASSES_ROOT, on a freedesktop system a MIME type, a desktop entry and
// the default in mimeapps.list. The program is named by its full path.
class FileTypeAssociation
{
public:
    virtual ~FileTypeAssociation() = default;

    // Writes the association, replacing an older one of ours. Throws StoreError (with the
    // text for the error report) when a part cannot be written.
    virtual void registerFileType(const std::filesystem::path &program) = 0;
    // Takes the association away; what cannot be removed is left, silently.
    virtual void unregisterFileType() = 0;
    // True when .lrc files open with `program` exactly as registered. Throws StoreError when
    // something it must read exists but cannot be read.
    virtual bool isRegistered(const std::filesystem::path &program) const = 0;
    // The desktop's MIME settings file that names the default program, for the confirmations
    // to say where the association went; nothing where the registry keeps it.
    virtual std::optional<std::filesystem::path> mimeSettingsFile() const { return std::nullopt; }
};

// This system's association: the registry on Windows, the freedesktop files elsewhere. The
// window keeps one FileTypeCommands over it, with currentProgramPath():
//   FileTypeCommands commands(*association, prompt, currentProgramPath());
//   onRegisterFileType: if (auto e = commands.registerFileType()) showErrorReport(*e);
//   onUnregisterFileType:       commands.unregisterFileType();
//   onShown:                    if (auto e = commands.checkAtFirstShow()) showErrorReport(*e);
std::unique_ptr<FileTypeAssociation> createFileTypeAssociation();

} // namespace versanto
