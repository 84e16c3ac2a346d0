// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest's main for suites that need a QApplication: widgets exist only inside one.
#include "qt_platform.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    versanto::test::chooseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
