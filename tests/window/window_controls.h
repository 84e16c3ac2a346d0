// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/picture_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace versanto::test {

// One of the window's controls, found by its name as a user finds it by sight; the test fails
// when the window has no such control.
template <typename T = QWidget> T *control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromUtf8(name));
    if (!found)
        ADD_FAILURE() << "the window has no control " << name;
    return found;
}

} // namespace versanto::test
