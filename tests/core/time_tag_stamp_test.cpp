// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tag_commands.h"

#include "core/time_tag.h"
#include "core/time_tag_source.h"
#include "tag_command_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace versanto {
namespace {

using testing_support::expectCaret;
using testing_support::Fixture;

// Answers with the queued tags, then as a player that is not running.
class ScriptedTimeTags : public TimeTagSource
{
public:
    std::deque<std::u16string> tags;
    // Each test checks that every call asked for a non-silent answer.
    std::vector<bool> calls; // the silent flag of every call

    std::u16string timeTag(bool silent) override
    {
        calls.push_back(silent);
        // The kNoTimeTag answer stands for a player that is not running, once the queued tags run
        // out.
        if (tags.empty()) {
            return std::u16string(kNoTimeTag);
        }
        std::u16string tag = tags.front();
        tags.pop_front();
        return tag;
    }
};

const std::u16string kTag = formatTimeTag(83456); // the player at 83 456 ms, offset 0

// The caret moves to the start of the next line; with no next line it stays at the end of the
// stamped line, so column 10 is after the tag alone and 11 is after the tag and "B". A selection
// stamps the line where it starts, and a new tag goes in front of any old one.
TEST(InsertTimeTag, StampsTheCaretLineAndMovesToTheNextLine)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        int selStart;
        int selEnd;
        std::u16string expected;
        CaretPos caret;
    } rows[] = {
        {"plain line", u"Hello\r\nWorld", 3, 3, kTag + u"Hello\r\nWorld", {1, 0}},
        {"new tag goes in front of the old one",
         u"[00:01.00]Hello\r\nWorld",
         0,
         0,
         kTag + u"[00:01.00]Hello\r\nWorld",
         {1, 0}},
        {"last line without final break keeps the caret on it",
         u"A\r\nB",
         4,
         4,
         u"A\r\n" + kTag + u"B",
         {1, 11}},
        {"last line with final break goes to the empty line",
         u"A\r\nB\r\n",
         3,
         3,
         u"A\r\n" + kTag + u"B\r\n",
         {2, 0}},
        {"selection over lines stamps the line of its start",
         u"A\r\nB\r\nC",
         1,
         7,
         kTag + u"A\r\nB\r\nC",
         {1, 0}},
        {"caret on the empty line after the final break", u"A\r\n", 3, 3, u"A\r\n" + kTag, {1, 10}},
        {"empty document", u"", 0, 0, kTag, {0, 10}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(row.text);
        f.buffer.setSelection(row.selStart, row.selEnd);
        ScriptedTimeTags source;
        source.tags.push_back(kTag);

        insertTimeTag(f.document, source);

        EXPECT_EQ(f.buffer.text(), row.expected);
        expectCaret(f.caret(), row.caret);
        EXPECT_TRUE(f.buffer.isModified());
        EXPECT_EQ(source.calls, std::vector<bool>{false}) << "the user must hear of a dead player";
    }
}

// The caret stays on the last line, which has no break after it, so the second tag lands in front
// of the first.
TEST(InsertTimeTag, SecondPressOnTheLastLineStampsItAgain)
{
    Fixture f(u"A\r\nB");
    f.caretAt(1, 0);
    ScriptedTimeTags source;
    source.tags = {u"[00:01.00]", u"[00:02.00]"};

    insertTimeTag(f.document, source);
    insertTimeTag(f.document, source);

    EXPECT_EQ(f.buffer.text(), u"A\r\n[00:02.00][00:01.00]B");
}

TEST(InsertTimeTag, ReachesLinesBeyondSixteenBits)
{
    std::u16string text;
    for (int i = 0; i < 70000; ++i) {
        text += u"x\r\n";
    }
    Fixture f(text);
    f.caretAt(69999, 0);
    ScriptedTimeTags source;
    source.tags.push_back(kTag);

    insertTimeTag(f.document, source);

    EXPECT_EQ(f.buffer.line(69999), kTag + u"x");
    EXPECT_EQ(f.buffer.line(3463), u"x"); // 69999 cut to 16 bits
    expectCaret(f.caret(), {70000, 0});
}

// With no tag from the player, insert leaves the text, the selection and the modified flag alone.
// Replace still removes the line's first tag and leaves the caret at the start of the same line.
TEST(InsertTimeTag, PlayerNotRunningChangesNothingButReplaceStillRemoves)
{
    const std::u16string text = u"x\r\n[00:01.00][00:02.00]Hi\r\ny";
    {
        SCOPED_TRACE("insert");
        Fixture f(text);
        f.caretAt(1, 0);
        f.buffer.setSelection(5, 9);
        ScriptedTimeTags source;
        insertTimeTag(f.document, source);
        EXPECT_EQ(f.buffer.text(), text);
        EXPECT_EQ(f.buffer.selectionStart(), 5);
        EXPECT_EQ(f.buffer.selectionEnd(), 9);
        EXPECT_FALSE(f.buffer.isModified());
        EXPECT_EQ(source.calls, std::vector<bool>{false});
    }
    {
        SCOPED_TRACE("replace");
        Fixture f(text);
        f.caretAt(1, 4);
        ScriptedTimeTags source;
        replaceTimeTag(f.document, source);
        EXPECT_EQ(f.buffer.text(), u"x\r\n[00:02.00]Hi\r\ny");
        expectCaret(f.caret(), {1, 0});
        EXPECT_EQ(source.calls, std::vector<bool>{false});
    }
}

// Only the first tag is replaced, and the caret goes to the start of the next line.
TEST(ReplaceTimeTag, SwapsTheFirstTagAndMovesOn)
{
    Fixture f(u"[00:01.00][00:02.00]Hi\r\nNext");
    ScriptedTimeTags source;
    source.tags.push_back(kTag);

    replaceTimeTag(f.document, source);

    EXPECT_EQ(f.buffer.text(), kTag + u"[00:02.00]Hi\r\nNext");
    expectCaret(f.caret(), {1, 0});
}

} // namespace
} // namespace versanto
