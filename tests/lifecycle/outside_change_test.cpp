// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/document_lifecycle.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "lifecycle/lifecycle_messages.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;
using Notice = DocumentLifecycle::FileNotice;

// The file as another program would find it before any act: a title tag, then three lines. kTheirs
// drops the tag and adds "Fourth", so a row can tell whose text a document or file holds by
// searching for "Fourth", "XFirst" or "[ti:Song]".
constexpr char kOurs[] = "[ti:Song]\r\nFirst\r\nSecond\r\nThird\r\n";
constexpr char kTheirs[] = "First\r\nSecond\r\nThird\r\nFourth\r\n";
// Answers queued for the changed-on-disk question: 0 and 1 are the indexes of "Reload" and "Keep
// mine" in the buttons the test expects, and -1 is what the rows queue for a box closed without
// either button.
constexpr int kReload = 0;
constexpr int kKeepMine = 1;
constexpr int kClosed = -1;

// The steps a row runs, in its order; some are the user's, some come from another program and some
// call the lifecycle.
enum class Act
{
    Edit,    // the user types "X" at the start of the text
    Rewrite, // another program writes theirs into the file in place
    Replace, // another program renames a new file over it, as editors save
    Remove,  // another program deletes it
    // Calls checkFileOnDisk, which every row expects to return true.
    Check,   // the watch saw something
    Save,
    CloseYes // the close query, answered Yes (save)
};

// One scenario: what it does and what must hold afterwards.
struct Row
{
    const char *name;
    std::vector<Act> acts;
    // All of these are queued before the first act, so a question asked later still takes them in
    // this order.
    std::vector<int> choices; // answers to "changed by another program", in order
    // Expected afterwards.
    int questions;
    // Searched for as a part of the buffer's text, not compared with the whole of it.
    const char *document; // a text the document holds
    bool unsaved;
    // Likewise a part of the file's bytes; nullopt means the file must not exist at the end.
    std::optional<const char *> file; // a text the file holds; nullopt: no file
    // The listener's notices in the order they came; empty when a row names none.
    std::vector<Notice> notices = {};
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

using A = Act;
// clang-format off
const Row kRows[] = {
    {"CleanDocumentIsReadAgain", {A::Rewrite, A::Check}, {},
     0, "Fourth", false, "Fourth", {Notice::Reloaded}},
    {"AtomicReplacementIsSeenToo", {A::Replace, A::Check}, {},
     0, "Fourth", false, "Fourth", {Notice::Reloaded}},
    {"OwnSaveIsNoOutsideChange", {A::Edit, A::Save, A::Check}, {},
     0, "XFirst", false, "XFirst"},
    {"NothingChangedNothingHappens", {A::Edit, A::Check}, {},
     0, "XFirst", true, "[ti:Song]"},
    {"UnsavedChangesReloadTakesTheirs", {A::Edit, A::Replace, A::Check}, {kReload},
     1, "Fourth", false, "Fourth"},
    {"KeepMineIsNotAskedAgainAtSave", {A::Edit, A::Rewrite, A::Check, A::Save}, {kKeepMine},
     1, "XFirst", false, "XFirst"},
    {"ClosedBoxAsksAgainBeforeSaving", {A::Edit, A::Rewrite, A::Check, A::Save},
     {kClosed, kKeepMine},
     2, "XFirst", false, "XFirst"},
    {"SaveAsksWhenTheChangeWasNotSeen", {A::Edit, A::Rewrite, A::Save}, {kKeepMine},
     1, "XFirst", false, "XFirst"},
    {"SaveAnsweredReloadWritesNothing", {A::Edit, A::Rewrite, A::Save}, {kReload},
     1, "Fourth", false, "Fourth"},
    {"SaveBoxClosedWritesNothing", {A::Edit, A::Rewrite, A::Save}, {kClosed},
     1, "XFirst", true, "Fourth"},
    {"CloseQuestionSaveAsksFirst", {A::Edit, A::Replace, A::CloseYes}, {kKeepMine},
     1, "XFirst", false, "XFirst"},
    {"RemovedFileMarksTheDocumentChanged", {A::Remove, A::Check}, {},
     0, "First", true, std::nullopt, {Notice::Gone}},
    {"RemovedFileIsWrittenBackBySaveWithoutAsking", {A::Remove, A::Check, A::Save}, {},
     0, "First", false, "[ti:Song]", {Notice::Gone}},
    {"RemovedUnseenIsWrittenBackWithoutAsking", {A::Edit, A::Remove, A::Save}, {},
     0, "XFirst", false, "XFirst"},
    {"FileBackAfterRemovalIsAChange", {A::Remove, A::Check, A::Rewrite, A::Check}, {kReload},
     1, "Fourth", false, "Fourth", {Notice::Gone}},
};
// clang-format on

class OutsideChange : public testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        // Written before the open, so what the lifecycle knows of the file matches kOurs.
        writeBytes(file(), kOurs);
        document.startFresh();
        // Only the third callback is given, collecting each file notice in order; the other two
        // stay empty.
        lifecycle.setListener(
            {{}, {}, [this](Notice notice, const fs::path &) { notices.push_back(notice); }});
        lifecycle.openAtStart(file());
        // On the last line, its third column: a reload keeps the line, not the column.
        document.setCaretLineCol(2, 3);
    }

    // Every act and check works on this one path.
    fs::path file() const { return folder / "song.lrc"; }

    void act(Act what)
    {
        switch (what) {
        case Act::Edit:
            // Inserting before the first character makes the text start with "XFirst", which the
            // rows look for.
            buffer.setSelection(0, 0);
            buffer.replaceSelection(u"X");
            break;
        case Act::Rewrite:
            writeBytes(file(), kTheirs);
            break;
        case Act::Replace:
            // Unlike Rewrite, the old file is not written: a new one is renamed over its name.
            writeBytes(folder / "song.lrc.new", kTheirs);
            fs::rename(folder / "song.lrc.new", file());
            break;
        case Act::Remove:
            fs::remove(file());
            break;
        case Act::Check:
            EXPECT_TRUE(lifecycle.checkFileOnDisk());
            break;
        case Act::Save:
            lifecycle.save();
            break;
        case Act::CloseYes:
            // The close query's Yes is queued just before the query, behind any changed-on-disk
            // choices already queued.
            prompt.answers.push_back(Prompt::Answer::Yes);
            lifecycle.closeQuery();
            break;
        }
    }

    ScratchFolder folder;
    MemoryTextBuffer buffer;
    Document document{buffer};
    test::ScriptedPrompt prompt;
    DocumentLifecycle lifecycle{document, prompt};
    std::vector<Notice> notices;
};

TEST_P(OutsideChange, OtherProgramsChangesAreNeverOverwrittenUnasked)
{
    const Row &row = GetParam();
    // Choices are queued before any act runs, so a question asked inside Save or the close query
    // finds them.
    for (const int choice : row.choices)
        prompt.choices.push_back(choice);
    for (const Act what : row.acts)
        act(what);

    // An assertion, so a wrong count stops the test before the per-question checks below.
    ASSERT_EQ(static_cast<int>(prompt.choiceCalls.size()), row.questions);
    for (const auto &question : prompt.choiceCalls) {
        EXPECT_EQ(question.text, lifecycle_messages::changedOnDiskQuestion(file(), prompt));
        EXPECT_EQ(question.buttons, (std::vector<std::u16string>{u"Reload", u"Keep mine"}));
        // Keep mine is the default button in every question.
        EXPECT_EQ(question.defaultButton, kKeepMine);
    }
    // The row's text is widened to UTF-16 through fs::path; on failure, the buffer is narrowed
    // back the same way to print it.
    EXPECT_NE(buffer.text().find(fs::path(row.document).u16string()), std::u16string::npos)
        << fs::path(buffer.text()).string();
    EXPECT_EQ(document.hasUnsavedChanges(), row.unsaved);
    if (row.file)
        EXPECT_NE(readBytes(file()).find(*row.file), std::string::npos) << readBytes(file());
    else
        EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(notices, row.notices);
    // Whatever happened on disk, the document keeps its file name.
    EXPECT_EQ(document.currentFileName(), file());
}

// Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(Rows, OutsideChange, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &row) { return row.param.name; });

// A reload keeps the caret on its line (at its start), also when the file got shorter.
TEST_F(OutsideChange, ReloadKeepsTheCaretsLine)
{
    writeBytes(file(), "One\r\nTwo\r\nThree\r\nFour\r\n");
    ASSERT_TRUE(lifecycle.checkFileOnDisk());
    EXPECT_EQ(document.caretLineCol().line, 2);
    EXPECT_EQ(document.caretLineCol().column, 0);

    document.setCaretLineCol(3, 1);
    writeBytes(file(), "Only\r\n");
    ASSERT_TRUE(lifecycle.checkFileOnDisk());
    EXPECT_EQ(buffer.text(), u"Only\r\n");
    EXPECT_EQ(document.caretLineCol().line, 1);
}

// The watch may fire while a question of a command is open: the check waits for it to end.
TEST_F(OutsideChange, CheckWaitsWhileACommandAsks)
{
    // Runs the file check from inside any message, as a watch firing during a command's question
    // would.
    class AskingPrompt : public test::ScriptedPrompt
    {
    public:
        DocumentLifecycle *lifecycle = nullptr;
        // Starts true: a false afterwards shows that the message was shown and that the check
        // inside it returned false.
        bool checked = true;
        Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                       Buttons buttons, Answer defaultButton) override
        {
            checked = lifecycle->checkFileOnDisk();
            return ScriptedPrompt::message(text, caption, icon, buttons, defaultButton);
        }
    } asking;
    // A second lifecycle on the same document, using the asking prompt.
    DocumentLifecycle other(document, asking);
    asking.lifecycle = &other;
    // The edit gives the close query unsaved changes to ask about.
    buffer.setSelection(0, 0);
    buffer.replaceSelection(u"X");
    asking.answers = {Prompt::Answer::Cancel};
    EXPECT_FALSE(other.closeQuery());
    EXPECT_FALSE(asking.checked);
    // Once the question is over, the check runs and returns true.
    EXPECT_TRUE(other.checkFileOnDisk());
}

} // namespace
} // namespace versanto
