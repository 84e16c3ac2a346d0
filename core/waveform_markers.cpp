// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/waveform_markers.h"

#include "core/text_buffer.h"
#include "core/word_time_tag.h"

#include <algorithm>
#include <iterator>

namespace versanto {

// A tag as readLine found it: its place and length in the line's text, its time in milliseconds,
// the fraction digits it was written with, and the flag the timing checks set.
struct WaveformMarkers::Tag
{
    std::size_t position = 0;
    std::size_t length = 0;
    TagForm form = TagForm::Line;
    std::int64_t time = 0;
    int fractionDigits = 0;
    bool flagged = false;
    // Its entry in m_lineTimes or m_wordTimes, set by index; the entry points back at the Line, so
    // lines are held by unique_ptr and keep one address while m_lines moves them.
    TimeIndex::iterator at;
};

struct WaveformMarkers::Line
{
    // The line's 0-based index in m_lines; replaceLines renumbers the lines below a change when
    // lines come or go.
    int number = 0;
    std::u16string label;
    std::vector<Tag> tags; // in the order they stand in the line
};

WaveformMarkers::WaveformMarkers() = default;

WaveformMarkers::~WaveformMarkers() = default;

std::unique_ptr<WaveformMarkers::Line> WaveformMarkers::readLine(int number,
                                                                 std::u16string_view text)
{
    auto line = std::make_unique<Line>();
    line->number = number;
    // Header lines hold song information, never word timing.
    const bool words = !isHeaderLine(text);
    std::u16string label;
    // One pass: a "[" or "<" that starts a tag adds it and skips it whole; any other unit, a
    // bracket that starts no tag included, goes to the label. "[00:12.00] Hello <00:12.50>world"
    // gives tags at 0 and 17 and the label "Hello world".
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        std::optional<TimeTagMatch> tag;
        TagForm form = TagForm::Line;
        if (c == u'[') {
            tag = matchTimeTag(text, i, TagForm::Line);
        } else if (c == u'<' && words) {
            form = TagForm::Word;
            tag = matchTimeTag(text, i, TagForm::Word);
        }
        if (!tag) {
            // Leading spaces are dropped, and the label stops at kLabelLength units while the tags
            // after that are still read.
            if (label.size() < kLabelLength && !(label.empty() && c == u' '))
                label += c;
            ++i;
            continue;
        }
        line->tags.push_back(
            {i, tag->length, form, tag->milliseconds, tag->fractionDigits, false, {}});
        i += tag->length;
    }
    while (!label.empty() && label.back() == u' ')
        label.pop_back();
    line->label = std::move(label);
    return line;
}

void WaveformMarkers::index(Line &line)
{
    for (std::size_t i = 0; i < line.tags.size(); ++i) {
        Tag &tag = line.tags[i];
        // The multimap keeps tags of equal time side by side, so lines stamped alike all stay in
        // the index.
        tag.at = timesOf(tag.form).emplace(tag.time, std::pair{&line, i});
    }
}

void WaveformMarkers::unindex(Line &line)
{
    // Must run while the line is alive and indexed: the entries hold pointers into it.
    for (Tag &tag : line.tags)
        timesOf(tag.form).erase(tag.at);
}

void WaveformMarkers::clear()
{
    m_lines.clear();
    m_lineTimes.clear();
    m_wordTimes.clear();
}

void WaveformMarkers::rebuild(const TextBuffer &buffer, int lines)
{
    clear();
    replaceLines(buffer, 0, 0, lines < 0 ? buffer.lineCount() : lines);
}

void WaveformMarkers::replaceLines(const TextBuffer &buffer, int first, int removed, int added)
{
    // The span is clamped to the lines held now; `added` lines are read from `buffer` at their new
    // numbers.
    first = std::clamp(first, 0, lineCount());
    removed = std::clamp(removed, 0, lineCount() - first);
    added = std::max(added, 0);
    const auto begin = m_lines.begin() + first;
    // Removed lines leave the indexes before their Line objects are destroyed below.
    for (auto it = begin; it != begin + removed; ++it)
        unindex(**it);
    std::vector<std::unique_ptr<Line>> fresh;
    fresh.reserve(static_cast<std::size_t>(added));
    for (int i = 0; i < added; ++i)
        fresh.push_back(readLine(first + i, buffer.line(first + i)));
    for (const std::unique_ptr<Line> &line : fresh)
        index(*line);
    // Same count: the new lines take the old slots with their numbers already right, and nothing
    // below moves.
    if (removed == added) {
        std::move(fresh.begin(), fresh.end(), begin);
        return;
    }
    m_lines.erase(begin, begin + removed);
    m_lines.insert(m_lines.begin() + first, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    for (auto it = m_lines.begin() + first + added; it != m_lines.end(); ++it)
        (*it)->number = static_cast<int>(it - m_lines.begin());
}

WaveformMarker WaveformMarkers::markerOf(const Line &line, std::size_t tag) const
{
    const Tag &t = line.tags[tag];
    return {line.number, t.position, t.length, t.form, t.time, t.fractionDigits, t.flagged};
}

std::u16string WaveformMarkers::label(int line) const
{
    if (line < 0 || line >= lineCount())
        return {};
    return m_lines[static_cast<std::size_t>(line)]->label;
}

std::vector<WaveformMarker> WaveformMarkers::markersOf(int line) const
{
    std::vector<WaveformMarker> markers;
    if (line < 0 || line >= lineCount())
        return markers;
    const Line &entry = *m_lines[static_cast<std::size_t>(line)];
    for (std::size_t i = 0; i < entry.tags.size(); ++i)
        markers.push_back(markerOf(entry, i));
    return markers;
}

std::optional<WaveformMarker> WaveformMarkers::find(int line, std::size_t position,
                                                    TagForm form) const
{
    for (const WaveformMarker &marker : markersOf(line)) {
        if (marker.position == position && marker.form == form)
            return marker;
    }
    return std::nullopt;
}

std::optional<WaveformMarkers::TimeIndex::const_iterator>
WaveformMarkers::iteratorOf(const WaveformMarker &marker) const
{
    // The marker is matched by line, position and form, not time, so a stale marker finds nothing
    // or the tag now in its place.
    if (marker.line < 0 || marker.line >= lineCount())
        return std::nullopt;
    for (const Tag &tag : m_lines[static_cast<std::size_t>(marker.line)]->tags) {
        if (tag.position == marker.position && tag.form == marker.form)
            return TimeIndex::const_iterator(tag.at);
    }
    return std::nullopt;
}

std::optional<WaveformMarker> WaveformMarkers::nearest(std::int64_t time, std::int64_t tolerance,
                                                       TagForm preferred) const
{
    for (const TagForm form :
         {preferred, preferred == TagForm::Line ? TagForm::Word : TagForm::Line}) {
        const TimeIndex &times = timesOf(form);
        std::optional<WaveformMarker> best;
        // Starting one past the tolerance lets any tag in the window win; the strict < keeps the
        // earliest of equally near tags: at 1000 with tolerance 50, tags at 960 and 1040 give 960.
        std::int64_t bestDistance = tolerance + 1;
        for (auto it = times.lower_bound(time - tolerance);
             it != times.end() && it->first <= time + tolerance; ++it) {
            const std::int64_t distance = std::abs(it->first - time);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = markerOf(*it->second.first, it->second.second);
            }
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

std::optional<WaveformMarker> WaveformMarkers::neighbour(const WaveformMarker &marker,
                                                         int direction) const
{
    const std::optional<TimeIndex::const_iterator> at = iteratorOf(marker);
    if (!at)
        return std::nullopt;
    // The step is taken in the index of the marker's own form; among equal times it follows the
    // multimap's order.
    const TimeIndex &times = timesOf(marker.form);
    TimeIndex::const_iterator it = *at;
    if (direction > 0) {
        if (++it == times.end())
            return std::nullopt;
    } else {
        if (it == times.begin())
            return std::nullopt;
        --it;
    }
    return markerOf(*it->second.first, it->second.second);
}

std::optional<WaveformMarker> WaveformMarkers::firstLineTagFrom(int line) const
{
    for (int i = std::max(line, 0); i < lineCount(); ++i) {
        const Line &entry = *m_lines[static_cast<std::size_t>(i)];
        const Tag *first = nullptr;
        for (const Tag &tag : entry.tags) {
            // Earliest in time, not first in the text; of equal times the one written first is
            // kept.
            if (tag.form == TagForm::Line && (!first || tag.time < first->time))
                first = &tag;
        }
        if (first)
            return markerOf(entry, static_cast<std::size_t>(first - entry.tags.data()));
    }
    return std::nullopt;
}

std::int64_t WaveformMarkers::latestTime() const
{
    std::int64_t latest = 0;
    for (const TimeIndex *times : {&m_lineTimes, &m_wordTimes}) {
        if (!times->empty())
            latest = std::max(latest, times->rbegin()->first);
    }
    return latest;
}

std::pair<std::int64_t, std::int64_t>
WaveformMarkers::dragBounds(const WaveformMarker &marker) const
{
    std::int64_t lower = 0;
    std::int64_t upper = kLatestTagTime;
    // The line tags around `at` in time; tags of the same time are passed over, so that two
    // lines stamped alike can be pulled apart.
    const auto lineTagsAround = [&](TimeIndex::const_iterator at, bool before, bool after) {
        // Line tags at 1000, 2000, 2000 and 3000 give a tag at 2000 the bounds 1000 and 3000.
        const std::int64_t own = at->first;
        if (before) {
            for (auto it = at; it != m_lineTimes.begin();) {
                if ((--it)->first != own) {
                    lower = it->first;
                    break;
                }
            }
        }
        if (after) {
            for (auto it = std::next(at); it != m_lineTimes.end(); ++it) {
                if (it->first != own) {
                    upper = it->first;
                    break;
                }
            }
        }
    };
    if (marker.form == TagForm::Line) {
        if (const auto at = iteratorOf(marker))
            lineTagsAround(*at, true, true);
    } else if (marker.line >= 0 && marker.line < lineCount()) {
        const Line &line = *m_lines[static_cast<std::size_t>(marker.line)];
        const Tag *lineTag = nullptr;
        const Tag *before = nullptr;
        const Tag *after = nullptr;
        // Tags stand in text order, so `before` ends as the nearest word tag written before the
        // marker, `after` is the first written after it, and lineTag is the first line tag
        // written, not the earliest.
        for (const Tag &tag : line.tags) {
            if (tag.form == TagForm::Line) {
                if (!lineTag)
                    lineTag = &tag;
            } else if (tag.position < marker.position) {
                before = &tag;
            } else if (tag.position > marker.position && !after) {
                after = &tag;
            }
        }
        // Without a word tag before it, the line tag bounds it from below; with neither, 0 does.
        if (before)
            lower = before->time;
        else if (lineTag)
            lower = lineTag->time;
        // Without a word tag after it, the next line tag in time after the line's tag, of a
        // different time, bounds it; without a line tag, kLatestTagTime does.
        if (after)
            upper = after->time;
        else if (lineTag)
            lineTagsAround(lineTag->at, false, true);
    }
    // A marker already outside keeps its own time as a bound: bounds 1000..3000 for a marker at
    // 5000 become 1000..5000.
    return {std::min(lower, marker.time), std::max(upper, marker.time)};
}

void WaveformMarkers::setFlagged(int line, std::size_t position, TagForm form, bool flagged)
{
    if (line < 0 || line >= lineCount())
        return;
    for (Tag &tag : m_lines[static_cast<std::size_t>(line)]->tags) {
        if (tag.position == position && tag.form == form)
            tag.flagged = flagged;
    }
}

void WaveformMarkers::clearFlags()
{
    for (const std::unique_ptr<Line> &line : m_lines) {
        for (Tag &tag : line->tags)
            tag.flagged = false;
    }
}

namespace {

CaretPos lineColumnOf(const TextBuffer &buffer, int position)
{
    const int line = buffer.lineFromChar(position);
    return {line, position - buffer.lineIndex(line)};
}

int positionOf(const TextBuffer &buffer, CaretPos place)
{
    // The column is clamped to the line's length, so a caret past the end of a line that got
    // shorter lands at its end.
    const int length = static_cast<int>(buffer.line(place.line).size());
    return buffer.lineIndex(place.line) + std::min(place.column, length);
}

} // namespace

bool retimeTag(TextBuffer &buffer, const WaveformMarker &marker, std::int64_t time)
{
    std::u16string text = buffer.line(marker.line);
    const std::optional<TimeTagMatch> tag = matchTimeTag(text, marker.position, marker.form);
    // The tag is read again from the buffer; no tag there or a different length means the text
    // changed since the marker was made.
    if (!tag || tag->length != marker.length)
        return false;
    const std::u16string written = timeTagText(std::clamp<std::int64_t>(time, 0, kLatestTagTime),
                                               tag->fractionDigits, marker.form);
    if (text.compare(marker.position, tag->length, written) == 0)
        return false;
    // The selection is held as lines and columns across setLine, since rewriting the line may
    // shift the absolute positions after the tag.
    const CaretPos start = lineColumnOf(buffer, buffer.selectionStart());
    const CaretPos end = lineColumnOf(buffer, buffer.selectionEnd());
    text.replace(marker.position, tag->length, written);
    buffer.setLine(marker.line, text);
    buffer.setSelection(positionOf(buffer, start), positionOf(buffer, end));
    return true;
}

} // namespace versanto
