// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QActionGroup;
class QMenu;

namespace versanto {

// Option > Language: "System", "English" and each translation by its own name, the chosen one
// checked. The choice is kept as the settings keep it (see ui_language.h) and applies at the
// next start: the window's texts are set once, when it is built.
class LanguageMenu : public QObject
{
    Q_OBJECT

public:
    LanguageMenu(QMenu &option, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QString choiceName() const { return m_chosen; }
    // Checks a remembered choice; an unknown one checks "System".
    void choose(const QString &name);

Q_SIGNALS:
    // The user chose another language.
    void chosen(const QString &name);

private:
    QMenu *m_menu;
    QActionGroup *m_group;
    QString m_chosen;
};

} // namespace versanto
