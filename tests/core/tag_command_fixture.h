// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace versanto::testing_support {

// Forwards to a MemoryTextBuffer and notes what the commands do with the view: whether any
// line changed outside a bulk edit, and the order of the bulk edit's ends and the scroll.
class WatchedBuffer : public TextBuffer
{
public:
    explicit WatchedBuffer(std::u16string_view text) : m_inner(text) {}

    std::vector<std::string> viewEvents;
    bool changedOutsideBulkEdit = false;

    int lineCount() const override { return m_inner.lineCount(); }
    std::u16string line(int i) const override { return m_inner.line(i); }
    void setLine(int i, std::u16string_view text) override
    {
        noteChange();
        m_inner.setLine(i, text);
    }
    void deleteLine(int i) override
    {
        noteChange();
        m_inner.deleteLine(i);
    }
    std::u16string text() const override { return m_inner.text(); }
    void setText(std::u16string_view text) override
    {
        noteChange();
        m_inner.setText(text);
    }
    void clear() override
    {
        noteChange();
        m_inner.clear();
    }
    int selectionStart() const override { return m_inner.selectionStart(); }
    int selectionEnd() const override { return m_inner.selectionEnd(); }
    void replaceSelection(std::u16string_view text) override
    {
        noteChange();
        m_inner.replaceSelection(text);
    }
    void setSelection(int start, int end) override { m_inner.setSelection(start, end); }
    int lineFromChar(int pos) const override { return m_inner.lineFromChar(pos); }
    int lineIndex(int line) const override { return m_inner.lineIndex(line); }
    int length() const override { return m_inner.length(); }
    void scrollCaret() override { viewEvents.push_back("scroll"); }
    bool isModified() const override { return m_inner.isModified(); }
    void setModified(bool modified) override { m_inner.setModified(modified); }
    void beginBulkEdit() override
    {
        viewEvents.push_back("begin");
        ++m_bulkDepth;
    }
    void endBulkEdit() override
    {
        viewEvents.push_back("end");
        --m_bulkDepth;
    }
    bool inBulkEdit() const { return m_bulkDepth > 0; }

    // The view events with repeats folded, since scrolling twice is as good as once.
    std::vector<std::string> viewSequence() const
    {
        std::vector<std::string> folded;
        for (const std::string &event : viewEvents) {
            if (folded.empty() || folded.back() != event) {
                folded.push_back(event);
            }
        }
        return folded;
    }

private:
    void noteChange() { changedOutsideBulkEdit = changedOutsideBulkEdit || m_bulkDepth == 0; }

    MemoryTextBuffer m_inner;
    int m_bulkDepth = 0;
};

// The caret is scrolled to once the editor has the whole new text; the focus is not touched.
inline const std::vector<std::string> kBulkEditThenScroll = {"begin", "end", "scroll"};

// A document over a fresh buffer, as a loaded file leaves it: modified flag clear.
struct Fixture
{
    explicit Fixture(std::u16string_view text) : buffer(text), document(buffer)
    {
        buffer.setModified(false);
        document.takeSnapshot();
    }

    void caretAt(int line, int column) { document.setCaretLineCol(line, column); }
    CaretPos caret() const { return document.caretLineCol(); }

    MemoryTextBuffer buffer;
    Document document;
};

inline void expectCaret(CaretPos actual, CaretPos expected)
{
    EXPECT_EQ(actual.line, expected.line);
    EXPECT_EQ(actual.column, expected.column);
}

} // namespace versanto::testing_support
