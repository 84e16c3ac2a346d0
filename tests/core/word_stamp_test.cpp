// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_stamp.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/time_tag.h"
#include "core/time_tag_source.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace versanto {
namespace {

// A player reached at the queued times, to the millisecond; then one that is not running.
class ScriptedTimes : public TimeTagSource
{
public:
    // The times are handed out front first, one per call; an empty queue stands for a player that
    // is not running.
    std::deque<std::int64_t> times;
    // Counts every call to time, including those that find the queue empty.
    int calls = 0;

    std::u16string timeTag(bool silent) override
    {
        const std::optional<std::int64_t> t = time(silent);
        // The time is cut to 32 bits and formatted as a line tag. Without a time, the source
        // answers kNoTimeTag.
        return t ? formatTimeTag(std::int32_t(*t)) : std::u16string(kNoTimeTag);
    }
    std::optional<std::int64_t> time(bool) override
    {
        ++calls;
        // With nothing queued there is no time, and the test without a player relies on this.
        if (times.empty())
            return std::nullopt;
        const std::int64_t t = times.front();
        times.pop_front();
        return t;
    }
};

// buffer is declared before document, so it is built first, and the document is constructed on it.
struct Fixture
{
    explicit Fixture(std::u16string_view text) : buffer(text), document(buffer)
    {
        // The constructor's text counts as unmodified, so a test can see whether a press changed
        // anything.
        buffer.setModified(false);
    }

    // One press at `ms` with the caret where it stands.
    void press(std::int64_t ms)
    {
        source.times.push_back(ms);
        stampWord(document, source);
    }
    void caretAt(int line, int column) { document.setCaretLineCol(line, column); }
    void expectCaret(int line, int column) const
    {
        const CaretPos caret = document.caretLineCol();
        EXPECT_EQ(caret.line, line);
        EXPECT_EQ(caret.column, column);
    }
    int columnOf(int line, std::u16string_view what) const
    {
        // This assumes the text is on the line; a missing one would turn npos into an int.
        return int(buffer.line(line).find(what));
    }

    MemoryTextBuffer buffer;
    Document document;
    ScriptedTimes source;
};

// A press stamps the word at the caret and moves the caret behind it. On a line without tags, the
// first press also adds a line tag with the same time. Behind the last word, a press writes an end
// tag and moves the caret to the next line. Putting the caret back on a stamped word, or behind
// the last word, replaces that tag instead of adding one.
TEST(WordStamp, PressesStampWordByWordThenTheEndAndTheNextLine)
{
    Fixture f(u"Wake up, wake up\r\nGo now\r\n");

    // The caret starts at the top of the text, and after the first press it stops at the space
    // behind "Wake".
    f.press(12000);
    EXPECT_EQ(f.buffer.line(0), u"[00:12.00]<00:12.00>Wake up, wake up") << "line tag first";
    f.expectCaret(0, f.columnOf(0, u" up,"));

    f.press(12480);
    EXPECT_EQ(f.buffer.line(0), u"[00:12.00]<00:12.00>Wake <00:12.48>up, wake up");
    f.expectCaret(0, f.columnOf(0, u" wake"));

    f.press(12900);
    f.press(13310);
    EXPECT_EQ(f.buffer.line(0),
              u"[00:12.00]<00:12.00>Wake <00:12.48>up, <00:12.90>wake <00:13.31>up");
    f.expectCaret(0, int(f.buffer.line(0).size()));

    f.press(14020);
    EXPECT_EQ(f.buffer.line(0),
              u"[00:12.00]<00:12.00>Wake <00:12.48>up, <00:12.90>wake <00:13.31>up<00:14.02>");
    f.expectCaret(1, 0);

    f.press(15000);
    EXPECT_EQ(f.buffer.line(1), u"[00:15.00]<00:15.00>Go now");
    f.expectCaret(1, f.columnOf(1, u" now"));

    // Back on the second word: its tag is replaced, not doubled.
    f.caretAt(0, f.columnOf(0, u"<00:12.48>"));
    // The caret sits on the tag of "up", so 12600 overwrites 12480 and the caret then goes behind
    // "up,".
    f.press(12600);
    EXPECT_EQ(f.buffer.line(0),
              u"[00:12.00]<00:12.00>Wake <00:12.60>up, <00:12.90>wake <00:13.31>up<00:14.02>");
    f.expectCaret(0, f.columnOf(0, u" <00:12.90>"));

    // And after the last word: the end tag is replaced.
    f.caretAt(0, int(f.buffer.line(0).size()));
    f.press(14100);
    EXPECT_EQ(f.buffer.line(0),
              u"[00:12.00]<00:12.00>Wake <00:12.60>up, <00:12.90>wake <00:13.31>up<00:14.10>");
    f.expectCaret(1, 0);
    // The text ends with a line break, yet it still counts two lines, and re-stamping the end tag
    // adds none.
    EXPECT_EQ(f.buffer.lineCount(), 2);
    EXPECT_TRUE(f.buffer.isModified());
}

// The fraction digits come from the nearest line tags above, else from those below, else from the
// caret line's own tag. For example, 12345 ms with [00:01.000] above gives [00:12.345]. The caret
// ends behind the stamped word: 11 + 11 + 1 = 23 after "b". A han character counts as a word. A
// first word's new time moves the line tag only when both had the same time. An empty line gets a
// line tag, a tagged line without words is left alone, and the last line's end tag keeps the caret
// at the line's end.
TEST(WordStamp, PlansOneEditForEachCase)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        CaretPos caret;
        std::int64_t ms;
        std::u16string_view expected; // the caret's line afterwards
        CaretPos after;
    } rows[] = {
        {"digits of the line tags above",
         u"[00:01.000]a\r\nb c",
         {1, 0},
         12345,
         u"[00:12.345]<00:12.345>b c",
         {1, 23}},
        {"else of the line tags below",
         u"x y\r\n[00:01.5]z",
         {0, 0},
         12345,
         u"[00:12.3]<00:12.3>x y",
         {0, 19}},
        {"no fraction when the line has none",
         u"[00:01]a b",
         {0, 8},
         12345,
         u"[00:01]a <00:12>b",
         {0, 17}},
        {"caret inside a word re-stamps it",
         u"[00:01.00]<00:01.00>Wake <00:01.50>up",
         {0, 36},
         2000,
         u"[00:01.00]<00:01.00>Wake <00:02.00>up",
         {0, 37}},
        {"the first word's new stamp moves its line tag",
         u"[00:01.00]<00:01.00>Wake up",
         {0, 22},
         2000,
         u"[00:02.00]<00:02.00>Wake up",
         {0, 24}},
        {"a line tag of another time stays",
         u"[00:00.50]<00:01.00>Wake up",
         {0, 22},
         2000,
         u"[00:00.50]<00:02.00>Wake up",
         {0, 24}},
        {"mid-line on an untagged line: the line tag too",
         u"Wake up",
         {0, 5},
         12000,
         u"[00:12.00]Wake <00:12.00>up",
         {0, 27}},
        {"each han character is a word",
         u"你好，世界",
         {0, 0},
         12000,
         u"[00:12.00]<00:12.00>你好，世界",
         {0, 21}},
        {"after the first han character",
         u"[00:12.00]<00:12.00>你好，世界",
         {0, 21},
         12500,
         u"[00:12.00]<00:12.00>你<00:12.50>好，世界",
         {0, 33}},
        {"an empty line gets its line tag", u"\r\nx", {0, 0}, 12000, u"[00:12.00]", {1, 0}},
        {"a tagged line without words is passed",
         u"[00:05.00]\r\nx",
         {0, 3},
         12000,
         u"[00:05.00]",
         {1, 0}},
        // The next line is the end of the text, as for the line stamp.
        {"end tag on the last line without a break",
         u"[00:01.00]a",
         {0, 11},
         2000,
         u"[00:01.00]a<00:02.00>",
         {0, 21}},
    };
    // Each row starts from a fresh fixture with the caret placed, then makes one press.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(row.text);
        f.caretAt(row.caret.line, row.caret.column);
        f.press(row.ms);
        EXPECT_EQ(f.buffer.line(row.caret.line), row.expected);
        f.expectCaret(row.after.line, row.after.column);
    }
}

// The caret picks the word that a press would stamp. Just behind a word, that is the next word:
// the space after "Wake" gives 12480. A word without a tag gives no time, and the line's end gives
// the end tag's time.
TEST(WordStamp, CaretWordTimeIsTheTagOfTheWordAPressWouldStamp)
{
    const std::u16string_view line = u"[00:12.00]<00:12.00>Wake <00:12.48>up now<00:14.02>";
    const struct
    {
        const char *name;
        std::size_t column;
        std::optional<std::int64_t> time;
    } rows[] = {
        {"start of the line", 0, 12000},
        {"inside the first word", 22, 12000},
        {"behind the first word", line.find(u" <00:12.48>"), 12480},
        {"a word without a tag", line.find(u"now"), std::nullopt},
        {"after the last word: the end tag", line.size(), 14020},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(caretWordTime(line, row.column), row.time);
    }
    // A line with only a line tag has no word time.
    EXPECT_EQ(caretWordTime(u"[00:01.00]plain", 0), std::nullopt);
}

// With no time queued, stampWord asks once and then writes nothing: the text, the modified state
// and the caret all stay as they were.
TEST(WordStamp, WithoutAPlayerNothingChanges)
{
    Fixture f(u"Wake up");
    f.caretAt(0, 2);
    stampWord(f.document, f.source);
    // One call shows that the source was asked and that no further request came after the empty
    // answer.
    EXPECT_EQ(f.source.calls, 1);
    EXPECT_EQ(f.buffer.text(), u"Wake up");
    EXPECT_FALSE(f.buffer.isModified());
    f.expectCaret(0, 2);
}

// The default time of a source is its tag's: hundredths.
TEST(WordStamp, ASourceOfTagsOnlyGivesHundredths)
{
    // Only timeTag is overridden, so the time comes from the base class.
    class TagsOnly : public TimeTagSource
    {
    public:
        std::u16string timeTag(bool) override { return formatTimeTag(83456); }
    } source;
    MemoryTextBuffer buffer(u"a");
    Document document(buffer);
    stampWord(document, source);
    // 83456 ms comes back as 01:23.45 in both tags; the 6 is lost in the tag text.
    EXPECT_EQ(buffer.text(), u"[01:23.45]<01:23.45>a");
}

} // namespace
} // namespace versanto
