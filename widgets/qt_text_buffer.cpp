// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/qt_text_buffer.h"

#include "widgets/qt_convert.h"
#include "widgets/undo_places.h"

#include <QPlainTextEdit>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace versanto {
namespace {

// The editor's breaks are Qt blocks: CR LF, a lone CR and a lone LF each make one.
QString withBlockBreaks(std::u16string_view text)
{
    QString result = toQString(text);
    if (result.contains(u'\r')) {
        result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        result.replace(u'\r', u'\n');
    }
    return result;
}

// Replaces the cursor's selection; an empty text only removes it.
void insertAt(QTextCursor &cursor, const QString &text)
{
    if (text.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(text);
}

} // namespace

QtTextBuffer::QtTextBuffer(QPlainTextEdit &edit)
    : m_edit(edit), m_places(std::make_unique<UndoPlaces>(m_edit))
{
}

QtTextBuffer::QtTextBuffer(std::unique_ptr<QPlainTextEdit> edit)
    : m_owned(std::move(edit)), m_edit(*m_owned), m_places(std::make_unique<UndoPlaces>(m_edit))
{
}

QtTextBuffer::~QtTextBuffer() = default;

QTextDocument &QtTextBuffer::document() const
{
    return *m_edit.document();
}

QTextBlock QtTextBuffer::block(int number) const
{
    return document().findBlockByNumber(number);
}

int QtTextBuffer::toLinear(int qtPos) const
{
    return qtPos + document().findBlock(qtPos).blockNumber();
}

int QtTextBuffer::toQt(int linear) const
{
    const int line = lineFromChar(linear);
    const QTextBlock b = block(line);
    const int column = std::clamp(linear - (b.position() + line), 0, b.length() - 1);
    return b.position() + column;
}

// Inside a command the editor settles its flag only when the command's edit block closes, so
// the flag a command leaves is noted here and applied then. A line write sets the flag even
// when it leaves the text as it was; only then is it set by hand, since a flag set by hand
// keeps undo from ever reaching the unmodified state again.
void QtTextBuffer::noteModified(bool modified)
{
    if (m_depth > 0) {
        m_flag = modified;
        return;
    }
    QTextDocument &doc = document();
    if (!modified)
        doc.setModified(false);
    else if (!doc.isModified())
        doc.setModified(true);
}

// Inside a command the caret is only noted: handing it to the editor scrolls it into view,
// which a command that writes every line would pay for once per line. The command's end
// hands over the last one, and makes any scroll the command asked for.
void QtTextBuffer::placeCursor(const QTextCursor &cursor)
{
    if (m_depth > 0)
        m_caret = cursor;
    else
        m_edit.setTextCursor(cursor);
}

QTextCursor QtTextBuffer::caret() const
{
    return m_caret.isNull() ? m_edit.textCursor() : m_caret;
}

void QtTextBuffer::handOverCaret()
{
    if (!m_caret.isNull())
        m_edit.setTextCursor(std::exchange(m_caret, QTextCursor()));
}

int QtTextBuffer::lineCount() const
{
    const QTextDocument &doc = document();
    return doc.blockCount() - (doc.lastBlock().length() == 1 ? 1 : 0);
}

std::u16string QtTextBuffer::line(int i) const
{
    const QTextBlock b = block(i);
    return b.isValid() ? toU16(b.text()) : std::u16string();
}

void QtTextBuffer::setLine(int i, std::u16string_view text)
{
    const QTextBlock b = block(i);
    if (!b.isValid())
        return;
    noteChangedLine(i);
    QTextCursor cursor(b);
    // Not movePosition: outside an edit block it lays the line out first.
    cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    insertAt(cursor, withBlockBreaks(text));
    placeCursor(cursor);
    noteModified(true);
}

void QtTextBuffer::deleteLine(int i)
{
    const QTextBlock b = block(i);
    if (!b.isValid())
        return;
    noteChangedLine(i);
    QTextCursor cursor(b);
    if (b.next().isValid())
        cursor.setPosition(b.next().position(), QTextCursor::KeepAnchor);
    else
        cursor.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    placeCursor(cursor);
    noteModified(true);
}

std::u16string QtTextBuffer::text() const
{
    QString raw = document().toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return toU16(raw);
}

std::vector<std::u16string> QtTextBuffer::lines() const
{
    // Block after block, where line(i) would find each block from the start of the index.
    const QTextDocument &doc = document();
    std::vector<std::u16string> all;
    all.reserve(std::size_t(doc.blockCount()));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        all.push_back(toU16(b.text()));
    return all;
}

void QtTextBuffer::setText(std::u16string_view text)
{
    replaceText(withBlockBreaks(text));
}

void QtTextBuffer::setLines(std::vector<std::u16string> lines)
{
    // Joined with the editor's own break, so the text needs no second pass for its breaks.
    qsizetype size = 0;
    for (const std::u16string &line : lines)
        size += qsizetype(line.size()) + 1;
    QString joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += u'\n';
        joined += QStringView(lines[i].data(), qsizetype(lines[i].size()));
    }
    lines = {};
    if (joined.contains(u'\r')) {
        joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        joined.replace(u'\r', u'\n');
    }
    replaceText(joined);
}

void QtTextBuffer::replaceText(const QString &wanted)
{
    QString current = document().toRawText();
    current.replace(QChar::ParagraphSeparator, u'\n');
    if (current == wanted)
        return;
    if (m_depth > 0) {
        // The whole text goes in one edit, but its first change is what undo shows.
        const auto differ =
            std::mismatch(current.cbegin(), current.cend(), wanted.cbegin(), wanted.cend());
        noteChangedLine(int(std::count(current.cbegin(), differ.first, QChar(u'\n'))));
    }
    current = QString();
    replaceAll(wanted);
}

void QtTextBuffer::clear()
{
    noteChangedLine(0);
    replaceAll(QString());
}

void QtTextBuffer::replaceAll(const QString &text)
{
    if (m_depth == 0 || m_fresh) {
        m_caret = QTextCursor();
        m_edit.setPlainText(text);
    } else {
        QTextCursor cursor(&document());
        cursor.select(QTextCursor::Document);
        insertAt(cursor, text);
        cursor.setPosition(0);
        placeCursor(cursor);
    }
    noteModified(false);
}

int QtTextBuffer::selectionStart() const
{
    return toLinear(caret().selectionStart());
}

int QtTextBuffer::selectionEnd() const
{
    return toLinear(caret().selectionEnd());
}

void QtTextBuffer::replaceSelection(std::u16string_view text)
{
    QTextCursor cursor = caret();
    noteChangedLine(document().findBlock(cursor.selectionStart()).blockNumber());
    insertAt(cursor, withBlockBreaks(text));
    placeCursor(cursor);
    noteModified(true);
}

void QtTextBuffer::setSelection(int start, int end)
{
    int from = toQt(start);
    int to = toQt(end);
    if (from > to)
        std::swap(from, to);
    QTextCursor cursor(&document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    placeCursor(cursor);
}

int QtTextBuffer::lineFromChar(int pos) const
{
    pos = std::clamp(pos, 0, length());
    // The last block whose linear start is at or before pos; each probe is a tree lookup.
    int low = 0;
    int high = document().blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (block(middle).position() + middle <= pos)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int QtTextBuffer::lineIndex(int line) const
{
    const QTextBlock b = block(line);
    return b.isValid() ? b.position() + line : -1;
}

// A Qt position lies in its block whichever way breaks are counted, so the block found from it
// is the line, and the offset into the block the column: a few tree lookups, where going through
// the linear position takes a binary search of them.
CaretPos QtTextBuffer::selectionStartLineCol() const
{
    const int start = caret().selectionStart();
    const QTextBlock b = document().findBlock(start);
    if (!b.isValid())
        return TextBuffer::selectionStartLineCol();
    return {b.blockNumber(), start - b.position()};
}

int QtTextBuffer::length() const
{
    const QTextDocument &doc = document();
    // characterCount() holds one separator after the last block that the text does not have.
    return doc.characterCount() - 1 + doc.blockCount() - 1;
}

void QtTextBuffer::scrollCaret()
{
    if (m_depth > 0) {
        m_scroll = true;
        return;
    }
    m_edit.ensureCursorVisible();
}

bool QtTextBuffer::isModified() const
{
    return m_flag ? *m_flag : document().isModified();
}

void QtTextBuffer::setModified(bool modified)
{
    noteModified(modified);
}

void QtTextBuffer::beginBulkEdit()
{
    // The editor stays on screen, and so keeps the keyboard focus; it only stops repainting,
    // and the command's edit block holds back its layout until the end.
    if (m_bulk++ == 0)
        m_edit.setUpdatesEnabled(false);
    beginCommand();
}

void QtTextBuffer::endBulkEdit()
{
    if (m_bulk == 0)
        return;
    endCommand();
    if (--m_bulk == 0)
        m_edit.setUpdatesEnabled(true);
}

void QtTextBuffer::noteChangedLine(int line)
{
    if (m_depth > 0 && (m_changedLine < 0 || line < m_changedLine))
        m_changedLine = line;
}

void QtTextBuffer::undo()
{
    m_places->undo();
}

void QtTextBuffer::redo()
{
    m_places->redo();
}

void QtTextBuffer::beginCommand(History history)
{
    if (history == History::Fresh)
        m_fresh = true;
    if (m_depth++ > 0)
        return;
    m_stepsBefore = document().availableUndoSteps();
    m_changedLine = -1;
    // A fresh history is dropped at the end anyway: no edit block, so a new text can come in
    // through the editor's own fast path.
    if (!m_fresh) {
        m_group = QTextCursor(&document());
        m_group.beginEditBlock();
    }
}

void QtTextBuffer::endCommand()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (!m_group.isNull()) {
        m_group.endEditBlock();
        m_group = QTextCursor();
    }
    // Only now has the editor laid out the command's edits, so the caret scrolls to its place.
    handOverCaret();
    if (std::exchange(m_scroll, false))
        m_edit.ensureCursorVisible();
    if (m_fresh)
        document().clearUndoRedoStacks();
    else
        m_places->commandEnded(m_stepsBefore, m_changedLine);
    m_fresh = false;
    if (const std::optional<bool> flag = std::exchange(m_flag, std::nullopt))
        noteModified(*flag);
}

} // namespace versanto
