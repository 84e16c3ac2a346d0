// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace versanto {

class TextBuffer;

// What a karaoke display shows at one moment: the sung line without its tags, how much of it
// is sung, and the two lines that come after it.
struct KaraokeFrame
{
    std::u16string sung; // empty before the first line's time
    // How much of `sung` is sung, in UTF-16 units: word by word on a line with word tags, the
    // whole line on one without.
    std::size_t sungEnd = 0;
    std::u16string next[2];

    bool operator==(const KaraokeFrame &) const = default;
};

// The lyrics as a karaoke display plays them: every line tag of a lyrics line is a time the
// line is sung at (a line tagged twice is sung twice), its word tags time its words, and its
// text is shown without time-tags. Build it again whenever the text changes.
class KaraokeScript
{
public:
    explicit KaraokeScript(const TextBuffer &buffer);

    // The frame at `position` milliseconds into the song. As players do, a tag's time less
    // the `offset` header's milliseconds is the moment it stands for.
    KaraokeFrame frameAt(std::int64_t position, std::int32_t offset) const;

private:
    struct WordTime
    {
        std::int64_t time;
        std::size_t end; // where the words sung from that time on end in the shown text
    };
    struct Line
    {
        std::u16string text;
        std::vector<WordTime> words;
    };
    struct Entry
    {
        std::int64_t time;
        std::size_t line;
    };

    std::size_t sungEnd(const Line &line, std::int64_t time) const;

    std::vector<Line> m_lines;
    std::vector<Entry> m_entries; // sorted by time, then by line
};

} // namespace versanto
