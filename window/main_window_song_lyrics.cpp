// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the lyrics inside songs, through the song tags library where the build
// has it: File > "Save lyrics into song" and what a song opened to play says of its lyrics.
#include "window/main_window.h"

#include "lifecycle/document_lifecycle.h"
#include "player/built_in_player.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"

#ifdef VERSANTO_SONG_TAGS
#include "songtags/song_document.h"
#include "songtags/song_embed.h"
#include "songtags/song_tag_file.h"
#endif

namespace versanto {

#ifdef VERSANTO_SONG_TAGS
namespace {

using songtags::EmbedResult;

// Why the song was not written; it is as it was in every case.
QString embedFailureText(const EmbedResult &result, const QString &song)
{
    switch (result.status) {
    case EmbedResult::Status::Done:
        break;
    case EmbedResult::Status::CannotRead:
        return MainWindow::tr("Unable to read the song \"%1\".").arg(song);
    case EmbedResult::Status::ReadOnly:
        return MainWindow::tr("Unable to write the song \"%1\": it is read-only.").arg(song);
    case EmbedResult::Status::CannotWrite:
        return MainWindow::tr("Unable to write the song \"%1\".").arg(song) +
               (result.reason
                    ? QStringLiteral("\n") + QString::fromLocal8Bit(result.reason.message().c_str())
                    : QString());
    case EmbedResult::Status::CheckFailed:
        return MainWindow::tr("The song \"%1\" did not read back as written; it was left as it "
                              "was.")
            .arg(song);
    }
    return {};
}

} // namespace
#endif

void MainWindow::onFileSaveIntoSong()
{
    const auto tell = [this](const QString &text) {
        m_prompt.message(toU16(text), toU16(tr("Notification")), Prompt::Icon::Error,
                         Prompt::Buttons::Ok, Prompt::Answer::Ok);
    };
#ifdef VERSANTO_SONG_TAGS
    const QString song = m_builtIn->song();
    if (song.isEmpty()) {
        tell(tr("No song is open: open the song to save the lyrics into first."));
        return;
    }
    // The built-in player holds the song decoded in memory, so it plays on while the file
    // is replaced.
    const EmbedResult result =
        songtags::embedLyrics(toPath(song), songtags::lyricsForSong(*m_document));
    if (result.status != EmbedResult::Status::Done)
        tell(embedFailureText(result, song));
#else
    tell(tr("This build cannot save lyrics into songs."));
#endif
}

void MainWindow::tellOfLyricsInSong(const std::filesystem::path &song)
{
#ifdef VERSANTO_SONG_TAGS
    const std::optional<songtags::SongTags> tags = songtags::readSongTags(song);
    if (tags && songtags::chooseLyrics(*tags).source != songtags::LyricsSource::None)
        showHint(tr("The song \"%1\" holds lyrics too.").arg(pathToQString(song.filename())));
#else
    (void)song;
#endif
}

void MainWindow::openSongWithLyrics(const std::filesystem::path &song)
{
    const bool fresh = m_document->currentFileName().empty() && !m_document->hasUnsavedChanges() &&
                       toQString(m_document->buffer().text()).trimmed().isEmpty();
#ifdef VERSANTO_SONG_TAGS
    if (fresh) {
        // Open reads the song's lyrics and hands the song to the player.
        m_lifecycle->openFile(song);
        editor->setFocus();
        return;
    }
#endif
    openSong(pathToQString(song));
    if (!fresh)
        tellOfLyricsInSong(song);
}

} // namespace versanto
