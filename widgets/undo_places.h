// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <map>

class QEvent;
class QPlainTextEdit;

namespace versanto {

// Where the caret goes when a command of the window is undone or redone: to the start of the
// first line the command changed, so that F5 after undoing a stamp stamps that line again. Qt
// would put it where the command's edit block began, or after its last edit.
//
// Undo and redo reach the editor by its keys, its context menu and the Edit menu: the first two
// are caught here, the menu calls undo() and redo(). Undo steps that no command made (typing,
// pasting) keep Qt's own place.
class UndoPlaces : public QObject
{
    Q_OBJECT

public:
    explicit UndoPlaces(QPlainTextEdit &editor);
    ~UndoPlaces() override;

    // The command that just ended as one undo step on top of the history, with the first line
    // it changed. `stepsBefore` is the number of undo steps before it began: nothing is noted
    // when the command made no step.
    void commandEnded(int stepsBefore, int firstChangedLine);

    void undo();
    void redo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the caret at the start of the line noted for `step`, if one is.
    void placeCaret(int step);
    void showContextMenu(QEvent *event);

    QPlainTextEdit &m_editor;
    // Undo step (by QTextDocument::availableUndoSteps() just after it) to the line its command
    // changed first.
    std::map<int, int> m_lines;
};

} // namespace versanto
