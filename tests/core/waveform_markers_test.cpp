// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform's markers: read from the text, kept up to date line by line, found by time, and
// retimed into the text as the nudges write tags.
#include "core/waveform_markers.h"

#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace versanto {
namespace {

// Every marker as one line of text, in line order, with the labels: what two ways of reaching
// the same text must agree on.
std::string dump(const WaveformMarkers &markers)
{
    // Prints the per-line view first and then both time-index walks. A marker missing from either
    // side, or placed differently, changes the string.
    std::ostringstream out;
    for (int line = 0; line < markers.lineCount(); ++line) {
        // The label is the line without its tags, trimmed, as the expected 'Chorus again' shows. A
        // header line keeps its whole text, tags included.
        const std::u16string label = markers.label(line);
        // Each UTF-16 unit is narrowed to char, which reads right for the ASCII text these tests
        // use.
        out << line << " '" << std::string(label.begin(), label.end()) << "'";
        for (const WaveformMarker &m : markers.markersOf(line))
            out << (m.form == TagForm::Line ? " L" : " W") << m.position << '@' << m.time;
        out << '\n';
    }
    // The time index holds exactly these.
    markers.forEachBetween(TagForm::Line, 0, kLatestTagTime, [&](const WaveformMarker &m) {
        out << "line tag " << m.time << " on " << m.line << '\n';
    });
    markers.forEachBetween(TagForm::Word, 0, kLatestTagTime, [&](const WaveformMarker &m) {
        out << "word tag " << m.time << " on " << m.line << '\n';
    });
    return out.str();
}

constexpr std::u16string_view kSong = u"[ti:Morning <00:01.00>]\r\n"
                                      u"[00:10.00]First line\r\n"
                                      u"[00:20.00]<00:20.00>Wake <00:20.50>up<00:21.00>\r\n"
                                      u"no tag here\r\n"
                                      u"[00:30.0][01:30.000]  Chorus again\r\n"
                                      u"[00:40]Last";

// The song yields five line tags and three word tags; the header's tag is not among them.
TEST(WaveformMarkers, ReadsEveryTagWithItsLineAndLabel)
{
    MemoryTextBuffer buffer(kSong);
    WaveformMarkers markers;
    markers.rebuild(buffer);
    EXPECT_EQ(dump(markers), "0 '[ti:Morning <00:01.00>]'\n"
                             "1 'First line' L0@10000\n"
                             "2 'Wake up' L0@20000 W10@20000 W25@20500 W37@21000\n"
                             "3 'no tag here'\n"
                             "4 'Chorus again' L0@30000 L9@90000\n"
                             "5 'Last' L0@40000\n"
                             "line tag 10000 on 1\nline tag 20000 on 2\nline tag 30000 on 4\n"
                             "line tag 40000 on 5\nline tag 90000 on 4\n"
                             "word tag 20000 on 2\nword tag 20500 on 2\nword tag 21000 on 2\n");
    // The count is 8, and the latest time is the chorus's second pass at 90000, not the last
    // line's 40000.
    EXPECT_EQ(markers.size(), 8U);
    EXPECT_EQ(markers.latestTime(), 90000);
    // The chorus's second tag starts at 9, behind the nine characters of "[00:30.0]".
    // "[01:30.000]" gives its length of 11 and its three fraction digits.
    const std::optional<WaveformMarker> chorus = markers.find(4, 9, TagForm::Line);
    ASSERT_TRUE(chorus);
    EXPECT_EQ(chorus->fractionDigits, 3);
    EXPECT_EQ(chorus->length, 11U);
}

// Each edit, applied to the buffer and told to the markers as the lines it replaced, leaves
// the markers as a rebuild from the edited text would.
TEST(WaveformMarkers, FollowsEditsLineByLine)
{
    // An edit replaces `removed` lines from `first` on with `lines`, so an insert is a removal of
    // 0 and a deletion has an empty list.
    const struct
    {
        const char *name;
        int first;
        int removed;
        std::vector<std::u16string> lines;
    } edits[] = {
        {"a line retimed", 1, 1, {u"[00:11.00]First line"}},
        {"a tag taken out", 2, 1, {u"<00:20.00>Wake <00:20.50>up<00:21.00>"}},
        {"lines inserted", 1, 0, {u"[00:05.00]new", u"[00:06.00]newer"}},
        {"lines removed", 1, 2, {}},
        {"one line split in two", 4, 1, {u"[00:30.0]Chorus", u"[01:30.000]again"}},
        {"the last lines replaced", 4, 2, {u"[02:00.00]end"}},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        MemoryTextBuffer buffer(kSong);
        WaveformMarkers markers;
        markers.rebuild(buffer);
        markers.setFlagged(5, 0, TagForm::Line, true);

        // The line list is edited exactly as replaceLines is told: erase, then insert at the same
        // index.
        std::vector<std::u16string> lines = buffer.lines();
        lines.erase(lines.begin() + edit.first, lines.begin() + edit.first + edit.removed);
        lines.insert(lines.begin() + edit.first, edit.lines.begin(), edit.lines.end());
        buffer.setLines(lines);
        // The markers are told the removed and added counts, not the new text; they read the new
        // lines from the buffer.
        markers.replaceLines(buffer, edit.first, edit.removed, int(edit.lines.size()));

        // A rebuild from the edited buffer is the reference that the incremental update must
        // match.
        WaveformMarkers fresh;
        fresh.rebuild(buffer);
        EXPECT_EQ(dump(markers), dump(fresh));
    }
}

// replaceLines drops the flags of the lines it replaces and keeps those of other lines, even when
// the replacement holds the same tag at the same position.
TEST(WaveformMarkers, FlagsStayWithTheirTagUntilItsLineChanges)
{
    MemoryTextBuffer buffer(kSong);
    WaveformMarkers markers;
    markers.rebuild(buffer);
    markers.setFlagged(5, 0, TagForm::Line, true);
    buffer.setLine(1, u"[00:12.00]First line");
    markers.replaceLines(buffer, 1, 1, 1);
    EXPECT_TRUE(markers.find(5, 0, TagForm::Line)->flagged);
    buffer.setLine(5, u"[00:41]Last");
    markers.replaceLines(buffer, 5, 1, 1);
    EXPECT_FALSE(markers.find(5, 0, TagForm::Line)->flagged);
    markers.setFlagged(1, 0, TagForm::Line, true);
    // clearFlags drops every flag at once, whatever line it is on.
    markers.clearFlags();
    EXPECT_FALSE(markers.find(1, 0, TagForm::Line)->flagged);
}

// Each row asks nearest with a tolerance of 100 ms and a preferred form. 10090 is 90 ms from 10000
// and hits it. At 20000, where a line tag and a word tag coincide, the preferred form wins. At
// 20400, the word tag at 20500 (100 ms off) beats the one at 20000 (400 ms off). At 20600, no line
// tag lies within 100 ms, so the word tag exactly 100 ms away is taken: the tolerance includes its
// edge.
TEST(WaveformMarkers, FindsTheNearestMarkerWithinTheTolerance)
{
    MemoryTextBuffer buffer(kSong);
    WaveformMarkers markers;
    markers.rebuild(buffer);
    const struct
    {
        const char *name;
        std::int64_t time;
        TagForm preferred;
        // A line of -1 means that nothing is expected within the tolerance.
        int line; // -1: none
        std::size_t position;
        TagForm form;
    } hits[] = {
        {"on a line tag", 10000, TagForm::Line, 1, 0, TagForm::Line},
        {"just beside it", 10090, TagForm::Line, 1, 0, TagForm::Line},
        {"too far from any", 15000, TagForm::Line, -1, 0, TagForm::Line},
        {"a line tag before a word tag at the same time", 20000, TagForm::Line, 2, 0,
         TagForm::Line},
        {"a word tag where word ticks are asked for", 20000, TagForm::Word, 2, 10, TagForm::Word},
        {"the nearer of two word tags", 20400, TagForm::Word, 2, 25, TagForm::Word},
        {"a word tag when no line tag is near", 20600, TagForm::Line, 2, 25, TagForm::Word},
        {"a line tag when no word tag is near", 30050, TagForm::Word, 4, 0, TagForm::Line},
    };
    for (const auto &hit : hits) {
        SCOPED_TRACE(hit.name);
        // Every row searches the same markers, built once from kSong.
        const std::optional<WaveformMarker> found = markers.nearest(hit.time, 100, hit.preferred);
        if (hit.line < 0) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->line, hit.line);
        EXPECT_EQ(found->position, hit.position);
        EXPECT_EQ(found->form, hit.form);
    }
}

TEST(WaveformMarkers, BoundsADragByTheNeighbouringTags)
{
    MemoryTextBuffer buffer(u"[00:10.00]one\r\n"
                            u"[00:20.00]<00:20.00>two <00:21.00>words<00:22.00>\r\n"
                            u"[00:20.00]same time\r\n"
                            u"[00:05.00]out of order\r\n"
                            u"[00:40.00][01:40.00]chorus\r\n"
                            u"<00:50.00>no line tag");
    WaveformMarkers markers;
    markers.rebuild(buffer);
    const struct
    {
        const char *name;
        int line;
        std::size_t position;
        TagForm form;
        std::int64_t lower;
        std::int64_t upper;
    } rows[] = {
        {"the first line: from 0 to the next line", 3, 0, TagForm::Line, 0, 10000},
        {"between the lines before and after in time", 0, 0, TagForm::Line, 5000, 20000},
        {"a tag of the same time is passed over", 1, 0, TagForm::Line, 10000, 40000},
        {"a chorus's second tag between its own neighbours", 4, 10, TagForm::Line, 40000,
         kLatestTagTime},
        {"the first word tag: from the line tag to the next word", 1, 10, TagForm::Word, 20000,
         21000},
        {"a middle word tag: between its words", 1, 24, TagForm::Word, 20000, 22000},
        {"the end tag: up to the next line's tag", 1, 39, TagForm::Word, 21000, 40000},
        {"a word tag of a line without a line tag", 5, 0, TagForm::Word, 0, kLatestTagTime},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<WaveformMarker> marker = markers.find(row.line, row.position, row.form);
        ASSERT_TRUE(marker);
        // dragBounds gives the lower and upper times as a pair, compared here with both expected
        // numbers.
        EXPECT_EQ(markers.dragBounds(*marker), std::pair(row.lower, row.upper));
    }
}

// A new time is written with the tag's own number of fraction digits, cut and not rounded: 12345
// becomes .34, .3 or .345, and 12999 with no fraction becomes 12. Minutes are always written with
// two digits, and a negative time becomes zero. Writing the same text again, or aiming at a
// position with no tag, leaves the line as it was and returns false.
TEST(WaveformMarkers, RetimesATagKeepingItsFractionDigitsAndTheSelection)
{
    const struct
    {
        const char *name;
        std::u16string_view line;
        std::size_t position;
        TagForm form;
        std::int64_t time;
        std::u16string_view expected; // empty: unchanged
    } rows[] = {
        {"hundredths", u"[00:10.00]text", 0, TagForm::Line, 12345, u"[00:12.34]text"},
        {"tenths", u"[0:10.0]text", 0, TagForm::Line, 12345, u"[00:12.3]text"},
        {"milliseconds", u"[00:10.000]text", 0, TagForm::Line, 72345, u"[01:12.345]text"},
        {"whole seconds", u"[00:10]text", 0, TagForm::Line, 12999, u"[00:12]text"},
        {"a word tag", u"[00:10.00]<00:10.00>a <00:11.00>b", 22, TagForm::Word, 11500,
         u"[00:10.00]<00:10.00>a <00:11.50>b"},
        {"below 0", u"[00:10.00]text", 0, TagForm::Line, -500, u"[00:00.00]text"},
        {"the same text", u"[00:10.00]text", 0, TagForm::Line, 10009, u""},
        {"no tag there any more", u"[00:10.00]text", 4, TagForm::Line, 20000, u""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The row's line is placed between two others, so the selection on the line after it can
        // show whether the edit moved it.
        MemoryTextBuffer buffer(u"before\r\n" + std::u16string(row.line) + u"\r\nafter");
        // The marker's length comes from the tag at the row's position. If there is none there, it
        // comes from the line tag at 0, and otherwise it is 0, so the row with no tag at its
        // position still carries a length.
        const std::optional<TimeTagMatch> tag = matchTimeTag(row.line, 0, TagForm::Line);
        WaveformMarker marker{1, row.position, 0, row.form};
        if (const std::optional<TimeTagMatch> at = matchTimeTag(row.line, row.position, row.form))
            marker.length = at->length;
        else
            marker.length = tag ? tag->length : 0;
        // The caret in the word "after" on the next line.
        buffer.setSelection(buffer.lineIndex(2) + 2, buffer.lineIndex(2) + 4);
        // The result is true only when the line's text changed.
        const bool changed = retimeTag(buffer, marker, row.time);
        EXPECT_EQ(changed, !row.expected.empty());
        EXPECT_EQ(buffer.line(1), row.expected.empty() ? row.line : row.expected);
        // The expected selection is computed again from the edited buffer. The one-character
        // longer "[00:12.3]" shifts the next line, so the selection must move with its text.
        EXPECT_EQ(buffer.selectionStart(), buffer.lineIndex(2) + 2);
        EXPECT_EQ(buffer.selectionEnd(), buffer.lineIndex(2) + 4);
    }
}

} // namespace
} // namespace versanto
