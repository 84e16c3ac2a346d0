// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace versanto {

// One word of a lyrics line, as positions (UTF-16 units) into the line: [start, end). `tag` is
// where the word tag that stands right before the word starts, `start` when it has none.
struct WordSpan
{
    std::size_t tag = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// Splits a lyrics line into the words that word tags time. Words are split at spaces (also
// tabs and the ideographic space) and at time-tags, line and word tags alike, which are no part
// of any word. In Chinese, Japanese and Korean text every Han character, kana and Hangul
// syllable is a word of its own. Punctuation stays with the word before it: "up," is one word,
// and so are "好，" and "Hello ," (the word then runs over the space). Punctuation that opens
// ("(", "「", a quote right after a space) goes with the word after it instead, and so does
// punctuation that has no word before it in the line. Combining marks stay with their
// character. A line without words gives none.
std::vector<WordSpan> splitWords(std::u16string_view line);

} // namespace versanto
