#include "widgets/qt_text_buffer.h"

#include "core/memory_text_buffer.h"
#include "widgets/qt_convert.h"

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

bool sameText(const QString &block, const std::u16string &line)
{
    return QStringView(block) == QStringView(line.data(), qsizetype(line.size()));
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

QtTextBuffer::QtTextBuffer(QPlainTextEdit &edit) : m_edit(edit) {}

QtTextBuffer::QtTextBuffer(std::unique_ptr<QPlainTextEdit> edit)
    : m_owned(std::move(edit)), m_edit(*m_owned)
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
    if (m_stage)
        return m_stage->lineCount();
    const QTextDocument &doc = document();
    return doc.blockCount() - (doc.lastBlock().length() == 1 ? 1 : 0);
}

std::u16string QtTextBuffer::line(int i) const
{
    if (const MemoryTextBuffer *stage = stageForRead())
        return stage->line(i);
    const QTextBlock b = block(i);
    return b.isValid() ? toU16(b.text()) : std::u16string();
}

void QtTextBuffer::setLine(int i, std::u16string_view text)
{
    if (MemoryTextBuffer *stage = stageForWrite()) {
        stage->setLine(i, text);
        return;
    }
    const QTextBlock b = block(i);
    if (!b.isValid())
        return;
    QTextCursor cursor(b);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    insertAt(cursor, withBlockBreaks(text));
    placeCursor(cursor);
    noteModified(true);
}

void QtTextBuffer::deleteLine(int i)
{
    if (MemoryTextBuffer *stage = stageForWrite()) {
        stage->deleteLine(i);
        return;
    }
    const QTextBlock b = block(i);
    if (!b.isValid())
        return;
    QTextCursor cursor(b);
    if (b.next().isValid())
        cursor.setPosition(b.next().position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    placeCursor(cursor);
    noteModified(true);
}

std::u16string QtTextBuffer::text() const
{
    if (m_stage)
        return m_stage->text();
    QString raw = document().toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return toU16(raw);
}

void QtTextBuffer::setText(std::u16string_view text)
{
    flushStage();
    const QString wanted = withBlockBreaks(text);
    QString current = document().toRawText();
    current.replace(QChar::ParagraphSeparator, u'\n');
    if (current == wanted)
        return;
    replaceAll(wanted);
}

void QtTextBuffer::setLines(std::vector<std::u16string> lines)
{
    // Hidden, the lines go to the stage, so that showing the editor again writes only the
    // lines that differ instead of the whole text.
    if (m_stage) {
        m_stage->setLines(std::move(lines));
        m_stageWritten = true;
        return;
    }
    if (isVisible()) {
        TextBuffer::setLines(std::move(lines));
        return;
    }
    // A stage made of the lines alone, without a copy of the old text: as a new text it has
    // the caret at 0 and no changes; should it equal the old text after all, the flush keeps
    // the old caret and flag, as a write of the same text does.
    m_stage = std::make_unique<MemoryTextBuffer>();
    m_stage->setLines(std::move(lines));
    m_stage->setModified(false);
    m_stageWritten = true;
    m_stageKeepsOld = {selectionStart(), selectionEnd(), isModified()};
}

void QtTextBuffer::clear()
{
    flushStage();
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
    if (m_stage)
        return m_stage->selectionStart();
    return toLinear(caret().selectionStart());
}

int QtTextBuffer::selectionEnd() const
{
    if (m_stage)
        return m_stage->selectionEnd();
    return toLinear(caret().selectionEnd());
}

void QtTextBuffer::replaceSelection(std::u16string_view text)
{
    if (MemoryTextBuffer *stage = stageForWrite()) {
        stage->replaceSelection(text);
        return;
    }
    QTextCursor cursor = caret();
    insertAt(cursor, withBlockBreaks(text));
    placeCursor(cursor);
    noteModified(true);
}

void QtTextBuffer::setSelection(int start, int end)
{
    if (m_stage) {
        m_stage->setSelection(start, end);
        return;
    }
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
    if (m_stage)
        return m_stage->lineFromChar(pos);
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
    if (m_stage)
        return m_stage->lineIndex(line);
    const QTextBlock b = block(line);
    return b.isValid() ? b.position() + line : -1;
}

int QtTextBuffer::length() const
{
    if (m_stage)
        return m_stage->length();
    const QTextDocument &doc = document();
    // characterCount() holds one separator after the last block that the text does not have.
    return doc.characterCount() - 1 + doc.blockCount() - 1;
}

void QtTextBuffer::scrollCaret()
{
    if (m_stage)
        return;
    if (m_depth > 0) {
        m_scroll = true;
        return;
    }
    m_edit.ensureCursorVisible();
}

bool QtTextBuffer::isModified() const
{
    if (m_stage)
        return m_stage->isModified();
    return m_flag ? *m_flag : document().isModified();
}

void QtTextBuffer::setModified(bool modified)
{
    if (m_stage)
        m_stage->setModified(modified);
    else
        noteModified(modified);
}

bool QtTextBuffer::isVisible() const
{
    // Hidden means hidden on purpose: a widget whose window is not shown yet still counts as
    // visible, as an edit control would.
    return !(m_edit.testAttribute(Qt::WA_WState_ExplicitShowHide) && m_edit.isHidden());
}

void QtTextBuffer::setVisible(bool visible)
{
    if (visible)
        flushStage();
    m_edit.setVisible(visible);
}

void QtTextBuffer::setFocus()
{
    m_edit.setFocus();
}

void QtTextBuffer::beginCommand(History history)
{
    if (history == History::Fresh)
        m_fresh = true;
    if (m_depth++ > 0)
        return;
    // A fresh history is dropped at the end anyway: no edit block, so a new text can come in
    // through the editor's own fast path.
    if (!m_fresh) {
        m_group = QTextCursor(&document());
        m_group.beginEditBlock();
    }
}

void QtTextBuffer::endCommand()
{
    flushStage();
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
    m_fresh = false;
    if (const std::optional<bool> flag = std::exchange(m_flag, std::nullopt))
        noteModified(*flag);
}

std::unique_ptr<MemoryTextBuffer> QtTextBuffer::makeStage() const
{
    // Straight from the editor's raw text, one block a line: going through text() would
    // convert the whole document three more times.
    const QString raw = document().toRawText();
    std::vector<std::u16string> lines;
    lines.reserve(std::size_t(document().blockCount()));
    const QStringView all(raw);
    qsizetype begin = 0;
    for (;;) {
        const qsizetype end = all.indexOf(QChar::ParagraphSeparator, begin);
        const QStringView piece = all.mid(begin, end < 0 ? -1 : end - begin);
        lines.emplace_back(reinterpret_cast<const char16_t *>(piece.utf16()),
                           std::size_t(piece.size()));
        if (end < 0)
            break;
        begin = end + 1;
    }
    auto stage = std::make_unique<MemoryTextBuffer>();
    stage->setLines(std::move(lines));
    stage->setSelection(selectionStart(), selectionEnd());
    stage->setModified(isModified());
    return stage;
}

// A command that reads every line of the hidden editor reads them from a stage: one copy of
// the text instead of a block lookup and two conversions per line. Only inside a command,
// whose end is sure to drop the stage again.
const MemoryTextBuffer *QtTextBuffer::stageForRead() const
{
    if (!m_stage && m_depth > 0 && !isVisible())
        m_stage = makeStage();
    return m_stage.get();
}

MemoryTextBuffer *QtTextBuffer::stageForWrite()
{
    if (!m_stage) {
        if (isVisible())
            return nullptr;
        m_stage = makeStage();
    }
    m_stageWritten = true;
    return m_stage.get();
}

void QtTextBuffer::flushStage()
{
    if (!m_stage)
        return;
    const std::unique_ptr<MemoryTextBuffer> stage = std::move(m_stage);
    QTextDocument &doc = document();
    if (!std::exchange(m_stageWritten, false)) {
        // Only read: the lines are the editor's own, and a caret the command left where it
        // was keeps its direction.
        if (stage->selectionStart() != selectionStart() || stage->selectionEnd() != selectionEnd())
            setSelection(stage->selectionStart(), stage->selectionEnd());
        if (stage->isModified() != isModified())
            noteModified(stage->isModified());
        return;
    }

    // The stage's lines as blocks: the empty one after a final break included.
    int staged = stage->lineCount();
    if (stage->lineIndex(staged) >= 0)
        ++staged;
    const int blocks = doc.blockCount();

    // Only the run between the unchanged head and the unchanged tail goes to the editor.
    int first = 0;
    for (QTextBlock b = doc.firstBlock(); first < staged && first < blocks; b = b.next(), ++first) {
        if (!sameText(b.text(), stage->line(first)))
            break;
    }
    int tail = 0;
    for (QTextBlock b = doc.lastBlock(); tail < staged - first && tail < blocks - first;
         b = b.previous(), ++tail) {
        if (!sameText(b.text(), stage->line(staged - 1 - tail)))
            break;
    }
    int blockEnd = blocks - tail;
    int stagedEnd = staged - tail;
    const std::optional<OldState> old = std::exchange(m_stageKeepsOld, std::nullopt);
    if (old && first == blockEnd && first == stagedEnd) {
        setSelection(old->selectionStart, old->selectionEnd);
        noteModified(old->modified);
        return;
    }
    if (first != blockEnd || first != stagedEnd) {
        // Lines only added or only removed: widen the run by a neighbour, so that it always
        // replaces whole blocks with whole lines.
        if (first == blockEnd || first == stagedEnd) {
            if (first > 0) {
                --first;
            } else {
                ++blockEnd;
                ++stagedEnd;
            }
        }
        const int from = stage->lineIndex(first);
        const int to = stagedEnd < staged ? stage->lineIndex(stagedEnd) : stage->length() + 2;
        QString joined;
        // Each two-unit break becomes one block break.
        joined.reserve(std::max(0, to - from - 2 * (stagedEnd - first)) + (stagedEnd - first));
        for (int i = first; i < stagedEnd; ++i) {
            if (i > first)
                joined += u'\n';
            const std::u16string text = stage->line(i);
            joined += QStringView(text.data(), qsizetype(text.size()));
        }
        const QTextBlock last = block(blockEnd - 1);
        QTextCursor cursor(&doc);
        cursor.setPosition(block(first).position());
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        insertAt(cursor, joined);
    }
    setSelection(stage->selectionStart(), stage->selectionEnd());
    noteModified(stage->isModified());
}

} // namespace versanto
