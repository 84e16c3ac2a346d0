// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_lyrics.h"

#include "core/text_codec.h"
#include "core/time_tag_shift.h"

#include <algorithm>

namespace versanto::songtags {
namespace {

// Returns the view from the first character that is neither a space nor a tab. An empty or
// all-blank line gives an empty view, on which a time-tag match at position 0 fails.
std::u16string_view withoutLeadingBlanks(std::u16string_view line)
{
    const std::size_t first = line.find_first_not_of(u" \t");
    return first == std::u16string_view::npos ? std::u16string_view{} : line.substr(first);
}

// Calls `visit` with each line of the text, without its LF or CR LF.
template <typename Visit> void forEachLine(std::u16string_view text, Visit &&visit)
{
    // An empty text visits nothing. A text ending in LF gives no empty last line, because the loop
    // stops once nothing is left. A last line without LF is still visited. For example, "a\r\nb\n"
    // visits "a" and then "b".
    while (!text.empty()) {
        std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        if (line.ends_with(u'\r'))
            line.remove_suffix(1);
        visit(line);
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// A word tag "<mm:ss.xx>" is a time-tag in angle brackets; matched as its square twin.
std::size_t wordTagLength(std::u16string_view text, std::size_t at)
{
    // `at` is expected to point at '<'. The span up to the first '>' is copied with its brackets
    // made square so that matchTimeTag can parse it. It counts only when the match covers the
    // whole span, so "<b>" or "<01:02.03 x>" give 0, which means "not a tag".
    const std::size_t close = text.find(u'>', at);
    if (close == std::u16string_view::npos)
        return 0;
    std::u16string square(text.substr(at, close - at + 1));
    square.front() = u'[';
    square.back() = u']';
    const std::optional<TimeTagMatch> tag = matchTimeTag(square, 0);
    return tag && tag->length == square.size() ? square.size() : 0;
}

std::u16string withoutWordTags(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        // A '<' that does not open a word tag stays in the text. For example, "<00:01.00>Hi
        // <there>" becomes "Hi <there>".
        const std::size_t length = text[i] == u'<' ? wordTagLength(text, i) : 0;
        if (length == 0)
            out += text[i++];
        else
            i += length;
    }
    return out;
}

// "[mm:ss.xx]" with at least two digits of minutes, hundredths cut off.
std::string lrcTimeTag(std::uint32_t milliseconds)
{
    // Times past kLatestTagTime are written as kLatestTagTime itself, not as a larger value.
    return toUtf8(timeTagText(std::min<std::int64_t>(milliseconds, kLatestTagTime), 2));
}

} // namespace

std::string_view lyricsSourceName(LyricsSource source)
{
    switch (source) {
    case LyricsSource::PlainLrc:
        return "uslt-lrc";
    case LyricsSource::Synced:
        return "sylt";
    case LyricsSource::PlainText:
        return "text";
    case LyricsSource::Lyrics3:
        return "lyrics3";
    case LyricsSource::None:
        break;
    }
    return "none";
}

bool holdsLineTimeTags(std::string_view utf8)
{
    bool found = false;
    forEachLine(fromUtf8(utf8), [&](std::u16string_view line) {
        // Once a line matches, `found` stays true and the `||` skips matching on later lines,
        // though forEachLine still walks the whole text.
        found = found || matchTimeTag(withoutLeadingBlanks(line), 0).has_value();
    });
    return found;
}

ChosenLyrics chooseLyrics(const SongTags &tags)
{
    // A timed unsynchronised text wins over SYLT even when it is not the first one. For example,
    // {"hello", "[00:01.00]hi"} gives PlainLrc with the second text.
    for (const std::string &text : tags.plainLyrics) {
        if (holdsLineTimeTags(text))
            return {LyricsSource::PlainLrc, text};
    }
    if (!tags.syncedLyrics.empty())
        return {LyricsSource::Synced, lrcFromTimedText(tags.syncedLyrics)};
    for (const std::string &text : tags.plainLyrics) {
        // A text made only of spaces, tabs, CR and LF is passed over, so an empty USLT frame never
        // hides a later real one.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            return {LyricsSource::PlainText, text};
    }
    // The default ChosenLyrics is None with an empty text.
    return {};
}

std::string lrcFromTimedText(const std::vector<TimedText> &entries)
{
    // Entries are sorted through pointers so the texts are not copied. stable_sort keeps the
    // file's order among equal times, so two entries at 1000 ms stay as they were.
    std::vector<const TimedText *> sorted;
    for (const TimedText &entry : entries)
        sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TimedText *a, const TimedText *b) {
        return a->milliseconds < b->milliseconds;
    });
    std::string lrc;
    for (const TimedText *entry : sorted) {
        // A text may carry its own break (some taggers start each entry with one); the line
        // format has no room for it.
        std::string text = entry->text;
        // An entry's own line breaks must not split its LRC line. For example, "\nHello\r\nworld"
        // becomes " Hello world".
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::erase(text, '\r');
        lrc += lrcTimeTag(entry->milliseconds) + text + "\n";
    }
    return lrc;
}

std::vector<TimedText> timedTextFromLrc(std::string_view utf8, std::int32_t offsetMs)
{
    std::vector<TimedText> entries;
    forEachLine(fromUtf8(utf8), [&](std::u16string_view line) {
        std::u16string_view rest = withoutLeadingBlanks(line);
        std::vector<std::int64_t> times;
        // Every tag at the line's start is collected, so "[00:01.00][00:30.00]Chorus" gives two
        // entries with the same text. Tags further along the line stay in `rest`. Entries come out
        // in text order, unsorted.
        while (const std::optional<TimeTagMatch> tag = matchTimeTag(rest, 0)) {
            times.push_back(tag->milliseconds);
            rest.remove_prefix(tag->length);
        }
        const std::string text = toUtf8(withoutWordTags(rest));
        for (const std::int64_t time : times) {
            // With offsetMs 1500, a tag at 00:01.00 (1000 ms) becomes -500 and is clamped to 0. A
            // negative offset moves times later, up to the uint32 limit.
            const std::int64_t shifted = std::clamp<std::int64_t>(time - std::int64_t{offsetMs}, 0,
                                                                  std::int64_t{UINT32_MAX});
            entries.push_back({static_cast<std::uint32_t>(shifted), text});
        }
    });
    return entries;
}

} // namespace versanto::songtags
