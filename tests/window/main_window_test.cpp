// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_window_system.h"
#include "player/winamp_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/help_window.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <span>

namespace versanto {
namespace {

using test::control;

// Makes a UTF-16 string readable in a failure message and comparable as std::string: each CR
// becomes the two characters \r and each LF becomes \n, so u"a\r\nb" turns into a\r\nb on one
// line. Every other unit is cut to a single char, so only ASCII text survives unchanged.
std::string show(const std::u16string &text)
{
    std::string out;
    for (const char16_t c : text)
        out += c == u'\r'   ? std::string("\\r")
               : c == u'\n' ? std::string("\\n")
                            : std::string(1, char(c));
    return out;
}

// What `read` gives once it gives `wanted`, or after a while what it gives then: the layout
// and the hover events arrive through the event loop.
template <typename Read, typename T> T eventually(Read read, const T &wanted)
{
    (void)QTest::qWaitFor([&] { return read() == wanted; }, 2000);
    // The qWaitFor result is ignored on purpose: after 2000 ms the last read is returned anyway,
    // so the caller's EXPECT_EQ prints the value actually seen and not just a false.
    return read();
}

// Each test gets a new MainWindow over a fake window system, which the WinampPlayer reads, and a
// scripted prompt that records every message and hands out queued answers.
class MainWindowTest : public testing::Test
{
protected:
    // Every test starts from a window opened with no command-line arguments.
    void SetUp() override { open({}); }

    // (Re)builds the window for the given arguments. Tests call it again to restart from a fresh
    // document or to reload after the window closed.
    void open(const QStringList &arguments)
    {
        // The old window is destroyed before its successor is built, so two MainWindow instances
        // never coexist.
        form.reset();
        form = std::make_unique<MainWindow>(winamp, prompt, arguments);
        // The window's URL opener is replaced by a recorder. Each URL it is asked to open is
        // appended to `opened`, and the returned `openerWorks` lets a test act as a desktop that
        // could not open it.
        form->setUrlOpener([this](const QUrl &url) {
            opened.push_back(url);
            return openerWorks;
        });
        form->show();
        form->activateWindow();
        // Key clicks need an active window. A failing ASSERT here ends only this helper, but it
        // still marks the test as failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The text in the editor, with the caret at the start of `line`.
    void edit(std::u16string_view text, int line = 0)
    {
        form->buffer().setText(text);
        // The caret goes to column 0 of `line`, where stamping and tag removal act.
        form->document().setCaretLineCol(line, 0);
        // Focus goes to the editor so the key clicks that follow land in it.
        control<QPlainTextEdit>(*form, "editor")->setFocus();
    }

    std::u16string text() { return form->buffer().text(); }

    // The fake window system behind the player: tests start it and set its position in
    // milliseconds.
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
    // URLs the window asked to open, in request order.
    std::vector<QUrl> opened;
    // The value the fake opener returns. false stands for a desktop with no program for the URL.
    bool openerWorks = true;
};

TEST_F(MainWindowTest, StartsAsAFirstRun)
{
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("Versanto 4.0"));
    // A fresh document holds a single space and still counts as unchanged.
    EXPECT_EQ(show(text()), " ");
    EXPECT_FALSE(form->document().hasUnsavedChanges());
    for (QLineEdit *field :
         {control<QLineEdit>(*form, "titleField"), control<QLineEdit>(*form, "artistField"),
          control<QLineEdit>(*form, "albumField"), control<QLineEdit>(*form, "editorNameField")})
        EXPECT_EQ(field->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(control<QComboBox>(*form, "languageBox")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(control<QLineEdit>(*form, "offsetField")->text(), QStringLiteral("0"));
    // The caret's place, once the status timer has had its first tick.
    QLabel *caretPanel = control<QLabel>(*form, "StatusPanel0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return caretPanel->text() == QStringLiteral("001 - 001"); }))
        << caretPanel->text().toStdString();
    EXPECT_EQ(control<QLineEdit>(*form, "playerTitle")->text(), QStringLiteral("Title"));
}

TEST_F(MainWindowTest, F5InTheEditorStampsAndTheEditorKeepsTheFocus)
{
    player.start();
    // 83456 ms is 1 min 23.456 s, which stamps as [01:23.45]: the hundredths are cut, not rounded
    // to .46.
    player.setPosition(83456);
    edit(u"one\r\ntwo");
    QTest::keyClick(control<QPlainTextEdit>(*form, "editor"), Qt::Key_F5);
    EXPECT_EQ(show(text()), "[01:23.45]one\\r\\ntwo");
    // After a stamp the caret moves down one line, ready for the next stamp.
    EXPECT_EQ(form->document().caretLineCol().line, 1);
    EXPECT_EQ(QApplication::focusWidget(), control<QPlainTextEdit>(*form, "editor"));
}

TEST_F(MainWindowTest, ShortcutsReachCommandsFromEveryControl)
{
    player.start();
    player.setPosition(1000);
    edit(u"a");
    control<QLineEdit>(*form, "titleField")->setFocus();
    // F5 pressed in a side field still stamps the editor's current line.
    QTest::keyClick(control<QLineEdit>(*form, "titleField"), Qt::Key_F5);
    EXPECT_EQ(show(text()), "[00:01.00]a");
    QTest::keyClick(control<QLineEdit>(*form, "titleField"), Qt::Key_F3);
    // F3 reaches the player as exactly one command. The title field keeps "Unknown", so neither
    // key was typed into it.
    EXPECT_EQ(player.commands(), std::vector<int>{40045});
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Unknown"));
}

// One tag button: a trace name, the button's object name, and the key whose effect a click on it
// must reproduce.
struct ButtonRow
{
    const char *name;
    const char *button;
    Qt::Key key;
};

TEST_F(MainWindowTest, TagButtonsDoWhatTheirKeysDo)
{
    const ButtonRow rows[] = {
        {"InsertIsF5", "insertTagButton", Qt::Key_F5},
        {"RemoveIsF7", "removeTagButton", Qt::Key_F7},
    };
    player.start();
    player.setPosition(2000);
    for (const ButtonRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Both the key and the click start from the same text and caret, so their results can be
        // compared directly.
        edit(u"[00:09.00]x\r\ny", 0);
        QTest::keyClick(control<QPlainTextEdit>(*form, "editor"), row.key);
        const std::u16string byKey = text();
        const CaretPos keyCaret = form->document().caretLineCol();

        edit(u"[00:09.00]x\r\ny", 0);
        QTest::mouseClick(control<PictureButton>(*form, row.button), Qt::LeftButton);
        // Compared through show() so that a mismatch prints CR and LF visibly.
        EXPECT_EQ(show(text()), show(byKey));
        EXPECT_EQ(form->document().caretLineCol().line, keyCaret.line);
        EXPECT_EQ(form->document().caretLineCol().column, keyCaret.column);
        // A click on a picture button hands the focus back to the editor.
        EXPECT_EQ(QApplication::focusWidget(), control<QPlainTextEdit>(*form, "editor"));
    }
}

// Each picture button is its menu command's: a click triggers that command's action.
TEST_F(MainWindowTest, ButtonsTriggerTheirCommands)
{
    const struct
    {
        const char *button;
        Command command;
    } rows[] = {
        {"previousButton", Command::PlaybackPrevious}, {"playButton", Command::PlaybackPlay},
        {"pauseButton", Command::PlaybackPause},       {"stopButton", Command::PlaybackStop},
        {"nextButton", Command::PlaybackNext},         {"rewindButton", Command::PlaybackBack},
        {"forwardButton", Command::PlaybackForward},   {"removeTagButton", Command::TagRemoveFirst},
        {"insertTagButton", Command::TagStamp}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        // The spy counts the action's triggered signal. One click must fire it exactly once, not
        // zero or twice.
        QSignalSpy triggered(form->action(row.command), &QAction::triggered);
        QTest::mouseClick(control<PictureButton>(*form, row.button), Qt::LeftButton);
        EXPECT_EQ(triggered.count(), 1);
    }
}

TEST_F(MainWindowTest, HintPanelShowsTheLongPart)
{
    // Reads the hint panel, StatusPanel2, where hover hints appear.
    const auto panel = [this] { return control<QLabel>(*form, "StatusPanel2")->text(); };
    QTest::mouseMove(control<PictureButton>(*form, "playButton"));
    // Hovering the button puts its status tip, with a leading space, into the panel, while the
    // tooltip has no space.
    EXPECT_EQ(eventually(panel, QStringLiteral(" Play")), QStringLiteral(" Play"));
    EXPECT_EQ(control<PictureButton>(*form, "playButton")->toolTip(), QStringLiteral("Play"));
    // Leaving for a control with no hint empties the panel again.
    QTest::mouseMove(control<QPlainTextEdit>(*form, "editor"));
    EXPECT_EQ(eventually(panel, QString()), QString());

    const QString insertHint =
        QStringLiteral(" Insert a time-tag at the beginning of current line");
    QTest::mouseMove(control<PictureButton>(*form, "insertTagButton"));
    EXPECT_EQ(eventually(panel, insertHint), insertHint);
    // A highlighted menu item has no hint: the panel empties.
    QMenu *tagMenu = form->menu(Menu::Tag);
    ASSERT_NE(tagMenu, nullptr);
    // Making the Tag menu's action active in the menu bar pops the menu open, the same way a click
    // on the bar would.
    form->menuBar()->setActiveAction(tagMenu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tagMenu));
    // A stale text is planted first, so the emptying that follows is visible.
    form->showHint(QStringLiteral(" stale"));
    ASSERT_EQ(panel(), QStringLiteral(" stale"));
    // Down highlights the first menu item, and that highlight must clear the panel.
    QTest::keyClick(tagMenu, Qt::Key_Down);
    EXPECT_EQ(eventually(panel, QString()), QString());
    // The popup is closed so it does not outlive the test.
    tagMenu->close();
}

TEST_F(MainWindowTest, ViewTogglesHideAndShowWithTheirCheckMark)
{
    // Each row pairs a view toggle with the widget it hides.
    const struct
    {
        Command action;
        QWidget *widget;
    } rows[] = {{Command::OptionViewPanel, control<QWidget>(*form, "infoPanel")},
                {Command::OptionViewStatus, control<QStatusBar>(*form, "statusLine")}};
    for (const auto &row : rows) {
        QAction *action = form->action(row.action);
        SCOPED_TRACE(action->text().toStdString());
        ASSERT_NE(action, nullptr);
        // Both widgets start shown with their toggle checked. Each trigger flips the visibility
        // and the check mark together.
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(row.widget->isVisible());
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(row.widget->isVisible());
        EXPECT_TRUE(action->isChecked());
    }
    // After the loop both widgets are shown again, so this trigger hides the info panel.
    form->action(Command::OptionViewPanel)->trigger();
    // The editor takes the panel's place.
    EXPECT_EQ(
        eventually([&] { return control<QWidget>(*form, "editorPanel")->geometry().left(); }, 0),
        0);
}

TEST_F(MainWindowTest, MenuTableItemsCarryTheirCaptionsAndShortcuts)
{
    const struct
    {
        Command command;
        const char *caption;
        const char *shortcut;
    } rows[] = {
        {Command::TagStamp, "&Insert time-tag", "F5"},
        {Command::TagRemoveAll, "Remove time-tags from current &file", "Ctrl+Shift+F7"},
        {Command::PlaybackBack, "&Back 5 seconds", "F2"},
        {Command::PlaybackForward, "&Forward 5 seconds", ""},
        {Command::HelpContents, "Content", "F1"},
        {Command::PlaybackStop, "&Stop", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caption);
        QAction *action = form->action(row.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromUtf8(row.shortcut));
        // Menu actions carry no status tip, which is why a highlighted menu item leaves the hint
        // panel empty.
        EXPECT_TRUE(action->statusTip().isEmpty());
    }
}

// Every command has exactly one row, so that no action of the window is missing or made twice.
TEST(MainMenuTable, EveryCommandHasOneRow)
{
    // Counts how many menu rows name each command.
    std::map<Command, int> rows;
    // A recursive lambda that passes itself as `self`. A row with no caption is skipped together
    // with its sub-items.
    const auto count = [&rows](auto &self, std::span<const ActionSpec> items) -> void {
        for (const ActionSpec &row : items) {
            if (row.caption == nullptr)
                continue;
            ++rows[row.command];
            // Descends into the row's sub-items, so submenu commands count too.
            self(self, row.items);
        }
    };
    for (const MenuSpec &menu : mainMenu())
        count(count, menu.items);
    // Command::Count serves as the number of commands, so every value from 0 to Count-1 is
    // checked.
    for (int i = 0; i < static_cast<int>(Command::Count); ++i) {
        const auto command = static_cast<Command>(i);
#ifndef VERSANTO_ONLINE
        if (command == Command::ToolsFindLyrics || command == Command::ToolsPublish ||
            command == Command::ToolsLyricsServer)
            continue;
#endif
        // operator[] inserts 0 for a command never seen, so a missing row shows up as 0 and a
        // duplicated one as 2.
        EXPECT_EQ(rows[command], 1) << "command " << i;
    }
}

TEST_F(MainWindowTest, UndoTakesBackOneCommandWhole)
{
    edit(u"[00:01.00]a\r\n[00:02.00]b\r\nc");
    form->document().buffer().setModified(false);
    // Ctrl+Shift+F7 strips the tags from every line. A single Ctrl+Z must bring back both lines'
    // tags, so the whole removal is one undo step, and Ctrl+Y replays it whole.
    QTest::keyClick(control<QPlainTextEdit>(*form, "editor"), Qt::Key_F7,
                    Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(show(text()), "a\\r\\nb\\r\\nc");
    QTest::keyClick(control<QPlainTextEdit>(*form, "editor"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(show(text()), "[00:01.00]a\\r\\n[00:02.00]b\\r\\nc");
    QTest::keyClick(control<QPlainTextEdit>(*form, "editor"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(show(text()), "a\\r\\nb\\r\\nc");
}

TEST_F(MainWindowTest, OffsetFieldIsNotSelectedWhenTabbedInto)
{
    control<QLineEdit>(*form, "editorNameField")->setFocus();
    // Tab from the editor-name field must move the focus to the offset field.
    QTest::keyClick(control<QLineEdit>(*form, "editorNameField"), Qt::Key_Tab);
    EXPECT_EQ(eventually([&] { return QApplication::focusWidget(); },
                         static_cast<QWidget *>(control<QLineEdit>(*form, "offsetField"))),
              control<QLineEdit>(*form, "offsetField"));
    // Tabbing in leaves the offset text unselected.
    EXPECT_FALSE(eventually(
        [&] { return control<QLineEdit>(*form, "offsetField")->hasSelectedText(); }, false));
}

// The title fills the bar from its left inset to the logo, which keeps to the right end at
// any window width.
TEST_F(MainWindowTest, TopBarTitleEndsWhereTheLogoBegins)
{
    auto *bar = control<QWidget>(*form, "topBar");
    auto *title = control<QLineEdit>(*form, "playerTitle");
    auto *logo = control<PictureButton>(*form, "webLogoButton");
    // Two widths, so a layout fitted to only one size would fail on the other.
    for (const int width : {640, 420}) {
        SCOPED_TRACE(width);
        form->resize(width, 400);
        // Waits until the layout puts the logo's right edge on the bar's last pixel, width - 1.
        EXPECT_EQ(eventually([&] { return logo->geometry().right(); }, bar->width() - 1),
                  bar->width() - 1);
        // The logo is 30 px wide and as tall as the bar. For a 600 px bar it sits at x = 570.
        EXPECT_EQ(logo->geometry(), QRect(bar->width() - 30, 0, 30, bar->height()));
        // The title starts at (20, 4) inside the bar.
        EXPECT_EQ(title->geometry().topLeft(), QPoint(20, 4));
        // The title's right end plus one is the logo's left edge: no gap and no overlap.
        EXPECT_EQ(title->geometry().right() + 1, logo->geometry().left());
    }
}

TEST_F(MainWindowTest, FontDialogSetsTheEditorFontOnlyWhenConfirmed)
{
    // The third field set to true is what the editor's bold() check below reads.
    const FontSpec chosen{u"DejaVu Serif", 14, true, false, false};
    // Only one font answer is queued, so the second trigger below is the cancelled one.
    prompt.fonts.push_back(chosen);
    form->action(Command::OptionFont)->trigger();
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->font().pointSize(), 14);
    EXPECT_TRUE(control<QPlainTextEdit>(*form, "editor")->font().bold());
    // The window remembers the chosen font for the next dialog.
    EXPECT_EQ(form->dialogFont(), chosen);

    form->action(Command::OptionFont)->trigger(); // cancelled
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->font().pointSize(), 14);
    ASSERT_EQ(prompt.fontCalls.size(), 2u);
    // The second dialog opened on the font chosen the first time.
    EXPECT_EQ(prompt.fontCalls[1], chosen); // shown on the current font
}

// F1 opens the help in the program's own window, whatever the desktop can open; its contents
// lead to the sections and Ctrl+F finds a word in the text.
TEST_F(MainWindowTest, F1ShowsTheHelpWindowWithContentsAndFind)
{
    // The opener would fail if it were used. The help must not depend on it, and no error message
    // may appear.
    openerWorks = false; // a desktop without a program for text files
    QTest::keyClick(form.get(), Qt::Key_F1);
    // The help window is created as a child of the main window, which is how it is found here.
    auto *help = form->findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompt.messages.empty());
    auto *text = control<QTextBrowser>(*help, "HelpText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Tagging a song")));

    auto *contents = control<QListWidget>(*help, "HelpContents");
    ASSERT_NE(contents, nullptr);
    // Exactly one contents item may mention Encodings. Return on it moves the text's cursor to
    // that section.
    const QList<QListWidgetItem *> encodings =
        contents->findItems(QStringLiteral("Encodings"), Qt::MatchContains);
    ASSERT_EQ(encodings.size(), 1);
    contents->setCurrentItem(encodings[0]);
    QTest::keyClick(contents, Qt::Key_Return);
    EXPECT_TRUE(text->textCursor().block().text().contains(QStringLiteral("Encodings")));

    // The help window must be active for its Ctrl+F to open the find field.
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
    auto *field = control<QLineEdit>(*help, "HelpFindField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    QTest::keyClicks(field, QStringLiteral("recovery"));
    QTest::keyClick(field, Qt::Key_Return);
    // Compared in lower case, so the match's capitalisation in the help text does not matter.
    EXPECT_EQ(text->textCursor().selectedText().toLower(), QStringLiteral("recovery"));
    // find() returns false for a missing word and leaves the previous selection in place.
    EXPECT_FALSE(help->find(QStringLiteral("no such word anywhere")));
    EXPECT_EQ(text->textCursor().selectedText().toLower(), QStringLiteral("recovery"))
        << "a word not found keeps the place";

    // A second F1 raises the same window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    // A second F1 reuses the open help window, so there is still only one child of that type.
    EXPECT_EQ(form->findChildren<HelpWindow *>().size(), 1);
}

TEST_F(MainWindowTest, HelpAboutAndLogo)
{
    form->action(Command::HelpAbout)->trigger();
    QTest::mouseClick(control<PictureButton>(*form, "webLogoButton"), Qt::LeftButton);

    // Only the logo opened a URL. The About command shows a message and opens nothing.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://versanto.example.org")));

    ASSERT_EQ(prompt.messages.size(), 1u);
    const auto &about = prompt.messages[0];
    EXPECT_EQ(about.caption, u"About Versanto");
    EXPECT_EQ(about.icon, Prompt::Icon::Information);
    EXPECT_EQ(about.buttons, Prompt::Buttons::Ok);
    // The About text uses CRLF line breaks and must have exactly 12 lines.
    const QStringList lines = toQString(about.text).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Versanto - Version 4.0"));
    EXPECT_EQ(lines[5], QStringLiteral("also known as the \"LRC files\"."));
    EXPECT_EQ(lines[11], QStringLiteral("https://versanto.example.org"));
}

TEST_F(MainWindowTest, FileCommandsAskBeforeGivingUpChanges)
{
    edit(u"changed");
    form->buffer().setModified(true);
    // Unsaved changes add " *" to the window title.
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("Versanto 4.0 *"));

    // Cancel on the unsaved-changes question leaves the document as it was.
    prompt.answers.push_back(Prompt::Answer::Cancel);
    form->action(Command::FileNew)->trigger();
    EXPECT_EQ(show(text()), "changed");
    // Closing asks the same question again, so the prompt now holds two messages.
    EXPECT_FALSE(form->close()); // the close query asks again; Cancel keeps the window
    EXPECT_EQ(prompt.messages.size(), 2u);

    // No discards the changes without saving and starts a new document.
    prompt.answers.push_back(Prompt::Answer::No);
    form->action(Command::FileNew)->trigger();
    // Unlike a first run's single space, New leaves the buffer completely empty.
    EXPECT_EQ(show(text()), "");
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("Versanto 4.0"));
    EXPECT_FALSE(control<QPlainTextEdit>(*form, "editor")
                     ->document()
                     ->isUndoAvailable()); // a new document, a new history
}

// New, Open, Save, Save As and Exit answer the platform's keys for them, from the editor as
// from a field; a key the menu table gives a command of its own keeps that command.
TEST_F(MainWindowTest, FileCommandsAnswerThePlatformKeys)
{
    const struct
    {
        Command action;
        QKeySequence::StandardKey key;
    } rows[] = {{Command::FileNew, QKeySequence::New},
                {Command::FileOpen, QKeySequence::Open},
                {Command::FileSave, QKeySequence::Save},
                {Command::FileSaveAs, QKeySequence::SaveAs},
                {Command::FileExit, QKeySequence::Quit}};
    for (const auto &row : rows) {
        QAction *action = form->action(row.action);
        SCOPED_TRACE(action->text().toStdString());
        // The shortcuts must equal the platform's bindings exactly. That can mean several keys for
        // one command, or none.
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(row.key));
        for (const QKeySequence &key : action->shortcuts()) {
            SCOPED_TRACE(key.toString().toStdString());
            // Exit pressed in a field closes the window without asking, since nothing is unsaved.
            // A new window is then opened for the keys that remain.
            if (row.action == Command::FileExit) {
                QTest::keySequence(control<QLineEdit>(*form, "titleField"), key);
                EXPECT_FALSE(form->isVisible()); // nothing unsaved: closed without a question
                open({});
                continue;
            }
            int triggered = 0;
            // Counts the action's triggers, with the form as the connection's context object.
            const QMetaObject::Connection counting =
                QObject::connect(action, &QAction::triggered, form.get(), [&] { ++triggered; });
            // Each key is sent once with the editor focused and once with the title field focused,
            // so both must reach the command: 2 in total.
            for (QWidget *focus :
                 {static_cast<QWidget *>(control<QPlainTextEdit>(*form, "editor")),
                  static_cast<QWidget *>(control<QLineEdit>(*form, "titleField"))}) {
                focus->setFocus();
                QTest::keySequence(focus, key);
            }
            // Disconnected so that the next key's presses are not counted here.
            QObject::disconnect(counting);
            EXPECT_EQ(triggered, 2);
        }
    }
    // The ones every platform has.
    for (const Command command : {Command::FileNew, Command::FileOpen, Command::FileSave})
        EXPECT_FALSE(form->action(command)->shortcuts().isEmpty())
            << form->action(command)->text().toStdString();
}

TEST_F(MainWindowTest, NoKeyIsGivenToTwoCommands)
{
    QHash<QString, const QAction *> owner;
    for (const QAction *action : form->actions()) {
        for (const QKeySequence &key : action->shortcuts()) {
            // The portable text names the key, so equal sequences clash no matter which action
            // declared them.
            const QString name = key.toString(QKeySequence::PortableText);
            // A clash names both actions that claim the key.
            EXPECT_FALSE(owner.contains(name))
                << name.toStdString() << ": " << owner.value(name)->text().toStdString() << " and "
                << action->text().toStdString();
            owner.insert(name, action);
        }
    }
    EXPECT_EQ(owner.value(QStringLiteral("F5")), form->action(Command::TagStamp));
    // Ctrl+Y belongs to Redo and to no other command.
    EXPECT_EQ(owner.value(QStringLiteral("Ctrl+Y")), form->action(Command::EditRedo));
}

// The Edit menu works on the editor, or on the side field that has the focus; open, it greys
// out what would do nothing.
TEST_F(MainWindowTest, EditMenuWorksOnTheEditorOrTheFocusedField)
{
    const auto trigger = [this](Command command) { form->action(command)->trigger(); };
    edit(u"one two");
    form->buffer().setModified(false);
    // Select All followed by Cut leaves the editor empty and puts "one two" on the clipboard.
    trigger(Command::EditSelectAll);
    trigger(Command::EditCut);
    EXPECT_EQ(show(text()), "");
    trigger(Command::EditPaste);
    // Two pastes double the text, and one Undo removes only the last paste.
    trigger(Command::EditPaste);
    EXPECT_EQ(show(text()), "one twoone two");
    trigger(Command::EditUndo);
    EXPECT_EQ(show(text()), "one two");
    trigger(Command::EditRedo);
    EXPECT_EQ(show(text()), "one twoone two");
    trigger(Command::EditSelectAll);
    // Copy leaves the selection in place.
    trigger(Command::EditCopy);
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->textCursor().selectedText(),
              QStringLiteral("one twoone two"));

    // With the title field focused, the same Edit actions act on the field and not on the editor.
    control<QLineEdit>(*form, "titleField")->setFocus();
    trigger(Command::EditSelectAll);
    trigger(Command::EditPaste);
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("one twoone two"));
    trigger(Command::EditUndo);
    // Undo in the field restores "Unknown" and leaves the editor's text untouched.
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(show(text()), "one twoone two");

    // Open on a fresh document in the editor: nothing to undo, redo, cut or copy.
    open({});
    control<QPlainTextEdit>(*form, "editor")->setFocus();
    QMenu *menu = form->menu(Menu::Edit);
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow runs the menu's greying without actually opening the popup.
    Q_EMIT menu->aboutToShow();
    const Command greyed[] = {Command::EditUndo, Command::EditRedo, Command::EditCut,
                              Command::EditCopy};
    for (const Command command : greyed)
        EXPECT_FALSE(form->action(command)->isEnabled())
            << form->action(command)->text().toStdString();
    EXPECT_TRUE(form->action(Command::EditSelectAll)->isEnabled());
    // On hide, every Edit action is enabled again, so their shortcuts still work with the menu
    // closed.
    Q_EMIT menu->aboutToHide();
    for (const Command command : greyed)
        EXPECT_TRUE(form->action(command)->isEnabled())
            << form->action(command)->text().toStdString();
}

// A translator that marks every text it is asked for, to show which texts go through tr().
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        // Only texts looked up in the MainWindow context get wrapped in <>. Any other context gets
        // an empty QString, which Qt treats as no translation, so those texts keep their source.
        return QByteArrayView(context) == "versanto::MainWindow" ? u'<' + text + u'>' : QString();
    }
};

TEST_F(MainWindowTest, WindowTextsGoThroughTheTranslation)
{
    MarkingTranslator translator;
    // The translator is installed only while open() builds the window, so the marks show which
    // texts were translated at construction.
    QCoreApplication::installTranslator(&translator);
    open({});
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(form->menu(Menu::File)->title(), QStringLiteral("<&File>"));
    EXPECT_EQ(form->action(Command::TagStamp)->text(), QStringLiteral("<&Insert time-tag>"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("offsetLabel"))->text(),
              QStringLiteral("<Offset (ms)>"));
    EXPECT_EQ(control<PictureButton>(*form, "playButton")->toolTip(), QStringLiteral("<Play>"));
    // The status tip's leading space is part of the translated source, so the mark wraps it too:
    // "< Play>".
    EXPECT_EQ(control<PictureButton>(*form, "playButton")->statusTip(), QStringLiteral("< Play>"));
    EXPECT_EQ(control<QLineEdit>(*form, "playerTitle")->text(), QStringLiteral("<Title>"));
    EXPECT_TRUE(form->windowHandle()->title().startsWith(u'<'));
}

TEST_F(MainWindowTest, FirstArgumentIsLoadedAndAnMp3NeverAsText)
{
    testing_support::ScratchFolder dir;
    const auto lrc = dir / "song.lrc";
    // An LRC file with a title header and one timed line.
    std::ofstream(lrc) << "[ti:Song]\r\n[00:01.00]la\r\n";
    // Only the first argument is loaded. The second names no real file and is ignored.
    open({pathToQString(lrc), QStringLiteral("/ignored.lrc")});
    // The [ti:] header goes into the title field, and the editor keeps the timed line with its
    // final CRLF.
    EXPECT_EQ(show(text()), "[00:01.00]la\\r\\n");
    EXPECT_EQ(form->windowHandle()->title(), QStringLiteral("Versanto 4.0 - song.lrc"));
    EXPECT_FALSE(control<QPlainTextEdit>(*form, "editor")->document()->isUndoAvailable());
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));
    EXPECT_EQ(form->document().currentFileName(), lrc);
    // The open dialog will start from the loaded file.
    EXPECT_EQ(form->openDialogFileName(), lrc);
    EXPECT_FALSE(form->document().hasUnsavedChanges());

    // The upper-case .MP3 extension is still recognised, so the file is not read as lyrics even
    // though its content would parse.
    const auto mp3 = dir / "Song.MP3";
    std::ofstream(mp3) << "[00:01.00]not lyrics\r\n";
    open({pathToQString(mp3)});
    // The window stays as a first run: one space and no file name.
    EXPECT_EQ(show(text()), " ");
    EXPECT_TRUE(form->document().currentFileName().empty());
}

} // namespace
} // namespace versanto
