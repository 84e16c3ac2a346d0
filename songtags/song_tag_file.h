// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "songtags/song_lyrics.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace versanto::songtags {

// Whether the name's extension is one of the songs whose tags are read and written here:
// mp3, flac, ogg, oga, opus, m4a, mp4, wav, aif, aiff (any letter case).
bool isSongFileName(const std::filesystem::path &path);

// The tags of a song through TagLib; nothing when the file cannot be opened, is not a song
// TagLib knows or holds no audio it can tell. Lyrics are read from ID3v2 (MP3, WAV, AIFF), the Vorbis comment (FLAC, Ogg
// Vorbis, Opus) and the MP4 item list; Lyrics3 is not read here.
std::optional<SongTags> readSongTags(const std::filesystem::path &path);

// The lyrics to write into a song.
struct LyricsForSong
{
    std::string text;              // UTF-8, lines ending in LF
    std::string language = "XXX";  // ISO 639-2 code of the ID3v2 frames, "XXX" when unknown
    std::vector<TimedText> synced; // the SYLT entries; only ID3v2 holds them
};

// Writes the lyrics into the file itself, through TagLib, keeping every other frame and field:
// USLT and SYLT (earlier ones of both replaced) in ID3v2, which keeps its version (2.3 or 2.4;
// a file without one, or with 2.2, gets 2.4); LYRICS in the Vorbis comment (UNSYNCEDLYRICS
// removed, so that no older text competes); ©lyr in MP4. Returns false when the file cannot be
// opened or saved. Not safe against interruption: callers write a copy (song_embed.h).
bool writeLyricsTags(const std::filesystem::path &path, const LyricsForSong &lyrics);

} // namespace versanto::songtags
