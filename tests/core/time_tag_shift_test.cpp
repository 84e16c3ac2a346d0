// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time_tag_shift.h"

#include "core/memory_text_buffer.h"
#include "core/sung_line_index.h"

#include <gtest/gtest.h>

#include <string>

namespace versanto {
namespace {

// The changed flag must be true exactly when the row's text differs, so rows that stay as written
// also check for false. Fractions are cut, not rounded, at the precision the tag was written with:
// "[01:23]" plus 1500 ms is 84.5 s, written as "[01:24]", and "[01:23.4]" plus 190 is 83.59 s,
// written as "[01:23.5]". A tag whose time does not change, as "[0:00]" clamped at zero or any tag
// at shift 0, keeps its one-digit minutes.
TEST(TimeTagShift, ShiftsEveryTimeTagOfALine)
{
    const struct
    {
        const char *name;
        std::u16string text;
        // Milliseconds, added to each tag's time, then clamped between zero and the largest tag
        // time.
        std::int64_t shift;
        // Shifting past the limit writes the limit at the tag's own precision; a tag already past
        // it is left untouched, in square and angle brackets alike.
        std::u16string expected;
    } rows[] = {
        {"no fraction stays without", u"[01:23]a", 1500, u"[01:24]a"},
        {"one digit: tenths, cut", u"[01:23.4]a", 190, u"[01:23.5]a"},
        {"two digits: hundredths, cut", u"[01:23.45]a", 9, u"[01:23.45]a"},
        {"two digits across a second", u"[01:23.99]a", 10, u"[01:24.00]a"},
        {"three digits: milliseconds", u"[01:23.456]a", -457, u"[01:22.999]a"},
        {"negative across a minute", u"[01:00.00]a", -10, u"[00:59.99]a"},
        {"clamped at zero", u"[00:00.50]a", -1000, u"[00:00.00]a"},
        {"zero stays zero as written", u"[0:00]a", -100, u"[0:00]a"},
        {"one-digit minutes widened", u"[1:02.5]a", 100, u"[01:02.6]a"},
        {"minutes above 99", u"[99:59.99]a", 10, u"[100:00.00]a"},
        {"three-digit minutes back", u"[100:00.00]a", -10, u"[99:59.99]a"},
        {"clamped at the largest time", u"[35791:00]a", 10'000'000'000, u"[35791:23]a"},
        {"beyond the largest time left alone", u"[99999:00]a", -100, u"[99999:00]a"},
        {"several tags, all of them", u"[00:01.00][01:30.00]Chorus [02:00]", 250,
         u"[00:01.25][01:30.25]Chorus [02:00]"},
        {"shift zero changes nothing", u"[1:23.4]a", 0, u"[1:23.4]a"},
        {"next to non-time brackets", u"[ti:x][00:01.00][chorus]a[1:2]", 1000,
         u"[ti:x][00:02.00][chorus]a[1:2]"},
        {"bracket inside a near miss", u"[[00:01]a", 1000, u"[[00:02]a"},
        {"not tags: seconds, fraction, closing", u"[00:1] [00:01.] [00:01.1234] [00:01 [:01]", 5000,
         u"[00:1] [00:01.] [00:01.1234] [00:01 [:01]"},
        {"word tags with their line tag", u"[00:12.00]<00:12.00>Wake <00:12.48>up<1:14.0>", 250,
         u"[00:12.25]<00:12.25>Wake <00:12.73>up<01:14.2>"},
        {"word tags without a line tag", u"<00:01.00>a <00:02>b", -1500, u"<00:00.00>a <00:00>b"},
        {"word tags beyond the limit left alone", u"<99999:00>a<35791:00>", 10'000'000'000,
         u"<99999:00>a<35791:23>"},
        {"header line: its word tags are no lyrics", u"[re:x <00:01.00>] [00:01.00]", 1000,
         u"[re:x <00:01.00>] [00:02.00]"},
        {"html and near misses stay", u"<b>a</b><00:1><00:01.1234>", 1000,
         u"<b>a</b><00:1><00:01.1234>"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string text = row.text;
        const bool changed = shiftTimeTags(text, row.shift);
        // Comparing with the unchanged text rather than a fixed flag lets one table hold both
        // kinds of row.
        EXPECT_EQ(changed, row.expected != row.text);
        EXPECT_EQ(text, row.expected);
    }
}

// Only an optional sign followed by decimal digits parses; a magnitude too large to hold is
// clamped to the largest tag time rather than rejected, while any space, point, exponent, hex
// prefix or letter gives no value.
TEST(TimeTagShift, ParsesOnlySignedDecimalShifts)
{
    EXPECT_EQ(parseShift("-250"), -250);
    EXPECT_EQ(parseShift("+1500"), 1500);
    EXPECT_EQ(parseShift("0"), 0);
    EXPECT_EQ(parseShift("-99999999999999999999999"), -kLatestTagTime);
    for (const char *bad : {"", "-", "+", "1.5", " 1", "1 ", "0x10", "--1", "1e3", "ms"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseShift(bad), std::nullopt);
    }
}

TEST(TimeTagShift, ShiftsTheSelectedLinesOrTheWholeText)
{
    // Each line is 13 UTF-16 units, so lines begin at offsets 0, 13 and 26.
    const std::u16string text = u"[00:01.00]a\r\n[00:02.00]b\r\n[00:03.00]c\r\n";
    const struct
    {
        const char *name;
        int start;
        int end;
        std::u16string expected;
    } rows[] = {
        {"no selection: every line", 14, 14, u"[00:01.10]a\r\n[00:02.10]b\r\n[00:03.10]c\r\n"},
        {"part of one line: the whole line", 15, 17,
         u"[00:01.00]a\r\n[00:02.10]b\r\n[00:03.00]c\r\n"},
        {"from inside one line into the next", 5, 15,
         u"[00:01.10]a\r\n[00:02.10]b\r\n[00:03.00]c\r\n"},
        {"ending at a line's start leaves it out", 0, 13,
         u"[00:01.10]a\r\n[00:02.00]b\r\n[00:03.00]c\r\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MemoryTextBuffer buffer(text);
        buffer.setSelection(row.start, row.end);
        // Shifts by 100 ms, which keeps each tag's width here, so the selection offsets can be
        // checked unchanged.
        EXPECT_TRUE(shiftSelectedTimeTags(buffer, 100));
        EXPECT_EQ(buffer.text(), row.expected);
        EXPECT_EQ(buffer.selectionStart(), row.start);
        EXPECT_EQ(buffer.selectionEnd(), row.end);
    }
}

TEST(TimeTagShift, NudgeKeepsTheCaretWhereItWas)
{
    MemoryTextBuffer buffer(u"[99:59.99]a\r\n[1:00]bc\r\n");
    buffer.setSelection(19, 19); // after "b"
    EXPECT_TRUE(shiftCaretLineTimeTags(buffer, 1000));
    // Only the caret's line changes, and "[1:00]" is widened to "[01:01]", one unit longer, yet
    // the caret offset stays 19.
    EXPECT_EQ(buffer.text(), u"[99:59.99]a\r\n[01:01]bc\r\n");
    EXPECT_EQ(buffer.selectionStart(), 19); // line 1, column 6 still

    buffer.setSelection(1, 1);
    EXPECT_TRUE(shiftCaretLineTimeTags(buffer, 10));
    EXPECT_EQ(buffer.line(0), u"[100:00.00]a");
    MemoryTextBuffer untagged(u"no tags");
    // A line without tags gives false and leaves the buffer unmodified.
    EXPECT_FALSE(shiftCaretLineTimeTags(untagged, 1000));
    EXPECT_FALSE(untagged.isModified());
}

// Lines are 0 "intro", 1 with two tags, 2 untagged, 3 with a millisecond tag. Only the first tag
// of a line counts (10000, not 60000), and the offset is subtracted: 10000 - 300 = 9700. An
// untagged line takes the time of the nearest tagged line above, or 0 if there is none, and a line
// past the end takes the last one. A negative result, 20500 - 30000, clamps to 0.
TEST(TimeTagShift, LineTimeIsTheFirstTagMinusTheOffsetOrTheNearestAbove)
{
    const MemoryTextBuffer buffer(u"intro\r\n[00:10.00][01:00.00]a\r\nb\r\n[00:20.500]c\r\n");
    const struct
    {
        int line;
        std::int32_t offset;
        std::int64_t expected;
    } rows[] = {
        {0, 0, 0},     {1, 0, 10000}, {1, 300, 9700}, {1, -300, 10300},
        {2, 0, 10000}, {3, 0, 20500}, {3, 30000, 0},  {9, 0, 20500},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "line " << row.line << " offset " << row.offset);
        EXPECT_EQ(lineStartTime(buffer, row.line, row.offset), row.expected);
    }
}

TEST(SungLineIndex, FindsTheLatestLineNotAfterThePosition)
{
    // Line 1 sings twice (a chorus); lines 2 and 4 share a time.
    const MemoryTextBuffer buffer(u"title\r\n[00:01.00][00:05.00]chorus\r\n[00:03.00]b\r\n"
                                  u"[bad]\r\n[00:03.00]same\r\n[00:07]end\r\n");
    SungLineIndex index;
    index.rebuild(buffer);
    const struct
    {
        std::int64_t position;
        std::int32_t offset;
        int expected;
    } rows[] = {
        {0, 0, -1},    {999, 0, -1},    {1000, 0, 1},     {2999, 0, 1}, {3000, 0, 2},
        {4999, 0, 2},  {5000, 0, 1},    {6999, 0, 1},     {7000, 0, 5}, {99999, 0, 5},
        {900, 100, 1}, {1100, -100, 1}, {1099, -100, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "at " << row.position << " offset " << row.offset);
        EXPECT_EQ(index.lineAt(row.position, row.offset), row.expected);
    }

    // Rebuilding drops the old entries, so a text without tags leaves the index empty and every
    // lookup gives -1.
    index.rebuild(MemoryTextBuffer(u"no tags"));
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.lineAt(5000, 0), -1);
}

} // namespace
} // namespace versanto
