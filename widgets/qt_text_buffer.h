// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text_buffer.h"

#include <QTextCursor>

#include <memory>
#include <optional>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

namespace versanto {

// The lyrics text in the window's editor. Qt counts a block break as one position, the
// buffer interface as two, so block b starts at Qt position p and linear position p + b; every
// lookup goes through the document's block index and never walks the text.
//
// Undo: the window brackets each command with beginCommand/endCommand, which makes all its
// edits one undo step. A command begun with History::Fresh (loading, New) ends with an empty
// history instead. Undoing or redoing a command's step puts the caret at the start of the first
// line the command changed (see UndoPlaces).
//
// A bulk edit is a command that also stops the editor repainting until it ends. Inside the
// command's edit block Qt lays out nothing, so a command that writes every line costs about
// what one replacement of the whole text does, and the editor stays on screen with the focus.
class UndoPlaces;

class QtTextBuffer final : public TextBuffer
{
public:
    enum class History
    {
        Keep,
        Fresh
    };

    explicit QtTextBuffer(QPlainTextEdit &edit);
    // Owns an editor of its own, not shown anywhere; for tests and benchmarks.
    explicit QtTextBuffer(std::unique_ptr<QPlainTextEdit> edit);
    ~QtTextBuffer() override;

    int lineCount() const override;
    std::u16string line(int i) const override;
    void setLine(int i, std::u16string_view text) override;
    void deleteLine(int i) override;

    std::u16string text() const override;
    std::vector<std::u16string> lines() const override;
    void setText(std::u16string_view text) override;
    void setLines(std::vector<std::u16string> lines) override;
    void clear() override;

    int selectionStart() const override;
    int selectionEnd() const override;
    void replaceSelection(std::u16string_view text) override;
    void setSelection(int start, int end) override;
    int lineFromChar(int pos) const override;
    int lineIndex(int line) const override;
    int length() const override;
    CaretPos selectionStartLineCol() const override;
    void scrollCaret() override;

    bool isModified() const override;
    void setModified(bool modified) override;

    void beginBulkEdit() override;
    void endBulkEdit() override;

    // Nest freely; the outermost pair makes the undo step.
    void beginCommand(History history = History::Keep);
    void endCommand();

    // The editor's undo and redo, with the caret put where the command undone or redone
    // changed the text. The editor's own keys and menu do the same.
    void undo();
    void redo();

    QPlainTextEdit &editor() { return m_edit; }

private:
    QTextDocument &document() const;
    QTextBlock block(int number) const;
    int toLinear(int qtPos) const;
    int toQt(int linear) const;
    void placeCursor(const QTextCursor &cursor);
    QTextCursor caret() const;
    void handOverCaret();
    void noteModified(bool modified);
    // Replaces the whole text in one step, as a command's undoable edit or, outside commands
    // and in fresh-history commands, as a new text without history.
    void replaceAll(const QString &text);
    // Replaces the whole text with `text` (one block break per line break) unless it is
    // already the editor's text.
    void replaceText(const QString &text);
    // A running command changed line `line` (a block number).
    void noteChangedLine(int line);

    std::unique_ptr<QPlainTextEdit> m_owned;
    QPlainTextEdit &m_edit;
    QTextCursor m_group;
    QTextCursor m_caret;   // a running command's caret, not yet the editor's
    bool m_scroll = false; // a running command asked to scroll the caret into view
    int m_depth = 0;
    int m_bulk = 0;
    std::optional<bool> m_flag; // the flag a running command leaves

    bool m_fresh = false;
    int m_stepsBefore = 0;  // the undo steps when the running command began
    int m_changedLine = -1; // the first line the running command changed
    // After the editor it works on, so that it goes first.
    std::unique_ptr<UndoPlaces> m_places;
};

// Runs one command as one undo step, from construction to the end of the scope.
class CommandScope
{
public:
    explicit CommandScope(QtTextBuffer &buffer,
                          QtTextBuffer::History history = QtTextBuffer::History::Keep)
        : m_buffer(buffer)
    {
        m_buffer.beginCommand(history);
    }
    ~CommandScope() { m_buffer.endCommand(); }
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

private:
    QtTextBuffer &m_buffer;
};

} // namespace versanto
