// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versanto {

struct CaretPos
{
    int line = 0;
    int column = 0;
};

// The editor operations the lyrics document relies on. Both the in-memory buffer and the
// Qt editor implement it, so every command runs unchanged on either.
//
// Text is UTF-16 (the unit of Qt's editor). Linear positions count UTF-16 code units, and
// every line break counts as two positions (CR LF), whatever break the file had.
// Line count rule: a last line that is empty is not counted, so "" has 0 lines, "a\r\n" has
// 1 and "a\r\n\r\n" has 2. Line indexes below run over all lines, the uncounted empty last
// one included, so lineIndex(lineCount()) is the end of a text that ends in a break.
class TextBuffer
{
public:
    virtual ~TextBuffer() = default;

    virtual int lineCount() const = 0;
    // Empty for a line that does not exist.
    virtual std::u16string line(int i) const = 0;
    // Replaces the text of line i, not its break; caret after the new text; sets modified.
    // A line that does not exist is left alone.
    virtual void setLine(int i, std::u16string_view text) = 0;
    // Removes line i with the break after it; for the last line only its characters.
    // A line that does not exist is left alone.
    virtual void deleteLine(int i) = 0;

    // Lines joined by CR LF; a text that ends in a break ends in CR LF.
    virtual std::u16string text() const = 0;
    // The pieces the text splits into at its breaks: one empty line for an empty text, and an
    // empty last one when the text ends in a break, so that setLines takes them back as they
    // were. Buffers that can walk their lines override it to spare a lookup for each.
    virtual std::vector<std::u16string> lines() const
    {
        const int count = lineCount();
        std::vector<std::u16string> all;
        all.reserve(std::size_t(count) + 1);
        for (int i = 0; i < count; ++i) {
            all.push_back(line(i));
        }
        if (count == 0 || lineIndex(count - 1) + int(all.back().size()) != length()) {
            all.emplace_back();
        }
        return all;
    }
    // CR LF, lone CR and lone LF each become one break. When the text differs from the
    // current one it is replaced in one step, the modified flag cleared and the caret put at 0.
    virtual void setText(std::u16string_view text) = 0;
    // The same as setText of `lines` joined by CR LF (an empty last line: the text ends in a
    // break). Buffers that keep lines override it to take them without joining and splitting.
    virtual void setLines(std::vector<std::u16string> lines)
    {
        std::size_t size = 0;
        for (const std::u16string &line : lines) {
            size += line.size() + 2;
        }
        std::u16string text;
        text.reserve(size);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                text += u"\r\n";
            }
            text += lines[i];
        }
        setText(text);
    }
    // Empties the text, clears the modified flag and puts the caret at 0.
    virtual void clear() = 0;

    virtual int selectionStart() const = 0;
    virtual int selectionEnd() const = 0;
    // With an empty selection inserts at the caret; caret after the insert; sets modified.
    virtual void replaceSelection(std::u16string_view text) = 0;
    // Both clamped to [0, length]; positions inside a CR LF pair count as its start; the
    // smaller one becomes the start.
    virtual void setSelection(int start, int end) = 0;
    // The line holding a position (clamped to [0, length]); a break belongs to its line.
    virtual int lineFromChar(int pos) const = 0;
    // Position of the first character of a line, -1 for a line that does not exist.
    virtual int lineIndex(int line) const = 0;
    virtual int length() const = 0;
    // The line of selectionStart() and its column, counted from the line's first position.
    // Polled several times a second, so buffers that find the line directly override it.
    virtual CaretPos selectionStartLineCol() const
    {
        const int start = selectionStart();
        const int line = lineFromChar(start);
        const int first = lineIndex(line);
        return {line, start - (first > 0 ? first : 0)};
    }
    virtual void scrollCaret() = 0;

    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;

    // A command that rewrites many lines brackets them with beginBulkEdit and endBulkEdit, so
    // that an editor on screen lays the text out and repaints once, at the end, instead of
    // after every line. Pairs nest. The editor stays on screen and keeps the keyboard focus.
    virtual void beginBulkEdit() {}
    virtual void endBulkEdit() {}
};

// One bulk edit from construction to the end of the scope, also when the scope is left by an
// exception.
class BulkEdit
{
public:
    explicit BulkEdit(TextBuffer &buffer) : m_buffer(buffer) { m_buffer.beginBulkEdit(); }
    ~BulkEdit() { m_buffer.endBulkEdit(); }
    BulkEdit(const BulkEdit &) = delete;
    BulkEdit &operator=(const BulkEdit &) = delete;

private:
    TextBuffer &m_buffer;
};

} // namespace versanto
