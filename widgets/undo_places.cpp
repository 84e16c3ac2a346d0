// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/undo_places.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace versanto {

UndoPlaces::UndoPlaces(QPlainTextEdit &editor) : m_editor(editor)
{
    // A right click reaches the editor through its viewport, the menu key directly.
    m_editor.installEventFilter(this);
    m_editor.viewport()->installEventFilter(this);
    // A new step replaces every step that could have been redone from here; a command's own
    // step is noted again right after, by commandEnded.
    connect(m_editor.document(), &QTextDocument::undoCommandAdded, this, [this] {
        const int newest = m_editor.document()->availableUndoSteps() - 1;
        m_lines.erase(m_lines.lower_bound(newest), m_lines.end());
    });
}

UndoPlaces::~UndoPlaces() = default;

void UndoPlaces::commandEnded(int stepsBefore, int firstChangedLine)
{
    const int steps = m_editor.document()->availableUndoSteps();
    if (steps <= stepsBefore)
        return;
    // Qt may count a command's step by the edits in it: the step is known by its last one.
    m_lines.erase(m_lines.lower_bound(stepsBefore), m_lines.end());
    if (firstChangedLine >= 0)
        m_lines[steps - 1] = firstChangedLine;
}

void UndoPlaces::placeCaret(int step)
{
    const auto found = m_lines.find(step);
    if (found == m_lines.end())
        return;
    const QTextDocument &document = *m_editor.document();
    const int line = std::min(found->second, document.blockCount() - 1);
    m_editor.setTextCursor(QTextCursor(document.findBlockByNumber(line)));
}

void UndoPlaces::undo()
{
    const int before = m_editor.document()->availableUndoSteps();
    m_editor.undo();
    if (m_editor.document()->availableUndoSteps() < before)
        placeCaret(before - 1);
}

void UndoPlaces::redo()
{
    const int before = m_editor.document()->availableUndoSteps();
    m_editor.redo();
    if (const int after = m_editor.document()->availableUndoSteps(); after > before)
        placeCaret(after - 1);
}

// The editor's own menu, with its undo and redo items running through here.
void UndoPlaces::showContextMenu(QEvent *event)
{
    const auto *request = static_cast<QContextMenuEvent *>(event);
    QMenu *menu = m_editor.createStandardContextMenu();
    for (QAction *item : menu->actions()) {
        const QString name = item->objectName();
        if (name != QLatin1String("edit-undo") && name != QLatin1String("edit-redo"))
            continue;
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        if (name == QLatin1String("edit-undo"))
            connect(item, &QAction::triggered, this, &UndoPlaces::undo);
        else
            connect(item, &QAction::triggered, this, &UndoPlaces::redo);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request->globalPos());
}

bool UndoPlaces::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched != &m_editor && watched != m_editor.viewport()) || m_editor.isReadOnly())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo)) {
            undo();
            return true;
        }
        if (key->matches(QKeySequence::Redo)) {
            redo();
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu &&
               m_editor.contextMenuPolicy() == Qt::DefaultContextMenu) {
        showContextMenu(event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace versanto
