// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own player on Windows (under wine): the demo song decoded by FFmpeg, stretched by
// SoundTouch and played through Qt Multimedia's Windows sound output, which wine hands to its
// PulseAudio driver and so to the silent sink of the run's sound server (scripts/wine-tests.sh).
// No Winamp runs: the built-in player is the one F5 and F8 reach.
#include "core/time_tag_shift.h"
#include "player/built_in_player.h"
#include "player/win32_window_system.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace versanto {
namespace {

using test::control;

double steadyMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class Win32BuiltInPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The demo song of resources/demo, copied beside the test program by the build.
        form->openSong(QCoreApplication::applicationDirPath() + QStringLiteral("/demo.ogg"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().canSeek(); }, 10000))
            << "the demo song did not open";
        test::control<QLineEdit>(*form, "offsetField")->setText(QStringLiteral("0"));
    }

    BuiltInPlayer &builtIn() { return form->builtInPlayer(); }
    QPlainTextEdit *memo() { return control<QPlainTextEdit>(*form, "editor"); }

    void playUntil(std::int64_t positionMs)
    {
        builtIn().play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().position() > positionMs; }, 10000))
            << "the song does not play: no sound output reached the sound server?";
    }

    Win32WindowSystem windows;
    WinampPlayer winamp{windows};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(Win32BuiltInPlayerTest, PlaysTheDemoSongAndF5StampsItsPosition)
{
    playUntil(500);
    EXPECT_EQ(builtIn().state(), PlaybackState::Playing);
    form->buffer().setText(u"one\r\ntwo\r\nthree");
    form->document().setCaretLineCol(0, 0);
    memo()->setFocus();

    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const std::int64_t before = builtIn().position();
        QTest::keyClick(memo(), Qt::Key_F5);
        const std::int64_t after = builtIn().position();
        const std::int64_t stamped = firstTimeTag(form->buffer().line(line)).value_or(-1);
        // Hundredths are cut, so the stamp may be up to 9 ms below the position it took.
        EXPECT_GE(stamped, before - 9);
        EXPECT_LE(stamped, after);
        QTest::qWait(300);
    }
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(Win32BuiltInPlayerTest, F8PlaysFromTheCaretsLine)
{
    form->buffer().setText(u"[00:01.00]one\r\n[00:06.00]two\r\n[00:09.00]three");
    form->document().setCaretLineCol(1, 2);
    memo()->setFocus();

    QTest::keyClick(memo(), Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().state() == PlaybackState::Playing; }));
    QTest::qWait(300);
    const std::int64_t at = builtIn().positionNow();
    EXPECT_GE(at, 6000 - 20) << "played from line 1's time";
    EXPECT_LT(at, 6000 + 1000) << "played from line 1's time";
}

// At half speed the song's position runs at half the pace of the clock, the whole way through
// the sound output: the position is what the sound card has played.
TEST_F(Win32BuiltInPlayerTest, HalfSpeedRunsAtHalfTheClock)
{
    builtIn().setSpeed(0.5);
    playUntil(300);
    const double startMs = steadyMs();
    const std::int64_t startPosition = builtIn().positionNow();
    QTest::qWait(2000);
    const double pace =
        static_cast<double>(builtIn().positionNow() - startPosition) / (steadyMs() - startMs);
    EXPECT_NEAR(pace, 0.5, 0.08);
    EXPECT_DOUBLE_EQ(builtIn().speed(), 0.5);
}

} // namespace
} // namespace versanto
