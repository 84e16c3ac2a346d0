// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/app_actions.h"

#include "player/player_link.h"
#include "window/main_window.h"
#include "window/timing_actions.h"
#include "window/word_timing.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace versanto {
namespace {

using F = MainWindow;
using C = Command;
using Check = ActionSpec::Check;
using Key = QKeySequence::StandardKey;

// Adapts a MainWindow slot with no arguments to the run shape the tables take (window and amount);
// the amount is ignored.
template <void (MainWindow::*method)()> void call(MainWindow &window, int)
{
    (window.*method)();
}

// As `call`, but for a TimingActions slot reached through the window.
template <void (TimingActions::*method)()> void timing(MainWindow &window, int)
{
    (window.timing().*method)();
}

// The transport command is fixed at compile time, so each row gets a function of its own with no
// amount needed.
template <Transport command> void transport(MainWindow &window, int)
{
    window.player().playbackCommand(command);
}

// The row's amount is a signed number of milliseconds, for example +100 for Alt+Right and -10 for
// Alt+Shift+Left.
void nudge(MainWindow &window, int milliseconds)
{
    window.timing().onTagNudge(milliseconds);
}

// The row's amount is the speed in percent.
void speed(MainWindow &window, int percent)
{
    window.timing().onPlaybackSpeed(percent);
}

void follow(MainWindow &window, int)
{
    // Reads its own action's checked state, which has already toggled when `triggered` fires. The
    // row must therefore be a check row registered under PlaybackFollow.
    window.timing().setFollow(window.mainActions()[C::PlaybackFollow]->isChecked());
}

void wordTiming(MainWindow &window, int)
{
    // As `follow`: the checked state of the TagWordTiming action turns word timing on or off.
    window.wordTiming().setOn(window.mainActions()[C::TagWordTiming]->isChecked());
}

// A plain command row. An empty shortcut means no key of its own; a standard key adds the
// platform's bindings for that command.
constexpr ActionSpec item(Command command, const char *caption, ActionSpec::Run run,
                          const char *shortcut = "", Key standardKey = Key::UnknownKey)
{
    return {.command = command,
            .caption = caption,
            .shortcut = shortcut,
            .run = run,
            .standardKey = standardKey};
}

// A row shown with a check box; its run reads the state from the action.
constexpr ActionSpec checkItem(Command command, const char *caption, ActionSpec::Run run,
                               const char *shortcut = "")
{
    return {.command = command,
            .caption = caption,
            .shortcut = shortcut,
            .run = run,
            .check = Check::Box};
}

// A row whose `amount` reaches its run function, optionally as a radio choice.
constexpr ActionSpec amountItem(Command command, const char *caption, ActionSpec::Run run,
                                int amount, const char *shortcut = "", Check check = Check::None)
{
    return {.command = command,
            .caption = caption,
            .shortcut = shortcut,
            .run = run,
            .amount = amount,
            .check = check};
}

// A row that opens a menu, recorded under `menu`. With no items it stays empty for the window to
// fill.
constexpr ActionSpec submenu(Command command, const char *caption, Menu menu,
                             std::span<const ActionSpec> items = {})
{
    return {.command = command, .caption = caption, .menu = menu, .items = items};
}

// addItems turns a row with a null caption into a separator.
constexpr ActionSpec kSeparator{};

// Each row's shortcut is written in portable form; an empty string leaves it to the standard key.
constexpr ActionSpec kFile[] = {
    item(C::FileNew, QT_TRANSLATE_NOOP("versanto::MainWindow", "&New"), call<&F::onFileNew>, "",
         Key::New),
    item(C::FileOpen, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Open..."), call<&F::onFileOpen>,
         "", Key::Open),
    item(C::FileOpenSong, QT_TRANSLATE_NOOP("versanto::MainWindow", "Open so&ng..."),
         call<&F::onFileOpenSong>),
    item(C::FileSave, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Save"), call<&F::onFileSave>, "",
         Key::Save),
    item(C::FileSaveAs, QT_TRANSLATE_NOOP("versanto::MainWindow", "Save &As..."),
         call<&F::onFileSaveAs>, "", Key::SaveAs),
    item(C::FileSaveIntoSong, QT_TRANSLATE_NOOP("versanto::MainWindow", "Save lyrics into song"),
         call<&F::onFileSaveIntoSong>, "Ctrl+Alt+S"),
    // Their items, one per encoding, are made by the window.
    submenu(C::FileReopenWithEncoding,
            QT_TRANSLATE_NOOP("versanto::MainWindow", "&Reopen with Encoding"),
            Menu::ReopenWithEncoding),
    submenu(C::FileSaveWithEncoding,
            QT_TRANSLATE_NOOP("versanto::MainWindow", "Save with &Encoding"),
            Menu::SaveWithEncoding),
    kSeparator,
    item(C::FileExit, QT_TRANSLATE_NOOP("versanto::MainWindow", "E&xit"), call<&F::onFileExit>, "",
         Key::Quit),
};

// The editor's own commands, for those who look for them in a menu; Ctrl+Y redoes on every
// platform, beside the platform's redo keys.
constexpr ActionSpec kEdit[] = {
    item(C::EditUndo, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Undo"), call<&F::onEditUndo>, "",
         Key::Undo),
    item(C::EditRedo, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Redo"), call<&F::onEditRedo>,
         "Ctrl+Y", Key::Redo),
    kSeparator,
    item(C::EditCut, QT_TRANSLATE_NOOP("versanto::MainWindow", "Cu&t"), call<&F::onEditCut>, "",
         Key::Cut),
    item(C::EditCopy, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Copy"), call<&F::onEditCopy>, "",
         Key::Copy),
    item(C::EditPaste, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Paste"), call<&F::onEditPaste>,
         "", Key::Paste),
    kSeparator,
    item(C::EditSelectAll, QT_TRANSLATE_NOOP("versanto::MainWindow", "Select &All"),
         call<&F::onEditSelectAll>, "", Key::SelectAll),
};

// The nudge rows share one run function and differ only in amount and key.
constexpr ActionSpec kTag[] = {
    item(C::TagStamp, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Insert time-tag"),
         call<&F::onTagStamp>, "F5"),
    item(C::TagReplaceTime, QT_TRANSLATE_NOOP("versanto::MainWindow", "Replace time-tag"),
         call<&F::onTagReplaceTime>, "F6"),
    checkItem(C::TagWordTiming, QT_TRANSLATE_NOOP("versanto::MainWindow", "Word timing"),
              wordTiming, "Ctrl+F5"),
    kSeparator,
    item(C::TagRemoveFirst, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Remove first time-tag"),
         call<&F::onTagRemoveFirst>, "F7"),
    item(C::TagRemoveInLine,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove time-tags from current &line"),
         call<&F::onTagRemoveInLine>, "Shift+F7"),
    item(C::TagRemoveAll,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove time-tags from current &file"),
         call<&F::onTagRemoveAll>, "Shift+Ctrl+F7"),
    item(C::TagRemoveWordTags, QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove word time-tags"),
         call<&F::onTagRemoveWordTags>),
    item(C::TagRemoveHtml, QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove all &HTML tags"),
         call<&F::onRemoveHtmlTags>),
    item(C::TagRemoveRedundantSpaces,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove redundant &spaces"),
         call<&F::onRemoveRedundantSpaces>),
    item(C::TagRemoveFractions,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove &fractal part of time-tags"),
         call<&F::onRemoveFractions>),
    kSeparator,
    item(C::TagShift, QT_TRANSLATE_NOOP("versanto::MainWindow", "S&hift time-tags..."),
         timing<&TimingActions::onTagShift>, "Ctrl+Shift+T"),
    amountItem(
        C::TagNudgeLater,
        QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line later (+0.1 s)"),
        nudge, +100, "Alt+Right"),
    amountItem(
        C::TagNudgeEarlier,
        QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line earlier (-0.1 s)"),
        nudge, -100, "Alt+Left"),
    amountItem(
        C::TagNudgeLaterFine,
        QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line later (+0.01 s)"),
        nudge, +10, "Alt+Shift+Right"),
    amountItem(
        C::TagNudgeEarlierFine,
        QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line earlier (-0.01 s)"),
        nudge, -10, "Alt+Shift+Left"),
    item(C::TagCheckTiming, QT_TRANSLATE_NOOP("versanto::MainWindow", "Check the timing"),
         timing<&TimingActions::onTagCheckTiming>),
    kSeparator,
    item(C::TagSongInfo,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "Take song information from the player"),
         timing<&TimingActions::onTagSongInfo>),
};

// Consecutive radio rows become one exclusive group, so exactly one speed is checked at a time.
constexpr ActionSpec kSpeed[] = {
    amountItem(C::Speed50, QT_TRANSLATE_NOOP("versanto::MainWindow", "50 %"), speed, 50, "",
               Check::Radio),
    amountItem(C::Speed75, QT_TRANSLATE_NOOP("versanto::MainWindow", "75 %"), speed, 75, "",
               Check::Radio),
    amountItem(C::Speed90, QT_TRANSLATE_NOOP("versanto::MainWindow", "90 %"), speed, 90, "",
               Check::Radio),
    amountItem(C::Speed100, QT_TRANSLATE_NOOP("versanto::MainWindow", "100 %"), speed, 100, "",
               Check::Radio),
    amountItem(C::Speed110, QT_TRANSLATE_NOOP("versanto::MainWindow", "110 %"), speed, 110, "",
               Check::Radio),
    amountItem(C::Speed125, QT_TRANSLATE_NOOP("versanto::MainWindow", "125 %"), speed, 125, "",
               Check::Radio),
};

// F-keys are given directly because no platform-standard binding exists for these commands.
constexpr ActionSpec kPlayback[] = {
    item(C::PlaybackPrevious, QT_TRANSLATE_NOOP("versanto::MainWindow", "Pre&vious track"),
         transport<Transport::Previous>),
    item(C::PlaybackPlay, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Play"),
         transport<Transport::Play>, "F3"),
    item(C::PlaybackPause, QT_TRANSLATE_NOOP("versanto::MainWindow", "Pause/&Resume"),
         transport<Transport::Pause>, "F4"),
    item(C::PlaybackStop, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Stop"),
         transport<Transport::Stop>),
    item(C::PlaybackNext, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Next track"),
         transport<Transport::Next>),
    item(C::PlaybackForward, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Forward 5 seconds"),
         transport<Transport::Forward5s>),
    item(C::PlaybackBack, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Back 5 seconds"),
         transport<Transport::Back5s>, "F2"),
    kSeparator,
    item(C::PlaybackFromLine, QT_TRANSLATE_NOOP("versanto::MainWindow", "Play from this &line"),
         timing<&TimingActions::onPlaybackFromLine>, "F8"),
    item(C::PlaybackFromWord, QT_TRANSLATE_NOOP("versanto::MainWindow", "Play from this &word"),
         timing<&TimingActions::onPlaybackFromWord>, "Ctrl+F8"),
    item(C::PlaybackPreview, QT_TRANSLATE_NOOP("versanto::MainWindow", "Preview"),
         call<&F::onPlaybackPreview>, "F10"),
    checkItem(C::PlaybackFollow, QT_TRANSLATE_NOOP("versanto::MainWindow", "F&ollow playback"),
              follow, "F9"),
    submenu(C::PlaybackSpeed, QT_TRANSLATE_NOOP("versanto::MainWindow", "Spee&d"), Menu::Speed,
            kSpeed),
};

#ifdef VERSANTO_ONLINE
// The online lyrics database; left out where the build has no Qt Network.
constexpr ActionSpec kTools[] = {
    item(C::ToolsFindLyrics, QT_TRANSLATE_NOOP("versanto::MainWindow", "Find lyrics online..."),
         call<&F::onToolsFindLyrics>, "Ctrl+Shift+F"),
    item(C::ToolsPublish, QT_TRANSLATE_NOOP("versanto::MainWindow", "Publish to LRCLIB..."),
         call<&F::onToolsPublish>),
    kSeparator,
    item(C::ToolsLyricsServer, QT_TRANSLATE_NOOP("versanto::MainWindow", "LRCLIB server..."),
         call<&F::onToolsLyricsServer>),
};
#endif

// The view rows are check boxes whose slots read the action's state themselves.
constexpr ActionSpec kOption[] = {
    item(C::OptionFont, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Font..."),
         call<&F::onEditFont>),
    kSeparator,
    checkItem(C::OptionViewPanel, QT_TRANSLATE_NOOP("versanto::MainWindow", "View &control panel"),
              call<&F::onViewPanel>),
    checkItem(C::OptionViewStatus, QT_TRANSLATE_NOOP("versanto::MainWindow", "View &status bar"),
              call<&F::onViewStatus>),
    checkItem(C::OptionViewWaveform, QT_TRANSLATE_NOOP("versanto::MainWindow", "Waveform"),
              call<&F::onViewWaveform>, "Ctrl+Shift+W"),
    checkItem(
        C::OptionFillFromLastSong,
        QT_TRANSLATE_NOOP("versanto::MainWindow", "Fill in song information from the last song"),
        call<&F::onFillFromLastSong>),
    kSeparator,
    item(C::OptionRegisterFileType,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "&Register LRC file type"),
         call<&F::onRegisterFileType>),
    item(C::OptionUnregisterFileType,
         QT_TRANSLATE_NOOP("versanto::MainWindow", "&Unregister LRC file type"),
         call<&F::onUnregisterFileType>),
};

// F1 is given as the row's own key rather than a standard one.
constexpr ActionSpec kHelp[] = {
    item(C::HelpContents, QT_TRANSLATE_NOOP("versanto::MainWindow", "Content"),
         call<&F::onHelpContents>, "F1"),
    item(C::HelpAbout, QT_TRANSLATE_NOOP("versanto::MainWindow", "About..."),
         call<&F::onHelpAbout>),
};

// The menu bar's order. Tools appears only when VERSANTO_ONLINE is defined.
constexpr MenuSpec kMenus[] = {
    {Menu::File, QT_TRANSLATE_NOOP("versanto::MainWindow", "&File"), kFile},
    {Menu::Edit, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Edit"), kEdit},
    {Menu::Tag, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Tag"), kTag},
    {Menu::Playback, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Playback"), kPlayback},
#ifdef VERSANTO_ONLINE
    {Menu::Tools, QT_TRANSLATE_NOOP("versanto::MainWindow", "Too&ls"), kTools},
#endif
    {Menu::Option, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Option"), kOption},
    {Menu::Help, QT_TRANSLATE_NOOP("versanto::MainWindow", "&Help"), kHelp},
};

// Portable text keeps "Ctrl+Y" and the like parsing the same whatever the user's language.
QKeySequence portableKey(const char *text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

// Every key the table gives a row of its own, in submenus too.
void collectOwnKeys(std::span<const ActionSpec> items, QList<QKeySequence> &keys)
{
    for (const ActionSpec &item : items) {
        // Every row, separators included, must carry a non-null shortcut string, since it is
        // dereferenced without a check.
        if (*item.shortcut)
            keys.append(portableKey(item.shortcut));
        // Command rows have an empty item span, so the recursion stops there.
        collectOwnKeys(item.items, keys);
    }
}

QList<QKeySequence> ownKeys()
{
    // Gathered once per builder, before any action is made.
    QList<QKeySequence> keys;
    for (const MenuSpec &menu : kMenus)
        collectOwnKeys(menu.items, keys);
    return keys;
}

// The row's own key first, then the platform's keys for its standard command that no row
// has taken as its own.
QList<QKeySequence> keysOf(const ActionSpec &item, const QList<QKeySequence> &taken)
{
    // For example, Redo gets Ctrl+Y first, then the platform's redo keys. A binding already in the
    // list, or one some row claims as its own key, is dropped, so one key never triggers two
    // actions.
    QList<QKeySequence> keys;
    if (*item.shortcut)
        keys.append(portableKey(item.shortcut));
    if (item.standardKey != QKeySequence::UnknownKey) {
        for (const QKeySequence &key : QKeySequence::keyBindings(item.standardKey)) {
            if (!taken.contains(key) && !keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

// The tables hold the English texts, marked for the translators in the window's context.
QString menuText(const char *caption)
{
    // The context must match the one in QT_TRANSLATE_NOOP, or the translation is not found and the
    // English text shows.
    return QCoreApplication::translate("versanto::MainWindow", caption);
}

} // namespace

std::span<const MenuSpec> mainMenu()
{
    // The whole table, in menu bar order, with Tools present only in builds that have it.
    return kMenus;
}

const ActionSpec *MainActions::rowOf(const QAction *action) const
{
    // A linear search over the command slots, with m_rows parallel to m_actions. A null action
    // finds nothing, so it cannot match an unfilled slot.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i] == action && action != nullptr)
            return m_rows[i];
    }
    return nullptr;
}

namespace {

// Fills the slots of a MainActions through references, so it must not outlive the object it fills.
struct MenuBuilder
{
    MainWindow &window;
    std::array<QAction *, static_cast<std::size_t>(Command::Count)> &actionSlots;
    std::array<const ActionSpec *, static_cast<std::size_t>(Command::Count)> &rowSlots;
    std::array<QMenu *, static_cast<std::size_t>(Menu::Count)> &menuSlots;
    // Every row's own key, so the standard bindings added later skip keys already taken.
    QList<QKeySequence> taken = ownKeys();

    QAction *addCommand(QMenu &menu, const ActionSpec &row)
    {
        QAction *action = menu.addAction(menuText(row.caption));
        // Both check boxes and radio choices need a checkable action.
        action->setCheckable(row.check != ActionSpec::Check::None);
        if (const QList<QKeySequence> keys = keysOf(row, taken); !keys.isEmpty()) {
            // Window-wide keys, so they work wherever the focus is within the main window.
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // Also added to the window itself, so its keys reach it through the window as well as
        // through the menu.
        window.addAction(action);
        QObject::connect(action, &QAction::triggered, &window,
                         [target = &window, &row] { row.run(*target, row.amount); });
        return action;
    }

    void addItems(QMenu &menu, std::span<const ActionSpec> items)
    {
        // The group of the current run of radio rows. Any other row ends the run, so kSpeed's six
        // rows share one group.
        QActionGroup *radios = nullptr;
        for (const ActionSpec &row : items) {
            QAction *action = nullptr;
            // A separator gets no action and fills no slot.
            if (row.caption == nullptr) {
                menu.addSeparator();
            } else if (row.menu != Menu::Count) {
                // The submenu is recorded in its menu slot, its items are added recursively, and
                // its menu action fills the command slot.
                QMenu *submenu = menu.addMenu(menuText(row.caption));
                menuSlots[static_cast<std::size_t>(row.menu)] = submenu;
                addItems(*submenu, row.items);
                action = submenu->menuAction();
            } else {
                action = addCommand(menu, row);
            }
            if (action != nullptr) {
                // Indexed by command; a command appearing twice keeps the later row.
                actionSlots[static_cast<std::size_t>(row.command)] = action;
                rowSlots[static_cast<std::size_t>(row.command)] = &row;
            }
            if (row.check != ActionSpec::Check::Radio) {
                radios = nullptr;
                continue;
            }
            if (!radios) {
                // Parented to the menu, which deletes the group with it.
                radios = new QActionGroup(&menu);
                radios->setExclusive(true);
            }
            radios->addAction(action);
        }
    }
};

} // namespace

MainActions buildMainMenu(MainWindow &window, QMenuBar &menuBar)
{
    MainActions actions;
    MenuBuilder builder{window, actions.m_actions, actions.m_rows, actions.m_menus};
    for (const MenuSpec &menuSpec : mainMenu()) {
        // Top-level menus go into the same menu slots that submenus fill.
        QMenu *menu = menuBar.addMenu(menuText(menuSpec.caption));
        actions.m_menus[static_cast<std::size_t>(menuSpec.menu)] = menu;
        builder.addItems(*menu, menuSpec.items);
    }
    // Returned by value. The slots hold pointers to the QActions and menus, which stay with the Qt
    // objects they were added to.
    return actions;
}

} // namespace versanto
