// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_app.h"
#include "widgets/picture_button.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One bitmap resource: its name, its width, the height of one frame, and its bits per pixel.
struct StripRow
{
    const char *name;
    int width;
    int frameHeight;
    int bitsPerPixel;
    friend void PrintTo(const StripRow &row, std::ostream *os) { *os << row.name; }
};

// Resource path, for example ":/buttons/play.bmp".
QString stripPath(const StripRow &row)
{
    return QStringLiteral(":/buttons/") + QLatin1String(row.name) + QStringLiteral(".bmp");
}

class ButtonStrips : public ::testing::TestWithParam<StripRow>
{
protected:
    // Qt image and pixmap loading needs the application, which is created once per suite.
    static void SetUpTestSuite() { testApp(); }
};

// The strips are plain Windows bitmaps: uncompressed, rows stored bottom-up, four frames high,
// and the 8-bit ones with a full 256-colour palette.
TEST_P(ButtonStrips, AreUncompressedBottomUpBitmapsOfFourFrames)
{
    const StripRow &row = GetParam();
    QFile file(stripPath(row));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    // 54 bytes is the 14-byte file header plus the 40-byte info header read below.
    ASSERT_GE(bytes.size(), 54);
    // Little-endian readers at byte offsets in the file.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };

    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(i32(18), row.width);
    // The four frames are stacked, so the total height is four times a frame; a positive value
    // marks rows stored bottom-up.
    EXPECT_EQ(i32(22), row.frameHeight * 4) << "positive height: bottom-up rows";
    EXPECT_EQ(u16(28), row.bitsPerPixel);
    EXPECT_EQ(u32(30), 0u) << "BI_RGB, uncompressed";
    // The pixel data offset less the 54 header bytes, at 4 bytes per palette entry. For an 8-bit
    // strip, an offset of 1078 gives (1078 - 54) / 4 = 256 entries.
    const quint32 paletteEntries = (u32(10) - 54) / 4;
    EXPECT_EQ(paletteEntries, row.bitsPerPixel == 8 ? 256u : 0u);

    const QPixmap picture(stripPath(row));
    ASSERT_FALSE(picture.isNull());
    versanto::PictureButton button;
    button.setPicture(picture);
    // The button takes one frame's size, not the size of the whole strip.
    EXPECT_EQ(button.size(), QSize(row.width, row.frameHeight));
}

TEST_P(ButtonStrips, FramesDiffer)
{
    // Each state must look different from the others, or the button would seem dead.
    const StripRow &row = GetParam();
    // Converting to RGB32 makes frame copies compare by their pixels, whatever the file's format.
    const QImage image = QImage(stripPath(row)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
            // Compares each of the 6 pairs of frames cut from the strip.
            EXPECT_NE(image.copy(0, a * row.frameHeight, row.width, row.frameHeight),
                      image.copy(0, b * row.frameHeight, row.width, row.frameHeight));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonStrips,
    ::testing::Values(StripRow{"prev_track", 32, 20, 8}, StripRow{"play", 22, 22, 8},
                      StripRow{"pause", 22, 22, 8}, StripRow{"stop", 22, 22, 8},
                      StripRow{"next_track", 32, 20, 8}, StripRow{"rewind", 24, 16, 8},
                      StripRow{"remove_tag", 22, 22, 8}, StripRow{"insert_tag", 22, 22, 8},
                      StripRow{"fast_forward", 24, 16, 8}, StripRow{"web_logo", 30, 22, 24}),
    [](const ::testing::TestParamInfo<StripRow> &param) { return std::string(param.param.name); });

TEST(ProgramIcon, LoadsAtEverySize)
{
    testApp();
    // Each PNG path with the square size expected for it.
    const struct
    {
        const char *path;
        int size;
    } rows[] = {{":/icons/versanto-256.png", 256}, {":/icons/versanto-48.png", 48}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        const QImage icon(QString::fromLatin1(row.path));
        EXPECT_EQ(icon.size(), QSize(row.size, row.size));
        EXPECT_TRUE(icon.hasAlphaChannel()) << "rounded corners need transparency";
    }
    QFile svg(QStringLiteral(":/icons/versanto.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // Checks only that the SVG resource opens and begins with an svg element.
    EXPECT_TRUE(svg.readAll().startsWith("<svg "));
}

} // namespace
