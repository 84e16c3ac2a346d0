// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace versanto {

// Searches for single code units of UTF-8 or UTF-16 text that look at a 64-bit word of them at
// a time: the library's own searches go a unit at a time, and lyrics come in lines too short
// for the compiler's vector loops to start. Each returns the position found, or npos.

namespace wordsearch {

template <typename Char>
constexpr std::uint64_t kOnes = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
template <typename Char> constexpr std::uint64_t kHighs = kOnes<Char> << (8 * sizeof(Char) - 1);

template <typename Char> constexpr std::uint64_t pattern(Char c)
{
    return kOnes<Char> * static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

// Whether a lane of `word` equals the lane of `pattern`: the XOR is zero exactly there, and
// subtracting one from every lane borrows out of a zero lane only. A borrow may mark a lane
// above a true match too, which leaves the answer right.
template <typename Char> bool holds(std::uint64_t word, std::uint64_t pattern)
{
    const std::uint64_t x = word ^ pattern;
    return ((x - kOnes<Char>)&~x & kHighs<Char>) != 0;
}

// The first position from `from` on whose unit passes `match`, checking a word at a time with
// `wordMatches` first.
template <typename Char, typename WordMatches, typename Match>
std::size_t find(std::basic_string_view<Char> text, std::size_t from, WordMatches wordMatches,
                 Match match)
{
    constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(Char);
    std::size_t i = from;
    for (; i + kPerWord <= text.size(); i += kPerWord) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (wordMatches(word))
            break;
    }
    for (; i < text.size(); ++i) {
        if (match(text[i]))
            return i;
    }
    return std::basic_string_view<Char>::npos;
}

} // namespace wordsearch

// The first `c` at or after `from`.
template <typename Char>
std::size_t findCodeUnit(std::basic_string_view<Char> text, Char c, std::size_t from = 0)
{
    const std::uint64_t wanted = wordsearch::pattern(c);
    return wordsearch::find(
        text, from, [&](std::uint64_t word) { return wordsearch::holds<Char>(word, wanted); },
        [&](Char unit) { return unit == c; });
}

// The first CR or LF at or after `from`.
template <typename Char>
std::size_t findLineBreak(std::basic_string_view<Char> text, std::size_t from = 0)
{
    constexpr std::uint64_t kCr = wordsearch::pattern(Char('\r'));
    constexpr std::uint64_t kLf = wordsearch::pattern(Char('\n'));
    return wordsearch::find(
        text, from,
        [](std::uint64_t word) {
            return wordsearch::holds<Char>(word, kCr) || wordsearch::holds<Char>(word, kLf);
        },
        [](Char unit) { return unit == Char('\r') || unit == Char('\n'); });
}

inline std::size_t findCodeUnit(std::u16string_view text, char16_t c, std::size_t from = 0)
{
    return findCodeUnit<char16_t>(text, c, from);
}

inline std::size_t findLineBreak(std::u16string_view text, std::size_t from = 0)
{
    return findLineBreak<char16_t>(text, from);
}

} // namespace versanto
