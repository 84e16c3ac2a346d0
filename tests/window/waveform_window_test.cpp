// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform pane in the window: shown while the built-in player holds a song and the user
// wants it (Option > Waveform, remembered), its peaks kept in the cache folder, and its clicks,
// double-clicks and drags reaching the player and the editor.
#include "fake_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "tone_wav.h"

#include "core/document.h"
#include "player/built_in_player.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/timing_checker.h"
#include "widgets/waveform_view.h"
#include "window/main_window.h"
#include "window/timing_actions.h"
#include "window_controls.h"

#include <QAction>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace versanto {
namespace {

namespace fs = std::filesystem;

// Each test builds its windows with start(); the scratch folder dir holds the settings file, the
// peaks folder and the tone, so a window started again in the same test reads what the first one
// left.
class WaveformWindowTest : public testing::Test
{
protected:
    void start()
    {
        // The old window is destroyed before the new one is built, so only one window uses the
        // settings file at a time.
        form.reset();
        WindowStores stores;
        // The path is captured by value, and every call gives a fresh QSettings on the INI file in
        // the scratch folder rather than the user's.
        stores.settings = [file = pathToQString(dir / "Versanto.ini")] {
            return std::make_unique<QSettings>(file, QSettings::IniFormat);
        };
        stores.peaksFolder = dir / "peaks";
        form = std::make_unique<MainWindow>(outside, prompt, QStringList(), std::move(stores));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Writes a WAV tone of the given length with an artist and a title, then opens it in the
    // built-in player; the pane shows while the player holds a song.
    void openTone(int seconds)
    {
        test::writeToneWav(dir / "tone.wav", "Test Artist", "Tone", seconds);
        form->openSong(pathToQString(dir / "tone.wav"));
        ASSERT_TRUE(form->builtInPlayer().hasSong());
    }

    WaveformView *pane() { return test::control<WaveformView>(*form, "waveform"); }
    BuiltInPlayer &player() { return form->builtInPlayer(); }

    // Counts the entries in the peaks folder; if the folder is missing or cannot be read, the loop
    // stops at once and the count so far is returned, 0 for a missing folder.
    std::size_t cachedSongs() const
    {
        std::error_code error;
        std::size_t files = 0;
        for (fs::directory_iterator it(dir / "peaks", error), end; !error && it != end;
             it.increment(error))
            ++files;
        return files;
    }

    // Members are destroyed in reverse order, so the window goes before the prompt, the fake
    // player and the folder it uses.
    testing_support::ScratchFolder dir;
    test::FakePlayer outside;
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(WaveformWindowTest, ShowsTheSongsWaveformWhileWantedAndRemembersTheChoice)
{
    start();
    QAction *item = form->action(Command::OptionViewWaveform);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked()) << "on at first";
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
    EXPECT_FALSE(pane()->isVisible()) << "no song";

    openTone(5);
    EXPECT_TRUE(pane()->isVisible());
    ASSERT_TRUE(pane()->peaks());
    // The peaks are computed while the test goes on, so it waits up to 10 seconds for them, then
    // expects 500 columns for the 5-second tone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane()->peaks()->finished(); }, 10000));
    EXPECT_EQ(pane()->peaks()->columnsReady(), 500U);
    EXPECT_EQ(cachedSongs(), 1U) << "kept for the next time";
    QWidget *editor = test::control<QWidget>(*form, "editor");
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(pane()->hasFocus()) << "reached with Tab from the editor";

    // The shortcut is sent to the window, not the pane, and toggles the action off, which hides
    // the pane.
    QTest::keyClick(form.get(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(pane()->isVisible());
    EXPECT_FALSE(item->isChecked());
    ASSERT_TRUE(form->close());
    // Closing writes the choice; the INI file, read afresh, holds ViewWaveform as 0.
    EXPECT_EQ(QSettings(pathToQString(dir / "Versanto.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("ViewWaveform"))
                  .toInt(),
              0);

    start();
    openTone(5);
    EXPECT_FALSE(form->action(Command::OptionViewWaveform)->isChecked());
    EXPECT_FALSE(pane()->isVisible());
    form->action(Command::OptionViewWaveform)->trigger();
    EXPECT_TRUE(pane()->isVisible());
}

TEST_F(WaveformWindowTest, ClicksSeekTheSongAndMarkersLeadToTheirLines)
{
    start();
    openTone(30);
    form->buffer().setText(u"[00:01.00]one\r\n[00:05.00]two\r\n[00:09.00]three");
    player().play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player().position() > 100; }, 10000));
    QWidget *surface = pane()->viewport();

    // The click lands on the pixel for 12 s; timeAt of that whole pixel gives the time expected,
    // and 400 ms of slack covers the playback between the click and the check.
    const int at = static_cast<int>(pane()->scale().xOf(12000));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(at, 40));
    const double clicked = pane()->scale().timeAt(at);
    EXPECT_NEAR(static_cast<double>(player().position()), clicked, 400);
    EXPECT_EQ(player().state(), PlaybackState::Playing) << "plays on";

    const WaveformMarker two = *pane()->markers().find(1, 0, TagForm::Line);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, pane()->markerPoint(two));
    EXPECT_EQ(form->buffer().selectionStartLineCol().line, 1);
    EXPECT_TRUE(test::control<QWidget>(*form, "editor")->hasFocus());

    // Dropped while playing, the line plays again from its new time.
    const QPoint from = pane()->markerPoint(two);
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    // Four moves of 10 pixels each are sent with the left button held, so the pane sees a drag;
    // the release lands 40 pixels right of the press.
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = from + QPoint(10 * step, 0);
        QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(surface, &move);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(40, 0));
    const WaveformMarker moved = *pane()->markers().find(1, 0, TagForm::Line);
    // Moved right, the marker's time is later than 5000 ms, the line's tag text changes, and the
    // player jumps to the new time; no message box is raised.
    EXPECT_GT(moved.time, 5000);
    EXPECT_NE(form->buffer().line(1), u"[00:05.00]two");
    EXPECT_NEAR(static_cast<double>(player().position()), static_cast<double>(moved.time), 400);
    EXPECT_TRUE(prompt.messages.empty());
}

// The timing check's problems show in the pane as in the margin, and go when they are mended.
TEST_F(WaveformWindowTest, TimingProblemsAreRedMarkers)
{
    start();
    openTone(5);
    form->buffer().setText(u"[00:01.00]one\r\n[00:03.00]two\r\n[00:02.00]three");
    const auto flagged = [this](int line) {
        const std::optional<WaveformMarker> marker = pane()->markers().find(line, 0, TagForm::Line);
        return marker && marker->flagged;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return flagged(2); }, 5000));
    EXPECT_FALSE(flagged(0));
    EXPECT_FALSE(flagged(1));

    form->buffer().setText(u"[00:01.00]one\r\n[00:02.00]two\r\n[00:03.00]three");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !flagged(1) && !flagged(2); }, 5000));
    EXPECT_FALSE(flagged(2));
}

// Hidden, the pane follows no edits; shown, it reads the text afresh, with the problems the
// check found meanwhile, though the check has nothing new to tell.
TEST_F(WaveformWindowTest, APaneShownLaterShowsTheTextAndItsProblems)
{
    start();
    // The text is set before any song, so the pane is hidden while the checker finds the
    // out-of-order third line.
    form->buffer().setText(u"[00:01.00]one\r\n[00:03.00]two\r\n[00:02.00]three");
    TimingChecker &checker = form->timing().checker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker.problems().empty(); }, 5000));
    EXPECT_EQ(pane()->markers().size(), 0U) << "no song, no pane";

    // Opening the song shows the pane, which reads all three lines at once and takes the flag the
    // checker already found.
    openTone(5);
    EXPECT_EQ(pane()->markers().size(), 3U);
    const std::optional<WaveformMarker> third = pane()->markers().find(2, 0, TagForm::Line);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->flagged);
}

} // namespace
} // namespace versanto
