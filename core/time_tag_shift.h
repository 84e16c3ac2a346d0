// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

class TextBuffer;

// A time-tag in this sense is "[" minutes ":" two digits of seconds, optionally "." and one to
// three digits, "]": "[01:23]", "[1:23.4]", "[123:45.678]". Other bracketed texts are not.
// Its time is (minutes * 60 + seconds) * 1000 plus the fraction as tenths, hundredths or
// milliseconds by its number of digits.

// The largest time a shift can reach, in milliseconds.
inline constexpr std::int64_t kLatestTagTime = 2147483647;

// Adds `shiftMs` to every time-tag of `text`, and to every word tag unless the text is a header
// line (see isHeaderLine): the new time is kept within [0, kLatestTagTime]
// and written with at least two digits of minutes, two of seconds and as many fraction digits
// as the tag had, the rest cut off, not rounded. A tag whose time does not change keeps its
// text, and so does one whose time already lies beyond kLatestTagTime. Returns whether the
// text changed.
bool shiftTimeTags(std::u16string &text, std::int64_t shiftMs);

// Shifts the time-tags of lines first..last (clamped to the buffer's lines) and writes only the
// lines that changed. The caller brackets the call as one edit when it wants one undo step.
// Returns whether any line changed.
bool shiftTimeTagsInLines(TextBuffer &buffer, int first, int last, std::int64_t shiftMs);

// The shift command: the time-tags of the selected lines (every line the selection touches; a
// selection that ends at the start of a line leaves that line out), or of the whole text when
// nothing is selected. The selection stays on the same lines and columns. Returns whether any
// line changed.
bool shiftSelectedTimeTags(TextBuffer &buffer, std::int64_t shiftMs);

// A nudge: the time-tags of the caret's line (the line of the selection's start); the
// selection stays as shiftSelectedTimeTags keeps it.
bool shiftCaretLineTimeTags(TextBuffer &buffer, std::int64_t shiftMs);

// The time of the first time-tag of `text`, or nothing when it has none.
std::optional<std::int64_t> firstTimeTag(std::u16string_view text);

// Calls `visit` with the time of each time-tag of `text`, left to right.
template <typename Visit> void forEachTimeTag(std::u16string_view text, Visit &&visit);

// Line tags stand in square brackets; the word tags of enhanced LRC, which time single words
// inside a line, hold the same numbers in angle brackets: "<01:23.45>".
enum class TagForm
{
    Line,
    Word
};

// Where a time-tag starts at text[at]: its time, its length and its number of fraction digits.
struct TimeTagMatch
{
    std::int64_t milliseconds = 0;
    std::size_t length = 0;
    int fractionDigits = 0;
};
std::optional<TimeTagMatch> matchTimeTag(std::u16string_view text, std::size_t at,
                                         TagForm form = TagForm::Line);

// The time-tag text for `milliseconds` (0..kLatestTagTime) with the given number (0..3) of
// fraction digits, cut, not rounded.
std::u16string timeTagText(std::int64_t milliseconds, int fractionDigits,
                           TagForm form = TagForm::Line);

// The line's time: its first time-tag minus the offset (the inverse of stamping, where the tag
// is the player's position plus the offset), at least 0. A line without a time-tag takes the
// nearest tagged line above it; with none, 0.
std::int64_t lineStartTime(const TextBuffer &buffer, int line, std::int32_t offset);

// Parses a signed decimal number of milliseconds ("-250", "+1500", "0"), nothing else: no
// spaces, no other sign or digit forms. Nothing when the text is not one; a number beyond
// +-kLatestTagTime acts as that bound, since no shift can move a tag further.
std::optional<std::int64_t> parseShift(std::string_view text);

template <typename Visit> void forEachTimeTag(std::u16string_view text, Visit &&visit)
{
    for (std::size_t i = text.find(u'['); i != std::u16string_view::npos;
         i = text.find(u'[', i + 1)) {
        if (const std::optional<TimeTagMatch> tag = matchTimeTag(text, i)) {
            visit(tag->milliseconds);
            i += tag->length - 1;
        }
    }
}

} // namespace versanto
