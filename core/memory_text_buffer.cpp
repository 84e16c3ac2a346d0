// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_text_buffer.h"

#include "core/code_unit_search.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <stdexcept>

namespace versanto {
namespace {

constexpr int kBreakWidth = 2; // every break counts as CR LF

// CR LF, lone CR and lone LF each end a line; the piece after the last break is always
// there, empty when the text ends with a break.
std::vector<std::u16string> splitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::size_t begin = 0;
    for (std::size_t i = findLineBreak(text); i != std::u16string_view::npos;
         i = findLineBreak(text, begin)) {
        lines.emplace_back(text.substr(begin, i - begin));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    lines.emplace_back(text.substr(begin));
    return lines;
}

// Positions are ints, and a text made of lone breaks doubles in them; a text beyond that is
// refused whole rather than cut or wrapped.
int positionsOf(const std::vector<std::u16string> &lines, long long besides = 0)
{
    long long units = besides + kBreakWidth * (static_cast<long long>(lines.size()) - 1);
    for (const std::u16string &line : lines)
        units += static_cast<long long>(line.size());
    if (units > INT_MAX)
        throw std::length_error("text too long for the editor");
    return int(units);
}

bool holdsBreak(std::u16string_view text)
{
    return findLineBreak(text) != std::u16string_view::npos;
}

} // namespace

MemoryTextBuffer::MemoryTextBuffer() : m_lines(1) {}

MemoryTextBuffer::MemoryTextBuffer(std::u16string_view text)
    : m_lines(splitLines(text)), m_length(positionsOf(m_lines))
{
}

int MemoryTextBuffer::lineCount() const
{
    return physicalLines() - (m_lines.back().empty() ? 1 : 0);
}

std::u16string MemoryTextBuffer::line(int i) const
{
    if (i < 0 || i >= physicalLines())
        return {};
    return m_lines[std::size_t(i)];
}

void MemoryTextBuffer::setLine(int i, std::u16string_view text)
{
    if (i < 0 || i >= physicalLines())
        return;
    const int start = lineIndex(i);
    if (!holdsBreak(text)) {
        // The whole-document commands write line after line; going through the selection
        // would look the line up four times more for each.
        const long long length =
            static_cast<long long>(m_length) - lineLength(i) + static_cast<long long>(text.size());
        if (length > INT_MAX)
            throw std::length_error("text too long for the editor");
        m_lines[std::size_t(i)].assign(text);
        m_length = int(length);
        invalidateStartsAfter(i);
        m_lastLine = i;
        m_selStart = m_selEnd = start + int(text.size());
        m_modified = true;
        return;
    }
    setSelection(start, start + lineLength(i));
    replaceSelection(text);
}

void MemoryTextBuffer::deleteLine(int i)
{
    if (i < 0 || i >= physicalLines())
        return;
    const int start = lineIndex(i);
    if (i + 1 < physicalLines()) {
        // The break after the line goes with it, so the next line moves up unchanged.
        m_length -= lineLength(i) + kBreakWidth;
        m_lines.erase(m_lines.begin() + i);
        invalidateStartsAfter(i);
        m_selStart = m_selEnd = start;
        m_modified = true;
        return;
    }
    // The last line has no break of its own; the one before it stays.
    setSelection(start, start + lineLength(i));
    replaceSelection(u"");
}

std::u16string MemoryTextBuffer::text() const
{
    std::u16string joined;
    joined.reserve(std::size_t(m_length));
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            joined += u"\r\n";
        joined += m_lines[i];
    }
    return joined;
}

void MemoryTextBuffer::replaceAllLines(std::vector<std::u16string> lines)
{
    m_length = positionsOf(lines);
    m_lines = std::move(lines);
    m_validStarts = 0;
    m_starts.clear();
    m_lastLine = 0;
    m_selStart = m_selEnd = 0;
    m_modified = false;
}

void MemoryTextBuffer::setText(std::u16string_view text)
{
    std::vector<std::u16string> lines = splitLines(text);
    if (lines == m_lines)
        return;
    replaceAllLines(std::move(lines));
}

void MemoryTextBuffer::setLines(std::vector<std::u16string> lines)
{
    if (std::any_of(lines.begin(), lines.end(), holdsBreak)) {
        TextBuffer::setLines(std::move(lines));
        return;
    }
    if (lines.empty())
        lines.emplace_back();
    if (lines == m_lines)
        return;
    replaceAllLines(std::move(lines));
}

void MemoryTextBuffer::clear()
{
    m_lines.assign(1, std::u16string());
    m_length = 0;
    m_validStarts = 0;
    m_starts.clear();
    m_lastLine = 0;
    m_selStart = m_selEnd = 0;
    m_modified = false;
}

void MemoryTextBuffer::replaceSelection(std::u16string_view text)
{
    const int end = replaceRange(m_selStart, m_selEnd, text);
    m_selStart = m_selEnd = end;
    m_modified = true;
}

void MemoryTextBuffer::setSelection(int start, int end)
{
    start = snapToText(start);
    end = snapToText(end);
    if (start > end)
        std::swap(start, end);
    m_selStart = start;
    m_selEnd = end;
}

int MemoryTextBuffer::lineFromChar(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    const int last = physicalLines() - 1;
    const auto holds = [&](int l) {
        const int start = m_starts[std::size_t(l)];
        return pos >= start && (l == last || pos < start + lineLength(l) + kBreakWidth);
    };
    // The caret stays on its line or moves to the next one (as tagging does); answer those
    // without a search, as far as the known line starts reach.
    for (const int hint : {m_lastLine, m_lastLine + 1}) {
        if (hint <= last && hint < m_validStarts && holds(hint)) {
            m_lastLine = hint;
            return hint;
        }
    }
    ensureStartsUpTo(0);
    while (m_validStarts <= last && m_starts[std::size_t(m_validStarts - 1)] <= pos)
        ensureStartsUpTo(m_validStarts);
    const auto known = m_starts.begin() + m_validStarts;
    m_lastLine =
        int(std::distance(m_starts.begin(), std::upper_bound(m_starts.begin(), known, pos))) - 1;
    return m_lastLine;
}

int MemoryTextBuffer::lineIndex(int line) const
{
    if (line < 0 || line >= physicalLines())
        return -1;
    ensureStartsUpTo(line);
    return m_starts[std::size_t(line)];
}

int MemoryTextBuffer::length() const
{
    return m_length;
}

void MemoryTextBuffer::ensureStartsUpTo(int line) const
{
    if (m_starts.size() != m_lines.size())
        m_starts.resize(m_lines.size());
    if (m_validStarts == 0) {
        m_starts[0] = 0;
        m_validStarts = 1;
    }
    for (; m_validStarts <= line; ++m_validStarts) {
        const int previous = m_validStarts - 1;
        m_starts[std::size_t(m_validStarts)] =
            m_starts[std::size_t(previous)] + lineLength(previous) + kBreakWidth;
    }
}

void MemoryTextBuffer::invalidateStartsAfter(int line)
{
    // The start of the edited line itself is unchanged; every later one may have moved.
    m_validStarts = std::min(m_validStarts, line + 1);
    if (m_starts.size() != m_lines.size())
        m_starts.resize(m_lines.size());
}

int MemoryTextBuffer::snapToText(int pos) const
{
    pos = std::clamp(pos, 0, m_length);
    const int l = lineFromChar(pos);
    // Between CR and LF is no place for a caret: such a position means the break's start.
    return std::min(pos, m_starts[std::size_t(l)] + lineLength(l));
}

int MemoryTextBuffer::replaceRange(int from, int to, std::u16string_view text)
{
    const int firstLine = lineFromChar(from);
    const int fromColumn = from - m_starts[std::size_t(firstLine)];
    const int lastLine = lineFromChar(to);
    const int toColumn = to - m_starts[std::size_t(lastLine)];

    if (firstLine == lastLine && !holdsBreak(text)) {
        // The common edit (typing, a time-tag, a rewritten line) stays within one line; it
        // needs no split, which would cost two allocations per line in the line commands.
        const long long length =
            static_cast<long long>(m_length) - (to - from) + static_cast<long long>(text.size());
        if (length > INT_MAX)
            throw std::length_error("text too long for the editor");
        m_lines[std::size_t(firstLine)].replace(std::size_t(fromColumn),
                                                std::size_t(toColumn - fromColumn), text);
        m_length = int(length);
        invalidateStartsAfter(firstLine);
        return from + int(text.size());
    }

    std::vector<std::u16string> pieces = splitLines(text);
    const int kept = m_length - (to - from);
    const int inserted = positionsOf(pieces, kept) - kept;
    if (pieces.size() == 1 && firstLine == lastLine) {
        // The common edit (typing, a time-tag, a rewritten line) stays within one line.
        m_lines[std::size_t(firstLine)].replace(std::size_t(fromColumn),
                                                std::size_t(toColumn - fromColumn), pieces[0]);
    } else {
        pieces.front().insert(0, m_lines[std::size_t(firstLine)], 0, std::size_t(fromColumn));
        pieces.back().append(m_lines[std::size_t(lastLine)], std::size_t(toColumn));
        const auto first = m_lines.begin() + firstLine;
        const auto replaced = std::size_t(lastLine - firstLine + 1);
        const std::size_t common = std::min(replaced, pieces.size());
        std::move(pieces.begin(), pieces.begin() + std::ptrdiff_t(common), first);
        if (pieces.size() > replaced) {
            m_lines.insert(first + std::ptrdiff_t(common),
                           std::make_move_iterator(pieces.begin() + std::ptrdiff_t(common)),
                           std::make_move_iterator(pieces.end()));
        } else {
            m_lines.erase(first + std::ptrdiff_t(common), first + std::ptrdiff_t(replaced));
        }
    }
    m_length += inserted - (to - from);
    invalidateStartsAfter(firstLine);
    return from + inserted;
}

} // namespace versanto
