// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/code_unit_search.h"
#include "core/time_tag_shift.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// Word time-tags, the enhanced LRC form that karaoke players read: one in angle brackets
// before each word of a line and one after its last word,
//   [00:12.00]<00:12.00>Wake <00:12.48>up<00:14.02>
// with the numbers of a line tag ("<" minutes ":" two digits, optionally "." and one to three
// digits, ">"). Any other "<...>" is text.

// The word tag starting at text[at], if one does.
inline std::optional<TimeTagMatch> matchWordTimeTag(std::u16string_view text, std::size_t at)
{
    return matchTimeTag(text, at, TagForm::Word);
}

// "<mm:ss.ff>" for `milliseconds` (clamped to 0..kLatestTagTime) with 0..3 fraction digits,
// cut, not rounded.
inline std::u16string wordTimeTagText(std::int64_t milliseconds, int fractionDigits)
{
    return timeTagText(milliseconds, fractionDigits, TagForm::Word);
}

// A header line ("[ti:...]", "[length:...]": "[", letters, ":") holds song information, not
// lyrics, so the word tag commands leave it alone.
bool isHeaderLine(std::u16string_view text);

// The number of word tags in `text`.
int countWordTimeTags(std::u16string_view text);

// Whether `text` holds a word tag; cheap for a text without "<".
bool hasWordTimeTag(std::u16string_view text);

// Removes every word tag of `text` in place; returns whether there was one.
bool removeWordTimeTags(std::u16string &text);

// How much of a line with word tags is sung at tag time `time` (a player position plus the
// offset): the position where the sung words end, that is the word whose tag is the latest not
// after `time` and every word before it, less the spaces after them. 0 before the first word
// tag, the whole line after the end tag; nothing for a line without word tags.
std::optional<std::size_t> sungTextEnd(std::u16string_view text, std::int64_t time);

// Calls `visit(position, match)` for each word tag of `text`, left to right.
template <typename Visit> void forEachWordTimeTag(std::u16string_view text, Visit &&visit)
{
    for (std::size_t i = findCodeUnit(text, u'<'); i != std::u16string_view::npos;
         i = findCodeUnit(text, u'<', i + 1)) {
        if (const std::optional<TimeTagMatch> tag = matchWordTimeTag(text, i)) {
            visit(i, *tag);
            i += tag->length - 1;
        }
    }
}

} // namespace versanto
