// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompt.h"

#include <QPointer>
#include <QWidget>

namespace versanto {

// The prompts as the user sees them: Qt message boxes, file dialogs, the font dialog and text
// questions, all modal and owned by the main window.
class QtPrompt final : public Prompt
{
public:
    explicit QtPrompt(QWidget *owner = nullptr);

    void setOwner(QWidget *owner) { m_owner = owner; }

    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override;
    std::optional<std::filesystem::path> openFile(const FileDialogOptions &options) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogOptions &options) override;
    int choose(std::u16string_view text, std::u16string_view caption, Icon icon,
               const std::vector<std::u16string> &buttons, int defaultButton) override;
    std::optional<FontSpec> chooseFont(const FontSpec &current) override;
    std::optional<std::u16string> askText(std::u16string_view text, std::u16string_view caption,
                                          std::u16string_view initial) override;
    std::u16string localized(std::u16string_view english) const override;

    // How every prompt text from the code without Qt is shown: looked up whole in the
    // context "Prompt" of the installed translations, else as it stands.
    static QString translatedText(std::u16string_view english);

private:
    std::optional<std::filesystem::path> runFileDialog(const FileDialogOptions &options, bool save);

    QPointer<QWidget> m_owner;
};

} // namespace versanto
