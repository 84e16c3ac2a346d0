// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/time_tag_shift.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace versanto {

class TextBuffer;

// A time-tag of the text as the waveform pane shows it: a line tag or a word tag, where it
// stands in its line, and its own time (not less the offset) in milliseconds.
struct WaveformMarker
{
    int line = 0;
    std::size_t position = 0;
    std::size_t length = 0;
    TagForm form = TagForm::Line;
    std::int64_t time = 0;
    int fractionDigits = 0;
    // Set by the timing checks; drawn as a fault.
    bool flagged = false;

    bool sameTag(const WaveformMarker &other) const
    {
        return line == other.line && position == other.position && form == other.form;
    }
};

// Milliseconds and pixels of the waveform: `start` at x = 0, `msPerPixel` to the right.
struct WaveformScale
{
    double start = 0;
    double msPerPixel = 10;

    double xOf(double milliseconds) const { return (milliseconds - start) / msPerPixel; }
    double timeAt(double x) const { return start + x * msPerPixel; }
};

// Every time-tag of a text, by line and by time, kept up to date line by line as the text
// changes: a change to some lines costs what those lines hold (plus renumbering the lines
// below when lines come or go), and a look-up by time costs O(log n) plus what it finds.
class WaveformMarkers
{
public:
    // How much of a line's text a label keeps; the pane shortens it further to fit.
    static constexpr std::size_t kLabelLength = 40;

    WaveformMarkers();
    ~WaveformMarkers();
    WaveformMarkers(const WaveformMarkers &) = delete;
    WaveformMarkers &operator=(const WaveformMarkers &) = delete;

    // Reads the first `lines` lines of the buffer afresh (-1: all of them).
    void rebuild(const TextBuffer &buffer, int lines = -1);
    void clear();
    // Lines first..first+removed-1 of the text as it was are now lines first..first+added-1
    // of `buffer`; the lines' flags go with their old text.
    void replaceLines(const TextBuffer &buffer, int first, int removed, int added);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    std::size_t size() const { return m_lineTimes.size() + m_wordTimes.size(); }
    // The line's text without its tags, cut to kLabelLength; empty for no such line.
    std::u16string label(int line) const;
    std::vector<WaveformMarker> markersOf(int line) const;
    std::optional<WaveformMarker> find(int line, std::size_t position, TagForm form) const;

    // Visits every marker of `form` whose time lies in [from, to], earliest first.
    template <typename Visit>
    void forEachBetween(TagForm form, std::int64_t from, std::int64_t to, Visit &&visit) const;
    // The marker nearest to `time` within `tolerance`, one of `preferred` form when one is
    // that near, else of the other form; nothing when none is.
    std::optional<WaveformMarker> nearest(std::int64_t time, std::int64_t tolerance,
                                          TagForm preferred) const;
    // The line tag after (direction > 0) or before the given marker in time, of any line.
    std::optional<WaveformMarker> neighbour(const WaveformMarker &marker, int direction) const;
    // The first line tag (in time) of the line at or after `line` that has one.
    std::optional<WaveformMarker> firstLineTagFrom(int line) const;
    // The latest time of any tag; 0 without tags.
    std::int64_t latestTime() const;

    // Where a dragged marker may go without passing its neighbours: a line tag stays between
    // the line tags before and after it in time; a word tag between the tags before and after
    // it in its line, the last one before the next line's tag. A marker already beyond a
    // bound keeps its place in the range.
    std::pair<std::int64_t, std::int64_t> dragBounds(const WaveformMarker &marker) const;

    void setFlagged(int line, std::size_t position, TagForm form, bool flagged);
    void clearFlags();

private:
    struct Line;
    struct Tag;
    using TimeIndex = std::multimap<std::int64_t, std::pair<Line *, std::size_t>>;

    std::unique_ptr<Line> readLine(int number, std::u16string_view text);
    void index(Line &line);
    void unindex(Line &line);
    WaveformMarker markerOf(const Line &line, std::size_t tag) const;
    TimeIndex &timesOf(TagForm form) { return form == TagForm::Line ? m_lineTimes : m_wordTimes; }
    const TimeIndex &timesOf(TagForm form) const
    {
        return form == TagForm::Line ? m_lineTimes : m_wordTimes;
    }
    std::optional<TimeIndex::const_iterator> iteratorOf(const WaveformMarker &marker) const;

    std::vector<std::unique_ptr<Line>> m_lines;
    TimeIndex m_lineTimes;
    TimeIndex m_wordTimes;
};

// Writes `time` into the tag `marker` stands for, with the tag's own number of fraction digits
// (cut, not rounded; kept within 0..kLatestTagTime), as the nudges write. The selection stays
// on its lines and columns. False when that tag is no longer there or its text stays the same.
bool retimeTag(TextBuffer &buffer, const WaveformMarker &marker, std::int64_t time);

template <typename Visit>
void WaveformMarkers::forEachBetween(TagForm form, std::int64_t from, std::int64_t to,
                                     Visit &&visit) const
{
    const TimeIndex &times = timesOf(form);
    for (auto it = times.lower_bound(from); it != times.end() && it->first <= to; ++it)
        visit(markerOf(*it->second.first, it->second.second));
}

} // namespace versanto
