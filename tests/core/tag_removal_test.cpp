// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tag_commands.h"

#include "core/prompt.h"
#include "scripted_prompt.h"
#include "tag_command_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

namespace versanto {
namespace {

using namespace std::string_literals;
using testing_support::expectCaret;
using testing_support::Fixture;
using testing_support::kBulkEditThenScroll;
using testing_support::WatchedBuffer;

// Each row gives an input, whether deleteFirstTag must report a removal, and the text that must
// remain. The rows pin the pair down as the first '[' up to the first ']' after it. In "a]b[c]d"
// the leading ']' is passed over and "[c]" goes, giving "a]bd". In "[a[b]c]" the span "[a[b]"
// goes, leaving "c]".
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
    // Each row edits its own copy because deleteFirstTag changes the string in place. An unclosed
    // "[", a text without brackets and the empty text all return false and leave the text as it
    // was.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string text(row.text);
        EXPECT_EQ(deleteFirstTag(text), row.removed);
        EXPECT_EQ(text, row.expected);
    }
}

// Runs either the single-tag command (First) or the whole-line command (All) on the caret line.
// First takes only the leading bracket pair. All strips every pair plus word tags such as
// "<00:01.00>", keeps html like "<b>", and stops at a '[' that has no ']' after it.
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
        // The "top" and "bottom" lines around the row show that only the caret line is edited and
        // that the line count stays at 3.
        Fixture f(u"top\r\n"s + std::u16string(row.line) + u"\r\nbottom");
        // The caret starts at column 3 of the middle line, so the final check can tell a caret
        // moved to column 0 from one left where it was.
        f.caretAt(1, 3);

        if (row.command == First) {
            removeFirstTimeTag(f.document);
        } else {
            removeTimeTagsInLine(f.document);
        }

        EXPECT_EQ(f.buffer.line(1), row.expected);
        EXPECT_EQ(f.buffer.lineCount(), 3);
        // A row counts as changed exactly when its expected line differs from its input. That flag
        // must match the modified state and decide the caret. For example, "Hello [there" is
        // unchanged, so the caret must still be at {1, 3}, while "[Chorus][00:12.00]Hello" changes
        // and the caret must land at {1, 0}.
        const bool changed = row.line != row.expected;
        EXPECT_EQ(f.buffer.isModified(), changed);
        expectCaret(f.caret(), {1, changed ? 0 : 3});
    }
}

// The line command removes in one pass; it must leave what removing the first tag over and
// over leaves, on texts where a careless scan would not.
TEST(RemoveTagsOnCaretLine, AllTagsMatchesRepeatedFirstTag)
{
    // Texts where brackets nest, repeat or come before their partner. For "[[a]]b]" the first pass
    // removes "[[a]", leaving "]b]", which has no '[' and so stops. For "]]x[[y]]z[" one pass
    // removes "[[y]", leaving "]]x]z[".
    const std::u16string_view texts[] = {
        u"[[a]]b]",        u"[a][b",     u"][",         u"[]",
        u"a[b]c[d]e",      u"[a[b]c]",   u"]]x[[y]]z[", u"[00:01.00]one[00:02.00]two",
        u"no tags at all", u"[unclosed",
    };
    for (const std::u16string_view text : texts) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        std::u16string expected(text);
        // The loop body is empty: deleteFirstTag is called until it finds no pair, and what is
        // left is the reference the one-pass command must equal.
        while (deleteFirstTag(expected)) {
        }
        // A single-line fixture, so the whole buffer text is the caret line and can be compared
        // directly.
        Fixture f(text);
        removeTimeTagsInLine(f.document);
        EXPECT_EQ(f.buffer.text(), expected);
    }
}

// Every bracket pair and word tag goes from every line, but the line breaks stay. A line made only
// of tags becomes an empty line rather than vanishing, so three tag lines become "\r\n\r\n\r\n".
// An unclosed "[open" survives, as on the caret line.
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
        WatchedBuffer buffer(row.text);
        // The modified flag and the recorded view events are cleared after setup, so the checks
        // below see only what the command did.
        buffer.setModified(false);
        Document document(buffer);
        document.setCaretLineCol(1, 1);
        buffer.viewEvents.clear();

        removeTimeTagsInFile(document);

        EXPECT_EQ(buffer.text(), row.expected);
        // Modified only when the text changed; "nothing to remove" and the empty document leave
        // the flag false.
        EXPECT_EQ(buffer.isModified(), row.text != row.expected);
        // The edit must go through a bulk edit that is closed again by the end. The view must see
        // that bulk edit and then a scroll, and the selection must be collapsed at 0.
        EXPECT_FALSE(buffer.changedOutsideBulkEdit);
        EXPECT_FALSE(buffer.inBulkEdit());
        EXPECT_EQ(buffer.selectionStart(), 0);
        EXPECT_EQ(buffer.selectionEnd(), 0);
        EXPECT_EQ(buffer.viewSequence(), kBulkEditThenScroll);
    }
}

// Only word tags with two seconds digits and a fraction of up to three digits are removed. Line
// tags, html and a bare '<' stay. Near misses such as "<00:1>" (one seconds digit) and
// "<00:01.1234>" (four fraction digits) are kept. A word tag inside a header's brackets is still
// removed.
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

// On a line without word tags, any "[digits:digits.digits]" loses its dot and fraction, even an
// empty fraction ("[00:12.]x" becomes "[00:12]x"). Missing minutes, a missing ']', a letter or a
// non-ASCII digit keep the tag whole. Once a word tag is on the line, only tags with two seconds
// digits and one to three fraction digits are shortened, so "[0:1.5]" and "[00:12.]" stay.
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
        // A line above and below the row checks that text outside tags is left alone.
        Fixture f(u"first\r\n"s + std::u16string(row.text) + u"\r\nlast");
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.line(1), row.expected);
        EXPECT_EQ(f.buffer.isModified(), row.text != row.expected);
    }
}

// Random lines over the characters that matter, against the rule written as a regular
// expression, so that no mix of brackets, digits and dots slips past the table above.
TEST(RemoveHundredths, MatchesTheRegularExpressionOnRandomLines)
{
    // The loose rule: '[' then digits ':' digits, a dot, any digits, then ']'. Replacing the match
    // with "[$1]" keeps minutes and seconds. For example, "[00:12.34]" becomes "[00:12]", and
    // "[ti:Mr. X]" never matches because letters are not digits.
    const std::regex timeTag(R"(\[([0-9]+:[0-9]+)\.[0-9]*\])");
    // A fixed seed makes every run check the same 3000 lines, so a failing line can be rebuilt
    // from its trace.
    std::mt19937 random(20261212);
    // Whole tags, their pieces and lyrics around them, so that most lines hold a tag next to
    // something that looks like one.
    const std::string_view pieces[] = {"[",      "]",    ":",   ".",         "0",
                                       "12",     "a",    " ",   "...",       "[00:12.34]",
                                       "[1:2.]", "[0:1", ".5]", "[ti:Mr. X]"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    // Zero to seven pieces per line, so empty lines are tested too.
    std::uniform_int_distribution<int> count(0, 7);
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        for (int i = count(random); i > 0; --i) {
            line += pieces[pick(random)];
        }
        SCOPED_TRACE(line);
        const std::string expected = std::regex_replace(line, timeTag, "[$1]");
        // Every piece is ASCII, so widening each char to char16_t gives the same text the regex
        // saw.
        Fixture f(std::u16string(line.begin(), line.end()));
        removeHundredthsWithoutAsking(f.document);
        EXPECT_EQ(f.buffer.text(), std::u16string(expected.begin(), expected.end()));
    }
}

// The same with word tags among the pieces: a line that holds one follows the strict rule for
// both forms, any other line the rule above.
TEST(RemoveHundredths, MatchesEitherRuleOnRandomLinesWithWordTags)
{
    // loose is the rule for lines without word tags. strictLine and strictWord need exactly two
    // seconds digits and one to three fraction digits. wordTag finds any well-formed word tag,
    // with or without a fraction, and so picks which rule applies.
    const std::regex loose(R"(\[([0-9]+:[0-9]+)\.[0-9]*\])");
    const std::regex strictLine(R"(\[([0-9]+:[0-9]{2})\.[0-9]{1,3}\])");
    const std::regex strictWord(R"(<([0-9]+:[0-9]{2})\.[0-9]{1,3}>)");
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
        // For example, "<00:12>[0:1.5]" holds a word tag, so the strict rule keeps "[0:1.5]" (one
        // seconds digit). The same "[0:1.5]" alone would become "[0:1]".
        if (std::regex_search(line, wordTag)) {
            expected = std::regex_replace(line, strictLine, "[$1]");
            // Line tags are replaced first and word tags second. The two patterns cannot overlap,
            // since one needs square brackets and the other angle brackets.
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
        // "[00:01]A" has no fraction and "[x]" is no time tag, so neither the text nor the
        // selection may change.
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

// removeHundredths asks through the prompt before touching the text. It returns true and shortens
// the tag only on Ok; Cancel, which also stands for a closed prompt, changes nothing. Either way
// exactly one warning must be shown, with OkCancel buttons and Cancel as the default.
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
        // One queued answer, matching the single question the command must ask.
        prompt.answers.push_back(row.answer);

        EXPECT_EQ(removeHundredths(f.document, prompt), row.answer == Prompt::Answer::Ok);

        EXPECT_EQ(f.buffer.text(), row.expected);
        // ASSERT rather than EXPECT, so front() is never read from an empty list.
        ASSERT_EQ(prompt.messages.size(), 1u);
        const auto &call = prompt.messages.front();
        EXPECT_EQ(call.text,
                  u"Warning: this operation will decrease the precision of time-tags. Proceed "
                  u"anyway?");
        EXPECT_EQ(call.caption, u"Confirmation");
        EXPECT_EQ(call.icon, Prompt::Icon::Warning);
        EXPECT_EQ(call.buttons, Prompt::Buttons::OkCancel);
        EXPECT_EQ(call.defaultButton, Prompt::Answer::Cancel);
    }
}

} // namespace
} // namespace versanto
