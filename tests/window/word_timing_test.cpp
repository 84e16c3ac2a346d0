// SPDX-License-Identifier: GPL-3.0-or-later
// Word timing in the real window over a scripted player: Ctrl+F5 switches F5 and the insert
// button to words, each press is one undo step, and the word tags can be taken out.
#include "fake_window_system.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/picture_button.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"
#include "window/word_timing.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace versanto {
namespace {

using test::control;

// Members are built in declaration order, so `player` exists before `winamp` takes it, and both
// exist before `SetUp` hands them to the window.
class WordTimingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList{});
        form->show();
        form->activateWindow();
        // The key clicks and the focus check below expect an active window; a fatal failure here
        // skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        player.start();
        memo = control<QPlainTextEdit>(*form, "editor");
    }

    void edit(std::u16string_view text)
    {
        {
            // The braces end the CommandScope before the caret is moved and focus is given, so
            // those two steps are not part of the text change.
            CommandScope scope(form->buffer(), QtTextBuffer::History::Fresh);
            form->buffer().setText(text);
        }
        form->document().setCaretLineCol(0, 0);
        memo->setFocus();
    }

    // Sets the scripted player's position in milliseconds, then presses F5 in the editor; for
    // example, 12480 ms is written below as 00:12.48.
    void pressAt(std::int32_t ms, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        player.setPosition(ms);
        QTest::keyClick(memo, Qt::Key_F5, modifiers);
    }

    std::u16string text() { return form->buffer().text(); }
    void undo() { form->action(Command::EditUndo)->trigger(); }

    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
    QPlainTextEdit *memo = nullptr;
};

TEST_F(WordTimingTest, CtrlF5SwitchesF5ToWordsAndUndoTakesOnePressBack)
{
    edit(u"Wake up\r\nGo");
    auto *button = control<PictureButton>(*form, "insertTagButton");
    const QImage linePicture = button->picture().toImage();
    QAction *mode = form->action(Command::TagWordTiming);
    EXPECT_FALSE(mode->isChecked());

    // Ctrl+F5 toggles word timing, and the checked state of the TagWordTiming action follows it.
    QTest::keyClick(memo, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(mode->isChecked());
    EXPECT_TRUE(form->wordTiming().on());
    EXPECT_NE(button->picture().toImage(), linePicture) << "the button shows the mode";
    EXPECT_EQ(button->toolTip(), QStringLiteral("Insert Word Time-tag"));

    // The first press on an untagged line writes a line tag and a word tag with the same time,
    // then moves on to the next word.
    pressAt(12000);
    const std::u16string first = u"[00:12.00]<00:12.00>Wake up\r\nGo";
    EXPECT_EQ(text(), first);
    pressAt(12480);
    const std::u16string second = u"[00:12.00]<00:12.00>Wake <00:12.48>up\r\nGo";
    EXPECT_EQ(text(), second);
    pressAt(13000);
    EXPECT_EQ(text(), u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:13.00>\r\nGo");
    EXPECT_EQ(form->document().caretLineCol().line, 1);
    // The button presses as F5 does.
    player.setPosition(14000);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(text(), u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:13.00>\r\n"
                      u"[00:14.00]<00:14.00>Go");

    // Each press is one undo step: these two undos take back the button click and the 13000 press.
    undo();
    undo();
    EXPECT_EQ(text(), second);
    undo();
    EXPECT_EQ(text(), first);
    // After the button click and the undos, focus is still in the editor.
    EXPECT_EQ(QApplication::focusWidget(), memo);

    // Off again: F5 stamps the line.
    form->document().setCaretLineCol(1, 0);
    QTest::keyClick(memo, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(mode->isChecked());
    EXPECT_EQ(button->picture().toImage(), linePicture);
    pressAt(15000);
    EXPECT_EQ(text(), u"[00:12.00]<00:12.00>Wake up\r\n[00:15.00]Go");
}

TEST_F(WordTimingTest, RemoveWordTimeTagsKeepsTheLineTagsInOneUndoStep)
{
    // The `<b>` tag is not a time tag, so it must come through the removal unchanged.
    const std::u16string enhanced = u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>\r\n"
                                    u"[00:15.00]<00:15.00>Go <b>now</b>";
    edit(enhanced);
    QAction *remove = form->action(Command::TagRemoveWordTags);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("Remove word time-tags"));

    // Every `<mm:ss.xx>` tag goes and every `[mm:ss.xx]` tag stays, as one edit that a single undo
    // restores.
    remove->trigger();
    EXPECT_EQ(text(), u"[00:12.00]Wake up\r\n[00:15.00]Go <b>now</b>");
    undo();
    EXPECT_EQ(text(), enhanced);
}

} // namespace
} // namespace versanto
