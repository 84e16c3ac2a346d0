// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_split.h"
#include "core/word_time_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace versanto {
namespace {

// The minutes take one digit or more, but the seconds need exactly two: <1:02> passes and <0:1.00>
// fails. The fraction holds 1 to 3 digits after a dot. <123:45.6> is 123 × 60000 + 45600 =
// 7425600. A square bracket or a missing '>' is no match.
TEST(WordTimeTag, MatchesTheNumbersOfALineTagInAngleBrackets)
{
    const struct
    {
        std::u16string_view text;
        std::optional<std::int64_t> milliseconds;
        int fractionDigits;
    } rows[] = {
        {u"<00:12.48>up", 12480, 2}, {u"<1:02>", 62000, 0},    {u"<123:45.6>", 7425600, 1},
        {u"<00:00.001>", 1, 3},      {u"<00:12.3456>", {}, 0}, {u"<00:12.>", {}, 0},
        {u"<0:1.00>", {}, 0},        {u"<:12.00>", {}, 0},     {u"<00:12.00", {}, 0},
        {u"[00:12.00]", {}, 0},      {u"<00:12.00]", {}, 0},   {u"<b>", {}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.text.begin(), row.text.end()));
        const std::optional<TimeTagMatch> tag = matchWordTimeTag(row.text, 0);
        ASSERT_EQ(tag.has_value(), row.milliseconds.has_value());
        if (tag) {
            EXPECT_EQ(tag->milliseconds, *row.milliseconds);
            EXPECT_EQ(tag->fractionDigits, row.fractionDigits);
            // The match length reaches to the closing '>' and takes in nothing past it.
            EXPECT_EQ(row.text[tag->length - 1], u'>');
        }
    }
}

// The digit count is that of the tag being written, cut and not rounded: 12489 gives .4 or .489. 0
// digits gives no dot, and a negative time is written as zero.
TEST(WordTimeTag, FormatsLikeALineTag)
{
    EXPECT_EQ(wordTimeTagText(12480, 2), u"<00:12.48>");
    EXPECT_EQ(wordTimeTagText(12489, 1), u"<00:12.4>");
    EXPECT_EQ(wordTimeTagText(12489, 3), u"<00:12.489>");
    EXPECT_EQ(wordTimeTagText(6000000, 0), u"<100:00>");
    EXPECT_EQ(wordTimeTagText(-5, 2), u"<00:00.00>");
}

// Only angle tags in the time form count: <00:01> does, and <0:1> and HTML do not. Removing the
// tag from "<<00:01.00>>" leaves "<>", which is not read as a tag.
TEST(WordTimeTag, CountsAndRemovesOnlyWordTags)
{
    const struct
    {
        const char *name;
        std::u16string text;
        int count;
        std::u16string removed;
    } rows[] = {
        {"enhanced line", u"[00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>", 3,
         u"[00:12.00]Wake up"},
        {"html and near misses stay", u"<b>a</b> <00:01> <0:1> 1 < 2 > 0", 1,
         u"<b>a</b>  <0:1> 1 < 2 > 0"},
        {"tags side by side", u"<00:01.00><00:02.00>a", 2, u"a"},
        {"a tag inside a near miss", u"<<00:01.00>>", 1, u"<>"},
        {"none", u"plain", 0, u"plain"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(countWordTimeTags(row.text), row.count);
        EXPECT_EQ(hasWordTimeTag(row.text), row.count > 0);
        std::u16string text = row.text;
        // removeWordTimeTags reports whether it removed anything, so it returns false exactly when
        // the count is 0.
        EXPECT_EQ(removeWordTimeTags(text), row.count > 0);
        EXPECT_EQ(text, row.removed);
    }
}

// A header is a '[' at the very start, a non-empty key up to a colon, and a closing ']'. The value
// may hold colons or tags, as in [length:03:20] and [Re:x <00:01>].
TEST(WordTimeTag, TellsHeaderLinesFromLyrics)
{
    for (const std::u16string_view header : {u"[ti:Song]", u"[length:03:20]", u"[Re:x <00:01>]"})
        EXPECT_TRUE(isHeaderLine(header));
    for (const std::u16string_view lyrics :
         {u"[00:01.00]a", u"<00:01.00>a", u"[:x]", u"[ti x]", u" [ti:x]", u"", u"[ti"})
        EXPECT_FALSE(isHeaderLine(lyrics));
}

// The result is where the sung text ends at the given time: before the first word's time it is 0.
// At 12000 it is the end of "Wake", before its space, and from 14020 on it is the whole line.
// Between 12900 and 14019, "wake" runs up to the end tag, so the result is where that tag starts.
TEST(WordTimeTag, SungTextEndsBehindTheLatestWordWhoseTimeHasCome)
{
    const std::u16string_view line =
        u"[00:12.00]<00:12.00>Wake <00:12.48>up, <00:12.90>wake<00:14.02>";
    const std::size_t wake = line.find(u" <00:12.48>");
    const std::size_t up = line.find(u" <00:12.90>");
    const std::size_t last = line.find(u"<00:14.02>");
    const struct
    {
        std::int64_t time;
        std::optional<std::size_t> end;
    } rows[] = {
        {11999, 0},    {12000, wake}, {12479, wake},        {12480, up},
        {12900, last}, {14019, last}, {14020, line.size()}, {99999, line.size()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(sungTextEnd(line, row.time), row.end);
    }
    // A line without word tags gives no value, not 0.
    EXPECT_EQ(sungTextEnd(u"[00:12.00]no word tags <b>", 13000), std::nullopt);
    // The two spaces before the second tag are left out, so the end is 11, right behind "a".
    EXPECT_EQ(sungTextEnd(u"<00:01.00>a  <00:02.00>b", 1500), 11u) << "spaces left out";
}

// Cuts each span's text out of the line, so a test can compare plain words.
std::vector<std::u16string> wordsOf(std::u16string_view line)
{
    std::vector<std::u16string> words;
    for (const WordSpan &word : splitWords(line))
        words.emplace_back(line.substr(word.start, word.end - word.start));
    return words;
}

// Latin words split at spaces, and each CJK character is a word of its own. Closing punctuation
// joins the word before it, even across a space ("Hello ,"), and opening marks join the word after
// it. Characters beyond the basic plane stay whole. Tags are never part of a word, and a word tag
// inside a word cuts it in two.
TEST(WordSplit, SplitsLatinAndCjkTextIntoWords)
{
    using W = std::vector<std::u16string>;
    const struct
    {
        const char *name;
        std::u16string_view line;
        W words;
    } rows[] = {
        {"latin at spaces", u"Wake up, wake up", W{u"Wake", u"up,", u"wake", u"up"}},
        {"tags are no part of words",
         u"[00:12.00]<00:12.00>Wake <00:12.48>up, <00:12.90>wake <00:13.31>up<00:14.02>",
         W{u"Wake", u"up,", u"wake", u"up"}},
        {"a word tag splits a word", u"Wa<00:01.00>ke", W{u"Wa", u"ke"}},
        {"runs of spaces, tabs, ideographic space", u"  a \t b\u3000c  ", W{u"a", u"b", u"c"}},
        {"chinese: every character", u"你好，世界。", W{u"你", u"好，", u"世", u"界。"}},
        {"japanese kana and kanji", u"さくら咲く", W{u"さ", u"く", u"ら", u"咲", u"く"}},
        {"korean syllables, spaces too", u"사랑 해요", W{u"사", u"랑", u"해", u"요"}},
        {"han beyond the basic plane", u"\U00020000\U0002A6D6", W{u"\U00020000", u"\U0002A6D6"}},
        {"mixed with spaces", u"I love 東京 tonight", W{u"I", u"love", u"東", u"京", u"tonight"}},
        {"mixed without spaces", u"Love東京Love", W{u"Love", u"東", u"京", u"Love"}},
        {"punctuation after a space", u"Hello , world!", W{u"Hello ,", u"world!"}},
        {"punctuation inside a word", u"don't rock'n'roll", W{u"don't", u"rock'n'roll"}},
        {"opening punctuation goes with the next word", u"(Oh) «oui» ¿qué?",
         W{u"(Oh)", u"«oui»", u"¿qué?"}},
        {"a quote after a space opens", u"she said \"go\"", W{u"she", u"said", u"\"go\""}},
        {"cjk brackets", u"君は「空」", W{u"君", u"は", u"「空」"}},
        {"leading punctuation", u"...and then", W{u"...and", u"then"}},
        {"punctuation alone", u"!!! ?", W{u"!!! ?"}},
        {"combining marks stay", u"e\u0301te か\u3099", W{u"e\u0301te", u"か\u3099"}},
        {"other brackets are text", u"[Chorus] <b>la</b>", W{u"[Chorus]", u"<b>la</b>"}},
        {"nothing but tags and spaces", u"[00:01.00] <00:01.00> ", W{}},
        {"empty", u"", W{}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wordsOf(row.line), row.words);
    }
}

// A word's tag is the index of the word tag right in front of it, or its own start when there is
// none. The end of the last word stops at the end tag.
TEST(WordSplit, KnowsTheWordTagRightBeforeEachWord)
{
    const std::u16string_view line = u"[00:01.00]<00:01.00>a <00:02.00> b c<00:03.00>";
    const std::vector<WordSpan> words = splitWords(line);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].tag, line.find(u"<00:01"));
    EXPECT_EQ(words[0].start, line.find(u'a'));
    // The space between <00:02.00> and "b" means that tag does not belong to "b".
    EXPECT_EQ(words[1].tag, words[1].start) << "a space between tag and word";
    EXPECT_EQ(words[2].tag, words[2].start);
    EXPECT_EQ(words[2].end, line.find(u"<00:03"));
}

} // namespace
} // namespace versanto
