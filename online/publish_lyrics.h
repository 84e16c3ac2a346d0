// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace versanto {

// What a lyrics database is given when a timing is published: the song's names, its length
// and the lyrics twice, timed and plain.
struct PublishLyrics
{
    std::u16string title;
    std::u16string artist;
    std::u16string album; // may be empty
    double durationSeconds = 0;
    // The lyrics lines with their line tags, LF between them; word tags (<mm:ss.xx>) kept,
    // header lines and blank lines left out, the document's offset applied to every time.
    std::u16string syncedLyrics;
    // The same lines without any time-tag, blank lines (stanza breaks) kept inside.
    std::u16string plainLyrics;
};

// Why a document cannot be published. `line` (0-based, into the lines given) says where for
// UntaggedLine and TimesBackwards.
struct PublishRefusal
{
    enum class Reason
    {
        NoDuration,
        NoTitle,
        NoArtist,
        NoLyrics,
        UntaggedLine,
        TimesBackwards
    };
    Reason reason;
    int line = -1;
};

// The song information that goes with the lyrics. A title, artist or album that reads
// "Unknown", the editor's placeholder for a field never filled in, counts as empty.
struct PublishSongInfo
{
    std::u16string title;
    std::u16string artist;
    std::u16string album;
    std::optional<double> durationSeconds; // nothing or <= 0: the song's length is unknown
    std::int32_t offset = 0;               // the document's offset in milliseconds
};

// Builds what is published from the document's lines, or says why it cannot: the song's
// duration must be known, title and artist set, there must be a lyrics line, every lyrics line
// must start with a time-tag (after blanks), and the lines' first times must never run
// backwards. A line that is only a header tag ("[ar:Someone]", "[length:03:20]") is skipped.
// The song's refusals come first (in the order of PublishRefusal::Reason), then the first
// faulty line.
struct PublishCheck
{
    std::optional<PublishLyrics> lyrics;
    std::optional<PublishRefusal> refusal;
};
PublishCheck preparePublish(const PublishSongInfo &song, std::span<const std::u16string> lines);

} // namespace versanto
