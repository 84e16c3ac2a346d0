// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextBrowser;

namespace versanto {

// The help in a window of the program's own, so that it opens on any desktop: the contents (one
// entry per section) beside the text, which is the help file built into the program, and a find
// bar that Ctrl+F opens.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // The help file as the program carries it (Markdown, readable as plain text).
    static constexpr const char *kHelpResource = ":/help/versanto.txt";

    explicit HelpWindow(QWidget *parent = nullptr);

    // Selects the next place that holds `text` (in any letter case) after the selection, going
    // round to the start once; false, with the selection kept, when the text holds it nowhere.
    bool find(const QString &text);
    // Shows the find bar with its field focused and its text selected.
    void showFindBar();

private:
    void fillContents();
    void goToSection(QListWidgetItem *item);
    void findTyped();

    QListWidget *m_contents = nullptr;
    QTextBrowser *m_text = nullptr;
    QWidget *m_findBar = nullptr;
    QLineEdit *m_findField = nullptr;
    QLabel *m_findResult = nullptr;
};

} // namespace versanto
