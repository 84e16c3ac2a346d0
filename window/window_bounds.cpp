// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_bounds.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace versanto {
namespace {

// Every sum below is taken in 64 bits: stored values near the ends of the 32-bit range would
// overflow QRect's own arithmetic.
using Wide = std::int64_t;

struct Box
{
    Wide left;
    Wide top;
    Wide width;
    Wide height;
};

Wide overlap(Wide start, Wide length, Wide otherStart, Wide otherLength)
{
    return std::max<Wide>(0, std::min(start + length, otherStart + otherLength) -
                                 std::max(start, otherStart));
}

// How far apart two spans are along one axis; 0 when they touch or overlap.
Wide gap(Wide start, Wide length, Wide otherStart, Wide otherLength)
{
    return std::max<Wide>({0, otherStart - (start + length), start - (otherStart + otherLength)});
}

Box boxOf(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The screen that shows most of `window`; when none shows any of it, the nearest one.
const QRect &screenFor(const Box &window, const QList<QRect> &screens)
{
    const QRect *best = &screens.front();
    Wide bestArea = -1;
    for (const QRect &screen : screens) {
        const Box s = boxOf(screen);
        const Wide area = overlap(window.left, window.width, s.left, s.width) *
                          overlap(window.top, window.height, s.top, s.height);
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (bestArea > 0)
        return *best;
    double bestDistance = -1;
    for (const QRect &screen : screens) {
        const Box s = boxOf(screen);
        const Wide dx = gap(window.left, window.width, s.left, s.width);
        const Wide dy = gap(window.top, window.height, s.top, s.height);
        // In floating point: two squares of gaps near 2^32 would not fit 64 bits.
        const double distance = double(dx) * double(dx) + double(dy) * double(dy);
        if (bestDistance < 0 || distance < bestDistance) {
            best = &screen;
            bestDistance = distance;
        }
    }
    return *best;
}

// The start nearest to `start` that leaves at least `visible` of the span on the screen's span.
Wide keepVisible(Wide start, Wide length, Wide screenStart, Wide screenLength, Wide visible)
{
    return std::clamp(start, screenStart + visible - length, screenStart + screenLength - visible);
}

} // namespace

QRect fitOnScreens(const StoredBounds &stored, const QList<QRect> &screens, QSize fallbackSize)
{
    Box window{stored.left, stored.top, stored.width, stored.height};
    if (window.width <= 0)
        window.width = fallbackSize.width();
    if (window.height <= 0)
        window.height = fallbackSize.height();
    if (screens.isEmpty()) {
        // Nothing to measure against; only what QRect cannot hold is brought back.
        constexpr Wide kReach = 1 << 24;
        return QRect(int(std::clamp(window.left, -kReach, kReach)),
                     int(std::clamp(window.top, -kReach, kReach)),
                     int(std::min(window.width, kReach)), int(std::min(window.height, kReach)));
    }
    const Box screen = boxOf(screenFor(window, screens));
    window.width = std::min(window.width, screen.width);
    window.height = std::min(window.height, screen.height);
    window.left = keepVisible(window.left, window.width, screen.left, screen.width,
                              std::min<Wide>(kMinimumVisible.width(), window.width));
    window.top = keepVisible(window.top, window.height, screen.top, screen.height,
                             std::min<Wide>(kMinimumVisible.height(), window.height));
    return QRect(int(window.left), int(window.top), int(window.width), int(window.height));
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace versanto
