// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the players: the built-in player beside the outside one, the choice
// between them, songs opened by the user or found beside the lyrics, and the timing commands.
#include "window/main_window.h"

#include "lifecycle/document_lifecycle.h"
#include "player/built_in_player.h"
#include "player/player_choice.h"
#include "player/player_link.h"
#include "player/song_files.h"
#include "widgets/qt_convert.h"
#include "window/player_menu.h"
#include "window/timing_actions.h"

#include <QMenu>
#include <QMenuBar>

namespace versanto {

// Needs m_lifecycle to exist already. The built-in player is made first because the choice is
// built on a reference to it and to the outside player.
void MainWindow::createPlayers(Player &outside)
{
    m_builtIn = std::make_unique<BuiltInPlayer>();
    m_choice = std::make_unique<PlayerChoice>(*m_builtIn, outside);
    connect(m_builtIn.get(), &BuiltInPlayer::failed, this,
            [this](const QString &file, const QString &reason) {
                // With an empty reason the message is just the one line naming the file.
                QString text = tr("Unable to open song \"%1\"").arg(file);
                if (!reason.isEmpty())
                    text += QLatin1Char('\n') + reason;
                m_prompt.message(toU16(text), toU16(tr("Notification")), Prompt::Icon::Error,
                                 Prompt::Buttons::Ok, Prompt::Answer::Ok);
            });
    // Every file the lifecycle opens passes through lyricsOpened, so opening lyrics can bring its
    // song along.
    m_lifecycle->setOpenedHandler(
        [this](const std::filesystem::path &file) { lyricsOpened(file); });
}

// Must run after createPlayers, since the menu is built on m_choice.
void MainWindow::createPlayerMenu()
{
    auto *playback = menu(Menu::Playback);
    m_playerMenu = std::make_unique<PlayerMenu>(*playback, *m_choice, m_playerDirectory);
#ifdef _WIN32
    m_player->setMissingPlayerText(PlayerLink::kOpenSongOrStartWinampText);
#else
    m_player->setMissingPlayerText(PlayerLink::kStartPlayerText);
#endif
}

void MainWindow::setPlayerDirectory(PlayerDirectory *directory)
{
    m_playerDirectory = directory;
    // m_playerMenu must already exist, so this is only valid after createPlayerMenu.
    m_playerMenu->setDirectory(directory);
}

void MainWindow::onFileOpenSong()
{
    FileDialogOptions options;
    options.title = toU16(tr("Open song"));
    std::u16string patterns;
    // Extensions are joined with semicolons: two extensions A and B give "*A;*B".
    for (std::string_view extension : kAudioFileExtensions)
        patterns += (patterns.empty() ? u"*" : u";*") + toU16(QString::fromLatin1(extension));
    options.filters = {{toU16(tr("All audio files")), patterns}, {toU16(tr("All files")), u"*.*"}};
    options.fileMustExist = true;
    // A cancelled dialog or an empty path opens nothing.
    if (const auto chosen = m_prompt.openFile(options); chosen && !chosen->empty())
        openSongWithLyrics(*chosen);
}

void MainWindow::openSong(const QString &file)
{
    m_builtIn->open(file);
    m_playerMenu->choose({});
}

// The file passed in is the one the lifecycle just opened as lyrics.
void MainWindow::lyricsOpened(const std::filesystem::path &file)
{
    // A song file opened in place of lyrics goes straight to the built-in player, and no song is
    // looked for beside it.
    if (isSongFile(file)) {
        openSong(pathToQString(file));
        return;
    }
    if (const auto song = findSongBeside(file)) {
        openSong(pathToQString(*song));
        tellOfLyricsInSong(*song);
    }
}

} // namespace versanto
