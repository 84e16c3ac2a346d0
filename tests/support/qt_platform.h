// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace versanto::test {

// Widget tests run headless. Unless the caller chose a platform, use the offscreen one, so that
// a test program started by hand, or by ctest to list its tests, works without a display. Call
// before the QApplication is made.
// On Windows the tests run on the system's own platform (under wine, on a virtual display),
// the one the program meets there.
inline void chooseOffscreenPlatformUnlessSet()
{
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
#endif
}

} // namespace versanto::test
