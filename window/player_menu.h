// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <string_view>

class QMenu;

namespace versanto {

class PlayerChoice;
class PlayerDirectory;

// Playback > Player: "Built-in player" and each outside player there is, listed afresh each
// time the menu opens, the chosen one checked. The choice is kept as a name: empty for the
// built-in player first, else the outside player's name.
class PlayerMenu : public QObject
{
    Q_OBJECT

public:
    // `directory` may be null: then only the built-in player is listed.
    PlayerMenu(QMenu &playback, PlayerChoice &choice, PlayerDirectory *directory,
               QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // Takes the choice over to another directory (null for none).
    void setDirectory(PlayerDirectory *directory);
    // What the settings keep, and taking it back.
    std::u16string choiceName() const { return m_chosen; }
    void choose(std::u16string_view name);

private:
    void refresh();

    PlayerChoice &m_choice;
    PlayerDirectory *m_directory;
    QMenu *m_menu;
    std::u16string m_chosen;
};

} // namespace versanto
