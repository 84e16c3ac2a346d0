// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versanto {

// A file dialog's settings. A filter is a description and its patterns ("*.html;*.htm").
struct FileDialogOptions
{
    struct Filter
    {
        std::u16string description;
        std::u16string patterns;
    };

    std::u16string title;
    std::vector<Filter> filters;
    int filterIndex = 0; // selected when the dialog opens
    // Added, without its dot, to a name typed without an extension; empty for none.
    std::u16string defaultExtension;
    std::filesystem::path initialDirectory; // empty: the folder of fileName, or the toolkit's
    std::filesystem::path fileName;         // the name shown on opening
    bool fileMustExist = false;             // open dialogs
    bool confirmOverwrite = false;          // save dialogs: ask before replacing a file
};

// A font as the editor shows it, free of any toolkit.
struct FontSpec
{
    std::u16string family;
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

// Every question and notice the program puts to the user goes through this one interface, so
// the window shows real message boxes and the tests answer them from a script.
class Prompt
{
public:
    enum class Icon
    {
        None,
        Error,
        Warning,
        Information,
        Question
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    virtual ~Prompt() = default;

    // Modal; returns the button pressed, or Cancel (Ok for a box with only OK) when the box is
    // closed without a choice.
    virtual Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                           Buttons buttons, Answer defaultButton) = 0;

    // The file dialogs: the chosen full path, or nothing when cancelled. The prompts that do
    // not show dialogs keep these defaults, which cancel.
    virtual std::optional<std::filesystem::path> openFile(const FileDialogOptions &options)
    {
        (void)options;
        return std::nullopt;
    }
    virtual std::optional<std::filesystem::path> saveFile(const FileDialogOptions &options)
    {
        (void)options;
        return std::nullopt;
    }

    // A one-line text question (`text` above the field, `initial` in it, selected): the text
    // entered, or nothing when cancelled. Prompts that show no dialogs keep this default.
    virtual std::optional<std::u16string>
    askText(std::u16string_view text, std::u16string_view caption, std::u16string_view initial)
    {
        (void)text;
        (void)caption;
        (void)initial;
        return std::nullopt;
    }

    // A question with buttons of the caller's own wording ("Reload", "Keep mine"), in the
    // order given: the index of the button pressed, or -1 when the box is closed without a
    // choice. Prompts that show no boxes keep this default, which closes it.
    virtual int choose(std::u16string_view text, std::u16string_view caption, Icon icon,
                       const std::vector<std::u16string> &buttons, int defaultButton)
    {
        (void)text;
        (void)caption;
        (void)icon;
        (void)buttons;
        (void)defaultButton;
        return -1;
    }

    // The font dialog shown on `current`: the chosen font, or nothing when cancelled.
    virtual std::optional<FontSpec> chooseFont(const FontSpec &current)
    {
        (void)current;
        return std::nullopt;
    }

    // The user's language's form of one of the program's English texts, as marked with
    // VERSANTO_UI_TEXT in the context "Prompt"; for a text that gets a file name put in after
    // it is looked up (every other text is looked up by the prompt that shows it). Prompts
    // without translations give it back as it stands.
    virtual std::u16string localized(std::u16string_view english) const
    {
        return std::u16string(english);
    }
};

} // namespace versanto
