// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu's online lyrics dialogs against the fake LRCLIB server on 127.0.0.1, in the
// window and alone.
#include "fake_lrclib_server.h"
#include "fake_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "tone_wav.h"

#include "lifecycle/document_lifecycle.h"
#include "online/publish_lyrics.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/lyrics_search_dialog.h"
#include "window/main_window.h"
#include "window/publish_dialog.h"
#include "window_controls.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace versanto {
namespace {

using test::control;
using Answer = Prompt::Answer;

// Far beyond what any answer of the fake server takes, even in a sanitizer build.
constexpr int kPatience = 60000;

class OnlineDialogsTest : public testing::Test
{
protected:
    // One fake server serves the whole suite. It is created before the first test and deleted
    // after the last.
    static void SetUpTestSuite() { s_server = new test::FakeLrclibServer; }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // An empty URL means the fake server has no address, so every test stops here.
        ASSERT_FALSE(s_server->url().empty());
        // The fake player stands in for an outside player. Songs opened through openSong go to the
        // window's built-in player.
        form = std::make_unique<MainWindow>(outside, prompt, QStringList());
        // Every online dialog the window opens talks to the fake server.
        form->setLyricsServer(server().toString());
        form->show();
    }

    static QUrl server() { return QUrl(QString::fromStdString(s_server->url())); }

    // A song of the built-in player, titled and as long as asked.
    void openSong(const char *artist, const char *title, int seconds)
    {
        // Writes a tone WAV tagged with the artist and title, `seconds` long, and loads it into
        // the window's built-in player.
        const std::filesystem::path song = folder / "song.wav";
        test::writeToneWav(song, artist, title, seconds);
        form->openSong(pathToQString(song));
    }

    // Replaces the buffer directly, without key events, unlike type().
    void setText(const char *text) { form->buffer().setText(toU16(QString::fromUtf8(text))); }

    // Typed by the user: an unsaved change.
    void type(const char *text)
    {
        // Real key clicks, so the document gets an unsaved change.
        QTest::keyClicks(control<QPlainTextEdit>(*form, "editor"), QString::fromUtf8(text));
    }

    int unsavedQuestions() const
    {
        int count = 0;
        // Counts only the unsaved-changes questions and ignores any other message the prompt
        // recorded.
        for (const auto &message : prompt.messages)
            count += message.text == DocumentLifecycle::kModifiedQuestion;
        return count;
    }

    static void waitForSearch(LyricsSearchDialog &dialog)
    {
        // The spy is made before isSearching is checked, so a finish that comes after the check is
        // still caught. A search already over needs no wait.
        QSignalSpy finished(&dialog, &LyricsSearchDialog::searchFinished);
        if (dialog.isSearching()) {
            ASSERT_TRUE(finished.wait(kPatience));
        }
    }

    // Publishes what the dialog shows and waits for the end; true when published.
    static bool publish(PublishDialog &dialog)
    {
        // The spy exists before the click, so even a fast end is recorded.
        QSignalSpy ended(&dialog, &PublishDialog::publishEnded);
        control<QPushButton>(dialog, "publish")->click();
        EXPECT_TRUE(ended.wait(kPatience));
        // The first argument of the first emission is the success flag. With no emission (a
        // timeout) the result is false.
        return !ended.isEmpty() && ended.constFirst().constFirst().toBool();
    }

    static test::FakeLrclibServer *s_server;
    testing_support::ScratchFolder folder;
    test::FakePlayer outside;
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

test::FakeLrclibServer *OnlineDialogsTest::s_server = nullptr;

// The song the player holds fills the dialog; the record chosen replaces the document after
// the unsaved-changes question, and Cancel there keeps both the document and the dialog.
TEST_F(OnlineDialogsTest, FindFillsFromTheSongAndImportsTheChosenRecord)
{
    // A 3-second song, so its length can be compared with the records' lengths.
    openSong("The Tests", "Night Song", 3);
    type("My own words");
    ASSERT_TRUE(form->document().hasUnsavedChanges());
    const std::u16string typed = form->buffer().text();
    QAction *find = form->action(Command::ToolsFindLyrics);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    find->trigger();
    auto *dialog = form->findChild<LyricsSearchDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(control<QLineEdit>(*dialog, "title")->text(), QStringLiteral("Night Song"));
    EXPECT_EQ(control<QLineEdit>(*dialog, "artist")->text(), QStringLiteral("The Tests"));
    // The window's "Unknown" album counts as unset and leaves the album field empty.
    EXPECT_EQ(control<QLineEdit>(*dialog, "album")->text(), QString()) << "\"Unknown\" is unset";
    waitForSearch(*dialog);

    ASSERT_EQ(dialog->records().size(), 1u);
    EXPECT_EQ(dialog->statusText(), QStringLiteral("1 record(s) found."));
    const QTreeWidgetItem *row = control<QTreeWidget>(*dialog, "records")->topLevelItem(0);
    // The length column shows the record's 3:00 next to how far it is from the song's length.
    EXPECT_EQ(row->text(3), QStringLiteral("3:00 (+177.4 s)")) << "against the 3 s song";
    EXPECT_EQ(row->text(4), QStringLiteral("Synced"));
    // The preview keeps the header tags and the word-level <mm:ss.xx> tags as the server sent
    // them.
    EXPECT_EQ(dialog->previewText(), QStringLiteral("[ti:Night Song]\n[ar:The Tests]\n"
                                                    "[al:Fixtures]\n[00:01.00]First line\n"
                                                    "[00:05.50]<00:05.50>Second <00:06.00>line\n"));

    // Cancel on the unsaved question keeps both the typed text and the open dialog.
    prompt.answers = {Answer::Cancel};
    control<QPushButton>(*dialog, "import")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->buffer().text(), typed);

    // No drops the typed text unsaved. The import replaces the document and closes the dialog, and
    // this is the second question asked.
    prompt.answers = {Answer::No};
    control<QPushButton>(*dialog, "import")->click();
    EXPECT_EQ(unsavedQuestions(), 2);
    EXPECT_FALSE(dialog->isVisible());
    // The headers become the fields below, and the lines keep their word timings, ending with an
    // empty line.
    EXPECT_EQ(form->buffer().lines(),
              (std::vector<std::u16string>{u"[00:01.00]First line",
                                           u"[00:05.50]<00:05.50>Second <00:06.00>line", u""}));
    EXPECT_EQ(form->document().field(Field::Title), u"Night Song");
    EXPECT_EQ(form->document().field(Field::Album), u"Fixtures");
    EXPECT_TRUE(form->document().currentFileName().empty());
    EXPECT_TRUE(form->document().hasUnsavedChanges()) << "the import is on no disk yet";
}

// What the dialog says for each kind of answer; each search is exact lookup first (when the
// names and length allow it), then the search.
TEST_F(OnlineDialogsTest, FindSaysWhatItFound)
{
    // One search case. firstId is the first record's id, left at 0 when no record is expected.
    struct Row
    {
        const char *name;
        LyricsSearchStart start;
        const char *status;
        std::size_t records;
        std::int64_t firstId = 0;
    };
    const Row rows[] = {
        {"ExactAndSearchedOnce",
         {QStringLiteral("Night Song"), QStringLiteral("The Tests"), QStringLiteral("Fixtures"),
          180.0},
         "1 record(s) found.",
         1,
         1},
        // The far length comes first from the server, the near one first here.
        {"SearchedOnly",
         {QStringLiteral("Searched Song"), QStringLiteral("The Tests"), {}, 121.0},
         "2 record(s) found.",
         2,
         5},
        {"NotFound",
         {QStringLiteral("Missing"), QStringLiteral("The Tests"), QStringLiteral("X"), 100.0},
         "No lyrics found.",
         0},
        {"InstrumentalOnly",
         {QStringLiteral("Quiet Song"), QStringLiteral("The Tests"), {}, std::nullopt},
         "No lyrics found.",
         1,
         3},
        {"ServerError",
         {QStringLiteral("Broken Server"), QStringLiteral("The Tests"), QStringLiteral("X"), 100.0},
         "The database is being repaired",
         0},
        {"UnreadableAnswer",
         {QStringLiteral("Wrong Type"), QStringLiteral("The Tests"), QStringLiteral("X"), 100.0},
         "The server's answer could not be read",
         0},
        {"ArtistAsFreeText",
         {{}, QStringLiteral("The Tests"), {}, std::nullopt},
         "5 record(s) found.",
         5,
         1},
        {"NothingToLookFor", {{}, {}, {}, 100.0}, "Type a title or an artist to look for.", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A standalone dialog per row. Its search is started explicitly, and waitForSearch returns
        // at once if it has already ended.
        LyricsSearchDialog dialog(server(), row.start);
        dialog.show();
        dialog.startSearch();
        waitForSearch(dialog);
        EXPECT_EQ(dialog.statusText(), QString::fromUtf8(row.status));
        EXPECT_EQ(dialog.records().size(), row.records);
        if (row.records > 0) {
            EXPECT_EQ(dialog.records().front().id, row.firstId);
        }
        // Import is enabled only when records were found and they are not the instrumental one.
        // Quiet Song finds a record, but the dialog still says no lyrics.
        EXPECT_EQ(control<QPushButton>(dialog, "import")->isEnabled(),
                  row.records > 0 && row.start.title != QStringLiteral("Quiet Song"));
    }
}

// Plain lyrics come in as lines to time, with no tag at all; nothing unsaved, nothing is asked.
TEST_F(OnlineDialogsTest, PlainLyricsComeInAsLinesToTime)
{
    // With no song loaded, the fields start empty and the first search asks for something to look
    // for.
    form->action(Command::ToolsFindLyrics)->trigger();
    auto *dialog = form->findChild<LyricsSearchDialog *>();
    ASSERT_NE(dialog, nullptr);
    waitForSearch(*dialog);
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Type a title or an artist to look for."));
    // A second trigger raises the open dialog instead of creating another one.
    form->action(Command::ToolsFindLyrics)->trigger();
    EXPECT_EQ(form->findChildren<LyricsSearchDialog *>().size(), 1) << "the open one is raised";
    control<QLineEdit>(*dialog, "title")->setText(QStringLiteral("Plain Song"));
    control<QLineEdit>(*dialog, "artist")->setText(QStringLiteral("The Tests"));
    QTest::mouseClick(control<QPushButton>(*dialog, "search"), Qt::LeftButton);
    waitForSearch(*dialog);
    ASSERT_EQ(dialog->records().size(), 1u);
    EXPECT_EQ(control<QTreeWidget>(*dialog, "records")->topLevelItem(0)->text(4),
              QStringLiteral("Plain"));
    // No question is asked, because the document had no unsaved change.
    control<QPushButton>(*dialog, "import")->click();
    EXPECT_EQ(unsavedQuestions(), 0) << "nothing was at stake";
    // Plain lyrics come in untagged, with their blank lines kept.
    EXPECT_EQ(form->buffer().lines(),
              (std::vector<std::u16string>{u"Only words", u"", u"No times", u""}));
}

// The window's timing goes out as shown, with the song's names and length, and the server's
// answer is said.
TEST_F(OnlineDialogsTest, PublishSendsWhatItShows)
{
    setText("[ar:Nobody]\r\n[00:00.50]One <00:01.00>two\r\n\r\n[00:02.00]Three\r\n");
    // With no song loaded, the dialog refuses because the duration is unknown.
    form->action(Command::ToolsPublish)->trigger();
    {
        // The unique_ptr deletes this first dialog at the end of the block, so the findChild below
        // finds only the new one.
        const std::unique_ptr<PublishDialog> songless(form->findChild<PublishDialog *>());
        ASSERT_NE(songless, nullptr);
        EXPECT_EQ(songless->refusal(), QStringLiteral("The song's duration is unknown."));
    }

    openSong("The Tests", "Tone Song", 3);
    form->action(Command::ToolsPublish)->trigger();
    auto *dialog = form->findChild<PublishDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->refusal().isEmpty()) << dialog->refusal().toStdString();
    EXPECT_EQ(control<QLabel>(*dialog, "track")->text(), QStringLiteral("Tone Song"));
    EXPECT_EQ(control<QLabel>(*dialog, "duration")->text(), QStringLiteral("3.0 s (0:03)"));
    // The synced text drops the [ar:] header and the blank line and joins lines with LF. The plain
    // text drops every tag but keeps the blank line.
    EXPECT_EQ(dialog->syncedText(), QStringLiteral("[00:00.50]One <00:01.00>two\n[00:02.00]Three"));
    EXPECT_EQ(dialog->plainText(), QStringLiteral("One two\n\nThree"));

    ASSERT_TRUE(publish(*dialog));
    EXPECT_EQ(dialog->statusText(),
              QStringLiteral("Published. Thank you for sharing your timing."));
    EXPECT_EQ(control<QProgressBar>(*dialog, "progress")->value(), 100);
    EXPECT_FALSE(control<QPushButton>(*dialog, "publish")->isEnabled()) << "published once";
    // The body the fake server received last is searched for the JSON fields that must have been
    // sent.
    const std::string sent = s_server->lastPublished();
    EXPECT_NE(sent.find("\"trackName\": \"Tone Song\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"artistName\": \"The Tests\""), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"duration\": 3"), std::string::npos) << sent;
}

TEST_F(OnlineDialogsTest, PublishRefusesWithTheReason)
{
    struct Row
    {
        const char *name;
        PublishSongInfo song;
        std::vector<std::u16string> lines;
        const char *reason;
    };
    const std::vector<std::u16string> timed = {u"[00:01.00]One", u"[00:02.00]Two"};
    // A title of "Unknown" counts as empty, like the empty artist. Refusals are found when the
    // dialog is built, before any request.
    const Row rows[] = {
        {"NoDuration",
         {u"Song", u"Band", u"", std::nullopt, 0},
         timed,
         "The song's duration is unknown."},
        {"NoTitle", {u"Unknown", u"Band", u"", 100.0, 0}, timed, "The title is empty."},
        {"NoArtist", {u"Song", u"", u"", 100.0, 0}, timed, "The artist is empty."},
        {"UntaggedLine",
         {u"Song", u"Band", u"", 100.0, 0},
         {u"[00:01.00]One", u"Two"},
         "Line 2 has no time-tag."},
        {"Backwards",
         {u"Song", u"Band", u"", 100.0, 0},
         {u"[00:02.00]One", u"[00:01.00]Two"},
         "The times run backwards at line 2."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built directly from song info and lines. A refused dialog keeps Publish disabled.
        PublishDialog dialog(server(), row.song, row.lines);
        EXPECT_EQ(dialog.refusal(), QString::fromUtf8(row.reason));
        EXPECT_EQ(dialog.statusText(), QStringLiteral("This timing cannot be published: ") +
                                           QString::fromUtf8(row.reason));
        EXPECT_FALSE(control<QPushButton>(dialog, "publish")->isEnabled());
    }
}

// A failure shows the server's own words and leaves the timing to be tried again; Cancel
// stops the work.
TEST_F(OnlineDialogsTest, PublishShowsTheServersRefusalAndCancels)
{
    const std::vector<std::u16string> lines = {u"[00:01.00]One"};
    // The server rejects this title's token. Its own message appears after "Not published: ", and
    // Publish becomes enabled again so the timing can be tried once more.
    PublishDialog stale(server(), {u"Always Stale", u"Band", u"", 100.0, 0}, lines);
    stale.show();
    EXPECT_FALSE(publish(stale));
    EXPECT_EQ(stale.statusText(),
              QStringLiteral("Not published: The provided publish token is incorrect"));
    EXPECT_TRUE(control<QPushButton>(stale, "publish")->isEnabled());

    PublishDialog canceled(server(), {u"Song", u"Band", u"", 100.0, 0}, lines);
    canceled.show();
    QSignalSpy ended(&canceled, &PublishDialog::publishEnded);
    control<QPushButton>(canceled, "publish")->click();
    // The dialog counts as running straight after the click, so Cancel hits work still in
    // progress.
    EXPECT_TRUE(canceled.isRunning());
    control<QPushButton>(canceled, "cancel")->click();
    // The end signal may already have fired during the Cancel click. The test waits only when it
    // has not.
    if (ended.isEmpty()) {
        ASSERT_TRUE(ended.wait(kPatience));
    }
    EXPECT_FALSE(ended.constFirst().constFirst().toBool());
    EXPECT_EQ(canceled.statusText(), QStringLiteral("Publishing was canceled."));
    EXPECT_FALSE(canceled.isRunning());
}

TEST_F(OnlineDialogsTest, TheServerAddressIsCheckedBeforeItIsKept)
{
    const QString before = form->lyricsServer();
    // Three queued address answers, one for each trigger below.
    prompt.texts = {u"ftp://lyrics.example.org", u"https://lyrics.example.org/", u""};
    QAction *change = form->action(Command::ToolsLyricsServer);
    change->trigger();
    // A non-http(s) address is refused with a message, and the previous server stays.
    EXPECT_EQ(form->lyricsServer(), before);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              u"\"ftp://lyrics.example.org\" is not an http or https address.");
    change->trigger();
    // An https address is kept exactly as typed, trailing slash included.
    EXPECT_EQ(form->lyricsServer(), QStringLiteral("https://lyrics.example.org/"));
    change->trigger();
    EXPECT_EQ(form->lyricsServer(), QStringLiteral("https://lrclib.net"));
}

} // namespace
} // namespace versanto
