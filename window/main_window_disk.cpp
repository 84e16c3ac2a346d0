// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps the user's work when something outside the editor goes wrong: another program
// writing the open file, or the editor ending without a close.

#include "lifecycle/document_lifecycle.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "window/document_recovery.h"
#include "window/file_watch.h"
#include "window/main_window.h"

#include <QDir>
#include <QLabel>

namespace versanto {

void MainWindow::createSafetyNets()
{
    // The watch holds a callback, not the lifecycle, so each change it notices asks the lifecycle
    // to check the file on disk. This means m_lifecycle must exist before the watch is made.
    m_watch = std::make_unique<FileWatch>([this] { return m_lifecycle->checkFileOnDisk(); });
    m_recovery = std::make_unique<DocumentRecovery>(*m_document, *m_lifecycle, m_prompt,
                                                    *editor->document(), m_stores.recoveryFolder);
}

void MainWindow::listenToLifecycle()
{
    // Fills the third status panel: the Reloaded notice says the file was read again, and any
    // other notice says it was deleted or moved.
    const auto notice = [this](DocumentLifecycle::FileNotice what,
                               const std::filesystem::path &file) {
        const QString name = QDir::toNativeSeparators(pathToQString(file));
        statusPanels[2]->setText(
            what == DocumentLifecycle::FileNotice::Reloaded
                ? tr("\"%1\" was changed by another program and has been read again.").arg(name)
                : tr("\"%1\" was deleted or moved by another program. Save writes it back.")
                      .arg(name));
    };
    // The callbacks use m_watch and m_recovery, so createSafetyNets must run before the lifecycle
    // reports anything. A new file name also moves the watch onto that file.
    m_lifecycle->setListener({[this](const std::filesystem::path &file) {
                                  showFileName(file);
                                  m_watch->watch(file);
                              },
                              [this](bool unsaved) {
                                  showModified(unsaved);
                                  m_recovery->modifiedChanged(unsaved);
                              },
                              notice});
}

} // namespace versanto
