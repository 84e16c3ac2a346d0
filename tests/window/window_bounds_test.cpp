// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window goes for the bounds the settings hold, over a made-up pair of screens.
#include "window/window_bounds.h"

#include <gtest/gtest.h>

#include <limits>

namespace versanto {
namespace {

// The ends of the 32-bit range, for stored bounds at the limits of a 32-bit integer.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// A wide primary screen with a task bar at the bottom, and a smaller one to its right.
const QList<QRect> kTwoScreens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
// The size a window takes when the stored one has no positive width or height, as in the "no size"
// row where 0 by -5 becomes 600 by 380.
const QSize kFirstRunSize(600, 380);

TEST(WindowBounds, StoredBoundsAreKeptWhereTheUserCanReachThem)
{
    // Each row pairs stored bounds and screens with the rectangle expected. Off-screen windows are
    // pulled back until part shows: at x 5000 the 600-wide window moves to 3100, leaving 100
    // pixels on the screen that ends at 3200; at y -1000 it moves to -330, so 50 of its 380 pixels
    // show; below the smaller screen its top goes to 974, 50 pixels above that screen's bottom at
    // 1024.
    const struct
    {
        const char *name;
        StoredBounds stored;
        QList<QRect> screens;
        QRect placed;
    } rows[] = {
        {"on a screen: as stored", {100, 100, 600, 380}, kTwoScreens, {100, 100, 600, 380}},
        {"over both screens: as stored", {1800, 100, 600, 380}, kTwoScreens, {1800, 100, 600, 380}},
        {"right of every screen: 100 pixels on the nearest",
         {5000, 100, 600, 380},
         kTwoScreens,
         {3100, 100, 600, 380}},
        {"left of every screen", {-5000, 200, 600, 380}, kTwoScreens, {-500, 200, 600, 380}},
        {"above the screens: 50 pixels show",
         {100, -1000, 600, 380},
         kTwoScreens,
         {100, -330, 600, 380}},
        {"below the smaller screen", {2600, 3000, 600, 380}, kTwoScreens, {2600, 974, 600, 380}},
        {"larger than any screen: the size of the one it covers most",
         {0, 0, 5000, 3000},
         kTwoScreens,
         {0, 0, 1920, 1040}},
        {"no size: the first run's", {10, 10, 0, -5}, kTwoScreens, {10, 10, 600, 380}},
        {"smaller than the visible part: all of it on the screen",
         {5000, 5000, 60, 30},
         {QRect(0, 0, 1920, 1040)},
         {1860, 1010, 60, 30}},
        {"the ends of the 32-bit range",
         {kMin, kMax, kMax, kMax},
         kTwoScreens,
         {-1820, 990, 1920, 1040}},
        {"no screen known: as stored", {40, 50, 600, 380}, {}, {40, 50, 600, 380}},
        {"far on both axes", {kMin, kMax, 1, 1}, kTwoScreens, {0, 1039, 1, 1}},
        {"no screen known, numbers QRect cannot add up",
         {kMax, kMax, kMax, kMax},
         {},
         {1 << 24, 1 << 24, 1 << 24, 1 << 24}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // fitOnScreens returns a QRect, compared whole with the expected placement.
        EXPECT_EQ(fitOnScreens(row.stored, row.screens, kFirstRunSize), row.placed);
    }
}

} // namespace
} // namespace versanto
