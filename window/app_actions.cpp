#include "window/app_actions.h"

#include "window/command_tags.h"
#include "window/main_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace versanto {
namespace {

using F = TMainForm;
using C = ActionSpec::Check;
namespace Tag = command_tag;

constexpr ActionSpec kFile[] = {
    {"NFileNew", QT_TRANSLATE_NOOP("versanto::TMainForm", "&New"), "", 0, &F::NFileNewClick,
     C::None, QKeySequence::New},
    {"NFileOpen", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Open..."), "", 0, &F::NFileOpenClick,
     C::None, QKeySequence::Open},
    {"NFileOpenSong", QT_TRANSLATE_NOOP("versanto::TMainForm", "Open so&ng..."), "", 0,
     &F::NFileOpenSongClick},
    {"NFileSave", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Save"), "", 0, &F::NFileSaveClick,
     C::None, QKeySequence::Save},
    {"NFileSaveAs", QT_TRANSLATE_NOOP("versanto::TMainForm", "Save &As..."), "", 0,
     &F::NFileSaveAsClick, C::None, QKeySequence::SaveAs},
    {"NFileSaveIntoSong", QT_TRANSLATE_NOOP("versanto::TMainForm", "Save lyrics into song"),
     "Ctrl+Alt+S", 0, &F::NFileSaveIntoSongClick},
    // Submenus of every encoding: their items call the handler.
    {"NFileReopenEncoding", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Reopen with Encoding"), "",
     0, &F::NFileReopenEncodingClick},
    {"NFileSaveEncoding", QT_TRANSLATE_NOOP("versanto::TMainForm", "Save with &Encoding"), "", 0,
     &F::NFileSaveEncodingClick},
    {"N1", "-", "", 0, nullptr},
    {"NFileExit", QT_TRANSLATE_NOOP("versanto::TMainForm", "E&xit"), "", 0, &F::NFileExitClick,
     C::None, QKeySequence::Quit},
};

// The editor's own commands, for those who look for them in a menu; Ctrl+Y redoes on every
// platform, beside the platform's redo keys.
constexpr ActionSpec kEdit[] = {
    {"NEditUndo", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Undo"), "", 0, &F::NEditUndoClick,
     C::None, QKeySequence::Undo},
    {"NEditRedo", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Redo"), "Ctrl+Y", 0,
     &F::NEditRedoClick, C::None, QKeySequence::Redo},
    {"N4", "-", "", 0, nullptr},
    {"NEditCut", QT_TRANSLATE_NOOP("versanto::TMainForm", "Cu&t"), "", 0, &F::NEditCutClick,
     C::None, QKeySequence::Cut},
    {"NEditCopy", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Copy"), "", 0, &F::NEditCopyClick,
     C::None, QKeySequence::Copy},
    {"NEditPaste", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Paste"), "", 0, &F::NEditPasteClick,
     C::None, QKeySequence::Paste},
    {"N5", "-", "", 0, nullptr},
    {"NEditSelectAll", QT_TRANSLATE_NOOP("versanto::TMainForm", "Select &All"), "", 0,
     &F::NEditSelectAllClick, C::None, QKeySequence::SelectAll},
};

constexpr ActionSpec kTag[] = {
    {"NTagAddTime", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Insert time-tag"), "F5", 0,
     &F::NTagStampClick},
    {"NTagReplaceTime", QT_TRANSLATE_NOOP("versanto::TMainForm", "Replace time-tag"), "F6", 0,
     &F::NTagReplaceTimeClick},
    {"NTagWordTiming", QT_TRANSLATE_NOOP("versanto::TMainForm", "Word timing"), "Ctrl+F5", 0,
     &F::NTagWordTimingClick, C::Box},
    {"N3", "-", "", 0, nullptr},
    {"NTagDeleteFirst", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Remove first time-tag"), "F7", 0,
     &F::NTagDeleteFirstClick},
    {"NTagDeleteInLine",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove time-tags from current &line"), "Shift+F7", 0,
     &F::NTagDeleteInLineClick},
    {"NTagDeleteAll",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove time-tags from current &file"),
     "Shift+Ctrl+F7", 0, &F::NTagDeleteAllClick},
    {"NTagDeleteWordTags", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove word time-tags"), "", 0,
     &F::NTagDeleteWordTagsClick},
    {"NDeleteHTMLTags", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove all &HTML tags"), "", 0,
     &F::NDeleteHTMLTagsClick},
    {"NDeleteRedundantSpaces", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove redundant &spaces"),
     "", 0, &F::NDeleteRedundantSpacesClick},
    {"NOmitFractal", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove &fractal part of time-tags"),
     "", 0, &F::NOmitFractalClick},
    {"N7", "-", "", 0, nullptr},
    {"NTagShift", QT_TRANSLATE_NOOP("versanto::TMainForm", "S&hift time-tags..."), "Ctrl+Shift+T",
     0, &F::NTagShiftClick},
    // The amount of each nudge is TimingActions' to know, by the row's name.
    {"NTagNudgeLater",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Nudge time-tags of the line later (+0.1 s)"),
     "Alt+Right", 0, &F::NTagNudgeClick},
    {"NTagNudgeEarlier",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Nudge time-tags of the line earlier (-0.1 s)"),
     "Alt+Left", 0, &F::NTagNudgeClick},
    {"NTagNudgeLaterFine",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Nudge time-tags of the line later (+0.01 s)"),
     "Alt+Shift+Right", 0, &F::NTagNudgeClick},
    {"NTagNudgeEarlierFine",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Nudge time-tags of the line earlier (-0.01 s)"),
     "Alt+Shift+Left", 0, &F::NTagNudgeClick},
    {"N8", "-", "", 0, nullptr},
    {"NTagSongInfo",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Take song information from the player"), "", 0,
     &F::NTagSongInfoClick},
};

// The speed of each item is TimingActions' to know, by the row's name.
constexpr ActionSpec kSpeed[] = {
    {"NPlaybackSpeed50", QT_TRANSLATE_NOOP("versanto::TMainForm", "50 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
    {"NPlaybackSpeed75", QT_TRANSLATE_NOOP("versanto::TMainForm", "75 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
    {"NPlaybackSpeed90", QT_TRANSLATE_NOOP("versanto::TMainForm", "90 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
    {"NPlaybackSpeed100", QT_TRANSLATE_NOOP("versanto::TMainForm", "100 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
    {"NPlaybackSpeed110", QT_TRANSLATE_NOOP("versanto::TMainForm", "110 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
    {"NPlaybackSpeed125", QT_TRANSLATE_NOOP("versanto::TMainForm", "125 %"), "", 0,
     &F::NPlaybackSpeedClick, C::Radio},
};
constexpr std::span<const ActionSpec> kSpeedItems = kSpeed;

constexpr ActionSpec kPlayback[] = {
    {"NPlaybackPrevious", QT_TRANSLATE_NOOP("versanto::TMainForm", "Pre&vious track"), "",
     Tag::kPrevious, &F::NPlaybackClick},
    {"NPlaybackPlay", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Play"), "F3", Tag::kPlay,
     &F::NPlaybackClick},
    {"NPlaybackPause", QT_TRANSLATE_NOOP("versanto::TMainForm", "Pause/&Resume"), "F4", Tag::kPause,
     &F::NPlaybackClick},
    {"NPlaybackStop", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Stop"), "", Tag::kStop,
     &F::NPlaybackClick},
    {"NPlaybackNext", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Next track"), "", Tag::kNext,
     &F::NPlaybackClick},
    {"NPlaybackFF", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Forward 5 seconds"), "",
     Tag::kForward5s, &F::NPlaybackClick},
    {"NPlaybackRW", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Back 5 seconds"), "F2", Tag::kBack5s,
     &F::NPlaybackClick},
    {"N9", "-", "", 0, nullptr},
    {"NPlaybackFromLine", QT_TRANSLATE_NOOP("versanto::TMainForm", "Play from this &line"), "F8", 0,
     &F::NPlaybackFromLineClick},
    {"NPlaybackFromWord", QT_TRANSLATE_NOOP("versanto::TMainForm", "Play from this &word"),
     "Ctrl+F8", 0, &F::NPlaybackFromWordClick},
    {"NPlaybackPreview", QT_TRANSLATE_NOOP("versanto::TMainForm", "Preview"), "F10", 0,
     &F::NPlaybackPreviewClick},
    {"NPlaybackFollow", QT_TRANSLATE_NOOP("versanto::TMainForm", "F&ollow playback"), "F9", 0,
     &F::NPlaybackFollowClick, C::Box},
    {"NPlaybackSpeed", QT_TRANSLATE_NOOP("versanto::TMainForm", "Spee&d"), "", 0, nullptr, C::None,
     QKeySequence::UnknownKey, &kSpeedItems},
};

#ifdef VERSANTO_ONLINE
// The online lyrics database; left out where the build has no Qt Network.
constexpr ActionSpec kTools[] = {
    {"NToolsFindLyrics", QT_TRANSLATE_NOOP("versanto::TMainForm", "Find lyrics online..."),
     "Ctrl+Shift+F", 0, &F::NToolsFindLyricsClick},
    {"NToolsPublish", QT_TRANSLATE_NOOP("versanto::TMainForm", "Publish to LRCLIB..."), "", 0,
     &F::NToolsPublishClick},
    {"N10", "-", "", 0, nullptr},
    {"NToolsLyricsServer", QT_TRANSLATE_NOOP("versanto::TMainForm", "LRCLIB server..."), "", 0,
     &F::NToolsLyricsServerClick},
};
#endif

constexpr ActionSpec kView[] = {
    {"NEditFont", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Font..."), "", 0, &F::NEditFontClick},
    {"N2", "-", "", 0, nullptr},
    {"NViewPanel", QT_TRANSLATE_NOOP("versanto::TMainForm", "View &control panel"), "", 0,
     &F::NViewPanelClick, C::Box},
    {"NViewStatus", QT_TRANSLATE_NOOP("versanto::TMainForm", "View &status bar"), "", 0,
     &F::NViewStatusClick, C::Box},
    {"NViewFillFromLastSong",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Fill in song information from the last song"), "", 0,
     &F::NViewFillFromLastSongClick, C::Box},
    {"N6", "-", "", 0, nullptr},
    {"NViewRegisterFileType", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Register LRC file type"),
     "", 0, &F::NViewRegisterFileTypeClick},
    {"NViewUnregister", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Unregister LRC file type"), "",
     0, &F::NViewUnregisterClick},
};

constexpr ActionSpec kHelp[] = {
    {"NHelpContent", QT_TRANSLATE_NOOP("versanto::TMainForm", "Content"), "F1", 0,
     &F::NHelpContentClick},
    {"NHelpAbout", QT_TRANSLATE_NOOP("versanto::TMainForm", "About..."), "", 0,
     &F::NHelpAboutClick},
};

constexpr MenuSpec kMenus[] = {
    {"NFile", QT_TRANSLATE_NOOP("versanto::TMainForm", "&File"), kFile},
    {"NEdit", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Edit"), kEdit},
    {"NTag", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Tag"), kTag},
    {"NPlayback", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Playback"), kPlayback},
#ifdef VERSANTO_ONLINE
    {"NTools", QT_TRANSLATE_NOOP("versanto::TMainForm", "Too&ls"), kTools},
#endif
    {"NView", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Option"), kView},
    {"NHelp", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Help"), kHelp},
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
    return QCoreApplication::translate("versanto::TMainForm", caption);
}

QAction *addCommand(TMainForm &form, QMenu &menu, const ActionSpec &item,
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

void addItems(TMainForm &form, QMenu &menu, std::span<const ActionSpec> items,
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

QHash<QString, QAction *> buildMainMenu(TMainForm &form, QMenuBar &menuBar)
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
