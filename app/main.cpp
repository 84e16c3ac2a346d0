// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"
#include "versanto_version.h"
#include "widgets/qt_prompt.h"
#include "window/main_window.h"
#include "window/ui_language.h"

#ifdef _WIN32
#include "player/win32_window_system.h"
#include "player/winamp_player.h"
#else
#include "player/mpris_player.h"
#include "player/mpris_service.h"
#endif

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

namespace {

// VERSANTO_SCREENSHOT=file.png: show the window, save a picture of it and quit. The README's
// screenshot is made this way under a virtual X server.
void scheduleScreenshot(QWidget &window, const QString &file)
{
    // The delay runs once the event loop has started, so the window is already shown and painted
    // when it is grabbed. The window is the timer's context object, so the lambda is dropped if
    // the window is destroyed first.
    QTimer::singleShot(1500, &window, [&window, file] {
        const bool saved = window.grab().save(file, "PNG");
        // Exit status 1 when the PNG could not be written, so a script making the screenshot can
        // detect the failure.
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any widget is built and before the command line is read through
    // QApplication::arguments().
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Versanto"));
    QApplication::setApplicationVersion(QString::fromUtf8(versanto::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("versanto"));

    // Before the window is built: its texts are translated once, as it makes them.
    const versanto::Settings settings = versanto::loadSettings(*versanto::openUserSettings());
    versanto::installTranslation(
        versanto::translationFor(QString::fromStdU16String(settings.language),
                                 QLocale::system().uiLanguages(), qEnvironmentVariable("LANGUAGE")),
        &app);

    QStringList arguments = QApplication::arguments();
    // Drops the program's own name; only the remaining arguments reach the window.
    arguments.removeFirst();

#ifdef _WIN32
    // Declared before the form, so as locals they are destroyed after it and outlive every use the
    // window makes of them.
    versanto::Win32WindowSystem windows;
    versanto::WinampPlayer player(windows);
#else
    versanto::MprisPlayer player;
#endif
    versanto::QtPrompt prompt;
    versanto::MainWindow form(player, prompt, arguments, versanto::WindowStores::system());
#ifndef _WIN32
    form.setPlayerDirectory(&player);
    // Built after the form and over its built-in player, so it is destroyed before the form it
    // refers to.
    versanto::MprisService service(form.builtInPlayer());
#endif
    // Set only now because the form needs the prompt to be constructed, and the prompt needs the
    // form as its owner.
    prompt.setOwner(&form);
    form.show();

    // Unset or empty means a normal interactive run.
    const QString screenshot = qEnvironmentVariable("VERSANTO_SCREENSHOT");
    if (!screenshot.isEmpty())
        scheduleScreenshot(form, QDir::current().absoluteFilePath(screenshot));
    return QApplication::exec();
}
