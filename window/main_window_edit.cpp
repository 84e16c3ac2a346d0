// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu: the usual text commands, on the side field that has the focus or else on the
// lyrics editor. Their keys reach a focused field or the editor directly (both claim their
// standard keys first), so the menu items matter for the mouse and for keys such as Ctrl+Y
// that a field does not claim.
#include "window/main_window.h"

#include "widgets/band_text_edit.h"
#include "widgets/qt_text_buffer.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>

namespace versanto {

QLineEdit *MainWindow::focusedField() const
{
    return qobject_cast<QLineEdit *>(focusWidget());
}

void MainWindow::onEditUndo()
{
    if (QLineEdit *field = focusedField())
        field->undo();
    else
        m_buffer->undo();
}

void MainWindow::onEditRedo()
{
    if (QLineEdit *field = focusedField())
        field->redo();
    else
        m_buffer->redo();
}

void MainWindow::onEditCut()
{
    if (QLineEdit *field = focusedField()) {
        if (!field->isReadOnly())
            field->cut();
    } else {
        editor->cut();
    }
}

void MainWindow::onEditCopy()
{
    if (QLineEdit *field = focusedField())
        field->copy();
    else
        editor->copy();
}

void MainWindow::onEditPaste()
{
    // A read-only field would take the text all the same.
    if (QLineEdit *field = focusedField()) {
        if (!field->isReadOnly())
            field->paste();
    } else {
        editor->paste();
    }
}

void MainWindow::onEditSelectAll()
{
    if (QLineEdit *field = focusedField())
        field->selectAll();
    else
        editor->selectAll();
}

void MainWindow::connectEditMenu()
{
    QMenu *edit = menu(Menu::Edit);
    connect(edit, &QMenu::aboutToShow, this, [this] { enableEditActions(true); });
    connect(edit, &QMenu::aboutToHide, this, [this] { enableEditActions(false); });
}

void MainWindow::enableEditActions(bool forOpenMenu)
{
    bool undo = true, redo = true, cut = true, copy = true, paste = true, selectAll = true;
    if (!forOpenMenu) {
        // every item enabled
    } else if (const QLineEdit *field = focusedField()) {
        const bool writable = !field->isReadOnly();
        undo = writable && field->isUndoAvailable();
        redo = writable && field->isRedoAvailable();
        copy = field->hasSelectedText();
        cut = writable && copy;
        paste = writable;
        selectAll = !field->text().isEmpty();
    } else {
        undo = editor->document()->isUndoAvailable();
        redo = editor->document()->isRedoAvailable();
        copy = cut = editor->textCursor().hasSelection();
        paste = editor->canPaste();
    }
    const std::pair<Command, bool> items[] = {
        {Command::EditUndo, undo},   {Command::EditRedo, redo},
        {Command::EditCut, cut},     {Command::EditCopy, copy},
        {Command::EditPaste, paste}, {Command::EditSelectAll, selectAll}};
    for (const auto &[command, enabled] : items)
        action(command)->setEnabled(enabled);
}

} // namespace versanto
