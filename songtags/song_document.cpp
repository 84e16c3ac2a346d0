// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_document.h"

#include "core/document.h"
#include "core/language_table.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"
#include "core/text_codec.h"
#include "songtags/id3_language.h"

#include <algorithm>
#include <cctype>

namespace versanto::songtags {
namespace {

// Only the name is checked, not the contents. The extension is lowered first, so "Song.MP3"
// counts.
bool isMp3(const std::filesystem::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3";
}

// Whether a line of the LRC text starts with the header tag "[name:", in any letter case.
bool hasHeaderTag(std::string_view text, std::string_view name)
{
    // Lines are split at LF alone. A trailing CR does not matter, since only the start of each
    // line is examined.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        line = first == std::string_view::npos ? std::string_view{} : line.substr(first);
        // For name "ti", the line "[TI:Song]" passes: it is longer than 3, line[3] is ':', and
        // "TI" equals "ti" ignoring case. "[ti]" fails the length check.
        if (line.size() > name.size() + 1 && line[0] == '[' && line[name.size() + 1] == ':' &&
            std::equal(name.begin(), name.end(), line.begin() + 1, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
        // After the last line, end equals the size, so end + 1 ends the loop.
        start = end + 1;
    }
    return false;
}

// An MP3's Lyrics3 lyrics, tried on a scratch document so that the caller's stays as the
// extraction leaves it.
bool holdsLyrics3(const std::filesystem::path &song)
{
    MemoryTextBuffer buffer;
    Document scratch(buffer);
    // The buffer is emptied first, so any text found afterwards can only have come from the song.
    buffer.setText(u"");
    extractLyricsFromMp3(scratch, song);
    return !buffer.text().empty();
}

void takeFieldsFromSong(Document &document, const std::string &lyrics, const SongTags &tags)
{
    // The rows hold references into tags, which outlives the loop.
    const struct
    {
        const char *header;
        Field field;
        const std::string &value;
    } fields[] = {{"ti", Field::Title, tags.title},
                  {"ar", Field::Artist, tags.artist},
                  {"al", Field::Album, tags.album}};
    for (const auto &field : fields) {
        // A song tag fills its field only when it has a value and the lyrics carry no header of
        // their own. So "[ar:...]" in the lyrics wins over the artist tag.
        if (!field.value.empty() && !hasHeaderTag(lyrics, field.header))
            document.setField(field.field, fromUtf8(field.value));
    }
}

} // namespace

std::optional<SongLoad> loadSongLyrics(Document &document, const std::filesystem::path &song)
{
    std::optional<SongTags> tags = readSongTags(song);
    if (!tags)
        return std::nullopt;
    SongLoad load{LyricsSource::None, std::move(*tags)};
    ChosenLyrics chosen = chooseLyrics(load.tags);
    if (chosen.source == LyricsSource::None) {
        // Without chosen lyrics, only an MP3 is tried. The file is read twice: once into the
        // document and once on the scratch document to learn the source.
        if (isMp3(song)) {
            extractLyricsFromMp3(document, song);
            if (holdsLyrics3(song))
                load.source = LyricsSource::Lyrics3;
        }
        return load;
    }
    // When loadLyricsBytes returns a truthy value, the whole load gives nothing and none of the
    // settings below are made.
    if (loadLyricsBytes(document, chosen.text, {}, TextEncoding{}))
        return std::nullopt;
    // These settings come after loading, so the document stands as a new one: no file name, the
    // default encoding and CR LF.
    document.setCurrentFileName({});
    document.setEncoding(TextEncoding{});
    document.setLineEnd(LineEnd::CrLf);
    takeFieldsFromSong(document, chosen.text, load.tags);
    // The snapshot is taken last, after the song's title, artist and album have been filled in.
    document.takeSnapshot();
    load.source = chosen.source;
    return load;
}

LyricsForSong lyricsForSong(Document &document)
{
    // The line end is switched to LF only while the bytes are made, then put back, so the document
    // keeps its own.
    const LineEnd lineEnd = document.lineEnd();
    document.setLineEnd(LineEnd::Lf);
    TextEncoding encoding{};
    LyricsForSong lyrics;
    lyrics.text = lyricsFileBytes(document, encoding);
    document.setLineEnd(lineEnd);
    // The language index becomes its two-letter code, then the ID3 one. An unknown code gives
    // "XXX".
    lyrics.language = std::string(id3LanguageCode(toUtf8(languageCode(document.language()))));
    // Synced entries are parsed from the same LF text, shifted by the document's time offset.
    lyrics.synced = timedTextFromLrc(lyrics.text, document.timeOffset());
    return lyrics;
}

} // namespace versanto::songtags
