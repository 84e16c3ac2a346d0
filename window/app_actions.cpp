#include "window/app_actions.h"

#include "window/command_tags.h"
#include "window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace versanto {
namespace {

using F = MainWindow;
using C = ActionSpec::Check;
namespace Tag = command_tag;

constexpr ActionSpec kFile[] = {
    {"NFileNew", QT_TRANSLATE_NOOP("versanto::MainWindow", "&New"), "", 0, &F::onFileNew,
     C::None, QKeySequence::New},
    {"NFileOpen", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Open..."), "", 0, &F::onFileOpen,
     C::None, QKeySequence::Open},
    {"NFileOpenSong", QT_TRANSLATE_NOOP("versanto::MainWindow", "Open so&ng..."), "", 0,
     &F::onFileOpenSong},
    {"NFileSave", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Save"), "", 0, &F::onFileSave,
     C::None, QKeySequence::Save},
    {"NFileSaveAs", QT_TRANSLATE_NOOP("versanto::MainWindow", "Save &As..."), "", 0,
     &F::onFileSaveAs, C::None, QKeySequence::SaveAs},
    {"NFileSaveIntoSong", QT_TRANSLATE_NOOP("versanto::MainWindow", "Save lyrics into song"),
     "Ctrl+Alt+S", 0, &F::onFileSaveIntoSong},
    // Submenus of every encoding: their items call the handler.
    {"NFileReopenEncoding", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Reopen with Encoding"), "",
     0, &F::onFileReopenEncoding},
    {"NFileSaveEncoding", QT_TRANSLATE_NOOP("versanto::MainWindow", "Save with &Encoding"), "", 0,
     &F::onFileSaveEncoding},
    {"N1", "-", "", 0, nullptr},
    {"NFileExit", QT_TRANSLATE_NOOP("versanto::MainWindow", "E&xit"), "", 0, &F::onFileExit,
     C::None, QKeySequence::Quit},
};

// The editor's own commands, for those who look for them in a menu; Ctrl+Y redoes on every
// platform, beside the platform's redo keys.
constexpr ActionSpec kEdit[] = {
    {"NEditUndo", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Undo"), "", 0, &F::onEditUndo,
     C::None, QKeySequence::Undo},
    {"NEditRedo", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Redo"), "Ctrl+Y", 0,
     &F::onEditRedo, C::None, QKeySequence::Redo},
    {"N4", "-", "", 0, nullptr},
    {"NEditCut", QT_TRANSLATE_NOOP("versanto::MainWindow", "Cu&t"), "", 0, &F::onEditCut,
     C::None, QKeySequence::Cut},
    {"NEditCopy", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Copy"), "", 0, &F::onEditCopy,
     C::None, QKeySequence::Copy},
    {"NEditPaste", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Paste"), "", 0, &F::onEditPaste,
     C::None, QKeySequence::Paste},
    {"N5", "-", "", 0, nullptr},
    {"NEditSelectAll", QT_TRANSLATE_NOOP("versanto::MainWindow", "Select &All"), "", 0,
     &F::onEditSelectAll, C::None, QKeySequence::SelectAll},
};

constexpr ActionSpec kTag[] = {
    {"NTagAddTime", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Insert time-tag"), "F5", 0,
     &F::onTagStamp},
    {"NTagReplaceTime", QT_TRANSLATE_NOOP("versanto::MainWindow", "Replace time-tag"), "F6", 0,
     &F::onTagReplaceTime},
    {"NTagWordTiming", QT_TRANSLATE_NOOP("versanto::MainWindow", "Word timing"), "Ctrl+F5", 0,
     &F::onTagWordTiming, C::Box},
    {"N3", "-", "", 0, nullptr},
    {"NTagDeleteFirst", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Remove first time-tag"), "F7", 0,
     &F::onTagRemoveFirst},
    {"NTagDeleteInLine",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove time-tags from current &line"), "Shift+F7", 0,
     &F::onTagRemoveInLine},
    {"NTagDeleteAll",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove time-tags from current &file"),
     "Shift+Ctrl+F7", 0, &F::onTagRemoveAll},
    {"NTagDeleteWordTags", QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove word time-tags"), "", 0,
     &F::onTagRemoveWordTags},
    {"NDeleteHTMLTags", QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove all &HTML tags"), "", 0,
     &F::onRemoveHtmlTags},
    {"NDeleteRedundantSpaces", QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove redundant &spaces"),
     "", 0, &F::onRemoveRedundantSpaces},
    {"NOmitFractal", QT_TRANSLATE_NOOP("versanto::MainWindow", "Remove &fractal part of time-tags"),
     "", 0, &F::onRemoveFractions},
    {"N7", "-", "", 0, nullptr},
    {"NTagShift", QT_TRANSLATE_NOOP("versanto::MainWindow", "S&hift time-tags..."), "Ctrl+Shift+T",
     0, &F::onTagShift},
    // The amount of each nudge is TimingActions' to know, by the row's name.
    {"NTagNudgeLater",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line later (+0.1 s)"),
     "Alt+Right", 0, &F::onTagNudge},
    {"NTagNudgeEarlier",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line earlier (-0.1 s)"),
     "Alt+Left", 0, &F::onTagNudge},
    {"NTagNudgeLaterFine",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line later (+0.01 s)"),
     "Alt+Shift+Right", 0, &F::onTagNudge},
    {"NTagNudgeEarlierFine",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Nudge time-tags of the line earlier (-0.01 s)"),
     "Alt+Shift+Left", 0, &F::onTagNudge},
    {"N8", "-", "", 0, nullptr},
    {"NTagSongInfo",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Take song information from the player"), "", 0,
     &F::onTagSongInfo},
};

// The speed of each item is TimingActions' to know, by the row's name.
constexpr ActionSpec kSpeed[] = {
    {"NPlaybackSpeed50", QT_TRANSLATE_NOOP("versanto::MainWindow", "50 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
    {"NPlaybackSpeed75", QT_TRANSLATE_NOOP("versanto::MainWindow", "75 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
    {"NPlaybackSpeed90", QT_TRANSLATE_NOOP("versanto::MainWindow", "90 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
    {"NPlaybackSpeed100", QT_TRANSLATE_NOOP("versanto::MainWindow", "100 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
    {"NPlaybackSpeed110", QT_TRANSLATE_NOOP("versanto::MainWindow", "110 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
    {"NPlaybackSpeed125", QT_TRANSLATE_NOOP("versanto::MainWindow", "125 %"), "", 0,
     &F::onPlaybackSpeed, C::Radio},
};
constexpr std::span<const ActionSpec> kSpeedItems = kSpeed;

constexpr ActionSpec kPlayback[] = {
    {"NPlaybackPrevious", QT_TRANSLATE_NOOP("versanto::MainWindow", "Pre&vious track"), "",
     Tag::kPrevious, &F::onPlaybackCommand},
    {"NPlaybackPlay", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Play"), "F3", Tag::kPlay,
     &F::onPlaybackCommand},
    {"NPlaybackPause", QT_TRANSLATE_NOOP("versanto::MainWindow", "Pause/&Resume"), "F4", Tag::kPause,
     &F::onPlaybackCommand},
    {"NPlaybackStop", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Stop"), "", Tag::kStop,
     &F::onPlaybackCommand},
    {"NPlaybackNext", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Next track"), "", Tag::kNext,
     &F::onPlaybackCommand},
    {"NPlaybackFF", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Forward 5 seconds"), "",
     Tag::kForward5s, &F::onPlaybackCommand},
    {"NPlaybackRW", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Back 5 seconds"), "F2", Tag::kBack5s,
     &F::onPlaybackCommand},
    {"N9", "-", "", 0, nullptr},
    {"NPlaybackFromLine", QT_TRANSLATE_NOOP("versanto::MainWindow", "Play from this &line"), "F8", 0,
     &F::onPlaybackFromLine},
    {"NPlaybackFromWord", QT_TRANSLATE_NOOP("versanto::MainWindow", "Play from this &word"),
     "Ctrl+F8", 0, &F::onPlaybackFromWord},
    {"NPlaybackPreview", QT_TRANSLATE_NOOP("versanto::MainWindow", "Preview"), "F10", 0,
     &F::onPlaybackPreview},
    {"NPlaybackFollow", QT_TRANSLATE_NOOP("versanto::MainWindow", "F&ollow playback"), "F9", 0,
     &F::onPlaybackFollow, C::Box},
    {"NPlaybackSpeed", QT_TRANSLATE_NOOP("versanto::MainWindow", "Spee&d"), "", 0, nullptr, C::None,
     QKeySequence::UnknownKey, &kSpeedItems},
};

#ifdef VERSANTO_ONLINE
// The online lyrics database; left out where the build has no Qt Network.
constexpr ActionSpec kTools[] = {
    {"NToolsFindLyrics", QT_TRANSLATE_NOOP("versanto::MainWindow", "Find lyrics online..."),
     "Ctrl+Shift+F", 0, &F::onToolsFindLyrics},
    {"NToolsPublish", QT_TRANSLATE_NOOP("versanto::MainWindow", "Publish to LRCLIB..."), "", 0,
     &F::onToolsPublish},
    {"N10", "-", "", 0, nullptr},
    {"NToolsLyricsServer", QT_TRANSLATE_NOOP("versanto::MainWindow", "LRCLIB server..."), "", 0,
     &F::onToolsLyricsServer},
};
#endif

constexpr ActionSpec kView[] = {
    {"NEditFont", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Font..."), "", 0, &F::onEditFont},
    {"N2", "-", "", 0, nullptr},
    {"NViewPanel", QT_TRANSLATE_NOOP("versanto::MainWindow", "View &control panel"), "", 0,
     &F::onViewPanel, C::Box},
    {"NViewStatus", QT_TRANSLATE_NOOP("versanto::MainWindow", "View &status bar"), "", 0,
     &F::onViewStatus, C::Box},
    {"NViewWaveform", QT_TRANSLATE_NOOP("versanto::MainWindow", "Waveform"), "Ctrl+Shift+W", 0,
     &F::onViewWaveform, C::Box},
    {"NViewFillFromLastSong",
     QT_TRANSLATE_NOOP("versanto::MainWindow", "Fill in song information from the last song"), "", 0,
     &F::onFillFromLastSong, C::Box},
    {"N6", "-", "", 0, nullptr},
    {"NViewRegisterFileType", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Register LRC file type"),
     "", 0, &F::onRegisterFileType},
    {"NViewUnregister", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Unregister LRC file type"), "",
     0, &F::onUnregisterFileType},
};

constexpr ActionSpec kHelp[] = {
    {"NHelpContent", QT_TRANSLATE_NOOP("versanto::MainWindow", "Content"), "F1", 0,
     &F::onHelpContents},
    {"NHelpAbout", QT_TRANSLATE_NOOP("versanto::MainWindow", "About..."), "", 0,
     &F::onHelpAbout},
};

constexpr MenuSpec kMenus[] = {
    {"NFile", QT_TRANSLATE_NOOP("versanto::MainWindow", "&File"), kFile},
    {"NEdit", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Edit"), kEdit},
    {"NTag", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Tag"), kTag},
    {"NPlayback", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Playback"), kPlayback},
#ifdef VERSANTO_ONLINE
    {"NTools", QT_TRANSLATE_NOOP("versanto::MainWindow", "Too&ls"), kTools},
#endif
    {"NView", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Option"), kView},
    {"NHelp", QT_TRANSLATE_NOOP("versanto::MainWindow", "&Help"), kHelp},
};

QKeySequence portableKey(const char *text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

// Every key the table gives a row of its own, in submenus too.
void collectOwnKeys(std::span<const ActionSpec> items, QList<QKeySequence> &keys)
{
    for (const ActionSpec &item : items) {
        if (*item.shortcut)
            keys.append(portableKey(item.shortcut));
        if (item.submenu)
            collectOwnKeys(*item.submenu, keys);
    }
}

QList<QKeySequence> ownKeys()
{
    QList<QKeySequence> keys;
    for (const MenuSpec &menu : kMenus)
        collectOwnKeys(menu.items, keys);
    return keys;
}

// The row's own key first, then the platform's keys for its standard command that no row
// has taken as its own.
QList<QKeySequence> keysOf(const ActionSpec &item, const QList<QKeySequence> &taken)
{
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
    return QCoreApplication::translate("versanto::MainWindow", caption);
}

QAction *addCommand(MainWindow &form, QMenu &menu, const ActionSpec &item,
                    const QList<QKeySequence> &taken)
{
    QAction *action = menu.addAction(menuText(item.caption));
    action->setCheckable(item.check != ActionSpec::Check::None);
    if (const QList<QKeySequence> keys = keysOf(item, taken); !keys.isEmpty()) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    form.addAction(action);
    const auto handler = item.handler;
    QObject::connect(action, &QAction::triggered, &form,
                     [&form, action, handler] { (form.*handler)(action); });
    return action;
}

void addItems(MainWindow &form, QMenu &menu, std::span<const ActionSpec> items,
              const QList<QKeySequence> &taken, QHash<QString, QAction *> &actions)
{
    QActionGroup *radios = nullptr;
    for (const ActionSpec &item : items) {
        const QString name = QString::fromUtf8(item.name);
        QAction *action = nullptr;
        if (item.submenu) {
            QMenu *submenu = menu.addMenu(menuText(item.caption));
            submenu->setObjectName(name);
            addItems(form, *submenu, *item.submenu, taken, actions);
            action = submenu->menuAction();
        } else if (item.handler) {
            action = addCommand(form, menu, item, taken);
        } else {
            action = menu.addSeparator();
        }
        action->setObjectName(name);
        action->setProperty("Tag", item.tag);
        actions.insert(name, action);
        if (item.check != ActionSpec::Check::Radio) {
            radios = nullptr;
            continue;
        }
        if (!radios) {
            radios = new QActionGroup(&menu);
            radios->setExclusive(true);
        }
        radios->addAction(action);
    }
}

} // namespace

std::span<const MenuSpec> mainMenu()
{
    return kMenus;
}

QHash<QString, QAction *> buildMainMenu(MainWindow &form, QMenuBar &menuBar)
{
    QHash<QString, QAction *> actions;
    const QList<QKeySequence> taken = ownKeys();
    for (const MenuSpec &menuSpec : mainMenu()) {
        QMenu *menu = menuBar.addMenu(menuText(menuSpec.caption));
        menu->setObjectName(QString::fromUtf8(menuSpec.name));
        addItems(form, *menu, menuSpec.items, taken, actions);
    }
    return actions;
}

} // namespace versanto
