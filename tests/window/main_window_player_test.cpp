// SPDX-License-Identifier: GPL-3.0-or-later
// The window with its built-in player on the real media backend, and an outside player faked
// behind the seam.
#include "fake_player.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "song_maker.h"
#include "non_regular_files.h"
#include "tone_wav.h"

#include "core/text_codec.h"
#include "core/time_tag_shift.h"
#include "player/built_in_player.h"
#include "player/player_choice.h"
#include "player/player_directory.h"
#include "player/player_link.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"
#include "window/player_menu.h"
#include "window_controls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace versanto {
namespace {

class FakeDirectory : public PlayerDirectory
{
public:
    std::vector<Listing> listPlayers() override { return players; }
    void preferPlayer(std::u16string_view name) override { preferred = name; }
    std::vector<Listing> players{{u"mpv", u"mpv"}, {u"vlc", u"VLC media player"}};
    std::u16string preferred = u"(never asked)";
};

class MainWindowPlayerTest : public testing::Test
{
protected:
    void SetUp() override { start({}); }

    void start(const QStringList &arguments)
    {
        form.reset();
        form = std::make_unique<MainWindow>(outside, prompt, arguments);
        form->setPlayerDirectory(&directory);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString tone(const std::string &name, int seconds = 30)
    {
        test::writeToneWav(dir / name, "Test Artist", "Tone", seconds);
        return QString::fromStdString((dir / name).string());
    }

    BuiltInPlayer &builtIn() { return form->builtInPlayer(); }

    testing_support::ScratchFolder dir;
    test::FakePlayer outside;
    FakeDirectory directory;
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainWindowPlayerTest, F5StampsTheBuiltInPositionAtTheKeyPress)
{
    outside.isPresent = true; // the built-in player with a song goes first all the same
    outside.positionMs = 999999;
    form->openSong(tone("song.wav"));
    builtIn().play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().position() > 500; }, 10000));
    form->buffer().setText(u"one\r\ntwo\r\nthree");
    form->document().setCaretLineCol(0, 0);
    test::control<QPlainTextEdit>(*form, "editor")->setFocus();

    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const std::int64_t before = builtIn().position();
        QTest::keyClick(test::control<QPlainTextEdit>(*form, "editor"), Qt::Key_F5);
        const std::int64_t after = builtIn().position();
        const std::int64_t stamped = firstTimeTag(form->buffer().line(line)).value_or(-1);
        // Hundredths are cut, so the stamp may be up to 9 ms below the position it took.
        EXPECT_GE(stamped, before - 9);
        EXPECT_LE(stamped, after);
        QTest::qWait(150);
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return test::control<QLineEdit>(*form, "playerTitle")->text() ==
                   QStringLiteral("Test Artist - Tone");
        },
        3000))
        << test::control<QLineEdit>(*form, "playerTitle")->text().toStdString();
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MainWindowPlayerTest, LyricsBringTheSongOfTheirNameAlong)
{
    const QString song = tone("song.wav");
    std::ofstream(dir / "song.lrc") << "[00:01.00]la\n";
    const QString other = tone("other.wav");
    std::ofstream(dir / "alone.lrc") << "[00:01.00]la\n";

    start({QString::fromStdString((dir / "song.lrc").string())});
    EXPECT_EQ(builtIn().song(), song);
    EXPECT_EQ(form->playerMenu().choiceName(), u"");

    // The song named after the lyrics comes second, and wins.
    start({QString::fromStdString((dir / "song.lrc").string()), other});
    EXPECT_EQ(builtIn().song(), other);

    // Lyrics without a song of their name leave the song that is there.
    form->onFileDropped(dir / "alone.lrc");
    EXPECT_EQ(builtIn().song(), other);
    form->onFileDropped(dir / "song.lrc");
    EXPECT_EQ(builtIn().song(), song);
}

// An MP3 opened as lyrics is the song too; this one holds lyrics but no sound, so the player
// then says it cannot play it, and the lyrics stay.
TEST_F(MainWindowPlayerTest, AnMp3OpenedAsLyricsIsAlsoTheSong)
{
    const std::filesystem::path mp3 = dir / "tagged.mp3";
    testing_support::writeBytes(mp3, mp3fixture::audio(6000) + mp3fixture::lyrics3v1("Sung line") +
                                         mp3fixture::id3v1("Tune", "Singer", "Record"));
    start({QString::fromStdString(mp3.string())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.messages.empty(); }, 10000));
    EXPECT_TRUE(prompt.messages.front().text.starts_with(u"Unable to open song \"" +
                                                         mp3.u16string() + u"\""))
        << toUtf8(prompt.messages.front().text);
    EXPECT_EQ(prompt.messages.front().caption, u"Notification");
    EXPECT_FALSE(builtIn().hasSong());
    EXPECT_EQ(test::control<QPlainTextEdit>(*form, "editor")->toPlainText(),
              QStringLiteral("Sung line"));
}

// FIFOs named on the command line, as lyrics and as the song, are refused at once with why:
// the window used to hang before it showed, waiting for a writer that never came.
TEST_F(MainWindowPlayerTest, FifosOnTheCommandLineAreRefusedAtOnce)
{
    testing_support::makeFifo(dir / "fifo.lrc");
    testing_support::makeFifo(dir / "fifo.mp3");
    const std::u16string why =
        u"\nThe file is not a regular file but a pipe, a device or a socket.";
    start({QString::fromStdString((dir / "fifo.lrc").string()),
           QString::fromStdString((dir / "fifo.mp3").string())});
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text,
              u"Unable to open LRC file \"" + (dir / "fifo.lrc").u16string() + u"\"" + why);
    EXPECT_EQ(prompt.messages[1].text,
              u"Unable to open song \"" + (dir / "fifo.mp3").u16string() + u"\"" + why);
    EXPECT_FALSE(builtIn().hasSong());
    EXPECT_TRUE(form->document().currentFileName().empty());
}

#ifdef VERSANTO_SONG_TAGS
// Lyrics saved into the song the player holds come back from it when the song is opened.
TEST_F(MainWindowPlayerTest, LyricsSavedIntoTheSongComeBackFromIt)
{
    const std::filesystem::path song = testing_support::makeSong(dir.path(), "sung.ogg");
    std::ofstream(dir / "sung.lrc") << "[ti:Sung]\n[00:01.00]One\n[00:02.00]Two\n";
    start({QString::fromStdString((dir / "sung.lrc").string())});
    ASSERT_EQ(builtIn().song(), QString::fromStdString(song.string()));

    auto *memo = test::control<QPlainTextEdit>(*form, "editor");
    QTextCursor cursor(memo->document());
    cursor.setPosition(1);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("00:01.50"));
    form->action(Command::FileSaveIntoSong)->trigger();
    EXPECT_TRUE(prompt.messages.empty());

    // The changed lyrics were not saved to their file: the drop asks, and they are given up.
    prompt.answers.push_back(Prompt::Answer::No);
    form->onFileDropped(song);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[00:01.50]One\n[00:02.00]Two\n"));
    EXPECT_EQ(test::control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Sung"));

    // The lyrics file opened wins over the song beside it, which is named in the status bar.
    form->onFileDropped(dir / "sung.lrc");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[00:01.00]One\n[00:02.00]Two\n"));
    EXPECT_EQ(test::control<QLabel>(*form, "StatusPanel2")->text(),
              QStringLiteral("The song \"sung.ogg\" holds lyrics too."));
}
#endif

#ifdef VERSANTO_SONG_TAGS
// File > Open song fills a fresh document with the song's lyrics, and leaves one in work alone.
TEST_F(MainWindowPlayerTest, OpenSongTakesItsLyricsIntoAFreshDocumentOnly)
{
    const std::filesystem::path song =
        testing_support::makeSong(dir.path(), "held.flac", "-metadata LYRICS=Held");
    auto *memo = test::control<QPlainTextEdit>(*form, "editor");

    prompt.files.push_back(song);
    form->onFileOpenSong();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Held"));
    EXPECT_EQ(builtIn().song(), QString::fromStdString(song.string()));

    std::ofstream(dir / "work.lrc") << "[00:01.00]Work\n";
    form->onFileDropped(dir / "work.lrc");
    prompt.files.push_back(song);
    form->onFileOpenSong();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("[00:01.00]Work\n"));
    EXPECT_EQ(test::control<QLabel>(*form, "StatusPanel2")->text(),
              QStringLiteral("The song \"held.flac\" holds lyrics too."));
    EXPECT_TRUE(prompt.messages.empty());
}
#endif

TEST_F(MainWindowPlayerTest, OpenSongTakesTheBuiltInPlayerFirst)
{
    form->playerMenu().choose(u"vlc");
    ASSERT_EQ(form->playerChoice().first(), PlayerChoice::First::Outside);
    const QString song = tone("chosen.ogg.wav");
    prompt.files.push_back(toPath(song));
    form->action(Command::FileOpenSong)->trigger();
    ASSERT_EQ(prompt.fileCalls.size(), 1u);
    const FileDialogOptions &options = prompt.fileCalls.front().options;
    ASSERT_FALSE(options.filters.empty());
    EXPECT_EQ(options.filters.front().description, u"All audio files");
    EXPECT_EQ(options.filters.front().patterns.substr(0, 38),
              u"*.mp3;*.ogg;*.opus;*.flac;*.m4a;*.wav;")
        << "the songs looked for beside lyrics first, then every other kind";
    EXPECT_EQ(builtIn().song(), song);
    EXPECT_EQ(form->playerChoice().first(), PlayerChoice::First::BuiltIn);
    EXPECT_EQ(directory.preferred, u"");
}

TEST_F(MainWindowPlayerTest, WithNoPlayerTheBoxSaysHowToGetOne)
{
    QTest::keyClick(test::control<QPlainTextEdit>(*form, "editor"), Qt::Key_F3);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages.front().text,
              u"Please open a song (File > Open song...) or start a media player.");
    EXPECT_EQ(prompt.messages.front().caption, u"Hint");
    EXPECT_EQ(prompt.messages.front().icon, Prompt::Icon::Warning);
    EXPECT_TRUE(outside.commands.empty());
}

// F8 from a stopped song, then the band riding along on the real clock. A line's time is its
// first tag minus the offset: the tags below, less 100 ms.
TEST_F(MainWindowPlayerTest, F8PlaysFromTheLineAndTheBandFollowsTheSong)
{
    form->openSong(tone("short.wav", 6));
    {
        CommandScope scope(form->buffer(), QtTextBuffer::History::Fresh);
        form->buffer().setText(u"[00:00.50]one\r\n[00:01.50]two\r\n[00:02.50]three\r\n"
                               u"[00:03.50]four\r\nno tag");
    }
    test::control<QLineEdit>(*form, "offsetField")->setText(QStringLiteral("100"));
    auto *memo = test::control<QPlainTextEdit>(*form, "editor");
    const auto bandLines = [&] {
        const int line = test::control<BandTextEdit>(*form, "editor")->bandLine();
        return line < 0 ? std::vector<int>{} : std::vector<int>{line};
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().canSeek(); }, 10000));
    EXPECT_EQ(builtIn().state(), PlaybackState::Stopped);
    form->document().setCaretLineCol(1, 3);
    memo->setFocus();
    const int caret = form->buffer().selectionStart();

    QTest::keyClick(memo, Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return builtIn().state() == PlaybackState::Playing; }));
    // Give a seek that lost to the start of playback the time to show.
    QTest::qWait(300);
    const std::int64_t at = builtIn().positionNow();
    EXPECT_GE(at, 1400 - 20) << "played from line 1's time";
    EXPECT_LT(at, 1400 + 1000) << "played from line 1's time";

    // Line 1 until 2.4 s, then line 2, then line 3; the caret stays where the user left it.
    for (const int line : {2, 3}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bandLines() == std::vector<int>{line}; }, 5000))
            << "band on " << (bandLines().empty() ? -1 : bandLines().front()) << " at "
            << builtIn().positionNow();
        EXPECT_EQ(form->buffer().selectionStart(), caret);
    }
}

TEST_F(MainWindowPlayerTest, PlayerMenuListsThePlayersAndKeepsTheChoice)
{
    QMenu *menu = form->playerMenu().menu();
    Q_EMIT menu->aboutToShow();
    QStringList labels;
    for (QAction *action : menu->actions())
        labels << action->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Built-in player"), QStringLiteral("mpv"),
                                   QStringLiteral("VLC media player")}));
    EXPECT_TRUE(menu->actions().at(0)->isChecked());

    menu->actions().at(2)->trigger();
    EXPECT_EQ(form->playerMenu().choiceName(), u"vlc");
    EXPECT_EQ(directory.preferred, u"vlc");
    EXPECT_EQ(form->playerChoice().first(), PlayerChoice::First::Outside);

    // The chosen player quits: it stays chosen and the menu says it is not running.
    directory.players.pop_back();
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("vlc (not running)"));
    EXPECT_TRUE(menu->actions().at(2)->isChecked());

    menu->actions().at(0)->trigger();
    EXPECT_EQ(form->playerMenu().choiceName(), u"");
    EXPECT_EQ(form->playerChoice().first(), PlayerChoice::First::BuiltIn);
}

} // namespace
} // namespace versanto
