// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tag_commands.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/prompt.h"
#include "core/time_tag.h"
#include "core/time_tag_source.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace versanto {
namespace {

using namespace std::string_literals;

// Answers with the queued tags, then as a player that is not running.
class ScriptedTimeTags : public TimeTagSource
{
public:
    // Tags are handed out front to back, one per call.
    std::deque<std::u16string> tags;
    // The tests expect one non-silent call per command.
    std::vector<bool> calls; // the silent flag of every call

    // Once the queue is empty, every call returns kNoTimeTag.
    std::u16string timeTag(bool silent) override
    {
        calls.push_back(silent);
        if (tags.empty()) {
            return std::u16string(kNoTimeTag);
        }
        std::u16string tag = tags.front();
        tags.pop_front();
        return tag;
    }
};

// Forwards to a MemoryTextBuffer and notes what the commands do with the view: whether any
// line changed outside a bulk edit, and the order of the bulk edit's ends and the scroll.
class WatchedBuffer : public TextBuffer
{
public:
    explicit WatchedBuffer(std::u16string_view text) : m_inner(text) {}

    // Holds "begin", "end" and "scroll" in call order. The tests clear it after setup so that only
    // the command's events count.
    std::vector<std::string> viewEvents;
    // Sticky: noteChange only ever sets it, so one change at depth 0 marks the whole run.
    bool changedOutsideBulkEdit = false;

    int lineCount() const override { return m_inner.lineCount(); }
    std::u16string line(int i) const override { return m_inner.line(i); }
    void setLine(int i, std::u16string_view text) override
    {
        noteChange();
        m_inner.setLine(i, text);
    }
    void deleteLine(int i) override
    {
        noteChange();
        m_inner.deleteLine(i);
    }
    std::u16string text() const override { return m_inner.text(); }
    void setText(std::u16string_view text) override
    {
        noteChange();
        m_inner.setText(text);
    }
    void clear() override
    {
        noteChange();
        m_inner.clear();
    }
    int selectionStart() const override { return m_inner.selectionStart(); }
    int selectionEnd() const override { return m_inner.selectionEnd(); }
    void replaceSelection(std::u16string_view text) override
    {
        noteChange();
        m_inner.replaceSelection(text);
    }
    // Moving the selection is not a change of text, so it is not noted.
    void setSelection(int start, int end) override { m_inner.setSelection(start, end); }
    int lineFromChar(int pos) const override { return m_inner.lineFromChar(pos); }
    int lineIndex(int line) const override { return m_inner.lineIndex(line); }
    int length() const override { return m_inner.length(); }
    // Only recorded; the inner buffer is not asked to scroll.
    void scrollCaret() override { viewEvents.push_back("scroll"); }
    bool isModified() const override { return m_inner.isModified(); }
    void setModified(bool modified) override { m_inner.setModified(modified); }
    // A depth counter rather than a flag, so nested bulk edits stay inside until the outermost
    // end.
    void beginBulkEdit() override
    {
        viewEvents.push_back("begin");
        ++m_bulkDepth;
    }
    void endBulkEdit() override
    {
        viewEvents.push_back("end");
        --m_bulkDepth;
    }
    bool inBulkEdit() const { return m_bulkDepth > 0; }

    // The view events with repeats folded, since scrolling twice is as good as once.
    std::vector<std::string> viewSequence() const
    {
        // Only neighbouring repeats fold: {"begin", "end", "scroll", "scroll"} becomes {"begin",
        // "end", "scroll"}, but "scroll" before and after "begin" would both stay.
        std::vector<std::string> folded;
        for (const std::string &event : viewEvents) {
            if (folded.empty() || folded.back() != event) {
                folded.push_back(event);
            }
        }
        return folded;
    }

private:
    // Any change made while the depth is 0 sets the flag.
    void noteChange() { changedOutsideBulkEdit = changedOutsideBulkEdit || m_bulkDepth == 0; }

    MemoryTextBuffer m_inner;
    int m_bulkDepth = 0;
};

// The caret is scrolled to once the editor has the whole new text; the focus is not touched.
const std::vector<std::string> kBulkEditThenScroll = {"begin", "end", "scroll"};

// A document over a fresh buffer, as a loaded file leaves it: modified flag clear.
struct Fixture
{
    // `buffer` is declared before `document`, so it exists when the document is built over it. The
    // modified flag is cleared before the snapshot is taken.
    explicit Fixture(std::u16string_view text) : buffer(text), document(buffer)
    {
        buffer.setModified(false);
        document.takeSnapshot();
    }

    void caretAt(int line, int column) { document.setCaretLineCol(line, column); }
    CaretPos caret() const { return document.caretLineCol(); }

    MemoryTextBuffer buffer;
    Document document;
};

// Compares field by field, so a failure names the line or the column.
void expectCaret(CaretPos actual, CaretPos expected)
{
    EXPECT_EQ(actual.line, expected.line);
    EXPECT_EQ(actual.column, expected.column);
}

// The rows expect the caret at column 10 after a tag on an empty line, so this formatted tag is
// ten characters long.
const std::u16string kTag = formatTimeTag(83456); // the player at 83 456 ms, offset 0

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
        // One tag is queued, so a second call would get kNoTimeTag.
        source.tags.push_back(kTag);

        insertTimeTag(f.document, source);

        EXPECT_EQ(f.buffer.text(), row.expected);
        expectCaret(f.caret(), row.caret);
        EXPECT_TRUE(f.buffer.isModified());
        // Exactly one call, and not silent.
        EXPECT_EQ(source.calls, std::vector<bool>{false}) << "the user must hear of a dead player";
    }
}

// After the first press the caret stays on the last line, so the second press puts its tag in
// front of the first.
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

// With an empty queue, insert must leave text, selection and modified flag as they were. Replace
// still removes the first tag.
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
        // Without a new tag, replace removes the first tag, and the caret goes to the start of the
        // same line instead of the next one.
        EXPECT_EQ(f.buffer.text(), u"x\r\n[00:02.00]Hi\r\ny");
        expectCaret(f.caret(), {1, 0});
        EXPECT_EQ(source.calls, std::vector<bool>{false});
    }
}

// With a tag available, replace swaps the first tag and moves the caret to the start of the next
// line.
TEST(ReplaceTimeTag, SwapsTheFirstTagAndMovesOn)
{
    Fixture f(u"[00:01.00][00:02.00]Hi\r\nNext");
    ScriptedTimeTags source;
    source.tags.push_back(kTag);

    replaceTimeTag(f.document, source);

    EXPECT_EQ(f.buffer.text(), kTag + u"[00:02.00]Hi\r\nNext");
    expectCaret(f.caret(), {1, 0});
}

// The pair is the first '[' and the first ']' after it; the removal includes both. In "[a[b]c]"
// that is "[a[b]", leaving "c]". In "a]b[c]d" the leading ']' is skipped.
TEST(DeleteFirstTag, RemovesTheFirstBracketPairOnly)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        bool removed;
        std::u16string_view expected;
    } rows[] = {
        {"chorus mark before a time-tag", u"[Chorus][00:12.00]Hello", true, u"[00:12.00]Hello"},
        {"open without close", u"Hello [there", false, u"Hello [there"},
        {"no bracket", u"Hello", false, u"Hello"},
        {"close before the first open is not a pair", u"a]b[c]d", true, u"a]bd"},
        {"first close after the first open", u"[a[b]c]", true, u"c]"},
        {"empty pair", u"x[]y", true, u"xy"},
        {"empty text", u"", false, u""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string text(row.text);
        // Returns whether a pair was removed and edits the string in place.
        EXPECT_EQ(deleteFirstTag(text), row.removed);
        EXPECT_EQ(text, row.expected);
    }
}

TEST(RemoveTagsOnCaretLine, RemovesAndPlacesTheCaretOnlyWhenATagWent)
{
    enum Command
    {
        First,
        All
    };
    const struct
    {
        const char *name;
        Command command;
        std::u16string_view line;
        std::u16string_view expected;
    } rows[] = {
        {"F7 takes the chorus mark first", First, u"[Chorus][00:12.00]Hello", u"[00:12.00]Hello"},
        {"F7 with an open bracket only", First, u"Hello [there", u"Hello [there"},
        {"F7 without brackets", First, u"Hello there", u"Hello there"},
        {"Shift+F7 leaves the space", All, u"[00:01.00][00:02.00]Hi [x]", u"Hi "},
        {"Shift+F7 stops at an open bracket without close", All, u"[a]b[c[d", u"b[c[d"},
        {"Shift+F7 with nested brackets", All, u"[a[b]c]d[e]", u"c]d"},
        {"Shift+F7 without brackets", All, u"Hello", u"Hello"},
        {"Shift+F7 takes word tags too, not html", All,
         u"[00:01.00]<00:01.00>Wake <00:01.50>up<00:02.00> <b>", u"Wake up <b>"},
        {"F7 leaves word tags", First, u"<00:01.00>a [00:01.00]b", u"<00:01.00>a b"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The line is framed by other lines, so the command must touch only the caret line and
        // keep the line count at 3.
        Fixture f(u"top\r\n"s + std::u16string(row.line) + u"\r\nbottom");
        f.caretAt(1, 3);

        if (row.command == First) {
            removeFirstTimeTag(f.document);
        } else {
            removeTimeTagsInLine(f.document);
        }

        EXPECT_EQ(f.buffer.line(1), row.expected);
        EXPECT_EQ(f.buffer.lineCount(), 3);
        const bool changed = row.line != row.expected;
        // The modified flag is set only when the line really changed.
        EXPECT_EQ(f.buffer.isModified(), changed);
        expectCaret(f.caret(), {1, changed ? 0 : 3});
    }
}

// The line command removes in one pass; it must leave what removing the first tag over and
// over leaves, on texts where a careless scan would not.
TEST(RemoveTagsOnCaretLine, AllTagsMatchesRepeatedFirstTag)
{
    // These texts mix unmatched, nested and reversed brackets.
    const std::u16string_view texts[] = {
        u"[[a]]b]",        u"[a][b",     u"][",         u"[]",
        u"a[b]c[d]e",      u"[a[b]c]",   u"]]x[[y]]z[", u"[00:01.00]one[00:02.00]two",
        u"no tags at all", u"[unclosed",
    };
    for (const std::u16string_view text : texts) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        std::u16string expected(text);
        // The reference repeats the single removal until it fails. For "[[a]]b]" the first pass
        // removes "[[a]" and leaves "]b]", which has no '[' left.
        while (deleteFirstTag(expected)) {
        }
        Fixture f(text);
        removeTimeTagsInLine(f.document);
        EXPECT_EQ(f.buffer.text(), expected);
    }
}

// Only complete bracket pairs and word tags go; line breaks stay, so lines of tags only become
// empty lines. "[open" has no close and stays.
TEST(RemoveTimeTagsInFile, ClearsEveryLineAndKeepsTheLines)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        std::u16string_view expected;
    } rows[] = {
        {"lines of tags only stay as empty lines", u"[00:01.00]\r\n[00:02.00][x]\r\n[ar:Me]\r\n",
         u"\r\n\r\n\r\n"},
        {"mixed", u"[ti:Song]\r\n[00:01.00]One [x]\r\nTwo\r\n[open", u"\r\nOne \r\nTwo\r\n[open"},
        {"nothing to remove", u"One\r\nTwo", u"One\r\nTwo"},
        {"empty document", u"", u""},
        {"word tags anywhere go too", u"[00:01.00]<00:01.00>a<00:02.00>\r\n<00:03>b [x]<b>\r\n",
         u"a\r\nb <b>\r\n"},
        {"a word tag inside a bracket pair goes with it", u"[a<00:01.00>]b<00:02.00>", u"b"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The watched buffer shows whether every change fell inside one bulk edit.
        WatchedBuffer buffer(row.text);
        buffer.setModified(false);
        Document document(buffer);
        // The caret is set away from the start so the check that the selection ends at 0 means
        // something.
        document.setCaretLineCol(1, 1);
        // Events from construction and caret setup are dropped, so only the command's events are
        // compared.
        buffer.viewEvents.clear();

        removeTimeTagsInFile(document);

        EXPECT_EQ(buffer.text(), row.expected);
        EXPECT_EQ(buffer.isModified(), row.text != row.expected);
        EXPECT_FALSE(buffer.changedOutsideBulkEdit);
        EXPECT_FALSE(buffer.inBulkEdit());
        EXPECT_EQ(buffer.selectionStart(), 0);
        EXPECT_EQ(buffer.selectionEnd(), 0);
        // The same begin, end, scroll sequence is expected even when nothing was removed.
        EXPECT_EQ(buffer.viewSequence(), kBulkEditThenScroll);
    }
}

// Judging by the rows, a word tag needs two-digit seconds and at most three decimals: "<00:1>" and
// "<00:01.1234>" stay. Word tags inside a header line go too.
TEST(RemoveWordTimeTagsInFile, KeepsLineTagsAndEverythingElse)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        std::u16string_view expected;
    } rows[] = {
        {"enhanced to simple",
         u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>\r\n[00:15.00]Plain <b>1 < 2</b>\r\n",
         u"[00:12.00]Wake up\r\n[00:15.00]Plain <b>1 < 2</b>\r\n"},
        {"near misses stay", u"<00:1>a<00:01.1234>", u"<00:1>a<00:01.1234>"},
        {"header lines too", u"[re:x <00:01.00>]", u"[re:x ]"},
        {"empty document", u"", u""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WatchedBuffer buffer(row.text);
        buffer.setModified(false);
        Document document(buffer);
        document.setCaretLineCol(1, 1);
        buffer.viewEvents.clear();

        removeWordTimeTagsInFile(document);

        EXPECT_EQ(buffer.text(), row.expected);
        EXPECT_EQ(buffer.isModified(), row.text != row.expected);
        EXPECT_FALSE(buffer.changedOutsideBulkEdit);
        EXPECT_EQ(buffer.selectionStart(), 0);
        EXPECT_EQ(buffer.viewSequence(), kBulkEditThenScroll);
    }
}

TEST(RemoveHundredths, ShortensTimeTagsAndNothingElse)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        std::u16string_view expected;
    } rows[] = {
        {"two tags", u"[00:12.34][01:02.50]Hi", u"[00:12][01:02]Hi"},
        {"three decimals", u"[00:12.345]", u"[00:12]"},
        {"dots in the lyrics before a bracket", u"Wait... [x]", u"Wait... [x]"},
        {"dot inside a header tag", u"[ti:Mr. X]", u"[ti:Mr. X]"},
        {"sentence around a tag", u"Hi. [00:12.34] there.", u"Hi. [00:12] there."},
        {"dot without digits", u"[00:12.]x", u"[00:12]x"},
        {"single digits", u"[0:1.5]", u"[0:1]"},
        {"long minutes", u"[100:00.00]", u"[100:00]"},
        {"no fraction", u"[00:12]", u"[00:12]"},
        {"letter in the fraction", u"[00:12.3a]", u"[00:12.3a]"},
        {"no minutes", u"[:12.34]", u"[:12.34]"},
        {"no close", u"[00:12.34", u"[00:12.34"},
        {"open bracket before a tag", u"[[00:12.34]", u"[[00:12]"},
        {"non-ASCII digits", u"[00:12.\u0663\u0664]", u"[00:12.\u0663\u0664]"},
        {"word tags lose theirs too", u"[00:12.34]<00:12.34>Wait... <00:12.5>go<00:13.456>",
         u"[00:12]<00:12>Wait... <00:12>go<00:13>"},
        {"beside word tags only complete line tags", u"[0:1.5][00:12.]<00:01.00>a [1:02.3]",
         u"[0:1.5][00:12.]<00:01>a [1:02]"},
        {"html beside word tags", u"<b>1.5</b><00:01.5><00:02.3456>",
         u"<b>1.5</b><00:01><00:02.3456>"},
        {"word tags without fraction", u"<00:12>a.b]", u"<00:12>a.b]"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(u"first\r\n"s + std::u16string(row.text) + u"\r\nlast");
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.line(1), row.expected);
        // The modified flag is set exactly when the row's text changed.
        EXPECT_EQ(f.buffer.isModified(), row.text != row.expected);
    }
}

// Random lines over the characters that matter, against the rule written as a regular
// expression, so that no mix of brackets, digits and dots slips past the table above.
TEST(RemoveHundredths, MatchesTheRegularExpressionOnRandomLines)
{
    // The loose rule: digits, colon, digits, a dot and any number of digits, inside brackets. A
    // fixed seed keeps failing lines reproducible.
    const std::regex timeTag(R"(\[([0-9]+:[0-9]+)\.[0-9]*\])");
    std::mt19937 random(20261212);
    // Whole tags, their pieces and lyrics around them, so that most lines hold a tag next to
    // something that looks like one.
    const std::string_view pieces[] = {"[",      "]",    ":",   ".",         "0",
                                       "12",     "a",    " ",   "...",       "[00:12.34]",
                                       "[1:2.]", "[0:1", ".5]", "[ti:Mr. X]"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // Each line joins 0 to 7 pieces, so empty lines are tested too.
    std::uniform_int_distribution<int> count(0, 7);
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        for (int i = count(random); i > 0; --i) {
            line += pieces[pick(random)];
        }
        SCOPED_TRACE(line);
        // regex_replace works left to right without overlap, and $1 keeps minutes and seconds
        // without the fraction.
        const std::string expected = std::regex_replace(line, timeTag, "[$1]");
        // All pieces are ASCII, so widening each byte to one UTF-16 unit gives the same text.
        Fixture f(std::u16string(line.begin(), line.end()));
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.text(), std::u16string(expected.begin(), expected.end()));
    }
}

// The same with word tags among the pieces: a line that holds one follows the strict rule for
// both forms, any other line the rule above.
TEST(RemoveHundredths, MatchesEitherRuleOnRandomLinesWithWordTags)
{
    // The loose rule applies to lines with no word tag. The strict pair needs two-digit seconds
    // and 1 to 3 decimals in both forms.
    const std::regex loose(R"(\[([0-9]+:[0-9]+)\.[0-9]*\])");
    const std::regex strictLine(R"(\[([0-9]+:[0-9]{2})\.[0-9]{1,3}\])");
    const std::regex strictWord(R"(<([0-9]+:[0-9]{2})\.[0-9]{1,3}>)");
    // A word tag here includes one without a fraction, so "<00:12>" alone switches the whole line
    // to the strict rule.
    const std::regex wordTag(R"(<[0-9]+:[0-9]{2}(\.[0-9]{1,3})?>)");
    std::mt19937 random(20261213);
    const std::string_view pieces[] = {"<",          ">",        "[",       "]",         ".",
                                       "1",          "a ",       "[1:2.]",  "[0:1.5]",   "<b>",
                                       "<00:12.34>", "<0:01.5>", "<00:12>", "[00:12.34]"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 7);
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        for (int i = count(random); i > 0; --i) {
            line += pieces[pick(random)];
        }
        SCOPED_TRACE(line);
        std::string expected;
        // Whether the line holds a word tag decides which rule the whole line follows.
        if (std::regex_search(line, wordTag)) {
            expected = std::regex_replace(line, strictLine, "[$1]");
            expected = std::regex_replace(expected, strictWord, "<$1>");
        } else {
            expected = std::regex_replace(line, loose, "[$1]");
        }
        Fixture f(std::u16string(line.begin(), line.end()));
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.text(), std::u16string(expected.begin(), expected.end()));
    }
}

TEST(RemoveHundredths, CaretStaysOrEndsAfterTheLastChangedLine)
{
    {
        SCOPED_TRACE("nothing changes");
        Fixture f(u"[00:01]A\r\nWait...[x]\r\nC");
        f.buffer.setSelection(2, 5);
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.selectionStart(), 2);
        EXPECT_EQ(f.buffer.selectionEnd(), 5);
    }
    {
        SCOPED_TRACE("lines change");
        Fixture f(u"[00:01.00]A\r\n[00:02.00]B\r\nC\r\n");
        f.caretAt(2, 1);
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.text(), u"[00:01]A\r\n[00:02]B\r\nC\r\n");
        expectCaret(f.caret(), {1, 8});
    }
}

// The command asks exactly once. It changes the text and returns true only on Ok; Cancel leaves
// the hundredths in place.
TEST(RemoveHundredths, AsksFirstAndCancelChangesNothing)
{
    const struct
    {
        const char *name;
        Prompt::Answer answer;
        std::u16string_view expected;
    } rows[] = {
        {"ok", Prompt::Answer::Ok, u"[00:01]A"},
        {"cancel or closed", Prompt::Answer::Cancel, u"[00:01.50]A"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(u"[00:01.50]A");
        test::ScriptedPrompt prompt;
        // One answer is queued, matching the one question expected.
        prompt.answers.push_back(row.answer);

        EXPECT_EQ(removeHundredths(f.document, prompt), row.answer == Prompt::Answer::Ok);

        EXPECT_EQ(f.buffer.text(), row.expected);
        ASSERT_EQ(prompt.messages.size(), 1u);
        const auto &call = prompt.messages.front();
        EXPECT_EQ(call.text,
                  u"Warning: this operation will decrease the precision of time-tags. Proceed "
                  u"anyway?");
        EXPECT_EQ(call.caption, u"Confirmation");
        EXPECT_EQ(call.icon, Prompt::Icon::Warning);
        EXPECT_EQ(call.buttons, Prompt::Buttons::OkCancel);
        // Cancel is the default button, so pressing Enter keeps the precision.
        EXPECT_EQ(call.defaultButton, Prompt::Answer::Cancel);
    }
}

// From a '<' to the next '>' is removed; only an exact "<br>", in any letter case, becomes a line
// break. In "1 < 2 and 3 > 2" the span "< 2 and 3 >" goes, leaving "1  2".
TEST(RemoveHtmlTags, StripsTagsAndTurnsBreakTagsIntoLines)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        std::u16string_view expected;
    } rows[] = {
        {"break tag in capitals", u"one<BR>two", u"one\r\ntwo"},
        {"break tag in mixed case", u"one<bR>two", u"one\r\ntwo"},
        {"break tag with a slash", u"a<br/>b", u"ab"},
        {"break tag with a space", u"a<br >b", u"ab"},
        {"paragraphs", u"<p>Hello</p><p>World</p>", u"HelloWorld"},
        {"comparison signs", u"1 < 2 and 3 > 2", u"1  2"},
        {"open without close keeps the rest", u"a<i>b</i> c < d", u"ab c < d"},
        {"close without open", u"a > b", u"a > b"},
        {"tag across lines", u"x<a\r\nhref='y'>z", u"xz"},
        {"tag over three lines with a < inside", u"a<b\r\nc<d\r\ne>f\r\ng", u"af\r\ng"},
        {"open without close below a removed tag", u"<i>a\r\nb < c\r\nd", u"a\r\nb < c\r\nd"},
        {"break tag ends the text", u"a<br>", u"a\r\n"},
        {"entities stay", u"&amp;<b>&lt;</b>", u"&amp;&lt;"},
        {"break right before a tag", u"<br><b>x", u"\r\nx"},
        {"no tags", u"plain\r\ntext\r\n", u"plain\r\ntext\r\n"},
        {"word time-tags stay", u"<00:12.00>Wake <b>up</b><00:14.02>",
         u"<00:12.00>Wake up<00:14.02>"},
        {"the scan goes on from the next < after a word tag", u"a<00:01.00>>b<br>c<i",
         u"a<00:01.00>>b\r\nc<i"},
        {"a word tag inside html goes with it", u"<i <00:01.00>>x", u">x"},
        {"near misses are html", u"<00:1>a<:01.00>", u"a"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(row.text);
        // After the command the caret is expected at offset 0, so it starts elsewhere.
        f.caretAt(0, 2);
        removeHtmlTags(f.document);
        EXPECT_EQ(f.buffer.text(), row.expected);
        EXPECT_EQ(f.buffer.selectionStart(), 0);
        EXPECT_EQ(f.buffer.selectionEnd(), 0);
    }
}

// The rule as it reads, on the whole text at once; the command applies it line by line.
std::u16string removeHtmlFromWholeText(std::u16string text)
{
    // The random pieces hold no digits, so no word time-tag arises and this reference need not
    // skip them.
    std::size_t open = text.find(u'<');
    while (open != std::u16string::npos) {
        const std::size_t close = text.find(u'>', open + 1);
        // A '<' with no later '>' ends the scan, so the rest of the text stays.
        if (close == std::u16string::npos) {
            break;
        }
        // Only ASCII capitals are lowered by adding 32, so "<bR>" compares equal to "<br>".
        std::u16string head = text.substr(open, 4);
        for (char16_t &c : head) {
            c = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        if (head == u"<br>") {
            text.replace(open, 4, u"\r\n");
            // The search restarts after the inserted CRLF. For "<br><b>x" that finds "<b>" at
            // offset 2 and leaves "\r\nx".
            open = text.find(u'<', open + 2);
        } else {
            text.erase(open, close - open + 1);
            // After the erase, the next character has moved to `open`, so the search starts there.
            open = text.find(u'<', open);
        }
    }
    return text;
}

TEST(RemoveHtmlTags, MatchesTheWholeTextRuleOnRandomTexts)
{
    // A fixed seed keeps failing texts reproducible.
    std::mt19937 random(1213);
    const std::u16string_view pieces[] = {
        u"<", u">",     u"<br>",   u"<bR>",           u"<b>",     u"</b>", u"\r\n", u"a",
        u" ", u"<br/>", u"<\r\n>", u"<p\r\nclass=x>", u"\r\n\r\n"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 9);
    for (int n = 0; n < 3000; ++n) {
        std::u16string text;
        for (int i = count(random); i > 0; --i) {
            text += pieces[pick(random)];
        }
        // PrintToString escapes the CR and LF of the trace; the narrowing to char is exact for
        // these ASCII pieces.
        SCOPED_TRACE(testing::PrintToString(std::string(text.begin(), text.end())));
        const std::u16string expected = removeHtmlFromWholeText(text);
        Fixture f(text);
        removeHtmlTags(f.document);
        EXPECT_EQ(f.buffer.text(), expected);
        // The modified flag is set exactly when the text changed.
        EXPECT_EQ(f.buffer.isModified(), expected != text);
    }
}

// The whole-text write would clear the flag; the document must still count as changed when
// the command or an earlier edit changed the text, or New and Exit would drop it unasked.
TEST(RemoveHtmlTags, KeepsUnsavedChangesVisible)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        bool modifiedBefore;
        bool modifiedAfter;
    } rows[] = {
        {"tags removed", u"<b>x</b>", false, true},
        {"nothing removed, saved before", u"x", false, false},
        {"nothing removed, edited before", u"x", true, true},
        {"tags removed, edited before", u"<b>x</b>", true, true},
        {"word tags only", u"<00:01.00>x", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(row.text);
        // Sets the flag after the fixture cleared it, standing in for an edit made before the
        // command.
        f.buffer.setModified(row.modifiedBefore);
        removeHtmlTags(f.document);
        EXPECT_EQ(f.buffer.isModified(), row.modifiedAfter);
        // The document's own unsaved-changes answer must agree with the buffer flag.
        EXPECT_EQ(f.document.hasUnsavedChanges(), row.modifiedAfter);
    }
}

// Only U+0020 is trimmed, from both ends of each line, and a run of empty lines folds to one. In
// the first row the lines "  a  ", "", "   ", "", "b" trim to "a", four empties and "b", then fold
// to "a", "", "b".
TEST(RemoveRedundantSpaces, TrimsLinesAndFoldsEmptyRuns)
{
    const struct
    {
        const char *name;
        std::u16string_view text;
        std::u16string_view expected;
    } rows[] = {
        {"five lines become three", u"  a  \r\n\r\n   \r\n\r\nb", u"a\r\n\r\nb"},
        {"spaces between words stay", u" a  b ", u"a  b"},
        {"a tab is not a space", u"a\r\n\t\r\n \t \r\nb", u"a\r\n\t\r\n\t\r\nb"},
        {"trailing empty lines keep one", u"a\r\n\r\n\r\n\r\n", u"a\r\n\r\n"},
        {"leading empty lines keep one", u"\r\n  \r\n\r\na", u"\r\na"},
        {"last line of spaces without final break", u"a\r\n\r\n   ", u"a\r\n"},
        {"only spaces", u"   ", u""},
        {"nothing to do", u"a\r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},
        {"no-break space is not a space", u"\u00a0a\u00a0", u"\u00a0a\u00a0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WatchedBuffer buffer(row.text);
        buffer.setModified(false);
        Document document(buffer);
        document.setCaretLineCol(1, 0);
        buffer.viewEvents.clear();

        removeRedundantSpaces(document);

        EXPECT_EQ(buffer.text(), row.expected);
        // Every row, including "nothing to do", expects the flag set, so the command marks any
        // non-empty document modified.
        EXPECT_TRUE(buffer.isModified());
        EXPECT_FALSE(buffer.changedOutsideBulkEdit);
        EXPECT_FALSE(buffer.inBulkEdit());
        EXPECT_EQ(buffer.selectionStart(), 0);
        EXPECT_EQ(buffer.selectionEnd(), 0);
        EXPECT_EQ(buffer.viewSequence(), kBulkEditThenScroll);

        // The watched buffer takes the new lines through the interface's joined text; the
        // in-memory buffer takes them whole.
        Fixture f(row.text);
        removeRedundantSpaces(f.document);
        EXPECT_EQ(f.buffer.text(), row.expected);
        EXPECT_TRUE(f.buffer.isModified());
    }
}

// Unlike the non-empty rows, an empty document keeps its modified flag clear.
TEST(RemoveRedundantSpaces, EmptyDocumentStaysUnchanged)
{
    Fixture f(u"");
    removeRedundantSpaces(f.document);
    EXPECT_EQ(f.buffer.text(), u"");
    EXPECT_FALSE(f.buffer.isModified());
}

} // namespace
} // namespace versanto
