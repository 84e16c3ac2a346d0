#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <span>

class QAction;
class QMenuBar;
class QObject;

namespace versanto {

class TMainForm;

// One row of the main menu. A caption of "-" is a separator; a shortcut is in
// QKeySequence's portable text ("Shift+Ctrl+F7"), empty for none. A standard key adds the
// platform's keys for that command (Ctrl+S for Save...), less any that a row's own shortcut
// takes: the table's own keys win.
struct ActionSpec
{
    const char *name;
    const char *caption;
    const char *shortcut;
    int tag;
    void (TMainForm::*handler)(QObject *sender);
    bool checkable = false;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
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
// item as sender. Each action is also added to the window itself, so its shortcut works
// wherever the focus is in the window, before the focused control sees the key. Returns the
// actions by name.
QHash<QString, QAction *> buildMainMenu(TMainForm &form, QMenuBar &menuBar);

} // namespace versanto
