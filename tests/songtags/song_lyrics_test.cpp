// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_lyrics.h"

#include <gtest/gtest.h>

namespace versanto::songtags {
namespace {

// One row of the chooseLyrics table: a label for SCOPED_TRACE, the tags fed in, and the source and
// text the choice must report.
struct ChoiceCase
{
    const char *name;
    SongTags tags;
    LyricsSource source;
    std::string text;
};

// Builds tags that hold only the given plain texts and, optionally, timed lines; every other field
// keeps its default.
SongTags withLyrics(std::vector<std::string> plain, std::vector<TimedText> synced = {})
{
    SongTags tags;
    tags.plainLyrics = std::move(plain);
    tags.syncedLyrics = std::move(synced);
    return tags;
}

TEST(ChooseLyrics, TakesLrcTextThenSyncedThenPlainText)
{
    // Given out of time order, so the expected synced text, which lists 5000 ms "First" before
    // 61230 ms "Second", shows that the lines come out sorted; 61230 ms is written as [01:01.23].
    const std::vector<TimedText> synced = {{61'230, "Second"}, {5'000, "First"}};
    // The rows set the order of precedence. A plain text with a line that starts with a time tag,
    // blanks allowed before it, counts as lrc and beats timed lines. Timed lines beat the first
    // non-blank plain text. Header tags alone, or a tag in the middle of a line, do not make lrc,
    // and blank-only text gives None with empty text.
    const ChoiceCase cases[] = {
        {"nothing", {}, LyricsSource::None, ""},
        {"only blank text", withLyrics({" \n\n"}), LyricsSource::None, ""},
        {"plain text", withLyrics({"Just words\nMore\n"}), LyricsSource::PlainText,
         "Just words\nMore\n"},
        {"lrc text with headers", withLyrics({"[ti:Song]\n[00:01.00]One <00:01.50>two\n"}),
         LyricsSource::PlainLrc, "[ti:Song]\n[00:01.00]One <00:01.50>two\n"},
        {"a tag after blanks counts", withLyrics({"  [01:02.03]x"}), LyricsSource::PlainLrc,
         "  [01:02.03]x"},
        {"a tag inside a line does not", withLyrics({"Say [00:01.00] now"}, synced),
         LyricsSource::Synced, "[00:05.00]First\n[01:01.23]Second\n"},
        {"lrc text wins over synced", withLyrics({"[00:02.00]Lrc"}, synced), LyricsSource::PlainLrc,
         "[00:02.00]Lrc"},
        {"synced wins over plain text", withLyrics({"Words"}, synced), LyricsSource::Synced,
         "[00:05.00]First\n[01:01.23]Second\n"},
        {"lrc text found behind a plain one", withLyrics({"Words", "[00:03.00]Lrc"}),
         LyricsSource::PlainLrc, "[00:03.00]Lrc"},
        {"first non-empty plain text", withLyrics({"", "Second text"}), LyricsSource::PlainText,
         "Second text"},
        {"only header tags are no lrc", withLyrics({"[ar:Band]\nWords"}), LyricsSource::PlainText,
         "[ar:Band]\nWords"},
    };
    for (const ChoiceCase &row : cases) {
        // Every row runs in one loop, so the trace names the row behind any failure.
        SCOPED_TRACE(row.name);
        const ChosenLyrics chosen = chooseLyrics(row.tags);
        EXPECT_EQ(chosen.source, row.source);
        EXPECT_EQ(chosen.text, row.text);
    }
}

TEST(LrcFromTimedText, SortsByTimeAndKeepsEachTextOnOneLine)
{
    // The two entries at 3000 ms keep their input order (b, then c), and each line break, "\r\n"
    // included, becomes one space. In the next check, 6000999 ms is 100 minutes and 999 ms, and it
    // prints as .99, so hundredths are cut off rather than rounded.
    EXPECT_EQ(lrcFromTimedText({{3'000, "b"}, {1'000, "\nfirst\r\nline"}, {3'000, "c"}}),
              "[00:01.00] first line\n[00:03.00]b\n[00:03.00]c\n");
    // Minutes go past two digits rather than wrap.
    EXPECT_EQ(lrcFromTimedText({{6'000'999, "late"}}), "[100:00.99]late\n");
}

TEST(TimedTextFromLrc, OneEntryPerLineTagWithoutTagsAndLessTheOffset)
{
    // Header lines, one line with two tags and an inline word tag, an untagged line, a tag after
    // blanks, and a tag without hundredths.
    const std::string lrc = "[ti:Song]\n"
                            "[offset:500]\n"
                            "[00:01.00][00:10.00]Twice <00:01.50>said\n"
                            "No tag here\n"
                            "  [00:00.20]Early\n"
                            "[00:03]Short tag\n";
    // The 500 ms offset is taken off once: 1000 gives 500, 10000 gives 9500, 3000 gives 2500, and
    // 200 stops at 0 rather than going to -300. So the [offset:500] header adds nothing on top of
    // the argument. Entries follow line order, not time order, and <00:01.50> is removed from the
    // text.
    const std::vector<TimedText> expected = {
        {500, "Twice said"}, {9'500, "Twice said"}, {0, "Early"}, {2'500, "Short tag"}};
    EXPECT_EQ(timedTextFromLrc(lrc, 500), expected);
    // Header tags and untagged text give no entries at all.
    EXPECT_TRUE(timedTextFromLrc("[ar:x]\nplain\n", 0).empty());
    // A negative offset moves the times later.
    EXPECT_EQ(timedTextFromLrc("[00:01.00]a", -250), (std::vector<TimedText>{{1'250, "a"}}));
}

TEST(LyricsSourceName, NamesWhatInfoPrints)
{
    // Each of the five sources has its own name; None gives "none", not an empty string.
    EXPECT_EQ(lyricsSourceName(LyricsSource::PlainLrc), "uslt-lrc");
    EXPECT_EQ(lyricsSourceName(LyricsSource::Synced), "sylt");
    EXPECT_EQ(lyricsSourceName(LyricsSource::PlainText), "text");
    EXPECT_EQ(lyricsSourceName(LyricsSource::Lyrics3), "lyrics3");
    EXPECT_EQ(lyricsSourceName(LyricsSource::None), "none");
}

} // namespace
} // namespace versanto::songtags
