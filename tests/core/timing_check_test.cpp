// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timing_check.h"

#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace versanto {
namespace {

}

// This is outside the anonymous namespace so that GoogleTest finds it by argument-dependent lookup
// when a failed comparison prints a TimingProblem. It prints the fields in the order the aggregate
// initialisers below use them, with the kind as its number.
void PrintTo(const TimingProblem &p, std::ostream *out)
{
    *out << "line " << p.line << " at " << p.position << " length " << p.length << " time "
         << p.time << " kind " << int(p.kind) << " other " << p.otherLine;
}

namespace {

// Gives the short kind names that the expected rows of the table test are written in.
std::string kindName(TimingProblemKind kind)
{
    switch (kind) {
    case TimingProblemKind::OutOfOrder:
        return "order";
    case TimingProblemKind::DuplicateTime:
        return "same";
    case TimingProblemKind::BeyondSongEnd:
        return "end";
    case TimingProblemKind::WordOutOfOrder:
        return "word-order";
    case TimingProblemKind::WordBeforeLineTag:
        return "word-early";
    case TimingProblemKind::WordAfterNextLine:
        return "word-late";
    }
    // Reached only for a kind value that no case names, so every path returns a string.
    return "?";
}

// "line:position kind other-line", short enough for a table and readable when it fails.
std::vector<std::string> summary(const std::vector<TimingProblem> &problems)
{
    std::vector<std::string> rows;
    for (const TimingProblem &p : problems) {
        // A word tag past the song's end gets the prefix "word-" so it reads apart from a line
        // tag's "end". The other word kinds already carry "word" in their names.
        rows.push_back(
            std::to_string(p.line) + ":" + std::to_string(p.position) + " " +
            (p.form == TagForm::Word && p.kind == TimingProblemKind::BeyondSongEnd ? "word-" : "") +
            kindName(p.kind) + " " + std::to_string(p.otherLine));
    }
    return rows;
}

TEST(TimingCheck, FindsEachProblemWhereItIs)
{
    const struct
    {
        const char *name;
        std::vector<std::u16string> lines;
        // Empty braces give options with no song length, so no end check happens, as the row with
        // a tag at 99:00 expects.
        TimingCheckOptions options;
        // A tag may give more than one problem. The duplicate that is also out of order expects
        // "order" before "same".
        std::vector<std::string> expected;
    } rows[] = {
        {"lines in order", {u"[00:10.00]a", u"[00:12.00]b", u"[01:00]c"}, {}, {}},
        {"a line earlier than the one before",
         {u"[00:10.00]a", u"[00:05.00]b"},
         {},
         {"1:0 order 0"}},
        {"untagged, empty and header lines are passed over",
         {u"[00:10.00]a", u"", u"plain", u"[ti:x]", u"[00:05.00]b"},
         {},
         {"4:0 order 0"}},
        {"a header line's value holds no tags",
         {u"[00:10.00]a", u"[ti:[00:01.00]<00:01.00>]"},
         {},
         {}},
        {"near misses are text",
         {u"[00:10.00]a", u"[00:1.00]b [:01.00] <00:1.00> [00:01.0000]"},
         {},
         {}},
        {"a tag inside the text counts", {u"[00:10.00]a", u"b [00:05.00]"}, {}, {"1:2 order 0"}},
        {"the next line is checked against the misplaced one",
         {u"[00:10]a", u"[00:50]b", u"[00:20]c", u"[00:30]d"},
         {},
         {"2:0 order 1"}},
        {"the same time in two forms", {u"[00:10.00]a", u"[00:10.0]b"}, {}, {"1:0 same 0"}},
        {"the same time twice on one line", {u"[00:10.00][00:10.00]a"}, {}, {"0:10 same 0"}},
        {"a duplicate that is also out of order",
         {u"[00:10]a", u"[00:20]b", u"[00:10]c"},
         {},
         {"2:0 order 1", "2:0 same 0"}},
        {"a repeated chorus in its two passes",
         {u"[00:10.00]verse", u"[00:12.00][01:10.00]chorus 1", u"[00:14.00][01:12.00]chorus 2",
          u"[00:20.00]verse 2", u"[01:20.00]outro"},
         {},
         {}},
        {"the chorus's second pass out of order",
         {u"[00:12.00][01:10.00]chorus 1", u"[00:14.00][01:08.00]chorus 2"},
         {},
         {"1:10 order 0"}},
        {"a line's own tags in any order",
         {u"[01:10.00][00:12.00]chorus", u"[00:14.00]next"},
         {},
         {}},
        {"a single-tag line ends the later passes",
         {u"[00:10.00][01:30.00]hook", u"[00:20.00]verse", u"[00:40.00][00:50.00]bridge"},
         {},
         {}},
        {"a chorus placed after a later line",
         {u"[00:50.00]verse 2", u"[00:12.00][01:10.00]chorus"},
         {},
         {"1:0 order 0"}},
        {"past the song's end, less the offset",
         {u"[01:00.50]a", u"[01:00.51]b<01:00.52>"},
         {60000, 500},
         {"1:0 end -1", "1:11 word-end -1"}},
        {"no end without the song's length", {u"[99:00.00]a"}, {}, {}},
        {"words in order, the end tag at the next line",
         {u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>", u"[00:14.02]next"},
         {},
         {}},
        {"a word earlier than the one before",
         {u"[00:12.00]<00:12.00>a <00:12.50>b <00:12.20>c"},
         {},
         {"0:34 word-order 0"}},
        {"a word before its line tag",
         {u"[00:12.00]<00:11.00>a <00:12.50>b"},
         {},
         {"0:10 word-early 0"}},
        {"a word after the next tagged line",
         {u"[00:12.00]<00:12.00>a<00:15.00>", u"", u"[00:14.00]b"},
         {},
         {"0:21 word-late 2"}},
        {"words in a line without a line tag",
         {u"<00:12.00>a<00:11.00>", u"<00:12.00>a<00:15.00>", u"[00:14.00]b"},
         {},
         {"0:11 word-order 0", "1:11 word-late 2"}},
        {"words of a chorus's second pass",
         {u"[00:12.00][01:10.00]<01:10.00>a<01:12.00>", u"[00:14.00][01:11.00]b"},
         {},
         {"0:31 word-late 1"}},
        {"the next line without the words' pass",
         {u"[00:12.00][01:10.00]<01:10.00>a<01:20.00>", u"[00:14.00]b"},
         {},
         {}},
        {"words after the last line", {u"[00:12.00]<00:12.00>a<09:00.00>"}, {}, {}},
        {"the words of a header line are no lyrics", {u"[00:12.00]a", u"[ar:<00:01.00>x]"}, {}, {}},
    };
    // The row name is traced, so a failure says which case broke.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(summary(checkTiming(row.lines, row.options)), row.expected);
    }
}

// More tags than lines: the table of times grows while it is filled.
TEST(TimingCheck, FindsTheSameTimeAmongManyTagsOnALine)
{
    // Builds 60 tags from [00:00.01] to [00:00.60]. The tens and units digits are made by adding i
    // / 10 and i % 10 to the character '0'.
    std::u16string many;
    for (int i = 1; i <= 60; ++i)
        many +=
            u"[00:00." + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10) + u"]";
    const std::vector<std::u16string> lines = {many + u"a", u"[00:00.90][00:00.33]b",
                                               u"[00:01.00]c"};
    const std::vector<TimingProblem> problems = checkTiming(lines);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].position, 10u);
    EXPECT_EQ(problems[0].kind, TimingProblemKind::DuplicateTime);
    EXPECT_EQ(problems[0].otherLine, 0);
}

TEST(TimingCheck, ReportsTheTagsTimeAndLengthAndReadsABuffer)
{
    MemoryTextBuffer buffer;
    buffer.setText(u"[00:10.00]a\r\n[ti:x]\r\nb [00:09.5]<00:09.400>c\r\n");
    const std::vector<TimingProblem> problems = checkTiming(buffer);
    const std::vector<TimingProblem> expected = {
        {2, 2, 9, 9500, TimingProblemKind::OutOfOrder, TagForm::Line, 0},
        {2, 11, 11, 9400, TimingProblemKind::WordBeforeLineTag, TagForm::Word, 2},
    };
    EXPECT_EQ(problems, expected);
}

TEST(TimingCheck, FindsTheProblemsOfALineAndItsTags)
{
    const std::vector<std::u16string> lines = {u"[00:10]a", u"[00:05]b", u"[00:01][00:01]c",
                                               u"[00:20]d"};
    const std::vector<TimingProblem> problems = checkTiming(lines);
    EXPECT_TRUE(problemsOnLine(problems, 0).empty());
    EXPECT_EQ(problemsOnLine(problems, 1).size(), 1u);
    EXPECT_EQ(problemsOnLine(problems, 2).size(), 2u);
    EXPECT_TRUE(problemsOnLine(problems, 3).empty());
    // A line past the last one simply has no problems.
    EXPECT_TRUE(problemsOnLine(problems, 9).empty());
    EXPECT_TRUE(isTagFlagged(problems, 1, 0));
    EXPECT_TRUE(isTagFlagged(problems, 2, 0)) << "earlier than line 2";
    EXPECT_TRUE(isTagFlagged(problems, 2, 7)) << "the same time again";
    EXPECT_FALSE(isTagFlagged(problems, 0, 0));
    EXPECT_FALSE(isTagFlagged(problems, 1, 1));
}

TEST(TimingCheck, DescribesEachProblem)
{
    const struct
    {
        TimingProblem problem;
        std::u16string_view text;
    } rows[] = {
        {{4, 0, 10, 0, TimingProblemKind::OutOfOrder, TagForm::Line, 2},
         u"Earlier than the time-tag of line 3"},
        {{4, 0, 10, 0, TimingProblemKind::DuplicateTime, TagForm::Line, 0},
         u"The same time as line 1"},
        {{4, 9, 10, 0, TimingProblemKind::DuplicateTime, TagForm::Line, 4},
         u"The same time as another tag of this line"},
        {{4, 0, 10, 0, TimingProblemKind::BeyondSongEnd, TagForm::Line, -1},
         u"After the end of the song"},
        {{4, 9, 10, 0, TimingProblemKind::WordOutOfOrder, TagForm::Word, 4},
         u"Earlier than the word time-tag before it"},
        {{4, 9, 10, 0, TimingProblemKind::WordBeforeLineTag, TagForm::Word, 4},
         u"Earlier than the line's time-tag"},
        {{4, 9, 10, 0, TimingProblemKind::WordAfterNextLine, TagForm::Word, 11},
         u"Later than the time-tag of line 12"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(describeTimingProblem(row.problem), row.text);
    }
}

TEST(TimingCheck, ShowsTheTimeToTheMillisecondWhenItHasOne)
{
    const struct
    {
        std::int64_t time;
        std::u16string_view text;
    } rows[] = {
        {0, u"00:00.00"},
        {83450, u"01:23.45"},
        {83456, u"01:23.456"},
        {83400, u"01:23.40"},
        {83005, u"01:23.005"},
        {6000000, u"100:00.00"},
        {59999999999, u"999999:59.999"}, // beyond what a shift reaches, as written
    };
    for (const auto &row : rows) {
        // Only the time is set; the rest of the problem keeps its defaults, which the text does
        // not depend on.
        TimingProblem problem;
        problem.time = row.time;
        EXPECT_EQ(timingProblemTimeText(problem), row.text);
    }
}

} // namespace
} // namespace versanto
