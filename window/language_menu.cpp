// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/language_menu.h"

#include "window/ui_language.h"

#include <QActionGroup>
#include <QMenu>

namespace versanto {

LanguageMenu::LanguageMenu(QMenu &option, QObject *parent) : QObject(parent)
{
    option.addSeparator();
    m_menu = option.addMenu(tr("&Language"));
    m_menu->setObjectName(QStringLiteral("NViewLanguage"));
    m_group = new QActionGroup(m_menu);
    auto add = [this](const QString &label, const QString &name) {
        QAction *action = m_menu->addAction(label);
        action->setObjectName(QStringLiteral("NViewLanguage:") + name);
        action->setCheckable(true);
        action->setData(name);
        m_group->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] {
            // Triggering the action that is already checked emits nothing, so chosen fires only
            // when the choice really changes.
            if (name == m_chosen)
                return;
            m_chosen = name;
            Q_EMIT chosen(name);
        });
    };
    // The "System" action carries an empty name as its data and is added first; choose relies on
    // finding it.
    add(tr("System"), QString());
    add(tr("English"), QString::fromLatin1(kEnglishChoice));
    // Each language by its own name, which its readers find whatever the program speaks now.
    for (const UiLanguage &language : uiLanguages())
        add(QString::fromUtf8(language.name), QString::fromLatin1(language.code));
    // Starts on "System" until the owner passes a remembered choice to choose.
    choose(QString());
}

// Only checks an action and records its name. setChecked does not trigger the action, so chosen is
// not emitted.
void LanguageMenu::choose(const QString &name)
{
    QAction *system = nullptr;
    for (QAction *action : m_group->actions()) {
        if (action->data().toString().isEmpty())
            system = action;
        if (action->data().toString() == name) {
            action->setChecked(true);
            m_chosen = name;
            return;
        }
    }
    // The "System" action is the group's first, so by now the loop has always found it.
    system->setChecked(true);
    m_chosen.clear();
}

} // namespace versanto
