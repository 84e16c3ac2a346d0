#include "window/app_actions.h"

#include "window/main_form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace versanto {
namespace {

using F = TMainForm;

constexpr ActionSpec kFile[] = {
    {"NFileNew", "&New", "", 0, &F::NFileNewClick},
    {"NFileOpen", "&Open...", "", 0, &F::NFileOpenClick},
    {"NFileSave", "&Save", "", 0, &F::NFileSaveClick},
    {"NFileSaveAs", "Save &As...", "", 0, &F::NFileSaveAsClick},
    {"N1", "-", "", 0, nullptr},
    {"NFileExit", "E&xit", "", 0, &F::NFileExitClick},
};

constexpr ActionSpec kTag[] = {
    {"NTagAddTime", "&Insert time-tag", "F5", 0, &F::NTagAddTimeClick},
    {"NTagReplaceTime", "Replace time-tag", "F6", 0, &F::NTagReplaceTimeClick},
    {"N3", "-", "", 0, nullptr},
    {"NTagDeleteFirst", "&Remove first time-tag", "F7", 0, &F::NTagDeleteFirstClick},
    {"NTagDeleteInLine", "Remove time-tags from current &line", "Shift+F7", 0,
     &F::NTagDeleteInLineClick},
    {"NTagDeleteAll", "Remove time-tags from current &file", "Shift+Ctrl+F7", 0,
     &F::NTagDeleteAllClick},
    {"NDeleteHTMLTags", "Remove all &HTML tags", "", 0, &F::NDeleteHTMLTagsClick},
    {"NDeleteRedundantSpaces", "Remove redundant &spaces", "", 0, &F::NDeleteRedundantSpacesClick},
    {"NOmitFractal", "Remove &fractal part of time-tags", "", 0, &F::NOmitFractalClick},
};

constexpr ActionSpec kPlayback[] = {
    {"NPlaybackPrevious", "Pre&vious track", "", 40044, &F::NPlaybackClick},
    {"NPlaybackPlay", "&Play", "F3", 40045, &F::NPlaybackClick},
    {"NPlaybackPause", "Pause/&Resume", "F4", 40046, &F::NPlaybackClick},
    {"NPlaybackStop", "&Stop", "", 40047, &F::NPlaybackClick},
    {"NPlaybackNext", "&Next track", "", 40048, &F::NPlaybackClick},
    {"NPlaybackFF", "&Forward 5 seconds", "", 40060, &F::NPlaybackClick},
    {"NPlaybackRW", "&Back 5 seconds", "F2", 40061, &F::NPlaybackClick},
};

constexpr ActionSpec kView[] = {
    {"NEditFont", "&Font...", "", 0, &F::NEditFontClick},
    {"N2", "-", "", 0, nullptr},
    {"NViewPanel", "View &control panel", "", 0, &F::NViewPanelClick, true},
    {"NViewStatus", "View &status bar", "", 0, &F::NViewStatusClick, true},
    {"N6", "-", "", 0, nullptr},
    {"NViewRegisterFileType", "&Register LRC file type", "", 0, &F::NViewRegisterFileTypeClick},
    {"NViewUnregister", "&Unregister LRC file type", "", 0, &F::NViewUnregisterClick},
};

constexpr ActionSpec kHelp[] = {
    {"NHelpContent", "Content", "F1", 0, &F::NHelpContentClick},
    {"NHelpAbout", "About...", "", 0, &F::NHelpAboutClick},
};

constexpr MenuSpec kMenus[] = {
    {"NFile", "&File", kFile},   {"NTag", "&Tag", kTag},    {"NPlayback", "&Playback", kPlayback},
    {"NView", "&Option", kView}, {"NHelp", "&Help", kHelp},
};

} // namespace

std::span<const MenuSpec> mainMenu()
{
    return kMenus;
}

QHash<QString, QAction *> buildMainMenu(TMainForm &form, QMenuBar &menuBar)
{
    QHash<QString, QAction *> actions;
    for (const MenuSpec &menuSpec : mainMenu()) {
        QMenu *menu = menuBar.addMenu(QString::fromUtf8(menuSpec.caption));
        menu->setObjectName(QString::fromUtf8(menuSpec.name));
        for (const ActionSpec &item : menuSpec.items) {
            const QString name = QString::fromUtf8(item.name);
            QAction *action = item.handler ? menu->addAction(QString::fromUtf8(item.caption))
                                           : menu->addSeparator();
            action->setObjectName(name);
            action->setProperty("Tag", item.tag);
            actions.insert(name, action);
            if (!item.handler)
                continue;
            action->setCheckable(item.checkable);
            if (*item.shortcut) {
                action->setShortcut(QKeySequence::fromString(QString::fromUtf8(item.shortcut),
                                                             QKeySequence::PortableText));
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
