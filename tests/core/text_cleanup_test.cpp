// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tag_commands.h"

#include "tag_command_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace versanto {
namespace {

using testing_support::Fixture;
using testing_support::kBulkEditThenScroll;
using testing_support::WatchedBuffer;

// Each "<...>" span is removed, except an exact "<br>" in any letter case, which becomes "\r\n".
// "<br/>" and "<br >" are ordinary tags and vanish. A span may cross line breaks. A '<' with no
// '>' anywhere after it keeps the rest of the text. Well-formed word time tags stay, and the scan
// resumes at the next '<'. For example, "1 < 2 and 3 > 2" loses "< 2 and 3 >" and becomes "1  2".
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
        // The caret is moved off the start, so the check that the selection ends at 0 shows the
        // command reset it.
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
    // At each '<', the first four characters are lower-cased (ASCII A–Z only) and compared with
    // "<br>". A break tag is replaced by "\r\n" and the search resumes after those two characters.
    // Any other tag is erased through the first '>' after it, and the search resumes at the same
    // offset.
    std::size_t open = text.find(u'<');
    while (open != std::u16string::npos) {
        const std::size_t close = text.find(u'>', open + 1);
        // No '>' after this '<' means no later '<' can have one either, so the rest of the text is
        // kept as it stands.
        if (close == std::u16string::npos) {
            break;
        }
        // substr stops at the end of the text, so a '<' with fewer than three characters after it
        // simply fails the comparison.
        std::u16string head = text.substr(open, 4);
        for (char16_t &c : head) {
            c = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        if (head == u"<br>") {
            text.replace(open, 4, u"\r\n");
            open = text.find(u'<', open + 2);
        } else {
            text.erase(open, close - open + 1);
            open = text.find(u'<', open);
        }
    }
    return text;
}

// Pieces mix break tags in different cases, tags split by "\r\n", blank lines and lone brackets.
// This exercises spans that cross lines against the whole-text rule. The modified flag must be set
// exactly when the text changed.
TEST(RemoveHtmlTags, MatchesTheWholeTextRuleOnRandomTexts)
{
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
        // PrintToString escapes the "\r\n" in the trace. Narrowing to char loses nothing because
        // every piece is ASCII.
        SCOPED_TRACE(testing::PrintToString(std::string(text.begin(), text.end())));
        const std::u16string expected = removeHtmlFromWholeText(text);
        Fixture f(text);
        removeHtmlTags(f.document);
        EXPECT_EQ(f.buffer.text(), expected);
        EXPECT_EQ(f.buffer.isModified(), expected != text);
    }
}

// The whole-text write would clear the flag; the document must still count as changed when
// the command or an earlier edit changed the text, or New and Exit would drop it unasked.
TEST(RemoveHtmlTags, KeepsUnsavedChangesVisible)
{
    // A row ends modified if tags were removed or the buffer was already modified. Word tags alone
    // count as nothing removed. The buffer flag and the document's hasUnsavedChanges must agree.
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
        f.buffer.setModified(row.modifiedBefore);
        removeHtmlTags(f.document);
        EXPECT_EQ(f.buffer.isModified(), row.modifiedAfter);
        EXPECT_EQ(f.document.hasUnsavedChanges(), row.modifiedAfter);
    }
}

// Plain spaces (U+0020) are trimmed from both ends of each line, and each run of empty lines folds
// into one. Tabs and no-break spaces are kept. For example, "  a  \r\n\r\n   \r\n\r\nb" has lines
// "a", "", "", "", "b" after trimming, which fold to "a\r\n\r\nb". A last line of spaces becomes
// empty and merges with the empty line before it.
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
        // True on every row, even "nothing to do": the command marks a non-empty document changed
        // whether or not the text differs.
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

// Unlike the rows above, an empty document must stay unmodified.
TEST(RemoveRedundantSpaces, EmptyDocumentStaysUnchanged)
{
    Fixture f(u"");
    removeRedundantSpaces(f.document);
    EXPECT_EQ(f.buffer.text(), u"");
    EXPECT_FALSE(f.buffer.isModified());
}

} // namespace
} // namespace versanto
