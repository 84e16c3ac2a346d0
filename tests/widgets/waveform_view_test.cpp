// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform pane driven headless: markers found where they are drawn and following the text,
// drags and keys that retime tags in the text (one undo step each), clicks that seek, the zoom
// and the view going along with the playhead.
#include "widgets/waveform_view.h"

#include "widgets/qt_text_buffer.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace versanto {
namespace {

constexpr std::u16string_view kLyrics = u"[00:02.00]One\n"
                                        u"[00:04.00]<00:04.00>Two <00:05.00>words<00:06.00>\n"
                                        u"[00:08.00]Three";

// 20 ms per pixel: 1,000 pixels show the first 20 seconds.
struct WaveformViewTest : ::testing::Test
{
    // The view is handed &buffer, and because it is declared after the buffer it is destroyed
    // first.
    QtTextBuffer buffer{std::make_unique<QPlainTextEdit>()};
    WaveformView view;

    WaveformViewTest()
    {
        {
            // The lyrics go in under a fresh history, so they are no undo step: each drag row
            // checks canUndo() is false before it starts.
            CommandScope scope(buffer, QtTextBuffer::History::Fresh);
            buffer.setText(kLyrics);
        }
        view.resize(1000, 200);
        view.setText(&buffer);
        view.setLength(60000);
        view.setSpan(20000);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_EQ(view.viewport()->width(), 1000);
    }

    QWidget *surface() { return view.viewport(); }

    WaveformMarker marker(int line, std::size_t position, TagForm form = TagForm::Line)
    {
        const std::optional<WaveformMarker> found = view.markers().find(line, position, form);
        EXPECT_TRUE(found) << "no marker at line " << line << ", " << position;
        // An empty marker lets the test go on after the failed expectation instead of ending on an
        // empty optional.
        return found.value_or(WaveformMarker{});
    }

    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        // The press, four moves a quarter of the way each and the release make up one drag; the
        // moves carry LeftButton as held, as a real drag does.
        QTest::mousePress(surface(), Qt::LeftButton, modifiers, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(surface(), &move);
        }
        QTest::mouseRelease(surface(), Qt::LeftButton, modifiers, to);
    }

    bool canUndo() { return buffer.editor().document()->isUndoAvailable(); }
};

TEST_F(WaveformViewTest, FindsEachMarkerWhereItIsDrawn)
{
    EXPECT_EQ(view.markerPoint(marker(1, 0)).x(), 200);
    for (const WaveformMarker &m :
         {marker(0, 0), marker(1, 0), marker(2, 0), marker(1, 24, TagForm::Word)}) {
        // Each marker must be caught from its drawn point and from kGrabDistance pixels on either
        // side.
        for (const int dx : {-WaveformView::kGrabDistance, 0, WaveformView::kGrabDistance}) {
            const std::optional<WaveformMarker> hit =
                view.markerAt(view.markerPoint(m) + QPoint(dx, 0));
            ASSERT_TRUE(hit) << m.line << " at " << dx;
            EXPECT_TRUE(hit->sameTag(m)) << m.line << " at " << dx;
        }
    }
    // x 500 is 10000 ms, where no tag lies.
    EXPECT_FALSE(view.markerAt(QPoint(500, 100)));
    // The line tag and the first word tag share a time: the foot of the pane takes the tick.
    EXPECT_EQ(view.markerAt(view.markerPoint(marker(1, 10, TagForm::Word)))->form, TagForm::Word);
    EXPECT_EQ(view.markerAt(view.markerPoint(marker(1, 0)))->form, TagForm::Line);
}

TEST_F(WaveformViewTest, MarkersFollowTheTextAsItIsEdited)
{
    QTextCursor cursor(buffer.editor().document());
    cursor.insertText(QStringLiteral("[00:01.00]Zero\n"));
    EXPECT_EQ(view.markers().lineCount(), 4);
    EXPECT_EQ(view.markerAt(QPoint(50, 100))->line, 0);
    EXPECT_EQ(view.markerAt(QPoint(200, 100))->line, 2);
    EXPECT_EQ(view.markers().label(2), u"Two words");

    // Offset 5 in "[00:08.00]Three" is the '8', so the line becomes 9000 ms (x 450) and x 400
    // holds no marker.
    cursor.setPosition(buffer.editor().document()->findBlockByNumber(3).position() + 5);
    cursor.deleteChar();
    cursor.insertText(QStringLiteral("9"));
    EXPECT_EQ(view.markerAt(QPoint(450, 100))->line, 3) << "[00:09.00] now";
    EXPECT_FALSE(view.markerAt(QPoint(400, 100)));

    buffer.editor().selectAll();
    buffer.editor().textCursor().removeSelectedText();
    EXPECT_EQ(view.markers().size(), 0U);
}

TEST_F(WaveformViewTest, DraggingAMarkerRetimesItsTagAsOneUndoStep)
{
    const struct
    {
        const char *name;
        int line;
        std::size_t position;
        TagForm form;
        int dx;
        Qt::KeyboardModifiers modifiers;
        std::u16string_view expected;
    } drags[] = {
        {"later by 40 pixels",
         1,
         0,
         TagForm::Line,
         40,
         {},
         u"[00:04.80]<00:04.00>Two <00:05.00>words<00:06.00>"},
        {"earlier", 2, 0, TagForm::Line, -60, {}, u"[00:06.80]Three"},
        {"held at the next line",
         1,
         0,
         TagForm::Line,
         300,
         {},
         u"[00:08.00]<00:04.00>Two <00:05.00>words<00:06.00>"},
        {"held at the line before", 2, 0, TagForm::Line, -350, {}, u"[00:04.00]Three"},
        {"past the next line with Shift", 1, 0, TagForm::Line, 300, Qt::ShiftModifier,
         u"[00:10.00]<00:04.00>Two <00:05.00>words<00:06.00>"},
        {"held at 0 even with Shift", 0, 0, TagForm::Line, -400, Qt::ShiftModifier,
         u"[00:00.00]One"},
        {"a word tick",
         1,
         24,
         TagForm::Word,
         10,
         {},
         u"[00:04.00]<00:04.00>Two <00:05.20>words<00:06.00>"},
        {"a word tick held at the next word",
         1,
         24,
         TagForm::Word,
         80,
         {},
         u"[00:04.00]<00:04.00>Two <00:06.00>words<00:06.00>"},
    };
    for (const auto &row : drags) {
        SCOPED_TRACE(row.name);
        const WaveformMarker m = marker(row.line, row.position, row.form);
        QSignalSpy moved(&view, &WaveformView::markerMoved);
        ASSERT_FALSE(canUndo());
        const QPoint from = view.markerPoint(m);
        drag(from, from + QPoint(row.dx, 0), row.modifiers);

        EXPECT_EQ(buffer.line(row.line), row.expected);
        ASSERT_EQ(moved.size(), 1);
        EXPECT_EQ(moved[0][0].toInt(), row.line);
        ASSERT_TRUE(view.selectedMarker());
        // The drag leaves its marker selected, and the signal reports that marker's new time.
        EXPECT_EQ(moved[0][1].toLongLong(), view.selectedMarker()->time);
        buffer.undo();
        EXPECT_EQ(buffer.text(),
                  std::u16string(kLyrics).replace(13, 1, u"\r\n").replace(64, 1, u"\r\n"));
        EXPECT_FALSE(canUndo()) << "one undo step took the whole drag back";
    }
}

TEST_F(WaveformViewTest, AClickSeeksAndADoubleClickGoesToTheLine)
{
    QSignalSpy seeks(&view, &WaveformView::seekRequested);
    QSignalSpy lines(&view, &WaveformView::lineActivated);
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(500, 100));
    ASSERT_EQ(seeks.size(), 1);
    // x 500 at 20 ms a pixel.
    EXPECT_EQ(seeks[0][0].toLongLong(), 10000);
    const std::u16string before = buffer.text();
    QTest::mouseDClick(surface(), Qt::LeftButton, {}, view.markerPoint(marker(2, 0)));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][0].toInt(), 2);
    EXPECT_EQ(buffer.text(), before) << "a click on a marker moves nothing";
}

TEST_F(WaveformViewTest, KeysMoveTheSelectedMarkerAndGoToItsLine)
{
    QWidget window;
    // The view is the fixture's: it leaves the window before the window goes.
    struct Unparent
    {
        QWidget &child;
        // Declared after the window, this runs first and takes the fixture's view out before the
        // window deletes its children.
        ~Unparent() { child.setParent(nullptr); }
    } unparent{view};
    auto *field = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    view.setParent(&window);
    layout->addWidget(&view);
    window.resize(1000, 260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    view.setCaretLine(2);
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(view.hasFocus()) << "reached with Tab";
    ASSERT_TRUE(view.selectedMarker()) << "the caret line's marker is taken";
    EXPECT_EQ(view.selectedMarker()->line, 2);

    QSignalSpy lines(&view, &WaveformView::lineActivated);
    // Right moves the tag 10 ms, Shift+Right 100 ms; Left and Shift+Left move it back.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(buffer.line(2), u"[00:08.01]Three");
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(buffer.line(2), u"[00:08.11]Three");
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(buffer.line(2), u"[00:08.00]Three");
    buffer.undo();
    // Only the last Left is taken back; three more undos clear the other three keys.
    EXPECT_EQ(buffer.line(2), u"[00:08.01]Three") << "one undo step a key";
    for (int step = 0; step < 3; ++step)
        buffer.undo();
    EXPECT_FALSE(canUndo());

    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.selectedMarker()->line, 1);
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][0].toInt(), 1);
}

TEST_F(WaveformViewTest, ZoomsBetweenFiveSecondsAndTheWholeSong)
{
    view.setSpan(1000);
    // The span is held between kNarrowestSpan and the song's length of 60000.
    EXPECT_EQ(view.span(), WaveformView::kNarrowestSpan);
    view.setSpan(1e9);
    EXPECT_EQ(view.span(), 60000);

    view.setSpan(20000);
    const QPoint at(200, 100);
    QWheelEvent wheel(at, surface()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface(), &wheel);
    EXPECT_LT(view.span(), 20000);
    // Ctrl with a forward wheel zooms in around the mouse: x 200 showed 4000 ms before and must
    // still.
    EXPECT_NEAR(view.scale().timeAt(200), 4000, 1) << "the time under the mouse stays";

    const double span = view.span();
    QTest::keyClick(&view, Qt::Key_Minus);
    // Minus widens the span by 1.5 and Plus narrows it by the same factor.
    EXPECT_NEAR(view.span(), span * 1.5, 1);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_NEAR(view.span(), span, 1);
}

TEST_F(WaveformViewTest, FollowsThePlayheadUnlessScrolledAway)
{
    // 10 ms a pixel: the view shows 10 seconds.
    view.setSpan(10000);
    view.setPlayback(5000, true);
    EXPECT_EQ(view.viewStart(), 0);
    view.setPlayback(9500, true);
    // Near the right edge the view moves on so the playhead sits 1000 ms from its left edge.
    EXPECT_EQ(view.viewStart(), 8500) << "paged on near the right edge";

    const QPoint at(500, 100);
    QWheelEvent wheel(at, surface()->mapToGlobal(at), {}, QPoint(0, -240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface(), &wheel);
    // A plain wheel of -240 scrolls the view 2000 ms later, from 8500.
    EXPECT_EQ(view.viewStart(), 10500);
    view.setPlayback(9600, true);
    // 9600 lies before the view's 10500 to 20500, so the view stays where the wheel put it.
    EXPECT_EQ(view.viewStart(), 10500) << "the user looks elsewhere";
    view.setPlayback(11000, true);
    view.setPlayback(30000, true);
    // 11000 is inside the view, which makes following start again; 30000 then pages the view to
    // keep the same 1000 ms lead.
    EXPECT_EQ(view.viewStart(), 29000) << "the playhead came into view: followed again";

    view.setPlayback(50000, false);
    EXPECT_EQ(view.viewStart(), 29000) << "not while paused";
}

// Peaks still being made: full-scale columns, of which the test says how many are there.
class GrowingPeaks final : public PeakSource
{
public:
    // Columns made so far, out of total; the test raises it to make more appear.
    std::size_t ready = 0;
    std::size_t total = 1000;
    std::size_t columnsReady() const override { return ready; }
    std::size_t columns(std::size_t first, std::size_t count, PeakColumn *out) const override
    {
        // Nothing is returned from first onward when first is not below ready; otherwise at most
        // the columns left before ready.
        const std::size_t take = first < ready ? std::min(count, ready - first) : 0;
        std::fill_n(out, take, PeakColumn{-127, 127});
        return take;
    }
    // Exactly 1 once all are made, so no rounding can leave the bar short of done.
    double progress() const override { return ready == total ? 1 : double(ready) / total; }
    bool finished() const override { return ready == total; }
};

TEST_F(WaveformViewTest, DrawsThePeaksMadeSoFarBesideAProgressBar)
{
    auto peaks = std::make_shared<GrowingPeaks>();
    // At 10 ms a column, 250 columns are 2500 ms, which at 20 ms a pixel reach x 125; the bar
    // reads 25 percent.
    peaks->ready = 250; // 2.5 seconds: 125 pixels
    view.setPeaks(peaks);
    auto *bar = view.findChild<QProgressBar *>(QStringLiteral("WaveformProgress"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 25);

    const auto peakAt = [&](int x) {
        const QImage picture = surface()->grab().toImage();
        // Five rows below the ruler a full-scale column is sure to be painted.
        return picture.pixelColor(x, WaveformView::kRulerHeight + 5).rgb() ==
               WaveformView::peakColour().rgb();
    };
    EXPECT_TRUE(peakAt(60));
    EXPECT_FALSE(peakAt(140)) << "not made yet";

    peaks->ready = peaks->total;
    // The view notices on its own that the peaks are finished and hides the bar, without a call
    // from the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 2000));
    EXPECT_TRUE(peakAt(140));
}

} // namespace
} // namespace versanto
