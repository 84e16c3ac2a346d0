// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform pane drawn headless over the demo song and its lyrics, with the peaks made by the
// real decoder: the picture the README shows (saved as waveform.png in the test's build
// folder), and each part of it in its colour where it belongs.
#include "audio/waveform_peaks.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/waveform_view.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace versanto {
namespace {

constexpr std::u16string_view kDemoLyrics =
    u"[ti:Demo]\n"
    u"[00:01.00]Morning light upon the river\n"
    u"[00:03.50]<00:03.50>Every <00:03.92>word <00:04.30>is <00:04.48>keeping "
    u"<00:04.95>time<00:05.50>\n"
    u"[00:06.00]Press the key when I begin\n"
    u"[00:08.50]And the song will find its line";

// How many pixels of the column at `x`, between the rows `top` and `bottom`, are `colour`.
int pixelsOf(const QImage &picture, int x, int top, int bottom, const QColor &colour)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        count += picture.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return count;
}

TEST(WaveformPicture, DrawsTheDemoSongWithItsMarkers)
{
    auto peaks = std::make_shared<PeakComputation>(VERSANTO_DEMO_SONG, PeakCache({}));
    peaks->wait();
    ASSERT_FALSE(peaks->failed());
    EXPECT_NEAR(static_cast<double>(peaks->columnsReady()), 1100, 2);

    QtTextBuffer buffer(std::make_unique<QPlainTextEdit>());
    {
        CommandScope scope(buffer, QtTextBuffer::History::Fresh);
        buffer.setText(kDemoLyrics);
    }
    WaveformView view;
    view.resize(880, 200);
    view.setText(&buffer);
    view.setPeaks(peaks);
    view.setLength(11000);
    view.setSpan(11000);
    view.setCaretLine(1);
    view.setSungLine(3);
    view.setPlayback(6900, false);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QImage picture = view.viewport()->grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(VERSANTO_PICTURE_FOLDER "/waveform.png")));
    const int top = WaveformView::kRulerHeight;
    const int bottom = view.viewport()->height() - 1;
    const auto xOf = [&](std::int64_t ms) {
        return view.markerPoint({0, 0, 0, TagForm::Line, ms}).x();
    };

    // The voice of the first line, between its marker and the next, is drawn in lime.
    int loud = 0;
    for (int x = xOf(1200); x < xOf(3300); ++x)
        loud += pixelsOf(picture, x, top, bottom, WaveformView::peakColour()) > 20 ? 1 : 0;
    EXPECT_GT(loud, 20);
    EXPECT_GT(pixelsOf(picture, xOf(1000), top, bottom, WaveformView::caretLineColour()), 50)
        << "the caret's line";
    EXPECT_GT(pixelsOf(picture, xOf(6000), top, bottom, WaveformView::markerColour()), 50);
    EXPECT_GT(pixelsOf(picture, xOf(4300), bottom - WaveformView::kTickHeight, bottom,
                       WaveformView::wordTickColour()),
              4)
        << "a word tick";
    EXPECT_GT(pixelsOf(picture, xOf(6900), top, bottom, WaveformView::playheadColour()), 50);

    view.setFlagged(4, 0, TagForm::Line, true);
    picture = view.viewport()->grab().toImage();
    EXPECT_GT(pixelsOf(picture, xOf(8500), top, bottom, WaveformView::flaggedColour()), 50);
    view.clearFlags();
    picture = view.viewport()->grab().toImage();
    EXPECT_EQ(pixelsOf(picture, xOf(8500), top, bottom, WaveformView::flaggedColour()), 0);
}

} // namespace
} // namespace versanto
