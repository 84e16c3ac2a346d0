// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that belong to the window itself: the font, the view toggles, the language
// menu, the .lrc association, the help and about boxes, the web logo and the status tick.
#include "window/main_window.h"

#include "association/file_type_commands.h"
#include "lifecycle/status_poll.h"
#include "versanto_version.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "window/help_window.h"
#include "window/language_menu.h"
#include "window/timing_actions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWidget>

namespace versanto {

void MainWindow::applyFont(const FontSpec &font)
{
    // Only the editor takes the chosen font; the side fields and panels keep their own.
    editor->setFont(toQFont(font));
}

void MainWindow::onEditFont()
{
    // The dialog opens on the last chosen font, so a second use starts from the first choice. A
    // cancelled dialog gives an empty optional and leaves both the font and m_dialogFont as they
    // were.
    if (const std::optional<FontSpec> chosen = m_prompt.chooseFont(m_dialogFont)) {
        m_dialogFont = *chosen;
        applyFont(m_dialogFont);
    }
}

void MainWindow::onViewPanel()
{
    // The flag changes first, and then the widget and the menu's check mark follow it, so
    // viewPanel() and what is shown agree.
    m_viewPanel = !m_viewPanel;
    infoPanel->setVisible(m_viewPanel);
    action(Command::OptionViewPanel)->setChecked(m_viewPanel);
}

void MainWindow::onViewStatus()
{
    m_viewStatus = !m_viewStatus;
    statusLine->setVisible(m_viewStatus);
    action(Command::OptionViewStatus)->setChecked(m_viewStatus);
}

void MainWindow::createLanguageMenu()
{
    auto *option = menu(Menu::Option);
    // The Option menu is dereferenced here, so the actions and their menus must exist before this
    // runs.
    m_languageMenu = std::make_unique<LanguageMenu>(*option);
    // A choice changes nothing in the running window; the handler only tells the user that it will
    // apply at the next start.
    connect(m_languageMenu.get(), &LanguageMenu::chosen, this, [this] {
        m_prompt.message(toU16(tr("The new language applies when Versanto starts again.")),
                         toU16(tr("Notification")), Prompt::Icon::Information, Prompt::Buttons::Ok,
                         Prompt::Answer::Ok);
    });
}

void MainWindow::onRegisterFileType()
{
    // With no file-type commands the item does nothing.
    if (!m_fileType)
        return;
    // Registering gives an optional error text, and only a failure is shown, through the same
    // report as an escaped error. Unregistering gives nothing to report.
    if (const auto error = m_fileType->registerFileType())
        showErrorReport(*error);
}

void MainWindow::onUnregisterFileType()
{
    if (m_fileType)
        m_fileType->unregisterFileType();
}

// The help is the program's own window, never left to a desktop that may have no program for
// text files. One window, raised again on each F1.
void MainWindow::onHelpContents()
{
    // Only a direct child is searched for, which is the window an earlier F1 made with this window
    // as its parent. Closing it only hides it, so it is found again.
    auto *help = findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (help == nullptr)
        help = new HelpWindow(this);
    help->show();
    help->raise();
    help->activateWindow();
}

std::u16string MainWindow::aboutText()
{
    // The empty strings are the blank lines between the paragraphs of the twelve lines.
    const QString lines[] = {
        tr("Versanto - Version %1").arg(QString::fromUtf8(kVersion)),
        tr("The Versanto developers (team@versanto.example.org)"),
        tr("Copyright (C) 2026 The Versanto developers"),
        QString(),
        tr("Versanto edits time-tagged song lyrics,"),
        tr("also known as the \"LRC files\"."),
        tr("Versanto is a component of Cantabrel for Winamp."),
        tr("It supports LRC, enhanced LRC, Lyrics3 v1"),
        tr("and Lyrics3 v2 specifications."),
        QString(),
        tr("For more information, please visit our website:"),
        toQString(kWebSite),
    };
    // Twelve lines joined give eleven CR LF pairs and no trailing line end.
    return toU16(QStringList(std::begin(lines), std::end(lines)).join(QStringLiteral("\r\n")));
}

void MainWindow::onHelpAbout()
{
    m_prompt.message(aboutText(), toU16(tr("About Versanto")), Prompt::Icon::Information,
                     Prompt::Buttons::Ok, Prompt::Answer::Ok);
}

void MainWindow::onWebLogoClicked()
{
    // The opener's false result, when nothing could open the address, is not reported here.
    m_openUrl(QUrl(toQString(kWebSite)));
}

void MainWindow::onStatusTimer()
{
    // Each tick also refreshes the encoding panel, so a reload or a save's fallback note shows
    // without a signal of its own.
    m_poll->tick();
    updateEncodingPanel();
    m_timing->tick();
}

} // namespace versanto
