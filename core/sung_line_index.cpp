// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sung_line_index.h"

#include "core/text_buffer.h"
#include "core/time_tag_shift.h"

#include <algorithm>

namespace versanto {

void SungLineIndex::rebuild(const TextBuffer &buffer)
{
    clear();
    const int count = buffer.lineCount();
    for (int i = 0; i < count; ++i)
        addLine(i, buffer.line(i));
    finish();
}

void SungLineIndex::addLine(int line, std::u16string_view text)
{
    forEachTimeTag(text, [&](std::int64_t time) { m_entries.push_back({time, line}); });
}

void SungLineIndex::finish()
{
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.time != b.time ? a.time < b.time : a.line < b.line;
    });
}

int SungLineIndex::lineAt(std::int64_t position, std::int32_t offset) const
{
    // Comparing tag times with position + offset spares a rebuild when the offset changes.
    const std::int64_t tagTime = position + offset;
    const auto after =
        std::upper_bound(m_entries.begin(), m_entries.end(), tagTime,
                         [](std::int64_t time, const Entry &entry) { return time < entry.time; });
    if (after == m_entries.begin())
        return -1;
    const std::int64_t latest = std::prev(after)->time;
    // Entries of one time are sorted by line, so the first of the run is the first line.
    return std::lower_bound(m_entries.begin(), after, latest,
                            [](const Entry &entry, std::int64_t time) { return entry.time < time; })
        ->line;
}

} // namespace versanto
