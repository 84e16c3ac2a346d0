// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/file_type_association.h"
#include "core/prompt.h"
#include "core/ui_text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace versanto {

// The three things the window does with the .lrc association: the two menu commands and the
// check at its first show. Each returns the text for the general error report when the store
// failed, and nullopt otherwise (a declined repair included).
class FileTypeCommands
{
public:
    static constexpr std::u16string_view kRegistered = VERSANTO_UI_TEXT(
        "Prompt", "LRC file type is saved in the registry!\r\nNow you can open an LRC file by a "
                  "simple click in the file explorer.");
    static constexpr std::u16string_view kRemoved =
        VERSANTO_UI_TEXT("Prompt", "LRC file type is removed from the registry.");
    static constexpr std::u16string_view kRepairQuestion = VERSANTO_UI_TEXT(
        "Prompt", "The .LRC file type is not associated with Versanto.\r\nWould you like to "
                  "correct it?");
    static constexpr std::u16string_view kCaption = VERSANTO_UI_TEXT("Prompt", "Notification");
    // The confirmations where the desktop's MIME settings, not a registry, keep the association:
    // they name the settings file.
    static constexpr std::u16string_view kRegisteredInMimeSettings = VERSANTO_UI_TEXT(
        "Prompt", "LRC file type is saved in the desktop's MIME settings (%1).\r\nNow you can "
                  "open an LRC file by a simple click in the file manager.");
    static constexpr std::u16string_view kRemovedFromMimeSettings = VERSANTO_UI_TEXT(
        "Prompt", "LRC file type is removed from the desktop's MIME settings (%1).");
    static std::u16string registeredText(const std::filesystem::path &mimeSettings);
    static std::u16string removedText(const std::filesystem::path &mimeSettings);

    // `program` is the running program's full path, as written into the association.
    FileTypeCommands(FileTypeAssociation &association, Prompt &prompt,
                     std::filesystem::path program);

    // Writes the association, then confirms; on failure no confirmation is shown.
    std::optional<std::u16string> registerFileType();
    // Removes the association and confirms, whether or not there was one.
    void unregisterFileType();
    // The first call checks and, when the association is broken, offers to repair it; later
    // calls do nothing, whatever the first one met.
    std::optional<std::u16string> checkAtFirstShow();

private:
    FileTypeAssociation &m_association;
    Prompt &m_prompt;
    std::filesystem::path m_program;
    bool m_checked = false;
};

// The running program's full path, links resolved, as the system reports it.
std::filesystem::path currentProgramPath();

} // namespace versanto
