// SPDX-License-Identifier: GPL-3.0-or-later
// The karaoke view drawn headless: the sung part of the line in the second colour, the rest in
// the first.
#include "widgets/karaoke_view.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace versanto {
namespace {

// Whether `colour` shows anywhere in the column of `picture` at x between the rows of `rows`.
bool columnHolds(const QImage &picture, int x, const QRect &rows, const QColor &colour)
{
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        if (picture.pixelColor(x, y).rgb() == colour.rgb())
            return true;
    }
    return false;
}

TEST(KaraokeView, DrawsTheSungWordsInTheSecondColour)
{
    KaraokeView view;
    view.resize(640, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setFrame({u"WWWW MMMM", 4, {u"next", u"after"}});
    const std::optional<QRect> line = view.sungLineRect();
    const std::optional<QRect> sung = view.sungPartRect();
    ASSERT_TRUE(line && sung);
    EXPECT_EQ(sung->left(), line->left());
    EXPECT_LT(sung->width(), line->width());

    const QImage picture = view.grab().toImage();
    const auto holdsAcross = [&](const QRect &part, const QColor &colour) {
        int hits = 0;
        for (int x = part.left(); x <= part.right(); ++x)
            hits += columnHolds(picture, x, part, colour) ? 1 : 0;
        return hits;
    };
    const QRect unsung(sung->right() + 1, line->top(), line->right() - sung->right(),
                       line->height());
    EXPECT_GT(holdsAcross(*sung, KaraokeView::sungColour()), 0);
    EXPECT_EQ(holdsAcross(*sung, KaraokeView::unsungColour()), 0);
    EXPECT_GT(holdsAcross(unsung, KaraokeView::unsungColour()), 0);
    EXPECT_EQ(holdsAcross(unsung, KaraokeView::sungColour()), 0);

    view.setFrame({u"WWWW MMMM", 9, {}});
    EXPECT_EQ(view.sungPartRect(), line) << "the end tag passed: the whole line";
    view.setFrame({});
    EXPECT_FALSE(view.sungLineRect().has_value());
}

} // namespace
} // namespace versanto
