// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_buffer.h"

#include <string>
#include <string_view>
#include <vector>

namespace versanto {

// The text buffer without a GUI: the command-line tool, the tests and the benchmarks carry the
// document in it. Lines of any length are kept whole. Line lookups by position or by index
// cost about the same anywhere in the document, as long as edits happen near the lookups.
// A text of more than INT_MAX positions does not fit: setText, the constructor and
// replaceSelection then throw std::length_error and leave the buffer as it was.
class MemoryTextBuffer final : public TextBuffer
{
public:
    MemoryTextBuffer();
    explicit MemoryTextBuffer(std::u16string_view text);

    int lineCount() const override;
    std::u16string line(int i) const override;
    void setLine(int i, std::u16string_view text) override;
    void deleteLine(int i) override;

    std::u16string text() const override;
    std::vector<std::u16string> lines() const override { return m_lines; }
    void setText(std::u16string_view text) override;
    void setLines(std::vector<std::u16string> lines) override;
    void clear() override;

    int selectionStart() const override { return m_selStart; }
    int selectionEnd() const override { return m_selEnd; }
    void replaceSelection(std::u16string_view text) override;
    void setSelection(int start, int end) override;
    int lineFromChar(int pos) const override;
    int lineIndex(int line) const override;
    int length() const override;
    void scrollCaret() override { ++m_scrollCount; }

    bool isModified() const override { return m_modified; }
    void setModified(bool modified) override { m_modified = modified; }

    // How often the caret was scrolled into view; lets tests see that a command did it.
    int scrollCount() const { return m_scrollCount; }

private:
    int physicalLines() const { return int(m_lines.size()); }
    int lineLength(int i) const { return int(m_lines[std::size_t(i)].size()); }
    // The whole text replaced in one step: caret at 0, modified clear.
    void replaceAllLines(std::vector<std::u16string> lines);
    void ensureStartsUpTo(int line) const;
    void invalidateStartsAfter(int line);
    int snapToText(int pos) const;
    // Replaces the positions [from, to) by text whose breaks may be of any kind; returns the
    // position just after the inserted text.
    int replaceRange(int from, int to, std::u16string_view text);

    // The physical lines: never empty, and the text ends with a break exactly when the last
    // of them is empty.
    std::vector<std::u16string> m_lines;
    int m_length = 0;

    // m_starts[i] is the linear position of line i for every i below m_validStarts; the rest
    // is recomputed on demand, so an edit only costs the lines between it and the next lookup.
    mutable std::vector<int> m_starts;
    mutable int m_validStarts = 0;
    // The line of the last position lookup; the caret usually stays on or near it.
    mutable int m_lastLine = 0;

    int m_selStart = 0;
    int m_selEnd = 0;
    bool m_modified = false;
    int m_scrollCount = 0;
};

} // namespace versanto
