// SPDX-License-Identifier: GPL-3.0-or-later
// Files dragged onto the window: the first local file is opened as File > Open would.

#include "lifecycle/document_lifecycle.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace versanto {
namespace {

// The first local file a drag carries that is no folder; empty when there is none.
std::filesystem::path draggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            return toPath(url.toLocalFile());
    }
    return {};
}

} // namespace

void MainWindow::onFileDropped(const std::filesystem::path &path)
{
    m_lifecycle->openFile(path);
    editor->setFocus();
}

bool MainWindow::acceptFileDrop(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    const std::filesystem::path file = draggedFile(drop->mimeData());
    if (file.empty()) {
        // Folders and other places are nothing to open, nor text for the lyrics.
        const QMimeData *carried = drop->mimeData();
        // hasText() is true for any URL list; a drag that carries real text stays the editor's.
        if (!carried || !carried->hasUrls() || carried->hasFormat(QStringLiteral("text/plain")))
            return false;
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    // Opened once the drag is over: the question must not run inside the drop.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, file] { onFileDropped(file); }, Qt::QueuedConnection);
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptFileDrop(event))
        QMainWindow::dragEnterEvent(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptFileDrop(event))
        QMainWindow::dragMoveEvent(event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (!acceptFileDrop(event))
        QMainWindow::dropEvent(event);
}

} // namespace versanto
