// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on Windows (under wine, on its virtual display): driven with QTest, beside a
// fake player in another process, over the user's registry (wine's, in a prefix made for the
// run) for its settings and the .lrc association. Every start of the window checks the
// association, so each test answers that first question.
#include "association/file_type_commands.h"
#include "core/time_tag.h"
#include "fake_player_process.h"
#include "lifecycle/document_lifecycle.h"
#include "player/player_link.h"
#include "player/win32_window_system.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace versanto {
namespace {

using testing_support::FakePlayerProcess;
using testing_support::TempFileName;
using Answer = Prompt::Answer;
using test::control;

// The window's settings live here; tests read values back from it directly.
const wchar_t kSettingsKey[] = L"Software\\Morvale\\Versanto";
// Deleted before and after each test, so every start behaves as a first run with no settings and
// no association.
const wchar_t *const kOurKeys[] = {L"Software\\Morvale", L"Software\\Classes\\.lrc",
                                   L"Software\\Classes\\Cantabrel.Lyrics"};

// A null name reads the key's default. A missing key, a missing value, the wrong type or a value
// over 512 characters gives nullopt.
std::optional<std::wstring> registryText(const wchar_t *key, const wchar_t *name)
{
    wchar_t text[512] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

// The same for a REG_DWORD value.
std::optional<DWORD> registryNumber(const wchar_t *key, const wchar_t *name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &number, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

class Win32MainWindowTest : public testing::Test
{
protected:
    void SetUp() override { forgetEverything(); }
    void TearDown() override
    {
        // The window is destroyed before the wipe, so nothing it writes while closing survives
        // into the next test.
        form.reset();
        forgetEverything();
    }

    static void forgetEverything()
    {
        for (const wchar_t *key : kOurKeys)
            RegDeleteTreeW(HKEY_CURRENT_USER, key);
    }

    // Starts the window as the program does, with the system's stores; `association` answers
    // the question that its first show asks while the association is missing.
    void start(std::optional<Answer> association = Answer::No)
    {
        // Destroying the old window first lets a test call start again to stand for a restart of
        // the program.
        form.reset();
        // Counted before construction so the wait below looks for a new question, not one from an
        // earlier start.
        const std::size_t askedBefore = asked(FileTypeCommands::kRepairQuestion);
        if (association)
            prompt.answers.push_back(*association);
        // An empty list means no files to open. WindowStores::system() sends the settings and the
        // association to the real registry.
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList(), WindowStores::system());
        form->show();
        form->activateWindow();
        // Key clicks go to the active window, so the test waits until it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (association) {
            // Waits up to 5 s for the repair question. A start with std::nullopt queues no answer
            // and waits for nothing.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return asked(FileTypeCommands::kRepairQuestion) > askedBefore; }, 5000))
                << "the first show did not check the association";
        }
    }

    // Counts messages whose text matches exactly, across every window started in the test.
    std::size_t asked(std::u16string_view text) const
    {
        return std::size_t(std::count_if(prompt.messages.begin(), prompt.messages.end(),
                                         [&](const auto &m) { return m.text == text; }));
    }

    // Replaces the whole editor text, puts the caret at the start of the given line, and focuses
    // the editor so key clicks reach it.
    void edit(std::u16string_view text, int line = 0)
    {
        form->buffer().setText(text);
        form->document().setCaretLineCol(line, 0);
        memo()->setFocus();
    }

    // Looked up by object name on every call, so it always names the current window's editor.
    QPlainTextEdit *memo() const { return control<QPlainTextEdit>(*form, "editor"); }

    // Built in declaration order: winamp is built on windows. form, declared last, is destroyed
    // before the objects it was given.
    Win32WindowSystem windows;
    WinampPlayer winamp{windows};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(Win32MainWindowTest, F5StampsThePlayersPositionPlusTheOffset)
{
    FakePlayerProcess player(L"--position 83456");
    ASSERT_TRUE(player.start());
    start();
    control<QLineEdit>(*form, "offsetField")->setText(QStringLiteral("-500"));
    edit(u"one\r\ntwo\r\nthree");
    QTest::keyClick(memo(), Qt::Key_F5);
    EXPECT_EQ(form->buffer().line(0), u"[01:22.95]one");
    EXPECT_EQ(form->document().caretLineCol().line, 1);

    // Playing, the player's position moves on: the stamp lies between the two readings.
    QTest::keyClick(memo(), Qt::Key_F3);
    // Read before the wait, so the stamp taken after it cannot be earlier. The reading after F5
    // cannot be earlier than the stamp.
    const std::u16string earliest = formatTimeTag(std::int32_t(form->player().position() - 500));
    QTest::qWait(300);
    QTest::keyClick(memo(), Qt::Key_F5);
    const std::u16string latest = formatTimeTag(std::int32_t(form->player().position() - 500));
    // Only the tag's width is compared. Both bounds share the same fixed format, so string order
    // follows time order here.
    const std::u16string stamped = form->buffer().line(1).substr(0, earliest.size());
    EXPECT_GE(stamped, earliest);
    EXPECT_LE(stamped, latest);
    // Shows the position really moved during the wait.
    EXPECT_GT(latest, u"[01:22.95]");
    EXPECT_EQ(form->buffer().line(2), u"three");
}

TEST_F(Win32MainWindowTest, KeysAndThePlaybackMenuSendTheirCommands)
{
    TempFileName record;
    // The fake player writes each command number it receives into the record file, one per line.
    FakePlayerProcess player(L"--record \"" + record.path().wstring() + L"\"");
    ASSERT_TRUE(player.start());
    start();
    edit(u"line");
    QTest::keyClick(memo(), Qt::Key_F3);
    QTest::keyClick(memo(), Qt::Key_F4);
    QTest::keyClick(memo(), Qt::Key_F2);
    // Each send returns once the player has handled it, so the record is complete now.
    EXPECT_EQ(record.lines(), (std::vector<std::string>{"40045", "40046", "40061"}));

    // The record shows F3, F4 and F2 sending the same numbers as the Play, Pause and Back items
    // here. The seven items then append their numbers in menu order.
    const Command menu[] = {Command::PlaybackPrevious, Command::PlaybackPlay,
                            Command::PlaybackPause,    Command::PlaybackStop,
                            Command::PlaybackNext,     Command::PlaybackForward,
                            Command::PlaybackBack};
    for (const Command command : menu)
        form->action(command)->trigger();
    EXPECT_EQ(record.lines(),
              (std::vector<std::string>{"40045", "40046", "40061", "40044", "40045", "40046",
                                        "40047", "40048", "40060", "40061"}));
    // The F-keys typed nothing into the editor.
    EXPECT_EQ(form->buffer().text(), u"line") << "the keys reached the menu, not the editor";
    // With a player present, neither the keys nor the menu raised the hint.
    EXPECT_EQ(asked(PlayerLink::kOpenSongOrStartWinampText), 0u);
}

TEST_F(Win32MainWindowTest, StatusBarFollowsThePlayingPlayer)
{
    // The fake player reports a 245-second track and this window title.
    FakePlayerProcess player(L"--length 245 --title \"1. Song - Winamp\"");
    ASSERT_TRUE(player.start());
    start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return control<QLineEdit>(*form, "playerTitle")->text() ==
                   QStringLiteral("1. Song - Winamp");
        },
        3000))
        << control<QLineEdit>(*form, "playerTitle")->text().toStdString();
    // Shows the player's position as a time tag, zero before Play.
    QLabel *timeTag = control<QLabel>(*form, "StatusPanel1");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return timeTag->text() == QStringLiteral("[00:00.00]"); }, 3000))
        << timeTag->text().toStdString();
    form->action(Command::PlaybackPlay)->trigger();
    // Tags in the same format compare in time order, so this waits for more than half a second of
    // play.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return timeTag->text() > QStringLiteral("[00:00.50]"); }, 5000))
        << timeTag->text().toStdString();
}

TEST_F(Win32MainWindowTest, WithoutASongOrPlayerCommandsAskForOne)
{
    // No player runs at first in this test.
    start();
    edit(u"line");
    QTest::keyClick(memo(), Qt::Key_F3);
    QTest::keyClick(memo(), Qt::Key_F5);
    // Both F3 and F5 found no player, and each showed the hint once.
    ASSERT_EQ(asked(PlayerLink::kOpenSongOrStartWinampText), 2u);
    const auto &box = prompt.messages.back();
    EXPECT_EQ(box.caption, u"Hint");
    EXPECT_EQ(box.icon, Prompt::Icon::Warning);
    EXPECT_EQ(box.buttons, Prompt::Buttons::Ok);
    // F5 stamped nothing, since no position could be read.
    EXPECT_EQ(form->buffer().text(), u"line");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The status panel shows this tag while no player is found.
            return control<QLabel>(*form, "StatusPanel1")->text() == QStringLiteral("[--:--.--]");
        },
        3000));

    // The status poll runs again after the boxes: it finds a player started now.
    FakePlayerProcess player(L"--title Later");
    ASSERT_TRUE(player.start());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return control<QLineEdit>(*form, "playerTitle")->text() == QStringLiteral("Later"); },
        3000));
}

TEST_F(Win32MainWindowTest, SettingsComeBackFromTheRegistryAfterARestart)
{
    start();
    form->setGeometry(40, 60, 640, 420);
    // After this trigger the panel is off: the registry stores 0 and the restarted window shows no
    // info panel.
    form->action(Command::OptionViewPanel)->trigger();
    control<QLineEdit>(*form, "artistField")->setText(QStringLiteral("Bj\u00f6rk"));
    // Read back after the first show as the bounds the restarted window must have.
    const QRect bounds = form->normalGeometry();
    // The changed artist makes the document modified: the close asks, and No gives it up.
    prompt.answers.push_back(Answer::No);
    ASSERT_TRUE(form->close());
    EXPECT_EQ(asked(DocumentLifecycle::kModifiedQuestion), 1u);

    // Written during the close, so they can be read once it returns.
    EXPECT_EQ(registryNumber(kSettingsKey, L"ViewPanel"), 0u);
    EXPECT_EQ(registryNumber(kSettingsKey, L"Version"), 403u);
    EXPECT_EQ(registryNumber(kSettingsKey, L"Left"), std::nullopt); // the geometry replaced it
    EXPECT_EQ(registryText(kSettingsKey, L"DefaultArtist"), L"Bj\u00f6rk");

    // A new window over the same registry stands for the next run; the default No answers the
    // association question again.
    start();
    EXPECT_EQ(form->normalGeometry(), bounds);
    EXPECT_FALSE(form->viewPanel());
    EXPECT_FALSE(control(*form, "infoPanel")->isVisible());
    EXPECT_EQ(control<QLineEdit>(*form, "artistField")->text(), QStringLiteral("Bj\u00f6rk"));
}

TEST_F(Win32MainWindowTest, FirstShowChecksTheAssociationUntilItIsRepaired)
{
    const std::wstring classes = L"Software\\Classes\\";
    // No leaves the association missing, so the .lrc extension gets no default.
    start(Answer::No);
    EXPECT_EQ(registryText((classes + L".lrc").c_str(), nullptr), std::nullopt);

    // This start asks again, since nothing was repaired. Yes registers the test binary as the
    // program.
    start(Answer::Yes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(FileTypeCommands::kRegistered) == 1; }, 5000));
    EXPECT_EQ(registryText((classes + L".lrc").c_str(), nullptr), L"Cantabrel.Lyrics");
    const std::wstring program = currentProgramPath().wstring();
    EXPECT_EQ(registryText((classes + L"Cantabrel.Lyrics\\Shell\\open\\command").c_str(), nullptr),
              L"\"" + program + L"\" \"%1\"");

    // Intact now: the next start asks nothing.
    start(std::nullopt);
    // No answer is queued, so there is nothing to wait for. The fixed wait gives a question time
    // to appear if the check asked one.
    QTest::qWait(500);
    // Two questions in all, one from each of the first two starts.
    EXPECT_EQ(asked(FileTypeCommands::kRepairQuestion), 2u);
}

} // namespace
} // namespace versanto
