// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_buffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

class Document;
class TimeTagSource;

// What one press of F5 in word timing does to the caret's line: replace [from, to) of line
// `line` with `text`, then put the caret at `caret`.
struct WordStampEdit
{
    int line = 0;
    std::size_t from = 0;
    std::size_t to = 0;
    std::u16string text;
    CaretPos caret;
};

// The press at `milliseconds` (the tag's own time, offset included) with the caret at `caret`:
// a word tag goes before the next word that ends after the caret (replacing the tag that word
// has), and the caret behind that word; after the line's last word the end tag goes behind it
// (replacing one standing there) and the caret to the start of the next line, as it does on a
// line without words. A line without a line tag also gets one at its start, of the same time.
// Tags are written with as many fraction digits as the line tags of the caret's line, else of
// the nearest line with one above it, else below it; two when no line has one. A new stamp of
// a line's first word also moves the line tag that had that word's time. Words are those of
// splitWords.
WordStampEdit planWordStamp(const TextBuffer &buffer, CaretPos caret, std::int64_t milliseconds);

// The time of the word tag of the word a press at `column` would stamp, when that word has one:
// what playing from the caret's word starts at (less the offset). After the last word, the end
// tag's.
std::optional<std::int64_t> caretWordTime(std::u16string_view line, std::size_t column);

// F5 in word timing: asks `source` for the time (not silent) and makes the press's edit in
// one replacement. A source without a time has told the user; nothing changes then.
void stampWord(Document &document, TimeTagSource &source);

} // namespace versanto
