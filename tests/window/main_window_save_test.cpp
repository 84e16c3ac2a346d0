// SPDX-License-Identifier: GPL-3.0-or-later
// The questions a save asks through the real window, answered from the script: an encoding
// that cannot hold the text, Save with Encoding, a lyrics file opened as .txt or .htm; and the
// title panel once the outside player quits.

#include "fake_window_system.h"
#include "lifecycle/lifecycle_messages.h"
#include "player/winamp_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace versanto {
namespace {

using test::control;
namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

// "中文歌詞" in Big5 (code page 950).
constexpr char kBig5Line[] = "[00:01.00]\xA4\xA4\xA4\xE5\xBA\x71\xB5\xFC\r\n";
constexpr char kBig5Song[] = "[ti:Song]\r\n[00:01.00]\xA4\xA4\xA4\xE5\xBA\x71\xB5\xFC\r\n";

class MainWindowSave : public testing::Test
{
protected:
    void start(const fs::path &file)
    {
        form.reset();
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList{pathToQString(file)});
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        memo()->setFocus();
    }

    QPlainTextEdit *memo() { return control<QPlainTextEdit>(*form, "editor"); }

    // Replaces a field's text as a user with an input method does: Ctrl+A, then the method
    // commits the characters (QTest types only what a Latin keyboard has).
    void type(const char *name, const QString &text)
    {
        auto *field = control<QLineEdit>(*form, name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(field, &commit);
    }

    void pressSave() { QTest::keyClick(memo(), Qt::Key_S, Qt::ControlModifier); }

    // The File menu's encoding item, found as a user finds it: in its submenu.
    void chooseEncoding(Command menu, const char *encoding)
    {
        for (QAction *item : form->action(menu)->menu()->findChildren<QAction *>()) {
            if (item->data().toString() == QString::fromUtf8(encoding))
                return item->trigger();
        }
        FAIL() << encoding;
    }

    QString panel()
    {
        auto *label = form->findChild<QLabel *>(QStringLiteral("encodingPanel"));
        return label ? label->text() : QString();
    }

    ScratchFolder folder;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

// A Big5 file whose album gets characters Big5 does not have: the save asks, naming them;
// Cancel writes nothing and keeps the text, Save as UTF-8 writes UTF-8.
TEST_F(MainWindowSave, AnEncodingThatCannotHoldTheTextIsChangedOnlyWithConsent)
{
    writeBytes(folder / "big5.lrc", kBig5Song);
    start(folder / "big5.lrc");
    chooseEncoding(Command::FileReopenWithEncoding, "big5");
    ASSERT_EQ(memo()->toPlainText(), QStringLiteral("[00:01.00]中文歌詞\n"));
    type("albumField", QStringLiteral("专辑专门乐们"));

    prompt.choices = {1};
    pressSave();
    ASSERT_EQ(prompt.choiceCalls.size(), 1u);
    EXPECT_EQ(prompt.choiceCalls[0].text,
              u"Big5 cannot hold some characters (专, 辑, 门). Save as UTF-8 instead?");
    EXPECT_EQ(prompt.choiceCalls[0].buttons,
              (std::vector<std::u16string>{u"Save as UTF-8", u"Cancel"}));
    EXPECT_EQ(readBytes(folder / "big5.lrc"), kBig5Song) << "Cancel saves nothing";
    EXPECT_TRUE(form->document().hasUnsavedChanges());
    EXPECT_EQ(control<QLineEdit>(*form, "albumField")->text(), QStringLiteral("专辑专门乐们"));
    EXPECT_TRUE(panel().startsWith(QStringLiteral("big5, CR LF"))) << panel().toStdString();

    prompt.choices = {0};
    pressSave();
    ASSERT_EQ(prompt.choiceCalls.size(), 2u);
    EXPECT_FALSE(form->document().hasUnsavedChanges());
    EXPECT_EQ(readBytes(folder / "big5.lrc"),
              "[ti:Song]\r\n[ar:Unknown]\r\n[al:专辑专门乐们]\r\n[la:en]\r\n[by:Unknown]\r\n"
              "[00:01.00]中文歌詞\r\n");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return panel().startsWith(QStringLiteral("utf-8, CR LF")); }, 2000))
        << panel().toStdString();

    // Once the album fits, Save with Encoding writes Big5 again, without a question.
    type("albumField", QStringLiteral("中文"));
    chooseEncoding(Command::FileSaveWithEncoding, "big5");
    EXPECT_EQ(prompt.choiceCalls.size(), 2u);
    EXPECT_EQ(readBytes(folder / "big5.lrc"),
              std::string("[ti:Song]\r\n[ar:Unknown]\r\n[al:\xA4\xA4\xA4\xE5]\r\n[la:en]\r\n"
                          "[by:Unknown]\r\n") +
                  kBig5Line);
    EXPECT_TRUE(panel().startsWith(QStringLiteral("big5, CR LF"))) << panel().toStdString();
}

// Save with Encoding writes the file at once; asked about an encoding too small, Cancel keeps
// the file and the encoding it had. Reopen with Encoding changes nothing to be saved.
TEST_F(MainWindowSave, SaveWithEncodingSavesAtOnceAndReopenLeavesTheDocumentClean)
{
    writeBytes(folder / "song.lrc", "[ti:Caf\xC3\xA9]\n[00:01.00]line\n");
    start(folder / "song.lrc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == QStringLiteral("utf-8, LF"); }, 2000));

    chooseEncoding(Command::FileReopenWithEncoding, "windows-1251");
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("CafГ©"));
    EXPECT_FALSE(form->document().hasUnsavedChanges());
    chooseEncoding(Command::FileReopenWithEncoding, "utf-8");
    EXPECT_FALSE(form->document().hasUnsavedChanges());
    EXPECT_FALSE(form->windowHandle()->title().endsWith(u'*'));
    EXPECT_TRUE(prompt.messages.empty());

    chooseEncoding(Command::FileSaveWithEncoding, "windows-1252");
    EXPECT_TRUE(prompt.choiceCalls.empty());
    EXPECT_FALSE(form->document().hasUnsavedChanges());
    EXPECT_EQ(readBytes(folder / "song.lrc"), "[ti:Caf\xE9]\n[ar:Unknown]\n[al:Unknown]\n[la:en]\n"
                                              "[by:Unknown]\n[00:01.00]line\n");
    EXPECT_EQ(panel(), QStringLiteral("windows-1252, LF"));

    prompt.choices = {1};
    chooseEncoding(Command::FileSaveWithEncoding, "koi8-r");
    ASSERT_EQ(prompt.choiceCalls.size(), 1u);
    EXPECT_EQ(prompt.choiceCalls[0].text,
              u"KOI8-R cannot hold some characters (é). Save as UTF-8 instead?");
    EXPECT_EQ(readBytes(folder / "song.lrc"), "[ti:Caf\xE9]\n[ar:Unknown]\n[al:Unknown]\n[la:en]\n"
                                              "[by:Unknown]\n[00:01.00]line\n");
    EXPECT_EQ(panel(), QStringLiteral("windows-1252, LF"));
    EXPECT_FALSE(form->document().hasUnsavedChanges());
}

// A lyrics file opened as .txt is offered its .lrc name once: kept, it is not asked again;
// taken, the .lrc file is written beside it and the window shows it.
TEST_F(MainWindowSave, TextFileIsOfferedItsLrcNameOnce)
{
    for (const char *name : {"keep.txt", "song.TXT", "page.htm"})
        writeBytes(folder / name, "line\r\n");

    start(folder / "keep.txt");
    prompt.choices = {1};
    QTest::keyClick(memo(), Qt::Key_X);
    pressSave();
    ASSERT_EQ(prompt.choiceCalls.size(), 1u);
    EXPECT_EQ(prompt.choiceCalls[0].text,
              u"\"keep.txt\" now holds LRC text. Save it as \"keep.lrc\" beside it?");
    EXPECT_EQ(prompt.choiceCalls[0].buttons,
              (std::vector<std::u16string>{u"Save as .lrc", u"Keep the name"}));
    EXPECT_TRUE(readBytes(folder / "keep.txt").starts_with("[ti:Unknown]"));
    EXPECT_FALSE(fs::exists(folder / "keep.lrc"));
    QTest::keyClick(memo(), Qt::Key_Y);
    pressSave();
    EXPECT_EQ(prompt.choiceCalls.size(), 1u) << "asked once";

    start(folder / "song.TXT");
    prompt.choices = {0};
    QTest::keyClick(memo(), Qt::Key_X);
    pressSave();
    ASSERT_EQ(prompt.choiceCalls.size(), 2u);
    EXPECT_EQ(readBytes(folder / "song.TXT"), "line\r\n") << "the text file stays as it was";
    EXPECT_TRUE(readBytes(folder / "song.lrc").ends_with("\r\nxline\r\n"));
    EXPECT_EQ(form->document().currentFileName(), folder / "song.lrc");
    EXPECT_TRUE(form->windowHandle()->title().endsWith(QStringLiteral("song.lrc")));

    // A .lrc of that name is there already: the save dialog asks before replacing it, and
    // cancelled, nothing is written and the document is still the .htm file.
    writeBytes(folder / "page.lrc", "other\r\n");
    start(folder / "page.htm");
    prompt.choices = {0};
    prompt.files = {std::nullopt};
    QTest::keyClick(memo(), Qt::Key_X);
    pressSave();
    ASSERT_EQ(prompt.fileCalls.size(), 1u);
    EXPECT_EQ(prompt.fileCalls[0].options.fileName, folder / "page.lrc");
    EXPECT_TRUE(prompt.fileCalls[0].options.confirmOverwrite);
    EXPECT_EQ(readBytes(folder / "page.lrc"), "other\r\n");
    EXPECT_EQ(readBytes(folder / "page.htm"), "line\r\n");
    EXPECT_EQ(form->document().currentFileName(), folder / "page.htm");
    EXPECT_TRUE(form->document().hasUnsavedChanges());
}

// The title panel follows the outside player, and reads "Title" again once it quits.
TEST_F(MainWindowSave, TitlePanelIsClearedWhenTheOutsidePlayerQuits)
{
    writeBytes(folder / "song.lrc", "line\r\n");
    start(folder / "song.lrc");
    auto *title = control<QLineEdit>(*form, "playerTitle");
    player.start();
    player.setTitle(u"1. Artist - Song - Winamp");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return title->text().contains(QStringLiteral("Artist")); }, 3000))
        << title->text().toStdString();
    player.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->text() == QStringLiteral("Title"); }, 3000))
        << title->text().toStdString();
}

} // namespace
} // namespace versanto
