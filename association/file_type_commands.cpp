// SPDX-License-Identifier: GPL-3.0-or-later
#include "association/file_type_commands.h"

#include "association/file_type_association.h"
#include "core/path_text.h"
#include "core/text_codec.h"

namespace versanto {

FileTypeCommands::FileTypeCommands(FileTypeAssociation &association, Prompt &prompt,
                                   std::filesystem::path program)
    : m_association(association), m_prompt(prompt), m_program(std::move(program))
{
}

// A write failure returns its text before any confirmation is shown.
std::optional<std::u16string> FileTypeCommands::registerFileType()
{
    try {
        m_association.registerFileType(m_program);
    } catch (const StoreError &e) {
        return fromUtf8(e.what());
    }
    const std::optional<std::filesystem::path> settings = m_association.mimeSettingsFile();
    // When the association has a MIME settings file, its path is filled in for %1 of the localized
    // template. Otherwise the fixed registry text is shown.
    m_prompt.message(
        settings ? fillIn(m_prompt.localized(kRegisteredInMimeSettings), pathText(*settings))
                 : std::u16string(kRegistered),
        kCaption, Prompt::Icon::Information, Prompt::Buttons::Ok, Prompt::Answer::Ok);
    return std::nullopt;
}

void FileTypeCommands::unregisterFileType()
{
    m_association.unregisterFileType();
    const std::optional<std::filesystem::path> settings = m_association.mimeSettingsFile();
    m_prompt.message(settings
                         ? fillIn(m_prompt.localized(kRemovedFromMimeSettings), pathText(*settings))
                         : std::u16string(kRemoved),
                     kCaption, Prompt::Icon::Information, Prompt::Buttons::Ok, Prompt::Answer::Ok);
}

// Fills the path into the template as written, without passing it through the prompt's
// localization.
std::u16string FileTypeCommands::registeredText(const std::filesystem::path &mimeSettings)
{
    return fillIn(kRegisteredInMimeSettings, pathText(mimeSettings));
}

std::u16string FileTypeCommands::removedText(const std::filesystem::path &mimeSettings)
{
    return fillIn(kRemovedFromMimeSettings, pathText(mimeSettings));
}

std::optional<std::u16string> FileTypeCommands::checkAtFirstShow()
{
    // Set before anything can fail, so a failing check is not repeated in this run either.
    if (m_checked)
        return std::nullopt;
    m_checked = true;

    bool intact = false;
    try {
        // A read failure returns its text without asking the repair question.
        intact = m_association.isRegistered(m_program);
    } catch (const StoreError &e) {
        return fromUtf8(e.what());
    }
    if (intact)
        return std::nullopt;
    // Yes is the default answer. Any other answer leaves the association as it is and reports
    // nothing.
    if (m_prompt.message(kRepairQuestion, kCaption, Prompt::Icon::Question, Prompt::Buttons::YesNo,
                         Prompt::Answer::Yes) != Prompt::Answer::Yes)
        return std::nullopt;
    // The repair is the same path as the menu command, so it ends in the same confirmation or
    // error text.
    return registerFileType();
}

} // namespace versanto
