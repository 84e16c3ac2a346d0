// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_app.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>

namespace versanto::testing_support {

inline const QColor kFrameColour[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A strip whose four frames are solid red, green, blue and yellow; rows below the last whole
// frame are magenta, so showing them is visible.
inline QPixmap strip(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    const int frame = height / 4;
    QPainter painter(&image);
    for (int s = 0; s < 4; ++s)
        painter.fillRect(0, s * frame, width, frame, kFrameColour[s]);
    return QPixmap::fromImage(image);
}

template <class Row> std::string rowName(const ::testing::TestParamInfo<Row> &param)
{
    return param.param.name;
}

class PictureButtonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { testApp(); }
};

} // namespace versanto::testing_support
