// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt_platform.h"

#include <QGuiApplication>

namespace versanto::test {

// The one application object of a test program of the player's: headless. Made on the first
// call.
inline void startMediaTestApplication()
{
    static int argc = 1;
    static char name[] = "player_test";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    chooseOffscreenPlatformUnlessSet();
    new QGuiApplication(argc, argv);
}

} // namespace versanto::test
