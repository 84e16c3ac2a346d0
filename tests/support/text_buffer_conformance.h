// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The behaviour every TextBuffer must show, so that the document and its commands run the same
// on the in-memory buffer and on the editor widget. Include this in one test file per
// implementation and instantiate it with a factory:
//
//   INSTANTIATE_TEST_SUITE_P(Memory, TextBufferConformance,
//       testing::Values(TextBufferFactory{"Memory", [] { return std::make_unique<X>(); }}),
//       textBufferFactoryName);

#include "core/text_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace versanto {

// Pairs a name with a maker of fresh buffers; the name labels each instantiation through PrintTo
// and textBufferFactoryName.
struct TextBufferFactory
{
    const char *name;
    // Called once per make(), so each test, and each table row within it, starts from a buffer of
    // its own.
    std::function<std::unique_ptr<TextBuffer>()> make;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to print the parameter in failure
// messages; without it the struct would be shown as raw bytes.
inline void PrintTo(const TextBufferFactory &factory, std::ostream *out)
{
    *out << factory.name;
}

// Used as the name generator of INSTANTIATE_TEST_SUITE_P, so test names end in the factory's name;
// gtest accepts only letters, digits and underscores there.
inline std::string textBufferFactoryName(const testing::TestParamInfo<TextBufferFactory> &info)
{
    return info.param.name;
}

class TextBufferConformance : public testing::TestWithParam<TextBufferFactory>
{
protected:
    // A buffer holding `text`, unmodified.
    std::unique_ptr<TextBuffer> make(std::u16string_view text) const
    {
        // setModified(false) comes after setText, so every test starts unmodified and its
        // isModified checks see only what the test itself did.
        std::unique_ptr<TextBuffer> buffer = GetParam().make();
        buffer->setText(text);
        buffer->setModified(false);
        return buffer;
    }
};

namespace conformance {

inline std::string show(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n";
        else if (c < 0x80)
            out += char(c);
        else
            out += "\\u" + std::to_string(int(c));
    }
    return out;
}

// Line starts worked out from the joined text alone, to check the buffer's lookups against.
inline std::vector<int> lineStartsOf(std::u16string_view crlfText)
{
    std::vector<int> starts{0};
    // Stopping at i + 1 < size keeps the look at i + 1 inside the text, and the loop does not run
    // at all for a text of zero or one unit.
    for (std::size_t i = 0; i + 1 < crlfText.size(); ++i) {
        if (crlfText[i] == u'\r' && crlfText[i + 1] == u'\n')
            starts.push_back(int(i + 2));
    }
    return starts;
}

} // namespace conformance

struct LoadRow
{
    const char *name;
    std::u16string input;
    int lines;
    std::u16string text; // as read back
};

TEST_P(TextBufferConformance, LineCountRuleAndBreaks)
{
    // The rows fix the rule: a lone CR, a lone LF, and LF then CR each become a CRLF, and a
    // trailing break adds no counted line. So "a\r\n" has one line but "a\r\n\r\n" has two, and
    // Mixed reads back as four CRLF-ended lines.
    const LoadRow rows[] = {
        {"Empty", u"", 0, u""},
        {"NoBreak", u"a", 1, u"a"},
        {"TrailingCrLf", u"a\r\n", 1, u"a\r\n"},
        {"EmptySecondLine", u"a\r\n\r\n", 2, u"a\r\n\r\n"},
        {"OnlyABreak", u"\r\n", 1, u"\r\n"},
        {"LoneCr", u"a\rb", 2, u"a\r\nb"},
        {"LoneLfTrailing", u"a\nb\n", 2, u"a\r\nb\r\n"},
        {"LfThenCrIsTwoBreaks", u"a\n\rb", 3, u"a\r\n\r\nb"},
        {"Mixed", u"a\r\n\n\rb\r", 4, u"a\r\n\r\n\r\nb\r\n"},
        {"NonAscii", u"S\u00E1mi\r\n\U0001F600", 2, u"S\u00E1mi\r\n\U0001F600"},
    };
    for (const LoadRow &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buffer = make(row.input);
        EXPECT_EQ(buffer->lineCount(), row.lines);
        EXPECT_EQ(conformance::show(buffer->text()), conformance::show(row.text));
        // Length counts UTF-16 units, so the emoji in NonAscii counts as two.
        EXPECT_EQ(buffer->length(), int(row.text.size()));
    }
}

TEST_P(TextBufferConformance, LinesReadWithoutBreaks)
{
    // The lone CR after "ab" breaks a line too, giving ab, cd, an empty line, and ef.
    const auto buffer = make(u"ab\rcd\r\n\r\nef");
    const std::u16string expected[] = {u"ab", u"cd", u"", u"ef"};
    ASSERT_EQ(buffer->lineCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(conformance::show(buffer->line(i)), conformance::show(expected[i])) << i;
}

// All lines at once, from the buffer's own walk and from the interface's line by line one,
// are what setLines takes back.
TEST_P(TextBufferConformance, AllLinesAreThePiecesBetweenBreaks)
{
    // Unlike lineCount, lines() keeps the empty piece after a trailing break and gives one empty
    // line for empty text, so it can have one entry more than lineCount.
    const struct
    {
        const char *name;
        std::u16string text;
        std::vector<std::u16string> lines;
    } rows[] = {
        {"Empty", u"", {u""}},
        {"NoBreak", u"a", {u"a"}},
        {"TrailingBreak", u"a\r\n", {u"a", u""}},
        {"OnlyABreak", u"\r\n", {u"", u""}},
        {"MixedBreaks", u"a\rb\n\nc", {u"a", u"b", u"", u"c"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buffer = make(row.text);
        EXPECT_EQ(buffer->lines(), row.lines);
        // The qualified call skips any override and runs the interface's line-by-line version,
        // which must agree with the buffer's own walk.
        EXPECT_EQ(buffer->TextBuffer::lines(), row.lines);
        // Setting the pieces on another buffer must rebuild the same text, so setLines joins them
        // with CRLF and adds no break after the last one.
        const auto other = make(u"x");
        other->setLines(buffer->lines());
        EXPECT_EQ(conformance::show(other->text()), conformance::show(buffer->text()));
    }
}

TEST_P(TextBufferConformance, LongLineSurvivesWhole)
{
    const std::u16string longLine(100000, u'x');
    const auto buffer = make(u"a\r\n" + longLine + u"\r\nb");
    EXPECT_EQ(buffer->line(1), longLine);
    // The third line starts after "a\r\n" (3), the long line (100000), and its break (2): 100005.
    EXPECT_EQ(buffer->lineIndex(2), 3 + 100000 + 2);
}

TEST_P(TextBufferConformance, TwoPositionsPerBreak)
{
    // Lines "ab" at 0, "" at 4, "cd" at 6 and the uncounted empty line at 10.
    const auto buffer = make(u"ab\r\n\r\ncd\r\n");
    const struct
    {
        int line, index;
    } indexes[] = {{0, 0}, {1, 4}, {2, 6}, {3, 10}, {4, -1}, {-1, -1}};
    for (const auto &row : indexes)
        EXPECT_EQ(buffer->lineIndex(row.line), row.index) << "lineIndex(" << row.line << ")";

    const struct
    {
        int pos, line;
    } lines[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {99, 3}, {-5, 0}};
    for (const auto &row : lines)
        EXPECT_EQ(buffer->lineFromChar(row.pos), row.line) << "lineFromChar(" << row.pos << ")";
}

TEST_P(TextBufferConformance, SelectionStartLineColCountsFromItsLine)
{
    // Lines "ab" at 0, "" at 4, "cd" at 6 and the uncounted empty line at 10.
    const auto buffer = make(u"ab\r\n\r\ncd\r\n");
    const struct
    {
        int start, end, line, column;
    } rows[] = {{0, 0, 0, 0}, {2, 2, 0, 2}, {3, 3, 0, 2},   {4, 4, 1, 0},   {6, 6, 2, 0},
                {9, 9, 2, 2}, {7, 7, 2, 1}, {10, 10, 3, 0}, {99, 99, 3, 0}, {9, 1, 0, 1}};
    for (const auto &row : rows) {
        buffer->setSelection(row.start, row.end);
        const CaretPos caret = buffer->selectionStartLineCol();
        EXPECT_EQ(caret.line, row.line) << "selection " << row.start << ".." << row.end;
        EXPECT_EQ(caret.column, row.column) << "selection " << row.start << ".." << row.end;
    }
    const auto empty = make(u"");
    EXPECT_EQ(empty->selectionStartLineCol().line, 0);
    EXPECT_EQ(empty->selectionStartLineCol().column, 0);
}

TEST_P(TextBufferConformance, SetLineReplacesTextNotBreak)
{
    const struct
    {
        const char *name;
        std::u16string text;
        int line;
        std::u16string newText;
        std::u16string expected;
        int caret;
        bool modified;
    } rows[] = {
        {"Middle", u"a\r\nbb\r\nc", 1, u"XYZ", u"a\r\nXYZ\r\nc", 6, true},
        {"Shorter", u"a\r\nbb\r\nc", 1, u"", u"a\r\n\r\nc", 3, true},
        {"LastWithoutBreak", u"a\r\nb", 1, u"BB", u"a\r\nBB", 5, true},
        {"LastWithBreak", u"a\r\nb\r\n", 1, u"BB", u"a\r\nBB\r\n", 5, true},
        {"UncountedEmptyLine", u"a\r\n", 1, u"b", u"a\r\nb", 4, true},
        {"PastTheEnd", u"a\r\n", 5, u"b", u"a\r\n", 0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buffer = make(row.text);
        buffer->setLine(row.line, row.newText);
        EXPECT_EQ(conformance::show(buffer->text()), conformance::show(row.expected));
        EXPECT_EQ(buffer->selectionStart(), row.caret);
        EXPECT_EQ(buffer->selectionEnd(), row.caret);
        EXPECT_EQ(buffer->isModified(), row.modified);
    }
}

TEST_P(TextBufferConformance, DeleteLineTakesItsBreak)
{
    // A line goes together with the break after it; a last line without one loses only its text,
    // keeping the break before it. Lines out of range leave the buffer unmodified.
    const struct
    {
        const char *name;
        std::u16string text;
        int line;
        std::u16string expected;
        bool modified;
    } rows[] = {
        {"First", u"a\r\nb\r\nc", 0, u"b\r\nc", true},
        {"Middle", u"a\r\nb\r\nc", 1, u"a\r\nc", true},
        {"LastWithoutBreakKeepsBreakBefore", u"a\r\nb\r\nc", 2, u"a\r\nb\r\n", true},
        {"LastWithBreak", u"a\r\nb\r\n", 1, u"a\r\n", true},
        {"OnlyLine", u"a", 0, u"", true},
        {"EmptyLineBetween", u"a\r\n\r\nb", 1, u"a\r\nb", true},
        {"PastTheEnd", u"a\r\nb", 7, u"a\r\nb", false},
        {"Negative", u"a\r\nb", -1, u"a\r\nb", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buffer = make(row.text);
        buffer->deleteLine(row.line);
        EXPECT_EQ(conformance::show(buffer->text()), conformance::show(row.expected));
        EXPECT_EQ(buffer->isModified(), row.modified);
    }
}

TEST_P(TextBufferConformance, SetTextReplacesOnlyWhenDifferent)
{
    const auto buffer = make(u"one\r\ntwo");
    // Positions 5..8 select "two", so the edit gives "one\r\n2".
    buffer->setSelection(5, 8);
    buffer->replaceSelection(u"2");
    ASSERT_TRUE(buffer->isModified());

    // Setting the very same text is no replacement and keeps the modified flag; the different text
    // that follows resets it and moves the caret to 0.
    buffer->setText(u"one\r\n2");
    EXPECT_TRUE(buffer->isModified()) << "the same text is no change";

    buffer->setText(u"new\r\n");
    EXPECT_FALSE(buffer->isModified());
    EXPECT_EQ(buffer->selectionStart(), 0);
    EXPECT_EQ(buffer->selectionEnd(), 0);
    EXPECT_EQ(conformance::show(buffer->text()), "new\\r\\n");
}

TEST_P(TextBufferConformance, ClearEmptiesAndForgetsChanges)
{
    // clear() resets the modified flag even after an edit.
    const auto buffer = make(u"a\r\nb");
    buffer->setSelection(3, 3);
    buffer->replaceSelection(u"x");
    buffer->clear();
    EXPECT_EQ(buffer->lineCount(), 0);
    EXPECT_EQ(buffer->length(), 0);
    EXPECT_EQ(buffer->selectionStart(), 0);
    EXPECT_FALSE(buffer->isModified());
}

TEST_P(TextBufferConformance, ReplaceSelection)
{
    // The caret ends after the inserted text. Inserted breaks of any kind become CRLF, so
    // "1\n2\r3" grows to 7 units and the caret lands at 1 + 7 = 8. In EndInsideBreakStopsBeforeIt,
    // end 7 lies between CR and LF and moves back to 6, so "cd" goes but its break stays.
    const struct
    {
        const char *name;
        std::u16string text;
        int start, end;
        std::u16string insert;
        std::u16string expected;
        int caret;
    } rows[] = {
        {"InsertAtCaret", u"ab\r\ncd", 4, 4, u"[00:01.00]", u"ab\r\n[00:01.00]cd", 14},
        {"ReplaceWithinLine", u"abcd", 1, 3, u"X", u"aXd", 2},
        {"AcrossLines", u"ab\r\ncd\r\nef", 1, 5, u"X", u"aXd\r\nef", 2},
        {"EndInsideBreakStopsBeforeIt", u"ab\r\ncd\r\nef", 1, 7, u"X", u"aX\r\nef", 2},
        {"DeleteBreak", u"ab\r\ncd", 2, 4, u"", u"abcd", 2},
        {"InsertBreaksOfAnyKind", u"ab", 1, 1, u"1\n2\r3", u"a1\r\n2\r\n3b", 8},
        {"AtEndAfterBreak", u"a\r\n", 3, 3, u"b", u"a\r\nb", 4},
        {"EndingInBreak", u"ab", 2, 2, u"\r\n", u"ab\r\n", 4},
        {"WholeText", u"a\r\nb", 0, 4, u"", u"", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buffer = make(row.text);
        buffer->setSelection(row.start, row.end);
        buffer->replaceSelection(row.insert);
        EXPECT_EQ(conformance::show(buffer->text()), conformance::show(row.expected));
        EXPECT_EQ(buffer->selectionStart(), row.caret);
        EXPECT_EQ(buffer->selectionEnd(), row.caret);
        EXPECT_TRUE(buffer->isModified());
    }
}

TEST_P(TextBufferConformance, SetSelectionClamps)
{
    const struct
    {
        const char *name;
        int start, end;
        int expectedStart, expectedEnd;
    } rows[] = {
        {"Inside", 1, 5, 1, 5},
        {"BeforeStart", -3, 2, 0, 2},
        {"PastEnd", 4, 99, 4, 6},
        {"BothPastEnd", 50, 60, 6, 6},
        {"BetweenCrAndLfIsBreakStart", 3, 3, 2, 2},
        {"EndBetweenCrAndLf", 0, 3, 0, 2},
        {"Reversed", 5, 1, 1, 5},
    };
    // The text is 6 units long, so ends clamp into 0..6; position 3 moves back to 2, and a
    // reversed pair is swapped.
    const auto buffer = make(u"ab\r\ncd");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        buffer->setSelection(row.start, row.end);
        EXPECT_EQ(buffer->selectionStart(), row.expectedStart);
        EXPECT_EQ(buffer->selectionEnd(), row.expectedEnd);
    }
    // Moving the selection never marks the buffer modified.
    EXPECT_FALSE(buffer->isModified());
}

TEST_P(TextBufferConformance, FlagsAreKept)
{
    const auto buffer = make(u"a");
    buffer->setModified(true);
    EXPECT_TRUE(buffer->isModified());
    buffer->setModified(false);
    EXPECT_FALSE(buffer->isModified());
}

// Lookups must stay right however edits and lookups interleave (cached line starts are the
// usual way this goes wrong), so a fixed pseudo-random run checks them against the text.
TEST_P(TextBufferConformance, LookupsAgreeWithTextThroughEdits)
{
    const auto buffer = make(u"alpha\r\nbeta\r\n\r\ngamma\r\ndelta\r\n");
    // A fixed seed repeats the same run each time, so a failing step number always points to the
    // same state.
    std::mt19937 random(20261212);
    const std::u16string inserts[] = {u"", u"x", u"[00:01.00]", u"\r\n", u"p\nq", u"\r"};
    for (int step = 0; step < 300; ++step) {
        const int length = buffer->length();
        const int lines = buffer->lineCount();
        switch (random() % 4) {
        case 0: {
            // Both ends are drawn from 0..length independently, so selections come reversed,
            // empty, or inside a break, and pass through setSelection's clamping.
            const int a = int(random() % std::uint32_t(length + 1));
            const int b = int(random() % std::uint32_t(length + 1));
            buffer->setSelection(a, b);
            buffer->replaceSelection(inserts[random() % std::size(inserts)]);
            break;
        }
        case 1:
            if (lines > 0)
                buffer->setLine(int(random() % std::uint32_t(lines)), u"line");
            break;
        case 2:
            // Deletes only while more than three lines remain, so deletions alone cannot empty the
            // buffer.
            if (lines > 3)
                buffer->deleteLine(int(random() % std::uint32_t(lines)));
            break;
        default:
            // A bare lookup with its result unused, so any lookup state it builds is then checked
            // against the edits that follow.
            buffer->lineFromChar(int(random() % std::uint32_t(length + 1)));
            break;
        }
        const std::u16string text = buffer->text();
        // The starts include the uncounted line after a trailing break, so lineIndex must answer
        // for it too, and the first index past it must give -1.
        const std::vector<int> starts = conformance::lineStartsOf(text);
        ASSERT_EQ(buffer->length(), int(text.size())) << "step " << step;
        for (std::size_t line = 0; line < starts.size(); ++line) {
            ASSERT_EQ(buffer->lineIndex(int(line)), starts[line]) << "step " << step;
            ASSERT_EQ(buffer->lineFromChar(starts[line]), int(line)) << "step " << step;
        }
        ASSERT_EQ(buffer->lineIndex(int(starts.size())), -1) << "step " << step;
    }
}

} // namespace versanto
