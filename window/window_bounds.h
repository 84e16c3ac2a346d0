// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

#include <cstdint>

namespace versanto {

// The window's normal rectangle as the settings hold it: any four numbers a hand edit, another
// machine's screens or a damaged file left there.
struct StoredBounds
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Where the window may go for `stored` on screens whose available areas are `screens`: on the
// screen it overlaps most (else the one nearest to it), no larger than that screen, and with at
// least kMinimumVisible of it on the screen, so that the user can always reach it. A size that
// is not positive takes `fallbackSize`. Without any screen, the stored rectangle as it is, with
// a positive size.
inline constexpr QSize kMinimumVisible{100, 50};
QRect fitOnScreens(const StoredBounds &stored, const QList<QRect> &screens, QSize fallbackSize);

// The available areas of the screens the application has now (less task bars and docks).
QList<QRect> availableScreenAreas();

} // namespace versanto
