// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/document_lifecycle.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "lifecycle_fixture.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;
using Answer = Prompt::Answer;
using testing_support::Command;
using testing_support::fixtureFiles;
using testing_support::Lifecycle;
using testing_support::Row;
using testing_support::Start;
using testing_support::Step;

// One row per case: start, commands, the user's answers, then the state expected afterwards.
// clang-format off
const Row kRows[] = {
    {"StartWithoutFile", Start::Fresh, {}, {}, {},
     "", u" ", u"Unknown", u"Unknown", false, ""},
    {"StartWithFile", Start::Named, {}, {}, {},
     "song.lrc", u"First line\r\n", u"Song", u"Band", false, ""},
    {"StartWithMp3ExtractsIt", Start::Fresh, {{Command::Argument, "tune.MP3"}}, {}, {},
     "", u"Sung line", u"Tune", u"Singer", false, ""},
    {"StartWithMissingFileSaysSoAndStaysUnnamed", Start::Fresh,
     {{Command::Argument, "missing.lrc"}}, {}, {},
     "", u" ", u"Unknown", u"Unknown", false, "cannot-open"},

    {"NewOnCleanDocumentAsksNothingAndKeepsArtist", Start::Named, {{Command::New}}, {}, {},
     "", u"", u"Unknown", u"Band", false, ""},
    {"NewCancelledChangesNothing", Start::NamedEdited, {{Command::New}}, {Answer::Cancel}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "ask"},
    {"NewAfterArtistChangeAsksAndKeepsTheNewArtist", Start::NamedArtist, {{Command::New}},
     {Answer::No}, {},
     "", u"", u"Unknown", u"Changed", false, "ask"},
    {"NewThenCancelStillAsksAtClose", Start::NamedEdited, {{Command::New}, {Command::Close}},
     {Answer::Cancel, Answer::Cancel}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "ask ask", false},
    {"NewYesSavesThenClears", Start::NamedEdited, {{Command::New}}, {Answer::Yes}, {},
     "", u"", u"Unknown", u"Band", false, "ask", std::nullopt,
     {{"song.lrc", "XFirst line\r\n"}}},

    {"OpenDialogCancelledAsksNothing", Start::NamedEdited, {{Command::Open}}, {}, {std::nullopt},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "open"},
    {"OpenAsksAfterTheDialogAndCancelKeepsAll", Start::NamedEdited, {{Command::Open}},
     {Answer::Cancel}, {"other.lrc"},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "open ask"},
    {"OpenLoadsOnClean", Start::Named, {{Command::Open}}, {}, {"other.lrc"},
     "other.lrc", u"Other line\r\n", u"Other", u"Else", false, "open"},
    {"OpenNoGivesUpChanges", Start::NamedEdited, {{Command::Open}}, {Answer::No}, {"other.lrc"},
     "other.lrc", u"Other line\r\n", u"Other", u"Else", false, "open ask"},
    {"OpenMissingFileKeepsNameAndText", Start::Named, {{Command::Open}}, {}, {"missing.lrc"},
     "song.lrc", u"First line\r\n", u"Song", u"Band", false, "open cannot-open"},
    {"OpenMp3InCapitalsExtractsAndDropsTheName", Start::Named, {{Command::Open}}, {},
     {"tune.MP3"},
     "", u"Sung line", u"Tune", u"Singer", false, "open"},
    {"OpenUnreadableMp3IsSilent", Start::Named, {{Command::Open}}, {}, {"missing.mp3"},
     "song.lrc", u"First line\r\n", u"Song", u"Band", false, "open"},
    {"OpenMp3WithoutTagChangesNothing", Start::Named, {{Command::Open}}, {}, {"bare.mp3"},
     "song.lrc", u"First line\r\n", u"Song", u"Band", false, "open"},
    {"SaveAfterMp3AsksForAName", Start::Named, {{Command::Open}, {Command::Save}}, {},
     {"tune.MP3", std::nullopt},
     "", u"Sung line", u"Tune", u"Singer", false, "open save"},
    {"DoubleExtensionLoadsAsText", Start::Fresh, {{Command::Open}}, {}, {"song.mp3.txt"},
     "song.mp3.txt", u"Plain text\r\n", u"Unknown", u"Unknown", false, "open"},
    {"NoExtensionLoadsAsText", Start::Fresh, {{Command::Open}}, {}, {"lyrics"},
     "lyrics", u"No extension\r\n", u"Unknown", u"Unknown", false, "open"},

    {"SaveNamedWritesWithoutDialog", Start::NamedEdited, {{Command::Save}}, {}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", false, "", std::nullopt,
     {{"song.lrc", "[ti:Song]\r\n[ar:Band]\r\n"}}},
    {"SaveReadOnlyFailsAndCloseStillAsks", Start::LockedEdited,
     {{Command::Save}, {Command::Close}}, {Answer::Cancel}, {},
     "locked.lrc", u"XLocked line\r\n", u"Locked", u"Unknown", true, "cannot-save ask", false},
    {"SaveUnnamedIsSaveAs", Start::FreshEdited, {{Command::Save}}, {}, {"out.lrc"},
     "out.lrc", u"X ", u"Unknown", u"Unknown", false, "save", std::nullopt,
     {{"out.lrc", "X \r\n"}}},
    {"SaveAsCancelledChangesNothing", Start::NamedEdited, {{Command::SaveAs}}, {},
     {std::nullopt},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "save"},
    {"SaveAsWritesTheChosenFile", Start::NamedEdited, {{Command::SaveAs}}, {}, {"copy.lrc"},
     "copy.lrc", u"XFirst line\r\n", u"Song", u"Band", false, "save", std::nullopt,
     {{"copy.lrc", "XFirst line\r\n"}}},
    {"SaveAsReadOnlyKeepsTheChosenName", Start::NamedEdited, {{Command::SaveAs}}, {},
     {"locked.lrc"},
     "locked.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "save cannot-save"},
    {"SaveClearsFieldChangesSoNothingAsksAfter", Start::NamedArtist,
     {{Command::Save}, {Command::New}}, {}, {},
     "", u"", u"Unknown", u"Changed", false, "", std::nullopt,
     {{"song.lrc", "[ar:Changed]"}}},

    {"CloseCleanAsksNothing", Start::Named, {{Command::Close}}, {}, {},
     "song.lrc", u"First line\r\n", u"Song", u"Band", false, "", true},
    {"CloseNoWritesNothing", Start::NamedEdited, {{Command::Close}}, {Answer::No}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "ask", true},
    {"CloseYesSavesNamed", Start::NamedEdited, {{Command::Close}}, {Answer::Yes}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", false, "ask", true,
     {{"song.lrc", "XFirst line\r\n"}}},
    {"CloseYesUnnamedDialogCancelledStays", Start::FreshEdited, {{Command::Close}},
     {Answer::Yes}, {std::nullopt},
     "", u"X ", u"Unknown", u"Unknown", true, "ask save", false},
    {"CloseYesUnnamedSavesToChosenFile", Start::FreshEdited, {{Command::Close}}, {Answer::Yes},
     {"out.lrc"},
     "out.lrc", u"X ", u"Unknown", u"Unknown", false, "ask save", true,
     {{"out.lrc", "X \r\n"}}},
    {"CloseYesUnnamedSaveFailsStaysWithTheName", Start::FreshEdited, {{Command::Close}},
     {Answer::Yes}, {"locked.lrc"},
     "locked.lrc", u"X ", u"Unknown", u"Unknown", true, "ask save cannot-save", false},
    {"CloseYesNamedSaveFailsStays", Start::LockedEdited, {{Command::Close}}, {Answer::Yes}, {},
     "locked.lrc", u"XLocked line\r\n", u"Locked", u"Unknown", true, "ask cannot-save", false},

    {"DropAsksWithoutDialogAndOpens", Start::NamedEdited, {{Command::Drop, "other.lrc"}},
     {Answer::No}, {},
     "other.lrc", u"Other line\r\n", u"Other", u"Else", false, "ask"},
    {"DropCancelledKeepsTheDocument", Start::NamedEdited, {{Command::Drop, "other.lrc"}},
     {Answer::Cancel}, {},
     "song.lrc", u"XFirst line\r\n", u"Song", u"Band", true, "ask"},
};
// clang-format on

TEST_P(Lifecycle, EndsInTheStateTheCommandsLeave)
{
    const Row &row = GetParam();
    enter(row.start);
    // Answers queue up before any command runs and are used in order; the check that none are left
    // over catches a command that asks fewer times than the row expects.
    for (Answer answer : row.answers)
        prompt.answers.push_back(answer);
    // Each dialog answer is a file name inside the scratch folder or nothing, and nothing stands
    // for a dialog the user cancelled.
    for (const std::optional<std::string> &file : row.files)
        prompt.files.push_back(file ? std::optional<fs::path>(folder / *file) : std::nullopt);

    // Stays empty unless a Close step runs, so rows that give no closing value compare against an
    // empty optional.
    std::optional<bool> closing;
    for (const Step &step : row.steps) {
        switch (step.command) {
        case Command::New:
            lifecycle.newDocument();
            break;
        case Command::Open:
            lifecycle.open();
            break;
        case Command::Save:
            lifecycle.save();
            break;
        case Command::SaveAs:
            lifecycle.saveAs();
            break;
        case Command::Close:
            // closeQuery reports whether the window may close. With two Close steps, only the last
            // result is kept.
            closing = lifecycle.closeQuery();
            break;
        case Command::Drop:
            // A drop names its file directly, so no open dialog is shown. Only the unsaved-changes
            // question can appear, as in DropAsksWithoutDialogAndOpens, whose log is just "ask".
            lifecycle.openFile(folder / step.file);
            break;
        case Command::Argument:
            // A command-line argument goes through openAtStart, which shares the failure notices
            // with openFile but starts from a fresh document.
            lifecycle.openAtStart(folder / step.file);
            break;
        }
    }

    // The prompt logs each dialog, question and notice as one word. For example, "open ask" means
    // the open dialog came first and the unsaved-changes question came after it.
    EXPECT_EQ(prompt.log, row.shown);
    // Left-over answers mean a question the row expected was never asked.
    EXPECT_TRUE(prompt.answers.empty()) << "answers left over";
    EXPECT_TRUE(prompt.files.empty()) << "dialog answers left over";
    // An empty name in a row means the document ends with no file at all. Any other name is taken
    // as a file inside the scratch folder.
    EXPECT_EQ(document.currentFileName(),
              row.fileName.empty() ? fs::path() : folder / row.fileName);
    EXPECT_EQ(buffer.text(), row.text);
    EXPECT_EQ(document.field(Field::Title), row.title);
    EXPECT_EQ(document.field(Field::Artist), row.artist);
    // Compares the document's own unsaved state, which covers both buffer edits and field changes.
    EXPECT_EQ(document.hasUnsavedChanges(), row.modified);
    // Rows that end without a closing value expect closeQuery never to have run.
    EXPECT_EQ(closing, row.closing);

    // Every fixture file the row does not list as written must keep its bytes, so a write to the
    // wrong file fails here.
    for (const auto &[name, bytes] : fixtureFiles()) {
        if (!row.written.contains(name)) {
            EXPECT_EQ(readBytes(folder / name), bytes) << name << " was changed";
        }
    }
    // A written entry is a piece the file must contain, not its whole content. For example,
    // SaveClearsFieldChangesSoNothingAsksAfter only looks for "[ar:Changed]" inside song.lrc.
    for (const auto &[name, holds] : row.written) {
        // This asserts rather than expects, so a missing file stops the test before readBytes runs
        // on it.
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_NE(readBytes(folder / name).find(holds), std::string::npos)
            << name << " lacks " << holds << ":\n"
            << readBytes(folder / name);
    }
}

// Each case is named after its row, so the row names must be unique and made only of letters,
// digits and underscores, as googletest requires for parameter names.
INSTANTIATE_TEST_SUITE_P(Rows, Lifecycle, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &param) {
                             return std::string(param.param.name);
                         });

// The dialogs as the user meets them: their settings, and the names they show.
TEST_F(Lifecycle, DialogsShowTheirSettingsAndRememberedNames)
{
    // The fields are set after enter, so the save proposal becomes "Artist - Song.lrc".
    enter(Start::NamedEdited);
    document.setField(Field::Artist, u"Artist");
    document.setField(Field::Title, u"Song");

    // Open, then Cancel at the question: the next Open proposes the file that was chosen.
    prompt.files = {folder / "other.lrc", std::nullopt};
    // The first open dialog picks other.lrc and the question is cancelled. The second dialog is
    // cancelled itself, so it asks nothing.
    prompt.answers = {Answer::Cancel};
    lifecycle.open();
    lifecycle.open();
    // Save As proposes "artist - title.lrc" and, cancelled, keeps the proposal for the
    // confirmation's save dialog; with both fields empty the proposal is " - .lrc".
    prompt.files = {std::nullopt, std::nullopt};
    // The first Save As is cancelled with the fields set, so it proposes "Artist - Song.lrc" and
    // becomes calls[2].
    lifecycle.saveAs();
    document.setField(Field::Artist, u"");
    document.setField(Field::Title, u"");
    // The second Save As has both fields empty, which gives calls[3] and the proposal " - .lrc".
    lifecycle.saveAs();
    // The cancelled dialog still leaves its proposal as the remembered save name.
    EXPECT_EQ(lifecycle.saveDialogFileName(), fs::path(" - .lrc"));
    // With no current file, a Yes at the confirmation has to go through the save dialog.
    document.setCurrentFileName({});
    document.setField(Field::Artist, u"Artist");
    document.setField(Field::Title, u"Song");
    prompt.answers = {Answer::Yes};
    prompt.files = {std::nullopt};
    // The confirmation dialog is cancelled, so confirmBeforeClear reports that the document must
    // not be cleared.
    EXPECT_FALSE(lifecycle.confirmBeforeClear());
    // The log reads: open with its question, the cancelled open, two Save As dialogs, then the
    // confirmation and its save dialog.
    ASSERT_EQ(prompt.log, "open ask open save save ask save");

    const auto &calls = prompt.fileCalls;
    // Five dialogs were shown in all: two open dialogs and three save dialogs.
    ASSERT_EQ(calls.size(), 5u);
    const FileDialogOptions &open = calls[0].options;
    EXPECT_EQ(open.title, u"Open Lyrics");
    ASSERT_EQ(open.filters.size(), 5u);
    const std::pair<std::u16string, std::u16string> openFilters[] = {
        {u"Tagged Lyrics  (*.lrc)", u"*.lrc"},
        {u"Plain Text (*.txt)", u"*.txt"},
        {u"HTML File (*.html;*.htm)", u"*.html;*.htm"},
        {u"MP3 with tagged lyrics (*.mp3)", u"*.mp3"},
        {u"All Files (*.*)", u"*.*"},
    };
    for (std::size_t i = 0; i < open.filters.size(); ++i) {
        EXPECT_EQ(open.filters[i].description, openFilters[i].first) << i;
        EXPECT_EQ(open.filters[i].patterns, openFilters[i].second) << i;
    }
    // Index 0 preselects the first filter, the tagged lyrics one.
    EXPECT_EQ(open.filterIndex, 0);
    EXPECT_TRUE(open.fileMustExist);
    EXPECT_FALSE(open.confirmOverwrite);
    EXPECT_TRUE(open.defaultExtension.empty());
    EXPECT_TRUE(open.initialDirectory.empty());
    // The first open dialog proposes the current file, with its full path.
    EXPECT_EQ(open.fileName, folder / "song.lrc");
    // The cancelled question still kept other.lrc, so the second open dialog proposes it.
    EXPECT_EQ(calls[1].options.fileName, folder / "other.lrc");
    EXPECT_EQ(lifecycle.openDialogFileName(), folder / "other.lrc");

    const FileDialogOptions &save = calls[2].options;
    EXPECT_EQ(calls[2].dialog, test::ScriptedPrompt::Dialog::Save);
    EXPECT_EQ(save.title, u"Save Lyrics");
    ASSERT_EQ(save.filters.size(), 1u);
    EXPECT_EQ(save.filters[0].description, u"Tagged Lyrics (*.lrc)");
    EXPECT_EQ(save.filters[0].patterns, u"*.lrc");
    EXPECT_EQ(save.defaultExtension, u"lrc");
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_FALSE(save.fileMustExist);
    EXPECT_TRUE(save.initialDirectory.empty());
    // The proposal is a bare name with no folder, because initialDirectory is empty.
    EXPECT_EQ(save.fileName, fs::path("Artist - Song.lrc"));
    EXPECT_EQ(calls[3].options.fileName, fs::path(" - .lrc"));
    // Inside the confirmation nothing is proposed: the dialog shows the name it last held.
    EXPECT_EQ(calls[4].options.fileName, fs::path(" - .lrc"));
    // Every save dialog here was cancelled, so the name cleared above stays empty.
    EXPECT_EQ(document.currentFileName(), fs::path());
}

TEST_F(Lifecycle, QuestionIsAYesNoCancelQuestionDefaultingToYes)
{
    // The document starts unnamed and edited, so closing must ask the question.
    enter(Start::FreshEdited);
    prompt.answers = {Answer::Cancel};
    // Cancel keeps the window open.
    EXPECT_FALSE(lifecycle.closeQuery());
    ASSERT_EQ(prompt.messages.size(), 1u);
    const auto &asked = prompt.messages[0];
    EXPECT_EQ(asked.text, u"Current LRC file has been modified. Do you want to save it?");
    EXPECT_EQ(asked.caption, u"Confirmation");
    EXPECT_EQ(asked.icon, Prompt::Icon::Question);
    EXPECT_EQ(asked.buttons, Prompt::Buttons::YesNoCancel);
    EXPECT_EQ(asked.defaultButton, Answer::Yes);
}

// The notices name the file by its full path and add the system's reason.
TEST_F(Lifecycle, FailureNoticesNameTheFileAndTheReason)
{
    // locked.lrc cannot be written, so the save fails with the system's reason.
    enter(Start::LockedEdited);
    // Ok acknowledges the save notice. No answers the question openFile asks, because the failed
    // save left the document modified.
    prompt.answers = {Answer::Ok, Answer::No};
    lifecycle.save();
    lifecycle.openFile(folder / "missing.lrc");
    // Three messages appear: the save failure, the question, and the open failure.
    ASSERT_EQ(prompt.messages.size(), 3u);
    // The expected path is built the same way the notice builds it, by converting the path's UTF-8
    // string to UTF-16.
    const std::u16string locked = fromUtf8((folder / "locked.lrc").string());
    EXPECT_EQ(prompt.messages[0].text, u"Unable to save \"" + locked +
                                           u"\". (Maybe it's a read-only file.)\n"
                                           u"Permission denied");
    EXPECT_EQ(prompt.messages[0].caption, u"Notification");
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Icon::Error);
    EXPECT_EQ(prompt.messages[0].buttons, Prompt::Buttons::Ok);
    // messages[1] asks about the unsaved change, answered No.
    EXPECT_EQ(prompt.messages[2].text, u"Unable to open LRC file \"" +
                                           fromUtf8((folder / "missing.lrc").string()) +
                                           u"\"\nNo such file or directory");
    EXPECT_EQ(prompt.messages[2].icon, Prompt::Icon::Error);
}

// A confirmed save dialog keeps its path for the next time it opens within the confirmation.
TEST_F(Lifecycle, ConfirmationSaveDialogShowsTheLastConfirmedPath)
{
    // Yes, then locked.lrc chosen in the dialog. The save fails, so the close is refused, but the
    // document keeps the chosen name, as in CloseYesUnnamedSaveFailsStaysWithTheName.
    enter(Start::FreshEdited);
    prompt.answers = {Answer::Yes};
    prompt.files = {folder / "locked.lrc"};
    EXPECT_FALSE(lifecycle.closeQuery());
    // Clearing the name again forces the second confirmation to open the save dialog.
    document.setCurrentFileName({});
    prompt.answers = {Answer::Yes};
    prompt.files = {std::nullopt};
    EXPECT_FALSE(lifecycle.closeQuery());
    ASSERT_EQ(prompt.fileCalls.size(), 2u);
    // The second dialog proposes the path confirmed in the first one, even though that save
    // failed.
    EXPECT_EQ(prompt.fileCalls[1].options.fileName, folder / "locked.lrc");
}

// Whatever the answer, the fields shown become the defaults of the next document; the title
// and the offset never do.
TEST_F(Lifecycle, LastUsedRuleTakesOverDefaultsWhateverTheAnswer)
{
    // Both answers leave the document's fields as the new defaults. Only No goes on to clear the
    // document.
    for (const Answer answer : {Answer::Cancel, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Cancel ? "Cancel" : "No");
        document.startFresh();
        // The defaults are reset on each pass, so the first pass's fields cannot satisfy the
        // second pass's checks.
        document.defaults() = DocumentDefaults{};
        document.setField(Field::Title, u"Kept title");
        document.setField(Field::Artist, u"New artist");
        document.setField(Field::Album, u"New album");
        document.setField(Field::Editor, u"New editor");
        document.setLanguage(5);
        // The offset is set as text. timeOffset then reads it back as the number 250.
        document.setOffsetText(u"250");
        prompt.answers = {answer};
        // The edits made the document modified, so newDocument asks the question and uses the
        // queued answer.
        lifecycle.newDocument();
        EXPECT_EQ(document.defaults().artist, u"New artist");
        EXPECT_EQ(document.defaults().album, u"New album");
        EXPECT_EQ(document.defaults().editor, u"New editor");
        EXPECT_EQ(document.defaults().language, 5);
        // With No, the cleared document takes album and language from the new defaults. The title
        // returns to "Unknown" and the offset returns to 0.
        if (answer == Answer::No) {
            EXPECT_EQ(document.field(Field::Title), u"Unknown");
            EXPECT_EQ(document.field(Field::Album), u"New album");
            EXPECT_EQ(document.language(), 5);
            EXPECT_EQ(document.offsetText(), u"0");
            EXPECT_EQ(document.timeOffset(), 0);
        } else {
            // With Cancel, the document is left as it was, including its offset.
            EXPECT_EQ(document.field(Field::Title), u"Kept title");
            EXPECT_EQ(document.timeOffset(), 250);
        }
    }
}

// A new document has no file to keep the encoding of, so it saves as any new file does.
TEST_F(Lifecycle, NewDocumentForgetsTheEncodingOfTheLastFile)
{
    // The bytes start with the FF FE byte-order mark, which the next assert checks as UTF-16LE.
    // The length is given explicitly because the data contains zero bytes that would end a C
    // string.
    writeBytes(folder / "utf16.lrc", std::string("\xff\xfe"
                                                 "a\0\r\0\n\0",
                                                 8));
    lifecycle.openAtStart(folder / "utf16.lrc");
    ASSERT_EQ(document.encoding().kind, TextEncoding::Kind::Utf16LE);
    lifecycle.newDocument();
    // The new document has the default encoding and CR LF line ends, the same as any new file.
    EXPECT_EQ(document.encoding(), TextEncoding{});
    EXPECT_EQ(document.lineEnd(), LineEnd::CrLf);
}

TEST(LifecycleNames, Mp3ExtensionIsTheLastDotsPartInAnyCase)
{
    const std::pair<const char *, bool> rows[] = {
        {"song.mp3", true},      {"Song.MP3", true},  {"x/Song.Mp3", true}, {".mp3", true},
        {"song.mp3.txt", false}, {"lyrics", false},   {"song.mp", false},   {"song.mp33", false},
        {"dir.mp3/song", false}, {"song.lrc", false},
    };
    // Only the last dot-separated part of the final path component counts, in any letter case. So
    // ".mp3" counts, but "dir.mp3/song" and "song.mp3.txt" do not.
    for (const auto &[name, mp3] : rows)
        EXPECT_EQ(DocumentLifecycle::isMp3(name), mp3) << name;
}

TEST(LifecycleNames, ProposalKeepsEveryCharacter)
{
    // The proposal is "artist - title.lrc". Either part may be empty, which gives " - .lrc".
    EXPECT_EQ(DocumentLifecycle::proposedName(u"Artist", u"Song"), fs::path("Artist - Song.lrc"));
    EXPECT_EQ(DocumentLifecycle::proposedName(u"", u""), fs::path(" - .lrc"));
    // Slashes, question marks, colons and stars are all kept, even though some file systems refuse
    // them.
    EXPECT_EQ(DocumentLifecycle::proposedName(u"AC/DC", u"Wh?t: *"),
              fs::path("AC/DC - Wh?t: *.lrc"));
    // The UTF-16 fields become a path whose narrow form holds the UTF-8 bytes of the same names.
    EXPECT_EQ(DocumentLifecycle::proposedName(u"Bj\u00f6rk", u"J\u00f3ga"),
              fs::path("Bj\xc3\xb6rk - J\xc3\xb3ga.lrc"));
    // A lone surrogate from a text field must not throw on the way to a path.
    EXPECT_NO_THROW(DocumentLifecycle::proposedName(std::u16string(1, char16_t(0xD800)), u"x"));
}

// The lifecycle tells its listener of every change of the file name and of the unsaved state,
// once each, whether a File command or the user's own edit made it.
TEST(LifecycleReports, FileNameAndUnsavedChangesWhenTheyChange)
{
    // The objects are built by hand, not from the fixture, so the listener can be heard from the
    // moment it is set.
    ScratchFolder folder;
    writeBytes(folder / "song.lrc", "[ti:Song]\r\nFirst line\r\n");
    MemoryTextBuffer buffer;
    Document document(buffer);
    document.startFresh();
    test::ScriptedPrompt prompt;
    DocumentLifecycle lifecycle(document, prompt);
    std::vector<std::string> heard;
    lifecycle.setListener({
        [&](const fs::path &name) { heard.push_back("file " + name.filename().string()); },
        [&](bool unsaved) { heard.push_back(unsaved ? "modified" : "clean"); },
    });
    // setListener reports the current state at once. An empty name has an empty filename, which
    // gives "file ".
    EXPECT_EQ(heard, (std::vector<std::string>{"file ", "clean"}));

    heard.clear();
    lifecycle.openFile(folder / "song.lrc");
    // The opened file is clean, as the fresh document was, so only the name change is reported.
    EXPECT_EQ(heard, std::vector<std::string>{"file song.lrc"});

    heard.clear();
    document.setField(Field::Album, u"x"); // an edit in the window, which then asks
    lifecycle.reportChanges();
    // A second report with nothing changed stays silent, because only changes reach the listener.
    lifecycle.reportChanges();
    EXPECT_EQ(heard, std::vector<std::string>{"modified"});

    heard.clear();
    lifecycle.save();
    // Saving keeps the name, so only the return to a clean state is heard.
    EXPECT_EQ(heard, std::vector<std::string>{"clean"});

    heard.clear();
    // Marking the buffer modified stands in for typing in the window, and reportChanges passes it
    // on.
    buffer.setModified(true);
    lifecycle.reportChanges();
    prompt.files = {folder / "copy.lrc"};
    lifecycle.saveAs();
    // Save As reports the new name before the clean state.
    EXPECT_EQ(heard, (std::vector<std::string>{"modified", "file copy.lrc", "clean"}));

    heard.clear();
    // The document is clean, so no question is asked and no answers are queued. Only the name, now
    // empty, changes.
    lifecycle.newDocument();
    EXPECT_EQ(heard, std::vector<std::string>{"file "});
}

} // namespace
} // namespace versanto
