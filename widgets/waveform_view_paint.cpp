// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform pane's painting: the ruler, the peaks under the visible pixels, the sung line's
// span and the markers the time index finds in view.
#include "widgets/waveform_view.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace versanto {
namespace {

// A label ends before the next marker, but the caret line's, which takes at least
// kCaretLabelWidth; one with less room than kShortestLabel is left out.
constexpr int kCaretLabelWidth = 160;
constexpr int kShortestLabel = 48;

// Formats a time as unpadded minutes and two-digit seconds, with one digit of tenths when asked.
// For example, 75300 ms with tenths gives "1:15.3", and without them "1:15". The ruler only passes
// times of 0 or more.
QString rulerText(std::int64_t milliseconds, bool tenths)
{
    const std::int64_t seconds = milliseconds / 1000;
    QString text =
        QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (tenths)
        text += QStringLiteral(".%1").arg(milliseconds % 1000 / 100);
    return text;
}

} // namespace

// Painted back to front. The sung span goes under the peaks, the markers go over them, and the
// playhead follows the markers so it stays visible across a marker line. The ruler comes last.
void WaveformView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, Qt::black);
    paintSungSpan(painter, area);
    paintPeaks(painter, area);
    paintMarkers(painter, area);
    // One pixel of slack on each side: a playhead lying on the edge of a repainted strip is still
    // drawn into it.
    const int x = static_cast<int>(std::lround(scale().xOf(double(m_playhead))));
    if (x >= area.left() - 1 && x <= area.right() + 1) {
        painter.setPen(playheadColour());
        painter.drawLine(x, waveTop(), x, waveBottom());
    }
    paintRuler(painter, area);
}

void WaveformView::paintRuler(QPainter &painter, const QRect &area) const
{
    const QRect ruler(0, 0, viewport()->width(), kRulerHeight);
    if (!ruler.intersects(area))
        return;
    painter.fillRect(ruler & area, QColor(32, 32, 32));
    // The finest step whose labels do not crowd each other.
    static constexpr std::int64_t kSteps[] = {100,   200,   500,   1000,   2000,   5000,  10000,
                                              15000, 30000, 60000, 120000, 300000, 600000};
    // Takes the first step whose gap in pixels fits a label, falling back to ten minutes. For
    // example, at 20 ms per pixel with a 60 px label, 1000/20 = 50 is too small but 2000/20 = 100
    // fits. That gives a step of 2000 and minor ticks every 400 ms.
    const WaveformScale s = scale();
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("00:00.0")) + 12;
    std::int64_t step = kSteps[std::size(kSteps) - 1];
    for (const std::int64_t candidate : kSteps) {
        if (double(candidate) / s.msPerPixel >= labelWidth) {
            step = candidate;
            break;
        }
    }
    // Every step in the table divides by five, so minor ticks land exactly on each major one.
    const std::int64_t minor = step / 5;
    // Starts a label's width left of the area: a tick just left of a repainted strip may still
    // have its text reaching into it.
    const auto from = static_cast<std::int64_t>(std::floor(s.timeAt(area.left() - labelWidth)));
    const auto to = static_cast<std::int64_t>(std::ceil(s.timeAt(area.right() + 1)));
    painter.setPen(peakColour());
    // Rounds down to a minor tick and never goes below zero, so no negative times are labelled.
    for (std::int64_t t = std::max<std::int64_t>(0, from / minor * minor); t <= to; t += minor) {
        const int x = static_cast<int>(std::lround(s.xOf(double(t))));
        const bool major = t % step == 0;
        painter.drawLine(x, kRulerHeight - (major ? 7 : 3), x, kRulerHeight - 1);
        if (major)
            painter.drawText(QRect(x + 3, 0, labelWidth, kRulerHeight - 2),
                             Qt::AlignLeft | Qt::AlignVCenter, rulerText(t, step < 1000));
    }
}

void WaveformView::paintPeaks(QPainter &painter, const QRect &area)
{
    // The dim centre line is drawn even with no peaks, so an empty pane still shows the axis.
    const int mid = (waveTop() + waveBottom()) / 2;
    painter.setPen(QColor(0, 90, 0));
    painter.drawLine(area.left(), mid, area.right(), mid);
    if (!m_peaks)
        return;
    const WaveformScale s = scale();
    // The index of the peak column under x; times left of zero fall in column 0.
    const auto columnAt = [&](int x) {
        return static_cast<std::int64_t>(std::floor(std::max(0.0, s.timeAt(x)) / kColumnMs));
    };
    // Only the columns under the area are read, once, into the scratch buffer. At least one column
    // is read. `got` may be fewer than asked while the peaks are still being made.
    const std::int64_t first = columnAt(area.left());
    const std::int64_t last = std::max(first + 1, columnAt(area.right() + 1) + 1);
    m_columns.resize(static_cast<std::size_t>(last - first));
    const auto got = static_cast<std::int64_t>(
        m_peaks->columns(static_cast<std::size_t>(first), m_columns.size(), m_columns.data()));
    // Two pixels are kept free above and below, so a full-scale column (±127) stops short of the
    // ruler and the pane's foot.
    const double half = (waveBottom() - waveTop()) / 2.0 - 2;
    std::vector<QLine> lines;
    lines.reserve(static_cast<std::size_t>(area.width()));
    for (int x = area.left(); x <= area.right(); ++x) {
        // Each pixel covers at least one column. When zoomed out it takes the lowest low and
        // highest high of all the columns it spans. Pixels past the last column available are left
        // blank.
        const std::int64_t from = columnAt(x) - first;
        const std::int64_t to = std::max(from + 1, columnAt(x + 1) - first);
        if (from >= got)
            break;
        int low = 127;
        int high = -127;
        for (std::int64_t c = from; c < std::min(to, got); ++c) {
            low = std::min<int>(low, m_columns[static_cast<std::size_t>(c)].low);
            high = std::max<int>(high, m_columns[static_cast<std::size_t>(c)].high);
        }
        // Scales ±127 to ±half about the middle, with higher values drawn upward. For example,
        // with half = 40, high = 64 lies 20 px above mid.
        lines.emplace_back(x, mid - static_cast<int>(std::lround(high * half / 127)), x,
                           mid - static_cast<int>(std::lround(low * half / 127)));
    }
    painter.setPen(peakColour());
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// Shades from the sung line's tag to the next marker, or to the end of the song when there is
// none.
void WaveformView::paintSungSpan(QPainter &painter, const QRect &area) const
{
    if (m_sungLine < 0)
        return;
    // Of a line sung more than once, the time it is sung now.
    std::optional<WaveformMarker> sung;
    std::optional<WaveformMarker> earliest;
    // Of a line tagged at 10 s and 70 s, a playhead at 75 s picks 70 s. A playhead at 5 s has
    // passed neither, so the earliest, 10 s, is used.
    for (const WaveformMarker &marker : m_markers.markersOf(m_sungLine)) {
        if (marker.form != TagForm::Line)
            continue;
        if (!earliest || marker.time < earliest->time)
            earliest = marker;
        if (marker.time - m_offset <= m_playhead && (!sung || marker.time > sung->time))
            sung = marker;
    }
    if (!sung)
        sung = earliest;
    if (!sung)
        return;
    const std::optional<WaveformMarker> next = m_markers.neighbour(*sung, 1);
    const WaveformScale s = scale();
    const double from = s.xOf(double(sung->time - m_offset));
    const double to = next ? s.xOf(double(next->time - m_offset)) : s.xOf(extent());
    const QRect span(static_cast<int>(std::floor(from)), waveTop(),
                     static_cast<int>(std::ceil(to - from)), waveBottom() - waveTop() + 1);
    painter.fillRect(span & area, QColor(255, 255, 255, 45));
}

void WaveformView::paintMarkers(QPainter &painter, const QRect &area) const
{
    const WaveformScale s = scale();
    const QFontMetrics metrics = fontMetrics();
    // The marker index holds tag times, so the offset is added back to a pixel's song time.
    const auto timeOf = [&](double x) {
        return static_cast<std::int64_t>(std::floor(s.timeAt(x))) + m_offset;
    };
    const bool dragging = m_drag && m_drag->moving;
    // Flagged wins over everything, then word ticks, then the caret line, then plain line markers.
    const auto colourOf = [&](const WaveformMarker &marker) {
        if (marker.flagged)
            return flaggedColour();
        if (marker.form == TagForm::Word)
            return wordTickColour();
        return marker.line == m_caretLine ? caretLineColour() : markerColour();
    };
    const auto isSelected = [&](const WaveformMarker &marker) {
        return m_selected && m_selected->sameTag(marker);
    };

    const auto xOf = [&](std::int64_t time) {
        return static_cast<int>(std::lround(s.xOf(double(time - m_offset))));
    };
    // `room` is the pixels free before the next line marker. The caret line's label may run past
    // it up to kCaretLabelWidth. Any label is capped at kLabelWidth, and left out below
    // kShortestLabel. A label elided to nothing is skipped too.
    const auto drawLineTag = [&](const WaveformMarker &marker, std::int64_t time, int room) {
        const int x = xOf(time);
        const QColor colour = colourOf(marker);
        painter.setPen(QPen(colour, marker.line == m_caretLine ? 2 : 1));
        painter.drawLine(x, waveTop(), x, waveBottom());
        if (isSelected(marker))
            painter.fillRect(QRect(x - 4, waveTop(), 9, 6), colour);
        if (marker.line == m_caretLine)
            room = std::max(room, kCaretLabelWidth);
        room = std::min(room, kLabelWidth);
        if (room < kShortestLabel)
            return;
        const QString label = metrics.elidedText(
            QString::fromStdU16String(m_markers.label(marker.line)), Qt::ElideRight, room - 4);
        if (label.isEmpty())
            return;
        const QRect place(x + 3, waveTop() + 2, metrics.horizontalAdvance(label) + 4,
                          metrics.height());
        painter.fillRect(place, QColor(0, 0, 0, 170));
        painter.setPen(colour);
        painter.drawText(place.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    };
    // A word tick is a short stroke at the foot, drawn three pixels wide when selected.
    const auto drawWordTick = [&](const WaveformMarker &marker, std::int64_t time) {
        const int x = static_cast<int>(std::lround(s.xOf(double(time - m_offset))));
        painter.setPen(QPen(colourOf(marker), isSelected(marker) ? 3 : 1));
        painter.drawLine(x, waveBottom() - kTickHeight, x, waveBottom());
    };

    // Each label runs up to the next marker, which may lie beyond the area: a strip repainted
    // alone must look as it does in a whole repaint.
    const std::int64_t to = timeOf(area.right() + 2);
    std::vector<WaveformMarker> lineTags;
    // Reaches kLabelWidth plus a margin left of the area, so labels of markers lying left of a
    // strip are drawn into it. The dragged tag is left out here and drawn where it would go.
    m_markers.forEachBetween(TagForm::Line, timeOf(area.left() - kLabelWidth - 8), to,
                             [&](const WaveformMarker &marker) {
                                 if (!dragging || !marker.sameTag(m_drag->marker))
                                     lineTags.push_back(marker);
                             });
    if (!lineTags.empty()) {
        // The marker after the last visible one bounds its label. When there is none, a
        // placeholder with line -1 is put two label widths later (for example, 6000 ms at 10 ms
        // per pixel). The loop below never draws that last entry.
        if (const std::optional<WaveformMarker> after = m_markers.neighbour(lineTags.back(), 1))
            lineTags.push_back(*after);
        else
            lineTags.push_back(
                {-1, 0, 0, TagForm::Line,
                 lineTags.back().time + std::llround(2 * kLabelWidth * s.msPerPixel)});
    }
    for (std::size_t i = 0; i + 1 < lineTags.size(); ++i) {
        // Six pixels are kept clear before the next marker; a negative gap counts as no room.
        const int room = xOf(lineTags[i + 1].time) - xOf(lineTags[i].time) - 6;
        drawLineTag(lineTags[i], lineTags[i].time, std::max(room, 0));
    }
    // Starts a few pixels left so a thick selected tick just outside the strip is still redrawn.
    m_markers.forEachBetween(TagForm::Word, timeOf(area.left() - 4), to,
                             [&](const WaveformMarker &marker) {
                                 if (!dragging || !marker.sameTag(m_drag->marker))
                                     drawWordTick(marker, marker.time);
                             });
    // A press that has not yet moved draws nothing extra; the marker stays where it is.
    if (!dragging)
        return;
    // The dragged marker where it would go, with the time it would get.
    if (m_drag->marker.form == TagForm::Line)
        drawLineTag(m_drag->marker, m_drag->time, kCaretLabelWidth);
    else
        drawWordTick(m_drag->marker, m_drag->time);
    const int x = static_cast<int>(std::lround(s.xOf(double(m_drag->time - m_offset))));
    // The time is shown as it would be written in the tag, with the marker's own number of
    // fraction digits and its form. It sits just above the word ticks.
    const QString time = QString::fromStdU16String(
        timeTagText(m_drag->time, m_drag->marker.fractionDigits, m_drag->marker.form));
    const QRect place(x + 3, waveBottom() - kTickHeight - metrics.height() - 4,
                      metrics.horizontalAdvance(time) + 4, metrics.height());
    painter.fillRect(place, Qt::black);
    painter.setPen(caretLineColour());
    painter.drawText(place.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, time);
}

} // namespace versanto
