#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace versanto::test {

// Widget tests run headless. Unless the caller chose a platform, use the offscreen one, so that
// a test program started by hand, or by ctest to list its tests, works without a display. Call
// before the QApplication is made.
inline void chooseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace versanto::test
