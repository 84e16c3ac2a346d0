// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "lifecycle/document_lifecycle.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace versanto::testing_support {

namespace fs = std::filesystem;
using Answer = Prompt::Answer;

// The scripted prompt, also keeping the order of everything shown: "open" and "save" for the
// dialogs, "ask" for the question about unsaved changes, "cannot-open" and "cannot-save" for
// the failure notices.
class LoggingPrompt : public test::ScriptedPrompt
{
public:
    std::string log;

    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override
    {
        if (text == DocumentLifecycle::kModifiedQuestion)
            note("ask");
        else if (text.starts_with(u"Unable to save"))
            note("cannot-save");
        else if (text.starts_with(u"Unable to open"))
            note("cannot-open");
        else
            note("other");
        return ScriptedPrompt::message(text, caption, icon, buttons, defaultButton);
    }
    std::optional<fs::path> openFile(const FileDialogOptions &options) override
    {
        note("open");
        return ScriptedPrompt::openFile(options);
    }
    std::optional<fs::path> saveFile(const FileDialogOptions &options) override
    {
        note("save");
        return ScriptedPrompt::saveFile(options);
    }

private:
    void note(const char *what)
    {
        if (!log.empty())
            log += ' ';
        log += what;
    }
};

// The files every scenario starts with. locked.lrc grants nobody write access.
inline const std::map<std::string, std::string> &fixtureFiles()
{
    namespace mp3 = mp3fixture;
    static const std::map<std::string, std::string> files = {
        {"song.lrc", "[ti:Song]\r\n[ar:Band]\r\nFirst line\r\n"},
        {"other.lrc", "[ti:Other]\r\n[ar:Else]\r\nOther line\r\n"},
        {"locked.lrc", "[ti:Locked]\r\nLocked line\r\n"},
        {"tune.MP3",
         mp3::audio(6000) + mp3::lyrics3v1("Sung line") + mp3::id3v1("Tune", "Singer", "Record")},
        {"bare.mp3", mp3::audio(300)},
        {"song.mp3.txt", "Plain text\r\n"},
        {"lyrics", "No extension\r\n"},
    };
    return files;
}

enum class Start
{
    Fresh,        // a first run: one blank line, unnamed, clean
    FreshEdited,  // the same with "X" typed at the start
    Named,        // song.lrc given on the command line
    NamedEdited,  // song.lrc with "X" typed at the start
    NamedArtist,  // song.lrc with the artist field changed to "Changed"
    LockedEdited, // locked.lrc with "X" typed at the start
};

enum class Command
{
    New,
    Open,
    Save,
    SaveAs,
    Close,
    Drop,     // a file dropped on the window
    Argument, // a file named on the command line
};

struct Step
{
    Command command;
    std::string file = {}; // for Drop and Argument
};

struct Row
{
    const char *name;
    Start start;
    std::vector<Step> steps;
    std::vector<Answer> answers;                   // the question's answers, in order
    std::vector<std::optional<std::string>> files; // dialog answers; nullopt cancels
    // Expected afterwards.
    std::string fileName; // in the folder; empty: unnamed
    std::u16string text;
    std::u16string title;
    std::u16string artist;
    bool modified;
    std::string shown;                // what the prompt showed, in order
    std::optional<bool> closing = {}; // the last close query's answer
    // Files that must have been written, each with a text it must now hold. Every other
    // fixture file must keep its bytes.
    std::map<std::string, std::string> written = {};
};

inline void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

class Lifecycle : public testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        for (const auto &[name, bytes] : fixtureFiles())
            writeBytes(folder / name, bytes);
        fs::permissions(folder / "locked.lrc", fs::perms(0444));
        document.startFresh();
    }

    void typeAtStart()
    {
        buffer.setSelection(0, 0);
        buffer.replaceSelection(u"X");
    }

    void enter(Start start)
    {
        switch (start) {
        case Start::Fresh:
            break;
        case Start::FreshEdited:
            typeAtStart();
            break;
        case Start::Named:
        case Start::NamedEdited:
        case Start::NamedArtist:
            lifecycle.openAtStart(folder / "song.lrc");
            if (start == Start::NamedEdited)
                typeAtStart();
            if (start == Start::NamedArtist)
                document.setField(Field::Artist, u"Changed");
            break;
        case Start::LockedEdited:
            lifecycle.openAtStart(folder / "locked.lrc");
            typeAtStart();
            break;
        }
        ASSERT_TRUE(prompt.log.empty()) << prompt.log;
    }

    ScratchFolder folder;
    MemoryTextBuffer buffer;
    Document document{buffer};
    LoggingPrompt prompt;
    DocumentLifecycle lifecycle{document, prompt};
};

} // namespace versanto::testing_support
