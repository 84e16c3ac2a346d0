// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace versanto {
namespace {

// The item's role that holds the position of its heading in the text.
constexpr int kPositionRole = Qt::UserRole;

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Versanto Help"));
    resize(860, 620);

    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_text = new QTextBrowser;
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setOpenExternalLinks(true);
    // If the resource cannot be opened, the text stays empty and so does the contents list.
    QFile file(QString::fromLatin1(kHelpResource));
    if (file.open(QIODevice::ReadOnly)) {
        const QString help = QString::fromUtf8(file.readAll());
#if QT_CONFIG(textmarkdownreader)
        // Markdown headings give the blocks their heading levels, which `fillContents` reads.
        m_text->setMarkdown(help);
#else
        // A Qt without its Markdown reader still shows the text, which reads as plain text.
        m_text->setPlainText(help);
#endif
    }

    auto *splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_text);
    // Only the text grows when the window is resized. The contents list keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 640});

    m_findBar = new QWidget;
    m_findBar->setObjectName(QStringLiteral("HelpFindBar"));
    m_findField = new QLineEdit;
    m_findField->setObjectName(QStringLiteral("HelpFindField"));
    m_findField->setPlaceholderText(tr("Find in the help"));
    m_findField->setClearButtonEnabled(true);
    auto *nextButton = new QToolButton;
    nextButton->setText(tr("Next"));
    auto *closeButton = new QToolButton;
    closeButton->setText(tr("Close"));
    m_findResult = new QLabel;
    auto *bar = new QHBoxLayout(m_findBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(tr("Find:")));
    bar->addWidget(m_findField, 1);
    bar->addWidget(nextButton);
    bar->addWidget(m_findResult);
    bar->addWidget(closeButton);
    // Hidden until Ctrl+F, F3 or Next asks for it.
    m_findBar->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(splitter, 1);
    column->addWidget(m_findBar);

    // Must come after the text is loaded, since it reads the headings out of the document.
    fillContents();
    connect(m_contents, &QListWidget::itemClicked, this, &HelpWindow::goToSection);
    connect(m_contents, &QListWidget::itemActivated, this, &HelpWindow::goToSection);
    connect(m_findField, &QLineEdit::returnPressed, this, &HelpWindow::findTyped);
    connect(nextButton, &QToolButton::clicked, this, &HelpWindow::findTyped);
    // Close hides only the bar, not the window.
    connect(closeButton, &QToolButton::clicked, m_findBar, &QWidget::hide);
    auto *findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, &HelpWindow::showFindBar);
    // F3 finds again, as in most programs' help.
    auto *againKey = new QShortcut(QKeySequence::FindNext, this);
    connect(againKey, &QShortcut::activated, this, &HelpWindow::findTyped);
    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape first hides the find bar, and a second press closes the window.
    connect(closeKey, &QShortcut::activated, this, [this] {
        if (m_findBar->isVisible())
            m_findBar->hide();
        else
            this->close();
    });
}

void HelpWindow::fillContents()
{
    const QTextDocument *document = m_text->document();
    // Walks every block and keeps headings of levels 1 to 3. A level 3 heading "Tags" becomes
    // eight spaces and "Tags". Each entry stores the heading's character position in the text.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 3)
            continue;
        auto *item = new QListWidgetItem(QString(4 * (level - 1), u' ') + block.text());
        item->setData(kPositionRole, block.position());
        m_contents->addItem(item);
    }
}

// The heading goes to the top of the view, where the eye starts reading.
void HelpWindow::goToSection(QListWidgetItem *item)
{
    if (item == nullptr)
        return;
    // The stored character position leads back to the heading's block.
    const QTextBlock block = m_text->document()->findBlock(item->data(kPositionRole).toInt());
    QTextCursor cursor(block);
    // The cursor goes to the section, so a following search starts from there.
    m_text->setTextCursor(cursor);
    const QRectF place = m_text->document()->documentLayout()->blockBoundingRect(block);
    // The block's top, in document coordinates, is the scroll value that puts the heading at the
    // top. Setting the cursor alone would only scroll far enough to make it visible.
    m_text->verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

void HelpWindow::showFindBar()
{
    m_findBar->show();
    m_findField->setFocus(Qt::ShortcutFocusReason);
    // Selected, so typing replaces the last search.
    m_findField->selectAll();
}

bool HelpWindow::find(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Searches forward from the cursor, in any letter case.
    if (m_text->find(text))
        return true;
    // Kept, so that a failed second pass can restore the selection.
    const QTextCursor kept = m_text->textCursor();
    // Wraps once: searches again from the start of the text.
    m_text->moveCursor(QTextCursor::Start);
    if (m_text->find(text))
        return true;
    m_text->setTextCursor(kept);
    return false;
}

void HelpWindow::findTyped()
{
    if (!m_findBar->isVisible()) {
        // Enter, Next or F3 with the bar hidden opens the bar instead of searching.
        showFindBar();
        return;
    }
    const QString text = m_findField->text();
    // An empty field clears the message. "Not found" shows only when both passes fail.
    m_findResult->setText(text.isEmpty() || find(text) ? QString() : tr("Not found"));
}

} // namespace versanto
