// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_window_system.h"
#include "lifecycle/document_lifecycle.h"
#include "mp3_fixture.h"
#include "player/winamp_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace versanto {
namespace {

using test::control;

namespace fs = std::filesystem;
using Answer = Prompt::Answer;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

constexpr char kSong[] = "[ti:Song]\r\n[ar:Band]\r\nFirst line\r\n";

class MainWindowLifecycle : public testing::Test
{
protected:
    void SetUp() override
    {
        writeBytes(folder / "song.lrc", kSong);
        start({});
    }

    void start(const QStringList &arguments)
    {
        form.reset();
        form = std::make_unique<MainWindow>(winamp, prompt, arguments);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString arg(const char *name) const { return pathToQString(folder / name); }

    // What the window system shows as the caption, after Qt's own placeholder handling.
    QString shownCaption() const { return form->windowHandle()->title(); }

    void type(QWidget *widget, const char *text)
    {
        widget->setFocus();
        QTest::keyClicks(widget, QString::fromUtf8(text));
    }

    int questions() const
    {
        int count = 0;
        for (const auto &message : prompt.messages)
            count += message.text == DocumentLifecycle::kModifiedQuestion;
        return count;
    }

    // Drags a file onto `target` as a file manager would; true when the drag was taken.
    bool drop(QWidget *target, const fs::path &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(pathToQString(path))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }

    ScratchFolder folder;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

// Exit, the close box (a close request to the window) and the session's end all ask first.
TEST_F(MainWindowLifecycle, EveryCloseAsksAboutUnsavedChangesAndCancelKeepsTheWindow)
{
    start({arg("song.lrc")});
    type(control<QPlainTextEdit>(*form, "editor"), "x");
    ASSERT_TRUE(form->document().hasUnsavedChanges());

    prompt.answers = {Answer::Cancel, Answer::Cancel, Answer::Cancel};
    form->action(Command::FileExit)->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->sessionEnding());
    EXPECT_EQ(questions(), 3);
    EXPECT_TRUE(form->document().hasUnsavedChanges());

    // No: the window closes, and the file keeps its bytes.
    prompt.answers = {Answer::No};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(questions(), 4);
    EXPECT_EQ(readBytes(folder / "song.lrc"), kSong);
}

// A session end that the user allowed closes the window without asking twice, unless the
// document changed in between (another program may have stopped the session's end).
TEST_F(MainWindowLifecycle, AllowedSessionEndClosesWithoutAskingAgain)
{
    type(control<QPlainTextEdit>(*form, "editor"), "x");
    prompt.answers = {Answer::No};
    EXPECT_TRUE(form->sessionEnding());
    type(control<QPlainTextEdit>(*form, "editor"), "y");
    prompt.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->sessionEnding());
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions(), 3);
}

TEST_F(MainWindowLifecycle, DroppedFileOpensAfterTheQuestion)
{
    type(control<QPlainTextEdit>(*form, "editor"), "x");
    prompt.answers = {Answer::Cancel};
    ASSERT_TRUE(drop(control<QPlainTextEdit>(*form, "editor")->viewport(), folder / "song.lrc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions() == 1; }, 2000));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(), QStringLiteral("x "));
    EXPECT_TRUE(prompt.fileCalls.empty());

    prompt.answers = {Answer::No};
    ASSERT_TRUE(drop(form.get(), folder / "song.lrc"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->document().currentFileName() == folder / "song.lrc"; }, 2000));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(),
              QStringLiteral("First line\n"));
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - song.lrc"));
    EXPECT_TRUE(prompt.fileCalls.empty());

    // A folder is nothing to open, nor text for the editor: the drag is not taken.
    EXPECT_FALSE(drop(control<QPlainTextEdit>(*form, "editor")->viewport(), folder.path()));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(),
              QStringLiteral("First line\n"));
}

TEST_F(MainWindowLifecycle, CaptionNamesTheFileAndMarksUnsavedChanges)
{
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0"));
    type(control<QPlainTextEdit>(*form, "editor"), "x");
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 *"));
    control<QPlainTextEdit>(*form, "editor")->undo();
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0"));

    start({arg("song.lrc")});
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - song.lrc"));
    // Qt holds the file and the modified state, as the lifecycle reports them.
    EXPECT_EQ(form->windowFilePath(), arg("song.lrc"));
    EXPECT_FALSE(form->isWindowModified());
    type(control<QLineEdit>(*form, "artistField"), "s");
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - song.lrc *"));
    EXPECT_TRUE(form->isWindowModified());
    control<QLineEdit>(*form, "artistField")->setText(QStringLiteral("Band"));
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - song.lrc"));

    // Save As names the new file; Qt's "[*]" in a name is shown as it stands.
    type(control<QLineEdit>(*form, "titleField"), "!");
    prompt.files = {folder / "a[*]b.lrc"};
    form->action(Command::FileSaveAs)->trigger();
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - a[*]b.lrc"));
    EXPECT_NE(readBytes(folder / "a[*]b.lrc").find("[ti:Song!]"), std::string::npos);

    form->action(Command::FileNew)->trigger();
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0"));
}

TEST_F(MainWindowLifecycle, FileCommandsRunThroughTheWindow)
{
    writeBytes(folder / "other.lrc", "[ti:Other]\r\nOther line\r\n");
    prompt.files = {folder / "other.lrc"};
    form->action(Command::FileOpen)->trigger();
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Other"));
    EXPECT_EQ(form->openDialogFileName(), folder / "other.lrc");

    type(control<QPlainTextEdit>(*form, "editor"), "x");
    form->action(Command::FileSave)->trigger();
    EXPECT_EQ(readBytes(folder / "other.lrc"), "[ti:Other]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n"
                                               "[la:en]\r\n[by:Unknown]\r\nxOther line\r\n");
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0 - other.lrc"));
    // A fresh document starts a fresh undo history; a refused New keeps it.
    type(control<QPlainTextEdit>(*form, "editor"), "y");
    prompt.answers = {Answer::Cancel};
    form->action(Command::FileNew)->trigger();
    EXPECT_TRUE(control<QPlainTextEdit>(*form, "editor")->document()->isUndoAvailable());
    prompt.answers = {Answer::No};
    form->action(Command::FileNew)->trigger();
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(), QString());
    EXPECT_FALSE(control<QPlainTextEdit>(*form, "editor")->document()->isUndoAvailable());
}

// What brings in a new document (New, Open of any kind of file) and the Tag commands that
// rewrite every line hand the keyboard focus to the editor, wherever it was, so what the user
// types next goes into the lyrics. The commands that do not say so leave it where it was.
TEST_F(MainWindowLifecycle, FocusGoesToTheEditorWhenTheDocumentIsReplaced)
{
    namespace mp3 = mp3fixture;
    writeBytes(folder / "tune.mp3", mp3::audio(6000) + mp3::lyrics3v1("Sung line") +
                                        mp3::id3v1("Tune", "Singer", "Record"));
    writeBytes(folder / "tags.lrc", "[00:01.00]<b>One</b>  \r\n\r\n\r\n[00:02.50]Two\r\n");
    const struct
    {
        const char *name;
        Command action;
        const char *file; // chosen in the open dialog
        bool asked;       // the command asks first, and is allowed
        bool toEditor;    // the focus goes to the editor
    } rows[] = {
        {"open an LRC file", Command::FileOpen, "song.lrc", false, true},
        {"open an MP3", Command::FileOpen, "tune.mp3", false, true},
        {"new", Command::FileNew, nullptr, false, true},
        {"remove all time-tags", Command::TagRemoveAll, nullptr, false, true},
        {"remove HTML tags", Command::TagRemoveHtml, nullptr, false, false},
        {"remove redundant spaces", Command::TagRemoveRedundantSpaces, nullptr, false, true},
        {"remove hundredths", Command::TagRemoveFractions, nullptr, true, false},
    };
    for (const auto &row : rows) {
        for (const bool inEditor : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (inEditor ? " in the editor" : " in a field"));
            start({arg("tags.lrc")});
            QWidget *editor = control<QPlainTextEdit>(*form, "editor");
            QWidget *focused = inEditor ? editor : control<QLineEdit>(*form, "artistField");
            focused->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return focused->hasFocus(); }, 2000));
            if (row.file)
                prompt.files = {folder / row.file};
            if (row.asked)
                prompt.answers = {Answer::Ok};

            form->action(row.action)->trigger();
            QTest::keyClicks(nullptr, QStringLiteral("typed"));

            const bool typedInEditor = inEditor || row.toEditor;
            EXPECT_EQ(QApplication::focusWidget(), typedInEditor ? editor : focused);
            if (typedInEditor)
                EXPECT_TRUE(control<QPlainTextEdit>(*form, "editor")
                                ->toPlainText()
                                .contains(QStringLiteral("typed")));
            else
                EXPECT_TRUE(control<QLineEdit>(*form, "artistField")
                                ->text()
                                .endsWith(QStringLiteral("typed")));
            EXPECT_EQ(
                control<QLineEdit>(*form, "titleField")->text().contains(QStringLiteral("typed")),
                false);
            EXPECT_TRUE(prompt.answers.empty());
            EXPECT_TRUE(prompt.files.empty());
        }
    }
}

// The File menu's encoding items, found as a user finds them: in their submenus.
QAction *encodingItem(MainWindow &form, Command menu, const char *encoding)
{
    for (QAction *item : form.action(menu)->menu()->findChildren<QAction *>()) {
        if (item->data().toString() == QString::fromUtf8(encoding))
            return item;
    }
    return nullptr;
}

// "Мир" and "ла" in Windows-1251 are too short to detect: they open as Windows-1252, are
// reopened as Windows-1251 and saved in KOI8-R, keeping their LF line ends.
TEST_F(MainWindowLifecycle, EncodingMenusReopenAndSaveAndThePanelShowsThem)
{
    writeBytes(folder / "ru.lrc", "[ti:\xCC\xE8\xF0]\n[00:01.00]\xEB\xE0\n");
    start({arg("ru.lrc")});
    const auto *panel = form->findChild<QLabel *>(QStringLiteral("encodingPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel->text() == QStringLiteral("windows-1252, LF"); }, 2000))
        << panel->text().toStdString();

    const QMenu *reopen = form->action(Command::FileReopenWithEncoding)->menu();
    ASSERT_NE(reopen, nullptr);
    QAction *cyrillic = encodingItem(*form, Command::FileReopenWithEncoding, "windows-1251");
    ASSERT_NE(cyrillic, nullptr);
    cyrillic->trigger();
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Мир"));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(),
              QStringLiteral("[00:01.00]ла\n"));
    EXPECT_EQ(panel->text(), QStringLiteral("windows-1251, LF"));

    // Not UTF-8: a box says so, the document stays.
    encodingItem(*form, Command::FileReopenWithEncoding, "utf-8")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.messages[0].text.starts_with(u"Unable to open LRC file"));
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Мир"));

    encodingItem(*form, Command::FileSaveWithEncoding, "koi8-r")->trigger();
    EXPECT_FALSE(form->document().hasUnsavedChanges()) << "saved at once";
    EXPECT_EQ(panel->text(), QStringLiteral("koi8-r, LF"));
    EXPECT_EQ(readBytes(folder / "ru.lrc"),
              "[ti:\xED\xC9\xD2]\n[ar:Unknown]\n[al:Unknown]\n[la:en]\n"
              "[by:Unknown]\n[00:01.00]\xCC\xC1\n");

    // Text that KOI8-R cannot hold goes out as UTF-8 once the user agrees, and the panel says
    // so.
    form->document().setField(Field::Title, u"也");
    prompt.choices = {0};
    form->action(Command::FileSave)->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel->text().contains(QStringLiteral("saved as")); }, 2000));
    EXPECT_EQ(panel->text(),
              QStringLiteral("utf-8, LF (saved as utf-8: koi8-r cannot hold the text)"));
}

// A program named .lrc is refused with the open notice, and the window's document stays.
TEST_F(MainWindowLifecycle, BinaryFileIsRefused)
{
    writeBytes(folder / "program.lrc", std::string("\x7F"
                                                   "ELF\x02\x01\x01\0\0\0\x03\0>\0",
                                                   14));
    start({arg("song.lrc")});
    prompt.files = {folder / "program.lrc"};
    form->action(Command::FileOpen)->trigger();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, u"Unable to open LRC file \"" + toU16(arg("program.lrc")) +
                                           u"\"\nThe file holds binary data, not text.");
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));
    EXPECT_EQ(form->document().currentFileName(), folder / "song.lrc");
}

// An MP3 named on the command line goes to the lyrics extraction, never read as text.
TEST_F(MainWindowLifecycle, Mp3ArgumentIsExtracted)
{
    namespace mp3 = mp3fixture;
    writeBytes(folder / "tune.Mp3", mp3::audio(6000) + mp3::lyrics3v1("Sung line") +
                                        mp3::id3v1("Tune", "Singer", "Record"));
    start({arg("tune.Mp3")});
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Tune"));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->toPlainText(), QStringLiteral("Sung line"));
    EXPECT_TRUE(form->document().currentFileName().empty());
    EXPECT_EQ(form->openDialogFileName(), folder / "tune.Mp3");
    EXPECT_EQ(shownCaption(), QStringLiteral("Versanto 4.0"));
    // The MP3 is the song too; this one has no sound for the player, which may say so, with
    // the decoder's reason on a line of its own.
    const std::u16string refusal = u"Unable to open song \"" + toU16(arg("tune.Mp3")) + u"\"";
    for (const auto &message : prompt.messages)
        EXPECT_TRUE(message.text == refusal || message.text.starts_with(refusal + u"\n"))
            << toQString(message.text).toStdString();
}

} // namespace
} // namespace versanto
