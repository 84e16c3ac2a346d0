// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/player_menu.h"

#include "player/player_choice.h"
#include "player/player_directory.h"

#include <QActionGroup>
#include <QMenu>

namespace versanto {

namespace {

// Builds a QString from the view's pointer and length, so the text needs no terminating null.
QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The submenu is rebuilt on every aboutToShow, so the outside players are listed as they are when
// the menu opens. The first refresh gives the menu its items before it is ever shown.
PlayerMenu::PlayerMenu(QMenu &playback, PlayerChoice &choice, PlayerDirectory *directory,
                       QObject *parent)
    : QObject(parent), m_choice(choice), m_directory(directory)
{
    playback.addSeparator();
    m_menu = playback.addMenu(tr("Pla&yer"));
    m_menu->setObjectName(QStringLiteral("NPlaybackPlayer"));
    connect(m_menu, &QMenu::aboutToShow, this, &PlayerMenu::refresh);
    refresh();
}

void PlayerMenu::choose(std::u16string_view name)
{
    m_chosen = name;
    // An empty name puts the built-in player first; any other name puts an outside player first.
    m_choice.setFirst(name.empty() ? PlayerChoice::First::BuiltIn : PlayerChoice::First::Outside);
    if (m_directory)
        m_directory->preferPlayer(name);
}

void PlayerMenu::setDirectory(PlayerDirectory *directory)
{
    m_directory = directory;
    // Applies the current choice again so the new directory is told the preferred player. The copy
    // keeps `name` from viewing the very string that choose overwrites.
    choose(std::u16string(m_chosen));
}

void PlayerMenu::refresh()
{
    m_menu->clear();
    // The group makes the items exclusive, so only one is checked at a time.
    auto *group = new QActionGroup(m_menu);
    auto add = [&](const QString &label, const std::u16string &name) {
        QAction *action = m_menu->addAction(label);
        action->setCheckable(true);
        action->setChecked(name == m_chosen);
        action->setData(toQString(name));
        group->addAction(action);
        // `name` is captured by value, so the slot still has it after refresh returns.
        connect(action, &QAction::triggered, this, [this, name] { choose(name); });
    };
    add(tr("Built-in player"), {});
    // An empty choice is the built-in row, which is always listed.
    bool chosenListed = m_chosen.empty();
    if (m_directory) {
        for (const PlayerDirectory::Listing &player : m_directory->listPlayers()) {
            add(toQString(player.label), player.name);
            chosenListed = chosenListed || player.name == m_chosen;
        }
    }
    // A chosen player that is not running stays chosen, and says so.
    if (!chosenListed)
        add(tr("%1 (not running)").arg(toQString(m_chosen)), m_chosen);
}

} // namespace versanto
