// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "songtags/song_lyrics.h"
#include "songtags/song_tag_file.h"

#include <filesystem>
#include <optional>

namespace versanto {
class Document;
}

namespace versanto::songtags {

// What a song brought into the document.
struct SongLoad
{
    LyricsSource source = LyricsSource::None;
    SongTags tags;
};

// Reads a song's lyrics into the document as opening an LRC file of them would (header tags
// into the fields, the text into the editor, not modified, caret on the first line), chosen by
// chooseLyrics; the document takes no file name, UTF-8 and CR LF, as a new one. Title, artist
// and album come from the song's tags where the lyrics bring no header of their own. An MP3
// without such lyrics goes through its ID3v1 and Lyrics3 tags (core/mp3_lyrics.h), which then
// decide what changes. Without lyrics the document is left as it was, except for that MP3 case.
// Nothing when the song cannot be read at all.
std::optional<SongLoad> loadSongLyrics(Document &document, const std::filesystem::path &song);

// The document as it goes into a song: the text as an LRC file of it is saved (header tags,
// line and word tags) in UTF-8 with LF, the language's ISO 639-2 code, and a synchronised entry
// per line time-tag. The document ends as it was.
LyricsForSong lyricsForSong(Document &document);

} // namespace versanto::songtags
