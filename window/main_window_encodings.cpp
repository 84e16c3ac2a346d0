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

const char *const kEncodingProperty = "encoding";

std::optional<TextEncoding> encodingOf(QObject *item)
{
    if (item == nullptr)
        return std::nullopt;
    return encodingFromName(item->property(kEncodingProperty).toString().toStdString());
}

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
        const char *action;
        void (MainWindow::*handler)(QObject *);
    } menus[] = {{"NFileReopenEncoding", &MainWindow::onFileReopenEncoding},
                 {"NFileSaveEncoding", &MainWindow::onFileSaveEncoding}};
    for (const auto &menuRow : menus) {
        QAction *owner = action(QString::fromUtf8(menuRow.action));
        if (owner == nullptr)
            continue;
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromUtf8(menuRow.action) + QStringLiteral("Menu"));
        auto *group = new QActionGroup(menu);
        QMenu *scriptMenu = nullptr;
        std::string_view script;
        for (const EncodingInfo &info : encodingTable()) {
            if (info.script != script) {
                script = info.script;
                // The groups are marked for the translators in core, in a context of their own.
                scriptMenu = menu->addMenu(
                    QCoreApplication::translate("Encodings", std::string(script).c_str()));
            }
            const QString name = QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
            QAction *item = scriptMenu->addAction(name);
            item->setObjectName(QString::fromUtf8(menuRow.action) + QLatin1Char(':') + name);
            item->setProperty(kEncodingProperty, name);
            item->setCheckable(true);
            group->addAction(item);
            const auto handler = menuRow.handler;
            connect(item, &QAction::triggered, this,
                    [this, item, handler] { (this->*handler)(item); });
        }
        // The current encoding is checked whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, group] {
            const std::string current = encodingName(m_document->encoding());
            for (QAction *item : group->actions())
                item->setChecked(item->property(kEncodingProperty).toString().toStdString() ==
                                 current);
        });
        owner->setMenu(menu);
    }
    encodingPanel = new QLabel(statusLine);
    encodingPanel->setObjectName(QStringLiteral("encodingPanel"));
    encodingPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine->addPermanentWidget(encodingPanel);
}

// The panel compares with the encoding chosen, so that choosing UTF-8 (or reading a file's BOM)
// shows as no fallback to it.
void MainWindow::onFileReopenEncoding(QObject *sender)
{
    if (const std::optional<TextEncoding> encoding = encodingOf(sender)) {
        m_lifecycle->reopenWithEncoding(*encoding);
        m_panelEncoding.clear();
    }
    editor->setFocus();
    updateEncodingPanel();
}

void MainWindow::onFileSaveEncoding(QObject *sender)
{
    if (const std::optional<TextEncoding> encoding = encodingOf(sender)) {
        m_panelEncoding = encodingName(*encoding);
        m_lifecycle->saveWithEncoding(*encoding);
    }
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
