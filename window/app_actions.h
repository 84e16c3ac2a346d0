// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

#include <array>
#include <cstdint>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

namespace versanto {

class MainWindow;

// Every command of the main window: one menu item each, one QAction each.
enum class Command : std::uint8_t
{
    FileNew,
    FileOpen,
    FileOpenSong,
    FileSave,
    FileSaveAs,
    FileSaveIntoSong,
    FileReopenWithEncoding,
    FileSaveWithEncoding,
    FileExit,
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    EditSelectAll,
    TagStamp,
    TagReplaceTime,
    TagWordTiming,
    TagRemoveFirst,
    TagRemoveInLine,
    TagRemoveAll,
    TagRemoveWordTags,
    TagRemoveHtml,
    TagRemoveRedundantSpaces,
    TagRemoveFractions,
    TagShift,
    TagNudgeLater,
    TagNudgeEarlier,
    TagNudgeLaterFine,
    TagNudgeEarlierFine,
    TagCheckTiming,
    TagSongInfo,
    PlaybackPrevious,
    PlaybackPlay,
    PlaybackPause,
    PlaybackStop,
    PlaybackNext,
    PlaybackForward,
    PlaybackBack,
    PlaybackFromLine,
    PlaybackFromWord,
    PlaybackPreview,
    PlaybackFollow,
    PlaybackSpeed, // the submenu
    Speed50,
    Speed75,
    Speed90,
    Speed100,
    Speed110,
    Speed125,
    ToolsFindLyrics,
    ToolsPublish,
    ToolsLyricsServer,
    OptionFont,
    OptionViewPanel,
    OptionViewStatus,
    OptionViewWaveform,
    OptionFillFromLastSong,
    OptionRegisterFileType,
    OptionUnregisterFileType,
    HelpContents,
    HelpAbout,
    Count
};

// The menus, submenus included, that other parts of the window add to or watch.
enum class Menu : std::uint8_t
{
    File,
    ReopenWithEncoding,
    SaveWithEncoding,
    Edit,
    Tag,
    Playback,
    Speed,
    Tools,
    Option,
    Help,
    Count
};

// One row of the main menu: a command with its caption, key and what it does, a separator
// (no caption), or a submenu (a caption and `menu`, with the rows of `items`). A shortcut is in
// QKeySequence's portable text ("Shift+Ctrl+F7"). A standard key adds the platform's keys for
// that command (Ctrl+S for Save...), less any that a row's own shortcut takes: the table's own
// keys win. Radio rows next to each other in one menu are one group, of which one is checked.
// `run` gets the row's `amount` (a nudge in milliseconds, a speed in per cent), so that each
// amount is written once, in its row.
struct ActionSpec
{
    enum class Check : std::uint8_t
    {
        None,
        Box,
        Radio
    };
    using Run = void (*)(MainWindow &window, int amount);

    Command command = Command::Count;
    const char *caption = nullptr;
    const char *shortcut = "";
    Run run = nullptr;
    int amount = 0;
    Check check = Check::None;
    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey;
    Menu menu = Menu::Count;
    std::span<const ActionSpec> items = {};
};

struct MenuSpec
{
    Menu menu;
    const char *caption;
    std::span<const ActionSpec> items;
};

// The main menu in order: every command of the window.
std::span<const MenuSpec> mainMenu();

// The window's actions and menus, by their names in the table.
class MainActions
{
public:
    // Null only for a command the build leaves out (Tools without Qt Network).
    QAction *operator[](Command command) const { return m_actions[index(command)]; }
    QMenu *menu(Menu menu) const { return m_menus[static_cast<std::size_t>(menu)]; }
    // The row an action was made from; null for an action not made from the table.
    const ActionSpec *rowOf(const QAction *action) const;

private:
    friend MainActions buildMainMenu(MainWindow &window, QMenuBar &menuBar);
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }

    std::array<QAction *, static_cast<std::size_t>(Command::Count)> m_actions{};
    std::array<const ActionSpec *, static_cast<std::size_t>(Command::Count)> m_rows{};
    std::array<QMenu *, static_cast<std::size_t>(Menu::Count)> m_menus{};
};

// Builds the menus of `menuBar` from mainMenu() and connects each item to its row's `run`.
// Each action is also added to the window itself, so its shortcut works wherever the focus is
// in the window, before the focused control sees the key.
MainActions buildMainMenu(MainWindow &window, QMenuBar &menuBar);

} // namespace versanto
