// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_text_buffer.h"
#include "online/lrclib_record.h"
#include "online/publish_lyrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace versanto {
namespace {

using Reason = PublishRefusal::Reason;

// Builds the one song most rows share. The fields run title, artist, album, duration in seconds,
// then offset in milliseconds. A positive offset moves every time earlier: with song(500),
// [00:01.00] becomes [00:00.50].
PublishSongInfo song(std::int32_t offset = 0)
{
    return {u"Night Song", u"The Tests", u"Fixtures", 180.5, offset};
}

// One case for preparePublish: the lines as the editor holds them, and the synced and plain texts
// it must build from them.
struct PublishRow
{
    const char *name;
    PublishSongInfo song;
    std::vector<std::u16string> lines;
    std::u16string synced;
    std::u16string plain;
};

TEST(PreparePublish, BuildsSyncedAndPlainLyrics)
{
    // Synced text drops header tags and blank lines but keeps word tags. Plain text drops every
    // tag, and it drops blanks before the first tagged line and after the last, keeping those in
    // between. In the first row the two blanks between the lines give "First line\n\n\nSecond
    // line". Times keep the digits they were written with: [01:00.4] less 500 ms is [00:59.9]. A
    // time that would go negative stops at zero: [00:00.10] less 250 ms is [00:00.00].
    const PublishRow rows[] = {
        {"header and blank lines left out, word tags kept",
         song(),
         {u"[ar:Someone]", u"", u"[00:01.00]First line", u"", u"",
          u"[00:05.50]<00:05.50>Second <00:06.00>line", u"[length:03:20]", u""},
         u"[00:01.00]First line\n[00:05.50]<00:05.50>Second <00:06.00>line",
         u"First line\n\n\nSecond line"},
        {"the offset moves line and word tags alike",
         song(500),
         {u"[00:01.00]<00:01.20>A <00:01.70>b", u"[01:00.4]C"},
         u"[00:00.50]<00:00.70>A <00:01.20>b\n[00:59.9]C",
         u"A b\nC"},
        {"a negative offset",
         song(-250),
         {u"[00:00]A", u"[00:01.000]B"},
         u"[00:00]A\n[00:01.250]B",
         u"A\nB"},
        {"a time cannot fall below zero",
         song(250),
         {u"[00:00.10]<00:00.20>A", u"[00:01.000]B"},
         u"[00:00.00]<00:00.00>A\n[00:00.750]B",
         u"A\nB"},
        {"several line tags on a line, equal times in a row",
         song(),
         {u"[00:01.00][00:30.00]Chorus", u"[00:10.00]Verse", u"[00:10.00]Same time"},
         u"[00:01.00][00:30.00]Chorus\n[00:10.00]Verse\n[00:10.00]Same time",
         u"Chorus\nVerse\nSame time"},
        {"a tagged line without words stays in the timing only",
         song(),
         {u"  [00:01.00]A  ", u"[00:02.00]", u"\t", u"[00:03.00] B"},
         u"[00:01.00]A\n[00:02.00]\n[00:03.00] B",
         u"A\n\nB"},
    };
    for (const PublishRow &row : rows) {
        // Names the failing row in the report, since every row runs under one test.
        SCOPED_TRACE(row.name);
        const PublishCheck check = preparePublish(row.song, row.lines);
        // The message after << is built only when the assertion fails, that is only when a refusal
        // is present, so dereferencing it there holds a value.
        ASSERT_FALSE(check.refusal) << int(check.refusal->reason);
        ASSERT_TRUE(check.lyrics);
        EXPECT_EQ(check.lyrics->syncedLyrics, row.synced);
        EXPECT_EQ(check.lyrics->plainLyrics, row.plain);
        EXPECT_EQ(check.lyrics->title, u"Night Song");
        // The duration passes through unchanged; the names are checked by the next test.
        EXPECT_EQ(check.lyrics->durationSeconds, 180.5);
    }
}

// Leading and trailing blanks are trimmed from the title. "Unknown" as the album is taken for no
// album and left empty, where the same word as a title is refused.
TEST(PreparePublish, TakesTheNamesButNotThePlaceholder)
{
    const std::vector<std::u16string> lines = {u"[00:01.00]A"};
    const PublishCheck check =
        preparePublish({u"  Night Song ", u"The Tests", u"Unknown", 200, 0}, lines);
    ASSERT_TRUE(check.lyrics);
    EXPECT_EQ(check.lyrics->title, u"Night Song");
    EXPECT_EQ(check.lyrics->artist, u"The Tests");
    EXPECT_EQ(check.lyrics->album, u"");
}

// One case for a refusal. line is the index of the offending line, counting from zero, or -1 when
// the refusal concerns the song rather than a line.
struct RefusalRow
{
    const char *name;
    PublishSongInfo song;
    std::vector<std::u16string> lines;
    Reason reason;
    int line;
};

TEST(PreparePublish, RefusesWithTheReason)
{
    const std::vector<std::u16string> good = {u"[00:01.00]A", u"[00:02.00]B"};
    // The checks come in a fixed order: duration first, so a song with no names at all is still
    // refused for its duration, and a zero duration counts as unknown. The line index counts
    // header lines too: in "[ar:Someone]", "[00:01.00]A", "B" the line "B" is index 2. A tagged
    // line without words still sets the time the next line must not fall below: 05.50 after 06.00
    // is refused at index 3. Equal times are allowed, as the first test shows.
    const RefusalRow rows[] = {
        {"duration unknown", {u"T", u"A", u"", std::nullopt, 0}, good, Reason::NoDuration, -1},
        {"duration zero", {u"T", u"A", u"", 0.0, 0}, good, Reason::NoDuration, -1},
        {"duration before the names",
         {u"", u"", u"", std::nullopt, 0},
         good,
         Reason::NoDuration,
         -1},
        {"title empty", {u"", u"A", u"", 10.0, 0}, good, Reason::NoTitle, -1},
        {"title the placeholder", {u"Unknown", u"A", u"", 10.0, 0}, good, Reason::NoTitle, -1},
        {"artist blank", {u"T", u" \t", u"", 10.0, 0}, good, Reason::NoArtist, -1},
        {"nothing but headers and blanks",
         song(),
         {u"[ti:Night Song]", u" ", u"[offset:+100]"},
         Reason::NoLyrics,
         -1},
        {"a line without a tag",
         song(),
         {u"[ar:Someone]", u"[00:01.00]A", u"B", u"[00:00.50]C"},
         Reason::UntaggedLine,
         2},
        {"a tag that does not start the line",
         song(),
         {u"[00:01.00]A", u"B [00:02.00]"},
         Reason::UntaggedLine,
         1},
        {"a bracket that is neither header nor time",
         song(),
         {u"[00:01.00]A", u"[chorus] B"},
         Reason::UntaggedLine,
         1},
        {"times running backwards",
         song(),
         {u"[00:01.00]A", u"[00:09.00]B", u"[00:08.99]C"},
         Reason::TimesBackwards,
         2},
        {"backwards across a line without words",
         song(),
         {u"[00:05.00]A", u"[00:06.00]", u"", u"[00:05.50]B"},
         Reason::TimesBackwards,
         3},
    };
    for (const RefusalRow &row : rows) {
        SCOPED_TRACE(row.name);
        const PublishCheck check = preparePublish(row.song, row.lines);
        EXPECT_FALSE(check.lyrics);
        ASSERT_TRUE(check.refusal);
        EXPECT_EQ(check.refusal->reason, row.reason);
        EXPECT_EQ(check.refusal->line, row.line);
    }
}

// One case for lrcTextOfRecord: a record as fetched, and the LRC text it must give.
struct RecordRow
{
    const char *name;
    LrclibRecord record;
    std::u16string lrc;
};

TEST(LrcTextOfRecord, SyncedElsePlainUnderTheHeader)
{
    // The text starts with [ti:] and [ar:] headers, plus [al:] only when there is an album. Then
    // comes the synced lyrics, or the plain lyrics when the synced are missing or blank, all with
    // CR LF breaks and a final break. A line break inside a name becomes a space. An instrumental
    // gives empty text.
    const RecordRow rows[] = {
        {"synced lyrics, LF breaks become CR LF",
         {1, u"Night Song", u"The Tests", u"Fixtures", 180.4, false, u"First\nSecond",
          u"[00:01.00]First\n[00:05.50]<00:05.50>Second\n"},
         u"[ti:Night Song]\r\n[ar:The Tests]\r\n[al:Fixtures]\r\n[00:01.00]First\r\n"
         u"[00:05.50]<00:05.50>Second\r\n"},
        {"plain lyrics when there are no synced ones, no album line",
         {2, u"Plain Song", u"The Tests", u"", 200.0, false, u"Only words\r\n\r\nNo times",
          std::nullopt},
         u"[ti:Plain Song]\r\n[ar:The Tests]\r\nOnly words\r\n\r\nNo times\r\n"},
        {"blank synced lyrics count as none",
         {3, u"T", u"A", u"B", std::nullopt, false, u"Words", u" \n"},
         u"[ti:T]\r\n[ar:A]\r\n[al:B]\r\nWords\r\n"},
        {"a line break in a name cannot start a line",
         {4, u"Two\nLines", u"A", u"", std::nullopt, false, u"Words", std::nullopt},
         u"[ti:Two Lines]\r\n[ar:A]\r\nWords\r\n"},
        {"an instrumental has nothing to import",
         {5, u"Quiet", u"A", u"", 90.0, true, std::nullopt, std::nullopt},
         u""},
    };
    for (const RecordRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lrcTextOfRecord(row.record), row.lrc);
        // hasLyrics must agree with whether any text was produced.
        EXPECT_EQ(hasLyrics(row.record), !row.lrc.empty());
    }
}

TEST(ImportRecord, OpensTheRecordAsANewDocument)
{
    // The document keeps its text in a buffer held in memory, so the test can read the lines
    // straight from it.
    MemoryTextBuffer buffer;
    Document document(buffer);
    // A default editor, a file name and an offset are set beforehand, so the test can see that the
    // import keeps the first and clears the other two.
    document.defaults().editor = u"Me";
    document.startFresh();
    document.setCurrentFileName("old.lrc");
    document.setOffsetText(u"300");
    const LrclibRecord record{
        1,     u"Nacht", u"Die T\u00e9sts", u"",
        180.0, false,    u"Eins\nZwei",     u"[00:01.00]Eins\n[00:02.00]<00:02.00>Zwei\n"};
    ASSERT_TRUE(importRecord(document, record));
    EXPECT_EQ(document.field(Field::Title), u"Nacht");
    EXPECT_EQ(document.field(Field::Artist), u"Die T\u00e9sts");
    // The record's empty album leaves the field at the document's default.
    EXPECT_EQ(document.field(Field::Album), u"Unknown"); // none given: the default
    EXPECT_EQ(document.field(Field::Editor), u"Me");
    EXPECT_EQ(document.timeOffset(), 0);
    // The synced lyrics' final line break leaves an empty last line in the buffer.
    EXPECT_EQ(buffer.lines(),
              (std::vector<std::u16string>{u"[00:01.00]Eins", u"[00:02.00]<00:02.00>Zwei", u""}));
    EXPECT_TRUE(document.currentFileName().empty());
    EXPECT_EQ(document.lineEnd(), LineEnd::CrLf);

    // An instrumental has no lyrics, so importRecord returns false and the document keeps the
    // earlier import.
    const LrclibRecord instrumental{2, u"Quiet", u"A", u"", 90.0, true, std::nullopt, std::nullopt};
    EXPECT_FALSE(importRecord(document, instrumental));
    EXPECT_EQ(document.field(Field::Title), u"Nacht");
}

} // namespace
} // namespace versanto
