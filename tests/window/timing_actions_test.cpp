// SPDX-License-Identifier: GPL-3.0-or-later
// The timing commands in the real window over a scripted player: play from a line, the band on
// the sung line, shifting and nudging time-tags, speed, song information and the timing check.
#include "player/player.h"
#include "scripted_prompt.h"
#include "widgets/band_text_edit.h"
#include "widgets/karaoke_view.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/timing_checker.h"
#include "widgets/timing_problems_dialog.h"
#include "window/karaoke_preview.h"
#include "window/main_window.h"
#include "window/timing_actions.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace versanto {
namespace {

// A player that does what it is told at once and notes it.
class ScriptedPlayer : public Player
{
public:
    PlaybackState playing = PlaybackState::Stopped;
    std::int64_t at = 0;
    // Length in milliseconds, 600000 being 10:00; the timing check takes the song's end from here.
    std::int64_t songLength = 600000;
    bool seekable = true;
    bool hasSpeed = true;
    double rate = 1.0;
    TrackInfo info;
    // Every seek, in order; tests compare the whole vector, so rows clear it before their key
    // press.
    std::vector<std::int64_t> seeks;

    bool present() override { return true; }
    bool find() override { return true; }
    PlaybackState state() override { return playing; }
    std::int64_t position() override { return at; }
    std::int64_t length() override { return songLength; }
    std::u16string displayTitle() override { return u"Song"; }
    TrackInfo track() override { return info; }
    void play() override { playing = PlaybackState::Playing; }
    void pause() override { playing = PlaybackState::Paused; }
    void stop() override { playing = PlaybackState::Stopped; }
    void previous() override {}
    void next() override {}
    void back5s() override {}
    void forward5s() override {}
    bool canSeek() override { return seekable; }
    // A seek both records the time and moves the position, so a later position() reads the new
    // time as a real player would after jumping.
    void seek(std::int64_t milliseconds) override
    {
        seeks.push_back(milliseconds);
        at = milliseconds;
    }
    bool canSetSpeed() override { return hasSpeed; }
    double speed() override { return rate; }
    void setSpeed(double value) override { rate = value; }
};

// Each test gets a new window over a fresh player and prompt. `form` is declared after `player`
// and `prompt`, so it is destroyed before the objects it was built over.
class TimingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // An empty argument list opens no file; each test sets its own text through edit().
        form = std::make_unique<MainWindow>(player, prompt, QStringList{});
        form->show();
        form->activateWindow();
        // The key presses in the tests go to a shown window, so a window that never becomes active
        // ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The text in the editor as a fresh document, the caret at the start of `line`.
    void edit(std::u16string_view text, int line = 0)
    {
        {
            // The text goes in as a fresh document: later tests expect no unsaved changes right
            // after edit(), and an undo goes back to this text, not to an empty editor. The braces
            // end the scope before the caret is placed.
            CommandScope scope(form->buffer(), QtTextBuffer::History::Fresh);
            form->buffer().setText(text);
        }
        form->document().setCaretLineCol(line, 0);
        // Focus goes to the editor so the key clicks reach the window's shortcuts there.
        memo()->setFocus();
    }

    QPlainTextEdit *memo() { return test::control<QPlainTextEdit>(*form, "editor"); }
    QLineEdit *field(const char *name) { return test::control<QLineEdit>(*form, name); }
    std::u16string text() { return form->buffer().text(); }
    // The caret as an offset into the whole text, which tests compare with lineIndex(n), the
    // offset where line n starts.
    int caret() { return form->buffer().selectionStart(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(memo(), key, modifiers);
    }
    // The line under the editor's band, none or one.
    std::vector<int> bandLines()
    {
        // A negative bandLine means no band; the vector form lets EXPECT_EQ show "none" and "line
        // n" the same way.
        const int line = test::control<BandTextEdit>(*form, "editor")->bandLine();
        return line < 0 ? std::vector<int>{} : std::vector<int>{line};
    }

    ScriptedPlayer player;
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(TimingTest, F8PlaysFromTheCaretLinesTimeOrTheNearestTaggedLineAbove)
{
    const struct
    {
        const char *name;
        int line;
        const char *offset;
        std::int64_t expected;
    } rows[] = {
        {"untagged start: the song's start", 0, "0", 0},
        {"the first of several tags", 1, "0", 12340},
        {"minus the offset, the inverse of stamping", 1, "340", 12000},
        {"untagged line: the tagged line above", 2, "0", 12340},
        {"last line", 3, "0", 83450},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        player.seeks.clear();
        // The player is stopped again so that the Playing check proves this row's F8 started it.
        player.playing = PlaybackState::Stopped;
        edit(u"intro\r\n[00:12.34][01:00.00]chorus\r\nno tag\r\n[01:23.45]end", row.line);
        // The offset header field holds the milliseconds taken off each tag before playing.
        field("offsetField")->setText(QString::fromUtf8(row.offset));
        key(Qt::Key_F8);
        EXPECT_EQ(player.seeks, std::vector<std::int64_t>{row.expected});
        EXPECT_EQ(player.playing, PlaybackState::Playing);
    }
}

TEST_F(TimingTest, PlayFromLineIsGreyedForAPlayerThatCannotSeek)
{
    player.seekable = false;
    player.hasSpeed = false;
    edit(u"[00:05.00]a");
    QAction *fromLine = form->action(Command::PlaybackFromLine);
    // The action's parent is made to emit aboutToShow by name, as a menu about to open would, so
    // its enabled states are brought up to date before they are read.
    QMetaObject::invokeMethod(fromLine->parent(), "aboutToShow");
    EXPECT_FALSE(fromLine->isEnabled());
    EXPECT_FALSE(form->action(Command::Speed50)->isEnabled());
    // The disabled command must not seek even when reached by its key.
    key(Qt::Key_F8);
    EXPECT_TRUE(player.seeks.empty());
}

TEST_F(TimingTest, TheBandFollowsTheSongWithoutMovingTheCaret)
{
    // Line 1 is sung twice; line 3 has no tag and is never sung by itself.
    edit(u"title\r\n[00:01.00][00:09.00]chorus\r\n[00:05.00]verse\r\nplain", 3);
    const int caretBefore = caret();
    const struct
    {
        PlaybackState state;
        std::int64_t at;
        std::vector<int> band;
    } steps[] = {
        {PlaybackState::Stopped, 5000, {}},  {PlaybackState::Playing, 500, {}},
        {PlaybackState::Playing, 1000, {1}}, {PlaybackState::Playing, 5200, {2}},
        {PlaybackState::Paused, 9000, {1}},  {PlaybackState::Stopped, 9000, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.at);
        player.playing = step.state;
        player.at = step.at;
        // The status timer's handler is called directly, so each step is checked without waiting
        // for the timer.
        form->onStatusTimer();
        EXPECT_EQ(bandLines(), step.band);
        EXPECT_EQ(caret(), caretBefore);
    }

    // An edit moves the lines: the band follows the text.
    player.playing = PlaybackState::Playing;
    player.at = 5200;
    form->document().setCaretLineCol(0, 0);
    key(Qt::Key_X);
    key(Qt::Key_Return);
    form->onStatusTimer();
    EXPECT_EQ(bandLines(), std::vector<int>{3});
}

TEST_F(TimingTest, TheBandFillsWordByWordOnLinesWithWordTags)
{
    // Columns: "Wake" takes 20-23 after two 10-character tags, "up" takes 35-36 after the next
    // tag, and the last tag ends at 47.
    edit(u"[00:10.00]<00:10.00>Wake <00:11.00>up<00:12.00>\r\n[00:20.00]plain", 1);
    auto *band = test::control<BandTextEdit>(*form, "editor");
    player.playing = PlaybackState::Playing;
    const struct
    {
        std::int64_t at;
        int line;
        int fill;
    } steps[] = {
        {9000, -1, -1}, {10000, 0, 24}, {11500, 0, 37}, {12000, 0, 47}, {20000, 1, -1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.at);
        player.at = step.at;
        form->onStatusTimer();
        EXPECT_EQ(band->bandLine(), step.line);
        EXPECT_EQ(band->bandFill(), step.fill);
    }

    // Drawn: the sung word "Wake" in the fill's colour, "up" only in the band's.
    player.at = 10500;
    form->onStatusTimer();
    QTextCursor at(band->document()->findBlockByNumber(0));
    // Block 0 starts the document, so position 24 is column 24, the end of "Wake".
    at.setPosition(24);
    const int sungEnd = band->cursorRect(at).left();
    const std::optional<QRect> fill = band->bandFillRect();
    ASSERT_TRUE(fill.has_value());
    // QRect::right() is left + width - 1, so the fill's last pixel plus one must meet the cursor's
    // x at the end of "Wake".
    EXPECT_EQ(fill->right() + 1, sungEnd);
    const QImage shown = band->viewport()->grab().toImage();
    const int y = fill->center().y();
    // A pixel inside the fill and one near the viewport's right edge on the same row must differ
    // in colour.
    EXPECT_NE(shown.pixelColor(1, y), shown.pixelColor(band->viewport()->width() - 3, y));
}

TEST_F(TimingTest, CtrlF8PlaysFromTheCaretWordsTag)
{
    const struct
    {
        const char *name;
        int line;
        int column;
        const char *offset;
        std::int64_t expected;
    } rows[] = {
        {"the word's tag", 0, 36, "0", 11000},
        {"minus the offset", 0, 36, "500", 10500},
        {"a line without word tags: its line tag", 1, 3, "0", 20000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        player.seeks.clear();
        edit(u"[00:10.00]<00:10.00>Wake <00:11.00>up<00:12.00>\r\n[00:20.00]plain");
        form->document().setCaretLineCol(row.line, row.column);
        field("offsetField")->setText(QString::fromUtf8(row.offset));
        key(Qt::Key_F8, Qt::ControlModifier);
        EXPECT_EQ(player.seeks, std::vector<std::int64_t>{row.expected});
        EXPECT_EQ(player.playing, PlaybackState::Playing);
    }
}

TEST_F(TimingTest, F10OpensAPreviewThatFollowsThePlayerAndTheOffset)
{
    edit(u"[00:10.00]<00:10.00>Wake <00:11.00>up<00:12.00>\r\n[00:20.00]plain");
    player.playing = PlaybackState::Playing;
    player.at = 10500;
    key(Qt::Key_F10);
    auto *preview = form->findChild<KaraokePreview *>(QStringLiteral("KaraokePreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->isWindow());
    // At 10500 the whole line "Wake up" is the sung line, but only "Wake" is filled: sungEnd 4 is
    // the end of "Wake" in the tag-free text.
    EXPECT_EQ(preview->view().frame().sung, u"Wake up");
    EXPECT_EQ(preview->view().frame().sungEnd, 4u);
    EXPECT_EQ(preview->view().frame().next[0], u"plain");

    // The offset header: tags stand for their time less the offset.
    field("offsetField")->setText(QStringLiteral("600"));
    preview->follow();
    EXPECT_EQ(preview->view().frame().sungEnd, 7u);
    // An edit is read at the next step.
    form->buffer().setLine(1, u"[00:20.00]other");
    preview->follow();
    EXPECT_EQ(preview->view().frame().next[0], u"other");
    player.playing = PlaybackState::Stopped;
    preview->follow();
    EXPECT_EQ(preview->view().frame().sung, u"");

    // A second F10 brings back the same window.
    preview->hide();
    key(Qt::Key_F10);
    EXPECT_EQ(form->findChildren<KaraokePreview *>().size(), 1);
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(TimingTest, FollowPlaybackScrollsTheSungLineIntoView)
{
    std::u16string lines;
    for (int i = 0; i < 400; ++i) {
        const int s = i;
        lines += u"[0" + std::u16string(1, char16_t(u'0' + s / 60 % 10)) + u":" +
                 std::u16string(1, char16_t(u'0' + s % 60 / 10)) +
                 std::u16string(1, char16_t(u'0' + s % 10)) + u"]line\r\n";
    }
    edit(lines);
    QScrollBar *bar = memo()->verticalScrollBar();
    player.playing = PlaybackState::Playing;
    player.at = 300'500; // line 300

    form->onStatusTimer();
    EXPECT_EQ(bandLines(), std::vector<int>{300});
    // Without follow the band moves but the view does not.
    EXPECT_EQ(bar->value(), 0) << "not following: the view stays";

    key(Qt::Key_F9);
    EXPECT_TRUE(form->timing().follow());
    EXPECT_TRUE(form->action(Command::PlaybackFollow)->isChecked());
    EXPECT_GT(bar->value(), 250);
    EXPECT_LE(bar->value(), 300);
    EXPECT_EQ(caret(), 0) << "the caret stays where the user is";

    // Going back to 10 s scrolls back up, still without moving the caret.
    player.at = 10'000;
    form->onStatusTimer();
    EXPECT_LE(bar->value(), 10);
    EXPECT_EQ(caret(), 0);

    key(Qt::Key_F9);
    EXPECT_FALSE(form->timing().follow());
}

TEST_F(TimingTest, ShiftAddsTheTypedMillisecondsAsOneUndoStep)
{
    const std::u16string original = u"[00:01.00]a\r\n[00:02.00]b\r\n[ti:x]c";
    const struct
    {
        const char *name;
        int start;
        int end;
        std::u16string typed;
        std::u16string expected;
    } rows[] = {
        {"no selection: the whole text", 0, 0, u"+1500", u"[00:02.50]a\r\n[00:03.50]b\r\n[ti:x]c"},
        {"a selection in the second line only", 14, 16, u" -250 ",
         u"[00:01.00]a\r\n[00:01.75]b\r\n[ti:x]c"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        edit(original);
        form->buffer().setSelection(row.start, row.end);
        // The queued text answers the prompt's text box that Ctrl+Shift+T opens.
        prompt.texts.push_back(row.typed);
        QTest::keyClick(memo(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(text(), row.expected);
        EXPECT_TRUE(form->document().hasUnsavedChanges());
        // A single undo must restore the whole shift.
        memo()->undo();
        EXPECT_EQ(text(), original) << "one undo step";
    }
    EXPECT_EQ(prompt.textCalls.back().caption, u"Shift time-tags");
}

TEST_F(TimingTest, AShiftThatIsNoNumberIsToldAndChangesNothing)
{
    const std::u16string original = u"[00:01.00]a";
    // Rejected inputs: a fraction, letters, nothing, two signs, and digits from outside ASCII.
    for (const std::u16string typed : {u"1.5", u"abc", u"", u"+-3", u"\u0661\u0662"}) {
        edit(original);
        prompt.texts.push_back(typed);
        form->timing().onTagShift();
        EXPECT_EQ(text(), original);
        EXPECT_FALSE(form->document().hasUnsavedChanges());
        ASSERT_FALSE(prompt.messages.empty());
        EXPECT_EQ(prompt.messages.back().icon, Prompt::Icon::Error);
    }
    // Messages are cleared so the final call, which has no queued text, can be shown to add none.
    prompt.messages.clear();
    form->timing().onTagShift(); // cancelled
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(text(), original);
}

TEST_F(TimingTest, NudgeKeysMoveTheCaretLinesTags)
{
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        std::u16string expected;
    } rows[] = {
        {"Alt+Right: 100 ms later", Qt::AltModifier, Qt::Key_Right, u"[00:01.10][00:09.10]x"},
        {"Alt+Left: 100 ms earlier", Qt::AltModifier, Qt::Key_Left, u"[00:00.90][00:08.90]x"},
        {"Alt+Shift+Right: 10 ms later", Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Right,
         u"[00:01.01][00:09.01]x"},
        {"Alt+Shift+Left: 10 ms earlier", Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Left,
         u"[00:00.99][00:08.99]x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        edit(u"[00:05.00]a\r\n[00:01.00][00:09.00]x\r\n[00:07.00]b", 1);
        const int caretBefore = caret();
        key(row.key, row.modifiers);
        EXPECT_EQ(form->buffer().line(1), row.expected);
        EXPECT_EQ(form->buffer().line(0), u"[00:05.00]a");
        EXPECT_EQ(caret(), caretBefore);
        // A stopped player is never asked to seek by a nudge.
        EXPECT_TRUE(player.seeks.empty()) << "a stopped player is left alone";
    }

    // Playing, the nudge replays the line so the change is heard.
    player.playing = PlaybackState::Playing;
    edit(u"[00:05.00]a", 0);
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(player.seeks, std::vector<std::int64_t>{5100});
}

// The session a new user tries first, on the demo's lyrics: play, stamp three lines, undo the
// last stamp and stamp again. The undone line is stamped anew, not the first line; each F5 was
// one undo step.
TEST_F(TimingTest, F5AfterUndoingAStampStampsThatLineAgain)
{
    edit(u"Morning light upon the river\r\nEvery word is keeping time\r\n"
         u"Press the key when I begin\r\nAnd the song will find its line");
    // F3 starts the player, which the stamps below need.
    key(Qt::Key_F3);
    ASSERT_EQ(player.playing, PlaybackState::Playing);
    for (const std::int64_t at : {1260, 2530, 3790}) {
        player.at = at;
        key(Qt::Key_F5);
    }
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caret(), form->buffer().lineIndex(2));
    player.at = 4800;
    key(Qt::Key_F5);
    EXPECT_EQ(text(), u"[00:01.26]Morning light upon the river\r\n"
                      u"[00:02.53]Every word is keeping time\r\n"
                      u"[00:04.80]Press the key when I begin\r\n"
                      u"And the song will find its line");

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->buffer().line(2), u"Press the key when I begin");
    EXPECT_EQ(form->buffer().line(1), u"[00:02.53]Every word is keeping time");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->buffer().line(1), u"Every word is keeping time");
    EXPECT_EQ(caret(), form->buffer().lineIndex(1));
    EXPECT_EQ(form->buffer().line(0), u"[00:01.26]Morning light upon the river");
}

// Every tag command, undone and redone by key, leaves the caret at the start of the first line
// it changed, wherever the caret was meanwhile.
TEST_F(TimingTest, UndoAndRedoPutTheCaretWhereATagCommandChangedTheText)
{
    const std::u16string original = u"a\r\n[00:01.00]b\r\n[00:02.00]c <i>x</i> \r\n[00:03.00]d";
    const struct
    {
        const char *name;
        int caretLine;
        std::function<void()> command;
        int changedLine;
    } rows[] = {
        {"F5", 2, [this] { key(Qt::Key_F5); }, 2},
        {"F6", 1, [this] { key(Qt::Key_F6); }, 1},
        {"F7", 2, [this] { key(Qt::Key_F7); }, 2},
        {"Shift+F7", 3, [this] { key(Qt::Key_F7, Qt::ShiftModifier); }, 3},
        {"a nudge", 2, [this] { key(Qt::Key_Right, Qt::AltModifier); }, 2},
        {"Shift+Ctrl+F7, the whole file", 3,
         [this] { key(Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier); }, 1},
        {"a shift of the whole file", 3,
         [this] {
             prompt.texts.push_back(u"+500");
             key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
         },
         1},
        {"removing the hundredths", 3,
         [this] {
             // Removing hundredths first asks for confirmation; the queued Ok lets it go ahead.
             prompt.answers.push_back(Prompt::Answer::Ok);
             form->action(Command::TagRemoveFractions)->trigger();
         },
         1},
        {"removing HTML tags", 0, [this] { form->action(Command::TagRemoveHtml)->trigger(); }, 2},
        {"removing redundant spaces", 0,
         [this] { form->action(Command::TagRemoveRedundantSpaces)->trigger(); }, 2},
    };
    // 4800 differs from every tag in the text, so F5's stamp is a change.
    player.at = 4800;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        edit(original, row.caretLine);
        row.command();
        const std::u16string changed = text();
        // A command that changed nothing would make the undo checks pass trivially, so the row
        // stops here.
        ASSERT_NE(changed, original);
        const int lineStart = form->buffer().lineIndex(row.changedLine);

        // The caret is moved away first, so the checks show that undo and redo place it, not that
        // it stayed.
        form->document().setCaretLineCol(0, 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), original);
        EXPECT_EQ(caret(), lineStart) << "after undo";
        EXPECT_FALSE(memo()->textCursor().hasSelection());

        form->document().setCaretLineCol(0, 1);
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(text(), changed);
        EXPECT_EQ(caret(), lineStart) << "after redo";
    }
}

// Edit > Undo and Redo do as the keys do; a step the user typed keeps Qt's own place, after
// the typing.
TEST_F(TimingTest, TheEditMenuPlacesTheCaretAsTheKeysDo)
{
    edit(u"a\r\nb\r\nc", 1);
    player.at = 1000;
    key(Qt::Key_F5);
    form->document().setCaretLineCol(2, 1);
    form->action(Command::EditUndo)->trigger();
    EXPECT_EQ(caret(), form->buffer().lineIndex(1));
    form->document().setCaretLineCol(0, 0);
    form->action(Command::EditRedo)->trigger();
    EXPECT_EQ(caret(), form->buffer().lineIndex(1));

    form->document().setCaretLineCol(2, 1);
    QTest::keyClicks(memo(), QStringLiteral("xy"));
    form->document().setCaretLineCol(0, 0);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->buffer().line(2), u"c");
    EXPECT_EQ(caret(), form->buffer().lineIndex(2) + 1);
}

TEST_F(TimingTest, SpeedItemsSetThePlayersSpeed)
{
    const struct
    {
        Command item;
        double rate;
    } rows[] = {{Command::Speed75, 0.75}, {Command::Speed50, 0.5},   {Command::Speed90, 0.9},
                {Command::Speed110, 1.1}, {Command::Speed125, 1.25}, {Command::Speed100, 1.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rate);
        QAction *chosen = form->action(row.item);
        chosen->trigger();
        EXPECT_DOUBLE_EQ(player.rate, row.rate);
        // The speed items are exclusive: after each trigger only the chosen one is checked,
        // compared by row address.
        for (const auto &other : rows)
            EXPECT_EQ(form->action(other.item)->isChecked(), &other == &row) << other.rate;
    }
}

TEST_F(TimingTest, SongInformationFillsTheFieldsThePlayerKnows)
{
    // The player knows the title and album but not the artist.
    player.info = {u"Song", u"", u"Album"};
    field("artistField")->setText(QStringLiteral("Kept"));
    // The snapshot marks the text as saved, so the unsaved check below is caused by the command.
    form->document().takeSnapshot();
    form->action(Command::TagSongInfo)->trigger();
    EXPECT_EQ(field("titleField")->text(), QStringLiteral("Song"));
    // An empty artist from the player leaves the typed one.
    EXPECT_EQ(field("artistField")->text(), QStringLiteral("Kept"));
    EXPECT_EQ(field("albumField")->text(), QStringLiteral("Album"));
    EXPECT_TRUE(form->document().hasUnsavedChanges());

    player.info = {};
    form->action(Command::TagSongInfo)->trigger();
    // With nothing known the command shows one information box and keeps the fields; the count of
    // one also shows the first trigger gave none.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Icon::Information);
    EXPECT_EQ(field("titleField")->text(), QStringLiteral("Song"));
}

// Tag > "Check the timing" over the editor's marks: the song's length comes from the player,
// the list goes to a problem's tag and follows the corrections.
TEST_F(TimingTest, CheckTheTimingListsTheProblemsAndGoesToTheirTags)
{
    auto *editor = test::control<BandTextEdit>(*form, "editor");
    TimingChecker &checker = form->timing().checker();
    // 10:00 in whole seconds, as Winamp tells it: a tag in its last second is still in the song.
    edit(u"[00:10.00]a\r\n[00:05.00]b\r\n[10:00.99]c\r\nd [10:01.00]");
    // The marks come from a check that is not done at once, so the test polls for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->lineMarks().size() == 2; }, 5000));
    EXPECT_EQ(editor->lineMarks().value(1),
              QStringLiteral("00:05.00: Earlier than the time-tag of line 1"));
    EXPECT_EQ(editor->lineMarks().value(3), QStringLiteral("10:01.00: After the end of the song"));

    form->action(Command::TagCheckTiming)->trigger();
    TimingProblemsDialog *dialog = form->timing().problemsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    QTableView &list = dialog->list();
    ASSERT_EQ(list.model()->rowCount(), 2);
    list.setCurrentIndex(list.model()->index(1, 0));
    QTest::keyClick(&list, Qt::Key_Return);
    const CaretPos caret = form->document().caretLineCol();
    EXPECT_EQ(caret.line, 3);
    EXPECT_EQ(caret.column, 2) << "at the tag";
    // The list is not modal and stays open after it jumps to a problem.
    EXPECT_TRUE(dialog->isVisible());

    // The corrections made with the list open show in it.
    {
        // Both corrections are one command: 15.00 now follows 10.00, and 10:00.995 falls within
        // the last second.
        CommandScope scope(form->buffer());
        form->buffer().setLine(1, u"[00:15.00]b");
        form->buffer().setLine(3, u"d [10:00.995]");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->noProblems().isVisible(); }, 5000));
    EXPECT_TRUE(checker.problems().empty());
    EXPECT_TRUE(editor->lineMarks().isEmpty());

    // A song of other length moves the end at once.
    player.songLength = 500250;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.problems().empty(); }, 5000));
    EXPECT_EQ(list.model()->rowCount(), 2) << "two tags after 8:20.25";
}

} // namespace
} // namespace versanto
