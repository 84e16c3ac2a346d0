// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace versanto {

class TextBuffer;

// The times of every time-tag of a text with the line each stands on, sorted, so that the line
// being sung at a player position is found by binary search. A line with several time-tags
// appears once per tag. Build it again whenever the text changes; a lookup costs O(log n).
class SungLineIndex
{
public:
    void rebuild(const TextBuffer &buffer);
    // The same in steps, for a caller that walks its own lines: clear, addLine for each line in
    // any order, then finish before the next lookup.
    void clear() { m_entries.clear(); }
    void addLine(int line, std::u16string_view text);
    void finish();
    bool empty() const { return m_entries.empty(); }

    // The line holding the latest line time (tag time minus `offset`) not after `position`
    // (milliseconds into the song); on a tie the first such line. -1 when no line's time has
    // come yet.
    int lineAt(std::int64_t position, std::int32_t offset) const;

private:
    struct Entry
    {
        std::int64_t time; // the tag's own time
        int line;
    };
    std::vector<Entry> m_entries;
};

} // namespace versanto
