// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_button_fixture.h"
#include "widgets/picture_button.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace versanto::testing_support; // the shared strip, fixture and row names
using versanto::PictureButton;
using State = PictureButton::State;

namespace {

// ---- drawing rectangles ----------------------------------------------------------------

struct RectRow
{
    const char *name;
    // GoogleTest calls this PrintTo for a failing parameter, so a failure names the row instead of
    // dumping the struct's bytes.
    friend void PrintTo(const RectRow &row, std::ostream *os) { *os << row.name; }
    // Passed to strip(). With four states, each frame is a quarter of this height by integer
    // division: 88 gives 22, 90 gives 22 with two rows never reached, and 3 gives 0.
    QSize picture;
    // The size the button is given. The test turns autosize off before resizing, so this size
    // stays rather than snapping to the frame.
    QSize control;
    bool fourStates;
    bool center;
    // When set, the drawing fills the whole control whatever the frame's size. In
    // StretchFillsTheButton a 22 by 22 frame is drawn over 40 by 30.
    bool stretch;
    State state;
    // Expected frameRect, the part of the strip that is shown. Normal starts at the top, Hover one
    // frame down and Pressed three frames down; in an 80-high strip Pressed starts at 3 * 20 = 60.
    QRect frame;
    // Expected drawRect, where that part lands in the button. Centring offsets by (control -
    // picture) / 2, truncated toward zero: 31 - 10 gives 10, and 22 - 25 gives -1.
    QRect draw;
};

class PictureButtonRects : public PictureButtonTest, public ::testing::WithParamInterface<RectRow>
{
};

TEST_P(PictureButtonRects, FrameAndDrawRectangles)
{
    const RectRow &row = GetParam();
    PictureButton b;
    // Autosize goes off first so that the resize below keeps row.control.
    b.setAutoSize(false);
    b.resize(row.control);
    b.setFourStates(row.fourStates);
    b.setCentered(row.center);
    b.setStretched(row.stretch);
    // Set after every flag the rectangles depend on, and before the state, so both rectangles are
    // read under the row's whole setup.
    b.setPicture(strip(row.picture.width(), row.picture.height()));
    b.setButtonState(row.state);
    EXPECT_EQ(b.frameRect(), row.frame);
    EXPECT_EQ(b.drawRect(), row.draw);
}

// The expected values are worked by hand. WholePictureCentred puts 22 by 88 into 30 by 30 at ((30
// - 22) / 2, (30 - 88) / 2) = (4, -29), while frameRect still reports one quarter.
// WebLogoCentredInTallerBar lands its 22-high frame at (23 - 22) / 2 = 0. NoPicture yields empty
// rectangles for both.
INSTANTIATE_TEST_SUITE_P(Table, PictureButtonRects,
                         ::testing::Values(RectRow{"NormalIsTopFrame",
                                                   {22, 88},
                                                   {22, 22},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 22, 22},
                                                   {0, 0, 22, 22}},
                                           RectRow{"HoverIsSecondFrame",
                                                   {22, 88},
                                                   {22, 22},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Hover,
                                                   {0, 22, 22, 22},
                                                   {0, 0, 22, 22}},
                                           RectRow{"PressedIsBottomFrame",
                                                   {32, 80},
                                                   {32, 20},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Pressed,
                                                   {0, 60, 32, 20},
                                                   {0, 0, 32, 20}},
                                           RectRow{"ExtraRowsNeverShown",
                                                   {22, 90},
                                                   {22, 22},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Pressed,
                                                   {0, 66, 22, 22},
                                                   {0, 0, 22, 22}},
                                           RectRow{"StripBelowFourRowsHasNoFrame",
                                                   {22, 3},
                                                   {22, 22},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Hover,
                                                   {0, 0, 22, 0},
                                                   {0, 0, 22, 0}},
                                           RectRow{"WebLogoCentredInTallerBar",
                                                   {30, 88},
                                                   {30, 23},
                                                   true,
                                                   true,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 30, 22},
                                                   {0, 0, 30, 22}},
                                           RectRow{"CentredSmallPicture",
                                                   {10, 40},
                                                   {31, 31},
                                                   true,
                                                   true,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 10, 10},
                                                   {10, 10, 10, 10}},
                                           RectRow{"CentredWiderPictureOverhangs",
                                                   {25, 88},
                                                   {22, 22},
                                                   true,
                                                   true,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 25, 22},
                                                   {-1, 0, 25, 22}},
                                           RectRow{"StretchFillsTheButton",
                                                   {22, 88},
                                                   {40, 30},
                                                   true,
                                                   true,
                                                   true,
                                                   versanto::PictureButton::Hover,
                                                   {0, 22, 22, 22},
                                                   {0, 0, 40, 30}},
                                           RectRow{"WholePictureWhenNotFourStates",
                                                   {22, 88},
                                                   {22, 22},
                                                   false,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 22, 22},
                                                   {0, 0, 22, 88}},
                                           RectRow{"WholePictureCentred",
                                                   {22, 88},
                                                   {30, 30},
                                                   false,
                                                   true,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 22, 22},
                                                   {4, -29, 22, 88}},
                                           RectRow{"NoPicture",
                                                   {0, 0},
                                                   {22, 22},
                                                   true,
                                                   false,
                                                   false,
                                                   versanto::PictureButton::Normal,
                                                   {0, 0, 0, 0},
                                                   {0, 0, 0, 0}}),
                         rowName<RectRow>);

// ---- autosize --------------------------------------------------------------------------

struct SizeRow
{
    const char *name;
    friend void PrintTo(const SizeRow &row, std::ostream *os) { *os << row.name; }
    // Only the width and height are passed on, through strip().
    QSize picture; // empty: no picture
    bool autoSize;
    bool fourStates;
    // The dimensions autosize takes from the picture. A dimension left out keeps the requested
    // value, and with none left the whole request stands.
    Qt::Orientations autoSizeOrientations;
    QSize requested;
    QSize expected;
};

class PictureButtonSizes : public PictureButtonTest, public ::testing::WithParamInterface<SizeRow>
{
};

TEST_P(PictureButtonSizes, AutosizeFixesTheFreeDimensions)
{
    const SizeRow &row = GetParam();
    PictureButton b;
    b.setAutoSize(row.autoSize);
    b.setAutoSizeOrientations(row.autoSizeOrientations);
    b.setFourStates(row.fourStates);
    // Set after the autosize flags, so the size the picture imposes already follows the row's
    // rules.
    if (!row.picture.isEmpty())
        b.setPicture(strip(row.picture.width(), row.picture.height()));

    // Moves and sizes in one call. The position (5, 7) must survive while autosize overrides the
    // size.
    b.setBounds(5, 7, row.requested.width(), row.requested.height());
    EXPECT_EQ(b.geometry(), QRect(QPoint(5, 7), row.expected));
    // A plain resize, as a layout does, cannot take the size away from the picture either.
    b.resize(row.requested);
    EXPECT_EQ(b.size(), row.expected);
}

// HeightOnlyTakesWidthGiven keeps the requested width 200 and takes its height from 80 / 4 = 20.
// WidthOnlyTakesHeightGiven keeps 23 and takes the width 30. LowStripHasHeightZero gets 3 / 4 = 0.
// WholePictureWhenNotFourStates uses all 88 rows.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureButtonSizes,
    ::testing::Values(
        SizeRow{"NoPictureIsZeroByZero",
                {},
                true,
                true,
                Qt::Horizontal | Qt::Vertical,
                {100, 100},
                {0, 0}},
        SizeRow{"StripGivesOneFrame",
                {22, 88},
                true,
                true,
                Qt::Horizontal | Qt::Vertical,
                {50, 50},
                {22, 22}},
        SizeRow{"ExtraRowsDropped",
                {22, 90},
                true,
                true,
                Qt::Horizontal | Qt::Vertical,
                {50, 50},
                {22, 22}},
        SizeRow{"LowStripHasHeightZero",
                {22, 3},
                true,
                true,
                Qt::Horizontal | Qt::Vertical,
                {50, 50},
                {22, 0}},
        SizeRow{"WholePictureWhenNotFourStates",
                {22, 88},
                true,
                false,
                Qt::Horizontal | Qt::Vertical,
                {50, 50},
                {22, 88}},
        SizeRow{
            "WidthOnlyTakesHeightGiven", {30, 88}, true, true, Qt::Horizontal, {50, 23}, {30, 23}},
        SizeRow{
            "HeightOnlyTakesWidthGiven", {32, 80}, true, true, Qt::Vertical, {200, 50}, {200, 20}},
        SizeRow{"NeitherTakesBoth", {32, 80}, true, true, Qt::Orientations(), {200, 50}, {200, 50}},
        SizeRow{"AutoSizeOffTakesBoth",
                {32, 80},
                false,
                true,
                Qt::Horizontal | Qt::Vertical,
                {200, 50},
                {200, 50}}),
    rowName<SizeRow>);

TEST_F(PictureButtonTest, NewButtonWithoutPictureIsEmptyThenTakesTheFrameSize)
{
    PictureButton b;
    // With no picture yet, the button starts empty, before any defaults are checked.
    EXPECT_EQ(b.size(), QSize(0, 0));
    EXPECT_TRUE(b.autoSize());
    EXPECT_TRUE(b.fourStates());
    b.move(8, 22);
    // The picture resizes the button to one frame, 32 by 80 / 4 = 20, and keeps the position set
    // by move.
    b.setPicture(strip(32, 80));
    EXPECT_EQ(b.geometry(), QRect(8, 22, 32, 20));
}

TEST_F(PictureButtonTest, FourStatesOffKeepsTheSizeUntilThePictureChanges)
{
    PictureButton b;
    const QPixmap picture = strip(22, 88);
    b.setPicture(picture);
    ASSERT_EQ(b.size(), QSize(22, 22));

    // Turning four states off does not resize by itself. Only the draw rectangle changes at once,
    // to span the whole 22 by 88 picture.
    b.setFourStates(false);
    EXPECT_EQ(b.size(), QSize(22, 22));
    EXPECT_EQ(b.drawRect(), QRect(0, 0, 22, 88));

    // Setting the same pixmap again applies autosize anew, now without quartering, so the size
    // becomes the whole picture.
    b.setPicture(picture);
    EXPECT_EQ(b.size(), QSize(22, 88));
}

TEST_F(PictureButtonTest, WidthOnlyLogoTakesTheBarsHeightInALayout)
{
    QWidget bar;
    bar.resize(200, 23);
    auto *layout = new QHBoxLayout(&bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch takes the free space before the logo, pushing it to the right end: x = 200 - 30
    // = 170.
    layout->addStretch();
    auto *logo = new PictureButton;
    // Only the width comes from the picture, so the layout's 23-pixel height stands. The centred
    // 22-high frame then lands at y = (23 - 22) / 2 = 0.
    logo->setAutoSizeOrientations(Qt::Horizontal);
    logo->setCentered(true);
    logo->setPicture(strip(30, 88));
    layout->addWidget(logo);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    EXPECT_EQ(logo->geometry(), QRect(170, 0, 30, 23));
    EXPECT_EQ(logo->drawRect(), QRect(0, 0, 30, 22));
}

// ---- painting --------------------------------------------------------------------------

struct PaintRow
{
    const char *name;
    friend void PrintTo(const PaintRow &row, std::ostream *os) { *os << row.name; }
    State state;
    // The Disabled row keeps the Normal state yet expects blue, the colour of the third frame.
    bool disabled;
    // The colour expected at both the top-left and bottom-right pixels of the grab. The rows read
    // the strip's frames as red, green, blue and yellow from top to bottom.
    QColor expected;
};

class PictureButtonPaint : public PictureButtonTest, public ::testing::WithParamInterface<PaintRow>
{
};

TEST_P(PictureButtonPaint, ShowsTheFrameOfItsState)
{
    const PaintRow &row = GetParam();
    PictureButton b;
    // Transparency must play no part: the bottom-left pixel's yellow stays yellow.
    b.setTransparent(true);
    b.setPicture(strip(22, 88));
    b.setButtonState(row.state);
    // Disabled after the state is set; with the Normal state this row then expects blue.
    if (row.disabled)
        b.setEnabled(false);
    const QImage shot = b.grab().toImage();
    // The grab is exactly one frame, 88 / 4 = 22 pixels high, because autosize and four states are
    // on by default.
    ASSERT_EQ(shot.size(), QSize(22, 22));
    // Checking two opposite corners shows that the whole frame came from one band of the strip,
    // not from a band straddling two states.
    EXPECT_EQ(shot.pixelColor(0, 0), row.expected);
    EXPECT_EQ(shot.pixelColor(21, 21), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureButtonPaint,
    ::testing::Values(PaintRow{"Normal", versanto::PictureButton::Normal, false, Qt::red},
                      PaintRow{"Hover", versanto::PictureButton::Hover, false, Qt::green},
                      PaintRow{"Disabled", versanto::PictureButton::Normal, true, Qt::blue},
                      PaintRow{"Pressed", versanto::PictureButton::Pressed, false, Qt::yellow}),
    rowName<PaintRow>);

TEST_F(PictureButtonTest, StretchScalesTheFrameOverTheButton)
{
    PictureButton b;
    // Autosize goes off, or the 50 by 40 size would snap back to 22 by 22 once the picture is set.
    b.setAutoSize(false);
    b.resize(50, 40);
    b.setStretched(true);
    b.setPicture(strip(22, 88));
    b.setButtonState(versanto::PictureButton::Hover);
    // The green hover frame reaches both far corners only if it is scaled over all 50 by 40.
    const QImage shot = b.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(49, 39), QColor(Qt::green));
}

TEST_F(PictureButtonTest, TransparentWholePictureShowsTheParentThrough)
{
    QWidget parent;
    parent.resize(22, 88);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    // The parent is filled black, so any pixel the button leaves transparent reads as black in the
    // parent's grab.
    parent.setAutoFillBackground(true);
    auto *b = new PictureButton(&parent);
    b->setFourStates(false);
    b->setTransparent(true);
    b->setPicture(strip(22, 88)); // bottom-left pixel is yellow: the pressed frame vanishes
    const QImage shot = parent.grab().toImage();
    // Row 10 lies in the red top quarter and stays red. Row 80 lies in the yellow bottom quarter,
    // rows 66 to 87, which shows the parent instead.
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(10, 80), QColor(Qt::black));
}

struct OpaqueRow
{
    const char *name;
    friend void PrintTo(const OpaqueRow &row, std::ostream *os) { *os << row.name; }
    QSize picture;
    QSize control;
    bool fourStates;
    bool stretch;
    bool transparent;
    // The expected state of Qt::WA_OpaquePaintEvent after the setters below.
    bool opaque;
};

class PictureButtonOpaque : public PictureButtonTest,
                            public ::testing::WithParamInterface<OpaqueRow>
{
};

// The parent skips painting beneath an opaque button, so opaque must mean fully covered.
TEST_P(PictureButtonOpaque, OpaqueOnlyWhenTheDrawingCoversTheButton)
{
    const OpaqueRow &row = GetParam();
    PictureButton b;
    b.setAutoSize(false);
    // Autosize is off so the control size, and with it how much the drawing covers, is the row's
    // own.
    b.resize(row.control);
    b.setFourStates(row.fourStates);
    b.setStretched(row.stretch);
    b.setTransparent(row.transparent);
    if (!row.picture.isEmpty())
        b.setPicture(strip(row.picture.width(), row.picture.height()));
    // Read without showing the button, so the setters alone must already have set or cleared the
    // attribute.
    EXPECT_EQ(b.testAttribute(Qt::WA_OpaquePaintEvent), row.opaque);
}

// FrameShorterThanButton leaves one row uncovered, since a 30 by 88 strip gives a 22-high frame in
// a 23-high button. StretchCovers scales a 10 by 10 frame over 30 by 30. With no picture nothing
// is drawn, so the button is not opaque.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureButtonOpaque,
    ::testing::Values(
        OpaqueRow{"FrameCoversButton", {22, 88}, {22, 22}, true, false, false, true},
        OpaqueRow{"FrameShorterThanButton", {30, 88}, {30, 23}, true, false, false, false},
        OpaqueRow{"StretchCovers", {10, 40}, {30, 30}, true, true, false, true},
        OpaqueRow{"TransparentNeverOpaque", {22, 88}, {22, 22}, true, false, true, false},
        OpaqueRow{"WholePictureCovers", {22, 88}, {22, 88}, false, false, false, true},
        OpaqueRow{"NoPicture", {}, {22, 22}, true, false, false, false}),
    rowName<OpaqueRow>);

} // namespace
