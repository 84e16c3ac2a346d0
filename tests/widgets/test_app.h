// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt_platform.h"

#include <QApplication>

// The one QApplication of a widget test program, made on first use. Never destroyed: Qt's own
// statics may already be gone when the program exits.
inline QApplication &testApp()
{
    static int argc = 1;
    static char name[] = "versanto_test";
    static char *argv[] = {name, nullptr};
    static auto *application = [] {
        versanto::test::chooseOffscreenPlatformUnlessSet();
        return new QApplication(argc, argv);
    }();
    return *application;
}
