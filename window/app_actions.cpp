#include "window/app_actions.h"

#include "window/command_tags.h"
#include "window/main_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace versanto {
namespace {

using F = TMainForm;
namespace Tag = command_tag;

constexpr ActionSpec kFile[] = {
    {"NFileNew", QT_TRANSLATE_NOOP("versanto::TMainForm", "&New"), "", 0, &F::NFileNewClick, false,
     QKeySequence::New},
    {"NFileOpen", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Open..."), "", 0, &F::NFileOpenClick,
     false, QKeySequence::Open},
    {"NFileOpenSong", QT_TRANSLATE_NOOP("versanto::TMainForm", "Open so&ng..."), "", 0,
     &F::NFileOpenSongClick},
    {"NFileSave", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Save"), "", 0, &F::NFileSaveClick,
     false, QKeySequence::Save},
    {"NFileSaveAs", QT_TRANSLATE_NOOP("versanto::TMainForm", "Save &As..."), "", 0,
     &F::NFileSaveAsClick, false, QKeySequence::SaveAs},
    // Submenus of every encoding: their items call the handler.
    {"NFileReopenEncoding", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Reopen with Encoding"), "",
     0, &F::NFileReopenEncodingClick},
    {"NFileSaveEncoding", QT_TRANSLATE_NOOP("versanto::TMainForm", "Save with &Encoding"), "", 0,
     &F::NFileSaveEncodingClick},
    {"N1", "-", "", 0, nullptr},
    {"NFileExit", QT_TRANSLATE_NOOP("versanto::TMainForm", "E&xit"), "", 0, &F::NFileExitClick,
     false, QKeySequence::Quit},
};

// The editor's own commands, for those who look for them in a menu; Ctrl+Y redoes on every
// platform, beside the platform's redo keys.
constexpr ActionSpec kEdit[] = {
    {"NEditUndo", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Undo"), "", 0, &F::NEditUndoClick,
     false, QKeySequence::Undo},
    {"NEditRedo", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Redo"), "Ctrl+Y", 0,
     &F::NEditRedoClick, false, QKeySequence::Redo},
    {"N4", "-", "", 0, nullptr},
    {"NEditCut", QT_TRANSLATE_NOOP("versanto::TMainForm", "Cu&t"), "", 0, &F::NEditCutClick, false,
     QKeySequence::Cut},
    {"NEditCopy", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Copy"), "", 0, &F::NEditCopyClick,
     false, QKeySequence::Copy},
    {"NEditPaste", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Paste"), "", 0, &F::NEditPasteClick,
     false, QKeySequence::Paste},
    {"N5", "-", "", 0, nullptr},
    {"NEditSelectAll", QT_TRANSLATE_NOOP("versanto::TMainForm", "Select &All"), "", 0,
     &F::NEditSelectAllClick, false, QKeySequence::SelectAll},
};

constexpr ActionSpec kTag[] = {
    {"NTagAddTime", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Insert time-tag"), "F5", 0,
     &F::NTagAddTimeClick},
    {"NTagReplaceTime", QT_TRANSLATE_NOOP("versanto::TMainForm", "Replace time-tag"), "F6", 0,
     &F::NTagReplaceTimeClick},
    {"N3", "-", "", 0, nullptr},
    {"NTagDeleteFirst", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Remove first time-tag"), "F7", 0,
     &F::NTagDeleteFirstClick},
    {"NTagDeleteInLine",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove time-tags from current &line"), "Shift+F7", 0,
     &F::NTagDeleteInLineClick},
    {"NTagDeleteAll",
     QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove time-tags from current &file"),
     "Shift+Ctrl+F7", 0, &F::NTagDeleteAllClick},
    {"NDeleteHTMLTags", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove all &HTML tags"), "", 0,
     &F::NDeleteHTMLTagsClick},
    {"NDeleteRedundantSpaces", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove redundant &spaces"),
     "", 0, &F::NDeleteRedundantSpacesClick},
    {"NOmitFractal", QT_TRANSLATE_NOOP("versanto::TMainForm", "Remove &fractal part of time-tags"),
     "", 0, &F::NOmitFractalClick},
};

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
};

constexpr ActionSpec kView[] = {
    {"NEditFont", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Font..."), "", 0, &F::NEditFontClick},
    {"N2", "-", "", 0, nullptr},
    {"NViewPanel", QT_TRANSLATE_NOOP("versanto::TMainForm", "View &control panel"), "", 0,
     &F::NViewPanelClick, true},
    {"NViewStatus", QT_TRANSLATE_NOOP("versanto::TMainForm", "View &status bar"), "", 0,
     &F::NViewStatusClick, true},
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
    {"NView", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Option"), kView},
    {"NHelp", QT_TRANSLATE_NOOP("versanto::TMainForm", "&Help"), kHelp},
};

QKeySequence portableKey(const char *text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

// Every key the table gives a row of its own.
QList<QKeySequence> ownKeys()
{
    QList<QKeySequence> keys;
    for (const MenuSpec &menu : kMenus) {
        for (const ActionSpec &item : menu.items) {
            if (*item.shortcut)
                keys.append(portableKey(item.shortcut));
        }
    }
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
        for (const ActionSpec &item : menuSpec.items) {
            const QString name = QString::fromUtf8(item.name);
            QAction *action =
                item.handler ? menu->addAction(menuText(item.caption)) : menu->addSeparator();
            action->setObjectName(name);
            action->setProperty("Tag", item.tag);
            actions.insert(name, action);
            if (!item.handler)
                continue;
            action->setCheckable(item.checkable);
            if (const QList<QKeySequence> keys = keysOf(item, taken); !keys.isEmpty()) {
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            form.addAction(action);
            const auto handler = item.handler;
            QObject::connect(action, &QAction::triggered, &form,
                             [&form, action, handler] { (form.*handler)(action); });
        }
    }
    return actions;
}

} // namespace versanto
