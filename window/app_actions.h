#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <span>

class QAction;
class QMenuBar;
class QObject;

namespace versanto {

class MainWindow;

// One row of the main menu. A caption of "-" is a separator; a shortcut is in
// QKeySequence's portable text ("Shift+Ctrl+F7"), empty for none. A standard key adds the
// platform's keys for that command (Ctrl+S for Save...), less any that a row's own shortcut
// takes: the table's own keys win. Radio rows next to each other in one menu are one group,
// of which one item is checked. A row with a submenu opens the submenu's rows; it has no
// handler of its own.
struct ActionSpec
{
    enum class Check
    {
        None,
        Box,
        Radio
    };

    const char *name;
    const char *caption;
    const char *shortcut;
    int tag;
    void (MainWindow::*handler)(QObject *sender);
    Check check = Check::None;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    const std::span<const ActionSpec> *submenu = nullptr;
};

struct MenuSpec
{
    const char *name;
    const char *caption;
    std::span<const ActionSpec> items;
};

// The main menu in order: every command of the window with its caption, access letter,
// shortcut and Tag.
std::span<const MenuSpec> mainMenu();

// Builds the menus of `menuBar` from mainMenu() and connects each item to its handler with the
// item as sender. Each menu and submenu is named after its row. Each action is also added to the
// window itself, so its shortcut works wherever the focus is in the window, before the focused
// control sees the key. Returns the actions by name, a submenu's by the name of its row.
QHash<QString, QAction *> buildMainMenu(MainWindow &form, QMenuBar &menuBar);

} // namespace versanto
