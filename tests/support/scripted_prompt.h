// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace versanto::test {

// A Prompt that records every call and answers from queues. An empty queue answers as a user
// who closes the box or cancels the dialog would. An answer still queued when the prompt goes
// fails the test: the code did not ask what the test expected it to ask.
class ScriptedPrompt : public Prompt
{
public:
    ScriptedPrompt() = default;
    // Copying is deleted so that the leftover check in the destructor runs once for each set of
    // queues.
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;
    ~ScriptedPrompt() override
    {
        // After a fatal failure the test stopped early, and its leftovers say nothing new.
        if (!testing::Test::HasFatalFailure())
            expectEveryAnswerTaken();
    }

    // Fails the current test for each scripted answer nobody asked for, and forgets them.
    void expectEveryAnswerTaken()
    {
        // Each leftover gets its own failure, so the message shows which queue and which value
        // went unused.
        for (const Answer answer : answers)
            ADD_FAILURE() << "scripted answer " << name(answer) << " was never asked for";
        for (const std::optional<std::filesystem::path> &file : files)
            ADD_FAILURE() << "scripted file choice "
                          << (file ? file->string() : std::string("(cancel)"))
                          << " was never asked for";
        // The family goes through std::filesystem::path to get a narrow string for the failure
        // message.
        for (const std::optional<FontSpec> &font : fonts)
            ADD_FAILURE() << "scripted font choice "
                          << (font ? std::filesystem::path(font->family).string()
                                   : std::string("(cancel)"))
                          << " was never asked for";
        // The UTF-16 answer is turned into a narrow string through std::filesystem::path, as for
        // fonts.
        for (const std::optional<std::u16string> &text : texts)
            ADD_FAILURE() << "scripted text answer "
                          << (text ? std::filesystem::path(*text).string()
                                   : std::string("(cancel)"))
                          << " was never asked for";
        for (const int choice : choices)
            ADD_FAILURE() << "scripted choice " << choice << " was never asked for";
        // Clearing all five queues means a later call, such as the destructor's after an explicit
        // one, does not report the same leftovers again.
        answers.clear();
        choices.clear();
        files.clear();
        fonts.clear();
        texts.clear();
    }

    // What one message() call was given, its default button included.
    struct Message
    {
        std::u16string text;
        std::u16string caption;
        Icon icon;
        Buttons buttons;
        Answer defaultButton;
    };
    enum class Dialog
    {
        Open,
        Save
    };
    // Which dialog was opened and with what options; open and save calls go into one list in call
    // order.
    struct FileCall
    {
        Dialog dialog;
        FileDialogOptions options;
    };

    // Answers for message(), taken front first.
    std::deque<Answer> answers;
    // Indexes of the buttons pressed in choose(); -1 closes the box.
    std::deque<int> choices;
    // A queued nullopt scripts a cancelled dialog on purpose; the same result as an empty queue,
    // but it is consumed and checked.
    std::deque<std::optional<std::filesystem::path>> files;
    std::deque<std::optional<FontSpec>> fonts;
    std::deque<std::optional<std::u16string>> texts;

    // The call records only grow; expectEveryAnswerTaken clears the queues, never these.
    std::vector<Message> messages;
    struct Choice
    {
        std::u16string text;
        std::u16string caption;
        std::vector<std::u16string> buttons;
        int defaultButton;
    };
    // One entry per choose() call, with the button labels that were offered.
    std::vector<Choice> choiceCalls;
    std::vector<FileCall> fileCalls;
    // The font passed in as current, one per chooseFont call.
    std::vector<FontSpec> fontCalls;
    struct TextCall
    {
        std::u16string text;
        std::u16string caption;
        std::u16string initial;
    };
    // One entry per askText call, with the initial text offered.
    std::vector<TextCall> textCalls;

    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override
    {
        // The call is recorded before the answer is picked, so it is kept even when the queue is
        // empty.
        messages.push_back(
            {std::u16string(text), std::u16string(caption), icon, buttons, defaultButton});
        if (answers.empty())
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        // A scripted answer is returned as it is, even if the box did not show that button.
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The icon is not recorded for choices.
    int choose(std::u16string_view text, std::u16string_view caption, Icon,
               const std::vector<std::u16string> &buttons, int defaultButton) override
    {
        choiceCalls.push_back(
            {std::u16string(text), std::u16string(caption), buttons, defaultButton});
        // -1 means the box was closed without a button.
        if (choices.empty())
            return -1;
        // The index is returned without being checked against the number of buttons.
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }

    // Open and save take answers from the one `files` queue, so scripted paths are used in the
    // order the dialogs appear, whichever kind they are.
    std::optional<std::filesystem::path> openFile(const FileDialogOptions &options) override
    {
        fileCalls.push_back({Dialog::Open, options});
        return nextFile();
    }

    std::optional<std::filesystem::path> saveFile(const FileDialogOptions &options) override
    {
        fileCalls.push_back({Dialog::Save, options});
        return nextFile();
    }

    // The current font is recorded, and an empty queue cancels the dialog.
    std::optional<FontSpec> chooseFont(const FontSpec &current) override
    {
        fontCalls.push_back(current);
        if (fonts.empty())
            return std::nullopt;
        std::optional<FontSpec> font = fonts.front();
        fonts.pop_front();
        return font;
    }

    std::optional<std::u16string> askText(std::u16string_view text, std::u16string_view caption,
                                          std::u16string_view initial) override
    {
        textCalls.push_back(
            {std::u16string(text), std::u16string(caption), std::u16string(initial)});
        // An empty queue cancels, as a user closing the dialog would.
        if (texts.empty())
            return std::nullopt;
        std::optional<std::u16string> answer = texts.front();
        texts.pop_front();
        return answer;
    }

private:
    // Gives a name for failure messages; any value outside the four named ones prints as "?".
    static const char *name(Answer answer)
    {
        switch (answer) {
        case Answer::Ok:
            return "Ok";
        case Answer::Cancel:
            return "Cancel";
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
        }
        return "?";
    }

    // Shared by openFile and saveFile: the next scripted path, or nullopt (cancel) when none is
    // left.
    std::optional<std::filesystem::path> nextFile()
    {
        if (files.empty())
            return std::nullopt;
        std::optional<std::filesystem::path> file = files.front();
        files.pop_front();
        return file;
    }
};

} // namespace versanto::test
