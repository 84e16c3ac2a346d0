// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace versanto::songtags {

// One entry of synchronised lyrics: a time in milliseconds from the song's start and its text.
struct TimedText
{
    std::uint32_t milliseconds = 0;
    std::string text; // UTF-8

    friend bool operator==(const TimedText &, const TimedText &) = default;
};

// What a song's tags hold, as read; texts are UTF-8.
struct SongTags
{
    std::string title;
    std::string artist;
    std::string album;
    std::int64_t durationMs = 0;
    // The unsynchronised lyrics: USLT, the Vorbis LYRICS (or UNSYNCEDLYRICS) comment, MP4 ©lyr.
    // Several of them (one per language) are all kept, in the file's order.
    std::vector<std::string> plainLyrics;
    // ID3v2 SYLT lyrics with millisecond times, entries in the file's order.
    std::vector<TimedText> syncedLyrics;
};

// Where the lyrics a song gives the editor came from.
enum class LyricsSource
{
    PlainLrc, // an unsynchronised text that is LRC already
    Synced,   // SYLT entries turned into LRC lines
    PlainText,
    Lyrics3, // an MP3's Lyrics3 tag; decided by the caller, which reads it
    None
};

// The names `versanto-cli info` prints: "uslt-lrc", "sylt", "text", "lyrics3", "none".
std::string_view lyricsSourceName(LyricsSource source);

struct ChosenLyrics
{
    LyricsSource source = LyricsSource::None;
    std::string text; // UTF-8, lines ending in LF; empty for None
};

// The lyrics to show of what the tags hold: an unsynchronised text with line time-tags, else
// the synchronised entries as "[mm:ss.xx]text" lines, else the first non-empty
// unsynchronised text as it is, else None (the caller may then look for Lyrics3).
ChosenLyrics chooseLyrics(const SongTags &tags);

// Whether some line of the text starts with a time-tag, after blanks.
bool holdsLineTimeTags(std::string_view utf8);

// LRC lines from synchronised entries, sorted by time (stable), each line ending in LF.
std::string lrcFromTimedText(const std::vector<TimedText> &entries);

// One entry per line time-tag of an LRC text: the tag's time less `offsetMs` (the [offset:]
// value, by which the text's tags stand ahead of the song), at least 0, and the line's text
// without its line and word tags. Lines without a time-tag, header lines included, give none.
std::vector<TimedText> timedTextFromLrc(std::string_view utf8, std::int32_t offsetMs);

} // namespace versanto::songtags
