// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window as the program makes it (the user's settings and recovery folders, found
// through XDG_CONFIG_HOME and XDG_DATA_HOME), on the lyrics file named first, with a player
// stood at 1:23.45. It presses F5 twice as a user would, waits for the recovery copy of the
// stamped lines, prints its path and then runs until it is killed: the test that started it
// ends it with SIGKILL, the way a crash ends a program, and looks at what is left.

#include "fake_window_system.h"
#include "player/winamp_player.h"
#include "qt_platform.h"
#include "widgets/qt_convert.h"
#include "window/document_recovery.h"
#include "window/main_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace {

// Every box answered with its default, as nobody is there to read it.
class DefaultsPrompt final : public versanto::Prompt
{
public:
    Answer message(std::u16string_view, std::u16string_view, Icon, Buttons,
                   Answer defaultButton) override
    {
        return defaultButton;
    }
};

} // namespace

int main(int argc, char **argv)
{
    versanto::test::chooseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Versanto"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    versanto::test::FakeWindowSystem player;
    player.start();
    player.setPosition(83456);
    versanto::WinampPlayer winamp(player);
    DefaultsPrompt prompt;
    versanto::WindowStores stores = versanto::WindowStores::system();
    stores.association.reset();
    versanto::MainWindow form(winamp, prompt, arguments, std::move(stores));
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 2;
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("editor"));
    QTest::keyClick(memo, Qt::Key_F5);
    QTest::keyClick(memo, Qt::Key_F5);

    const std::filesystem::path copy = form.recovery().ownFile();
    while (!std::filesystem::exists(copy))
        QTest::qWait(20);
    std::printf("%s\n", copy.string().c_str());
    std::fflush(stdout);
    return QApplication::exec();
}
