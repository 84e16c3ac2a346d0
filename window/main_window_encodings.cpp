// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's encoding submenus and the status bar's encoding panel.

#include "core/encoding_table.h"
#include "lifecycle/document_lifecycle.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace versanto {
namespace {

QString lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        break;
    case LineEnd::Lf:
        return QStringLiteral("LF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    }
    return QStringLiteral("CR LF");
}

} // namespace

void MainWindow::createEncodingMenus()
{
    const struct
    {
        Menu menu;
        const char *name;
        void (MainWindow::*choose)(TextEncoding);
    } menus[] = {{Menu::ReopenWithEncoding, "reopenWithEncoding", &MainWindow::reopenWithEncoding},
                 {Menu::SaveWithEncoding, "saveWithEncoding", &MainWindow::saveWithEncoding}};
    for (const auto &menuRow : menus) {
        QMenu *menu = this->menu(menuRow.menu);
        menu->setObjectName(QString::fromUtf8(menuRow.name));
        auto *group = new QActionGroup(menu);
        QMenu *scriptMenu = nullptr;
        std::string_view script;
        for (const EncodingInfo &info : encodingTable()) {
            const std::optional<TextEncoding> encoding = encodingFromName(std::string(info.name));
            if (!encoding)
                continue;
            if (info.script != script) {
                script = info.script;
                // The groups are marked for the translators in core, in a context of their own.
                scriptMenu = menu->addMenu(
                    QCoreApplication::translate("Encodings", std::string(script).c_str()));
            }
            const QString name = QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
            QAction *item = scriptMenu->addAction(name);
            item->setObjectName(QString::fromUtf8(menuRow.name) + QLatin1Char(':') + name);
            item->setData(name);
            item->setCheckable(true);
            group->addAction(item);
            connect(
                item, &QAction::triggered, this,
                [this, choose = menuRow.choose, chosen = *encoding] { (this->*choose)(chosen); });
        }
        // The current encoding is checked whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, group] {
            const QString current = QString::fromStdString(encodingName(m_document->encoding()));
            for (QAction *item : group->actions())
                item->setChecked(item->data().toString() == current);
        });
    }
    encodingPanel = new QLabel(statusLine);
    encodingPanel->setObjectName(QStringLiteral("encodingPanel"));
    encodingPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine->addPermanentWidget(encodingPanel);
}

// The panel compares with the encoding chosen, so that choosing UTF-8 (or reading a file's BOM)
// shows as no fallback to it.
void MainWindow::reopenWithEncoding(TextEncoding encoding)
{
    m_lifecycle->reopenWithEncoding(encoding);
    m_panelEncoding.clear();
    editor->setFocus();
    updateEncodingPanel();
}

void MainWindow::saveWithEncoding(TextEncoding encoding)
{
    m_panelEncoding = encodingName(encoding);
    m_lifecycle->saveWithEncoding(encoding);
    updateEncodingPanel();
}

// A save that went to UTF-8 in place of another encoding shows here: the file kept its name
// but not the encoding it was in before.
void MainWindow::updateEncodingPanel()
{
    if (encodingPanel == nullptr)
        return;
    const Document &document = *m_document;
    const std::string name = encodingName(document.encoding());
    if (document.currentFileName() != m_panelFile ||
        document.encoding().kind != TextEncoding::Kind::Utf8)
        m_encodingNote.clear();
    else if (m_panelEncoding != name && !m_panelEncoding.empty())
        m_encodingNote = tr("saved as utf-8: %1 cannot hold the text")
                             .arg(QString::fromStdString(m_panelEncoding));
    m_panelFile = document.currentFileName();
    m_panelEncoding = name;
    QString text =
        QString::fromStdString(name) + QStringLiteral(", ") + lineEndText(document.lineEnd());
    if (!m_encodingNote.isEmpty())
        text += QStringLiteral(" (") + m_encodingNote + QStringLiteral(")");
    if (encodingPanel->text() != text)
        encodingPanel->setText(text);
}

} // namespace versanto
