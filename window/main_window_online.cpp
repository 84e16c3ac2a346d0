// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the online lyrics database: the Tools menu's dialogs, what they start
// from (the song the built-in player holds and the side fields), the import of a record found
// and the server's address. Built only where Qt Network is.
#include "window/main_window.h"

#include "core/text_codec.h"
#include "lifecycle/document_lifecycle.h"
#include "online/lrclib_client.h"
#include "online/lrclib_record.h"
#include "online/publish_lyrics.h"
#include "player/built_in_player.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/lyrics_search_dialog.h"
#include "window/publish_dialog.h"

#ifdef VERSANTO_SONG_TAGS
#include "songtags/song_tag_file.h"
#endif

namespace versanto {
namespace {

// The song's names and length, as the dialogs start from them.
struct SongFacts
{
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::optional<double> durationSeconds;
};

// "Unknown" is the editor's placeholder for a field never filled in.
bool isUnset(const std::u16string &field)
{
    return field.empty() || field == Document::kDefaultTitle;
}

// The side fields where they are set (they are what the lyrics file says of itself), else the
// tags of the song the built-in player holds; the length is the song's alone. TagLib reads the
// length from the file at once; the player's own length is the fallback.
SongFacts songFacts(const Document &document, BuiltInPlayer &player)
{
    SongFacts facts{document.field(Field::Title), document.field(Field::Artist),
                    document.field(Field::Album), std::nullopt};
    TrackInfo song;
    if (player.hasSong()) {
        song = player.track();
        if (const std::int64_t length = player.length(); length > 0)
            facts.durationSeconds = static_cast<double>(length) / 1000.0;
#ifdef VERSANTO_SONG_TAGS
        if (const auto tags = songtags::readSongTags(toPath(player.song()))) {
            for (auto [into, from] :
                 {std::pair{&song.title, &tags->title}, std::pair{&song.artist, &tags->artist},
                  std::pair{&song.album, &tags->album}}) {
                if (!from->empty())
                    *into = fromUtf8(*from);
            }
            if (tags->durationMs > 0)
                facts.durationSeconds = static_cast<double>(tags->durationMs) / 1000.0;
        }
#endif
    }
    for (auto [field, fromSong] :
         {std::pair{&facts.title, &song.title}, std::pair{&facts.artist, &song.artist},
          std::pair{&facts.album, &song.album}}) {
        if (isUnset(*field))
            *field = isUnset(*fromSong) ? std::u16string() : *fromSong;
    }
    return facts;
}

// A window of this kind already open is brought forward instead of a second one.
template <typename Dialog> bool raiseOpen(QWidget &window)
{
    for (Dialog *dialog : window.findChildren<Dialog *>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
            return true;
        }
    }
    return false;
}

QUrl serverAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const bool usable =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1StringView("https") || url.scheme() == QLatin1StringView("http"));
    return usable ? url : QUrl();
}

} // namespace

QUrl MainWindow::lyricsServerUrl() const
{
    const QUrl url = serverAddress(m_lyricsServer);
    return url.isEmpty() ? LrclibClient::defaultServer() : url;
}

void MainWindow::onToolsFindLyrics()
{
    if (raiseOpen<LyricsSearchDialog>(*this))
        return;
    const SongFacts facts = songFacts(*m_document, *m_builtIn);
    auto *dialog = new LyricsSearchDialog(lyricsServerUrl(),
                                          {toQString(facts.title), toQString(facts.artist),
                                           toQString(facts.album), facts.durationSeconds},
                                          this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setImporter([this](const LrclibRecord &record) { return importRecordFound(record); });
    dialog->show();
    dialog->startSearch();
}

bool MainWindow::importRecordFound(const LrclibRecord &record)
{
    if (!m_lifecycle->confirmBeforeClear())
        return false;
    bool taken = false;
    replaceDocument([&] { taken = importRecord(*m_document, record); });
    // The lyrics are nowhere on disk yet: closing the window must not lose them unasked.
    if (taken)
        m_buffer->setModified(true);
    m_lifecycle->reportChanges();
    return taken;
}

void MainWindow::onToolsPublish()
{
    if (raiseOpen<PublishDialog>(*this))
        return;
    const SongFacts facts = songFacts(*m_document, *m_builtIn);
    const PublishSongInfo song{facts.title, facts.artist, facts.album, facts.durationSeconds,
                               m_document->timeOffset()};
    auto *dialog = new PublishDialog(lyricsServerUrl(), song, m_buffer->lines(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void MainWindow::onToolsLyricsServer()
{
    const std::optional<std::u16string> typed =
        m_prompt.askText(toU16(tr("The address of the LRCLIB server (empty for %1):")
                                   .arg(LrclibClient::defaultServer().toString())),
                         toU16(tr("LRCLIB server")), toU16(lyricsServerUrl().toString()));
    if (!typed)
        return;
    const QString text = toQString(*typed).trimmed();
    if (text.isEmpty()) {
        m_lyricsServer = LrclibClient::defaultServer().toString();
        return;
    }
    if (serverAddress(text).isEmpty()) {
        m_prompt.message(toU16(tr("\"%1\" is not an http or https address.").arg(text)),
                         toU16(tr("Notification")), Prompt::Icon::Error, Prompt::Buttons::Ok,
                         Prompt::Answer::Ok);
        return;
    }
    m_lyricsServer = text;
}

} // namespace versanto
