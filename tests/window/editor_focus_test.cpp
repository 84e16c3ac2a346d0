// SPDX-License-Identifier: GPL-3.0-or-later
// Where typing goes: the lyrics editor has the keyboard focus when the window starts (with or
// without a file, after the first-run question) and after every command that brings in or
// works over the whole document, wherever the focus was before.
#include "association/file_type_association.h"
#include "association/file_type_commands.h"
#include "fake_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace versanto {
namespace {

using test::control;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

// An association that is never there, so the first show asks about it every time.
class MissingAssociation : public FileTypeAssociation
{
public:
    void registerFileType(const std::filesystem::path &) override {}
    void unregisterFileType() override {}
    bool isRegistered(const std::filesystem::path &) const override { return false; }
};

// A prompt whose first-run question is a window of its own, as a real message box is: it takes
// the activation and the focus while it is open, and the desktop gives them back when it closes.
class BoxPrompt : public test::ScriptedPrompt
{
public:
    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer defaultButton) override
    {
        if (text == FileTypeCommands::kRepairQuestion)
            showBox();
        return ScriptedPrompt::message(text, caption, icon, buttons, defaultButton);
    }

private:
    static void showBox()
    {
        {
            QWidget box;
            auto *answer = new QLineEdit(&box);
            answer->setFocus();
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == answer; }));
        }
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<MainWindow *>(window) && window->isVisible()) {
                window->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            }
        }
    }
};

class EditorFocus : public testing::Test
{
protected:
    void start(const QStringList &arguments)
    {
        form.reset();
        WindowStores stores;
        stores.association = std::make_unique<MissingAssociation>();
        form = std::make_unique<MainWindow>(player, prompt, arguments, std::move(stores));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The first show's question, queued behind the show.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.messages.empty(); }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QPlainTextEdit *memo() { return control<QPlainTextEdit>(*form, "editor"); }

    // Types where the focus is, as a user does without looking.
    void type(const QString &keys)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
    }

    std::filesystem::path file(const char *name, std::string_view bytes)
    {
        writeBytes(folder / name, bytes);
        return folder / name;
    }

    ScratchFolder folder;
    test::FakePlayer player;
    BoxPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(EditorFocus, TypingAtStartGoesIntoTheEditor)
{
    const struct
    {
        const char *name;
        bool withFile;
    } rows[] = {{"without a file", false}, {"with a file", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        prompt.messages.clear();
        QStringList arguments;
        if (row.withFile)
            arguments << pathToQString(file("song.lrc", "[ti:Song]\r\nFirst line\r\n"));
        start(arguments);
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, FileTypeCommands::kRepairQuestion);
        EXPECT_EQ(QApplication::focusWidget(), memo());
        type(QStringLiteral("Hi"));
        EXPECT_TRUE(memo()->toPlainText().startsWith(QStringLiteral("Hi")))
            << memo()->toPlainText().toStdString();
        EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(),
                  row.withFile ? QStringLiteral("Song") : QStringLiteral("Unknown"));
    }
}

TEST_F(EditorFocus, CommandsOverTheWholeDocumentGiveTheEditorTheFocus)
{
    const std::filesystem::path lyrics = file("song.lrc", "[ti:Song]\r\n[00:01.00] First \r\n");
    const std::filesystem::path text = file("notes.txt", "Plain text\r\n");
    start({pathToQString(lyrics)});
    const struct
    {
        const char *name;
        std::function<void()> command;
    } rows[] = {
        {"New",
         [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); }},
        {"Open a lyrics file",
         [&] {
             prompt.files.push_back(lyrics);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
         }},
        {"Open a text file",
         [&] {
             prompt.files.push_back(text);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
         }},
        {"a file dropped on the window", [&] { form->onFileDropped(lyrics); }},
        {"Reopen with Encoding",
         [&] {
             form->findChild<QAction *>(QStringLiteral("reopenWithEncoding:utf-8"))->trigger();
         }},
        {"Remove time-tags from the file",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7,
                             Qt::ShiftModifier | Qt::ControlModifier);
         }},
        {"Remove redundant spaces",
         [&] { form->action(Command::TagRemoveRedundantSpaces)->trigger(); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Back to the file as it is on disk; the changes of the row before are given up.
        if (form->document().hasUnsavedChanges())
            prompt.answers.push_back(Prompt::Answer::No);
        form->onFileDropped(lyrics);
        ASSERT_FALSE(form->document().hasUnsavedChanges());
        control<QLineEdit>(*form, "artistField")->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>(*form, "artistField"));
        row.command();
        EXPECT_EQ(QApplication::focusWidget(), memo());
    }
}

} // namespace
} // namespace versanto
