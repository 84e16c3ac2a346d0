// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/waveform_view.h"

#include "widgets/qt_text_buffer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace versanto {
namespace {

// Ctrl and one wheel notch up (120 angle units) multiply the span by 1.25^-1 = 0.8, zooming in; a
// notch down multiplies it by 1.25.
constexpr double kWheelZoom = 1.25; // per notch of the wheel
// + or = divides the span by 1.5, - multiplies it by 1.5.
constexpr double kKeyZoom = 1.5;    // per press of + or -

} // namespace

WaveformView::WaveformView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Time runs along x only; the wave always fills the height, so there is no vertical scrolling.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(90);
    // Qt does not clear the viewport before painting, so every area that is updated must be
    // painted in full.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Waveform"));

    // A child of the viewport, it floats over the wave; resizeEvent keeps it at the top right,
    // below the ruler.
    m_progress = new QProgressBar(viewport());
    m_progress->setObjectName(QStringLiteral("WaveformProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(120, 8);
    m_progress->setToolTip(tr("Reading the song's waveform"));
    m_progress->hide();

    // While peaks are still being read, they are polled every 100 ms; setPeaks starts the timer
    // and pollPeaks stops it.
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &WaveformView::pollPeaks);
}

WaveformView::~WaveformView() = default;

// ---- what it shows

void WaveformView::setText(QtTextBuffer *buffer)
{
    // Drops only this view's connections to the old document, leaving its other listeners in
    // place.
    if (m_buffer)
        disconnect(m_buffer->editor().document(), nullptr, this, nullptr);
    m_buffer = buffer;
    if (m_buffer)
        connect(m_buffer->editor().document(), &QTextDocument::contentsChange, this,
                &WaveformView::onContentsChange);
    // Also runs with a null buffer, which empties the markers.
    rebuildMarkers();
}

void WaveformView::rebuildMarkers()
{
    // Builds markers for every block of the document.
    if (m_buffer)
        m_markers.rebuild(*m_buffer, m_buffer->editor().document()->blockCount());
    else
        m_markers.clear();
    // Selects again by line, position and form: the old selection survives only if that tag still
    // exists among the rebuilt markers.
    selectMarker(m_selected);
    updateScrollBar();
    viewport()->update();
    if (m_buffer)
        Q_EMIT markersRebuilt();
}

// Qt reports a change as a span of characters; what matters here is which lines it replaced.
// The lines it now covers are known, and the change in the number of lines tells how many
// it covered before.
void WaveformView::onContentsChange(int position, int, int added)
{
    const QTextDocument *document = m_buffer->editor().document();
    const QTextBlock first = document->findBlock(position);
    // position + added is the end of the inserted text; past the document's end findBlock returns
    // an invalid block, so the last block is used instead.
    QTextBlock last = document->findBlock(position + added);
    if (!last.isValid())
        last = document->lastBlock();
    // m_markers still holds the line count from before this change.
    const int oldCount = m_markers.lineCount();
    const int newCount = document->blockCount();
    const int newSpan = last.blockNumber() - first.blockNumber() + 1;
    const int oldSpan = newSpan - (newCount - oldCount);
    // Spans that don't fit (no first block, a negative old span, or one reaching past the old
    // lines) fall back to a full rebuild.
    if (!first.isValid() || oldSpan < 0 || first.blockNumber() + oldSpan > oldCount) {
        rebuildMarkers();
        return;
    }
    // With the line count unchanged, the lines below keep their markers in place, so only the
    // touched lines' old and new markers are repainted, before and after the replacement;
    // otherwise the lines below shift and the whole view repaints.
    const bool sameLines = newCount == oldCount;
    if (sameLines)
        updateMarkersOf(first.blockNumber(), oldSpan);
    m_markers.replaceLines(*m_buffer, first.blockNumber(), oldSpan, newSpan);
    if (sameLines)
        updateMarkersOf(first.blockNumber(), newSpan);
    else
        viewport()->update();
    // The selected tag may have moved or vanished with the edit, so its entry is looked up again
    // and dropped if it is gone.
    if (m_selected)
        selectMarker(m_markers.find(m_selected->line, m_selected->position, m_selected->form));
}

void WaveformView::setPeaks(std::shared_ptr<const PeakSource> peaks)
{
    // A new source restarts from zero shown columns with an empty column cache; one poll then
    // draws what is already ready.
    m_peaks = std::move(peaks);
    m_peaksShown = 0;
    m_columns = {};
    pollPeaks();
    // Polling runs only while the source is still unfinished.
    if (m_peaks && !m_peaks->finished())
        m_poll.start();
    viewport()->update();
}

void WaveformView::pollPeaks()
{
    if (!m_peaks) {
        m_poll.stop();
        m_progress->hide();
        return;
    }
    const std::size_t ready = m_peaks->columnsReady();
    // Only the time between the old and the new ready counts is repainted; going from 100 to 150
    // columns repaints from xOf(100 * kColumnMs) to xOf(150 * kColumnMs), widened by a pixel on
    // each side for rounding.
    if (ready != m_peaksShown) {
        const double from = static_cast<double>(std::min(ready, m_peaksShown)) * kColumnMs;
        const double to = static_cast<double>(std::max(ready, m_peaksShown)) * kColumnMs;
        m_peaksShown = ready;
        const WaveformScale s = scale();
        const int left = static_cast<int>(std::floor(s.xOf(from)));
        const int right = static_cast<int>(std::ceil(s.xOf(to)));
        viewport()->update(QRect(left - 1, 0, right - left + 3, viewport()->height()));
        // Without a song length, the extent follows the ready peaks, so the scroll range grows as
        // they arrive.
        if (m_length <= 0)
            updateScrollBar();
    }
    if (m_peaks->finished()) {
        m_poll.stop();
        m_progress->hide();
        return;
    }
    const double progress = m_peaks->progress();
    // A negative progress means the total is unknown; a 0 to 0 range shows a busy bar.
    if (progress < 0)
        m_progress->setRange(0, 0);
    else {
        m_progress->setRange(0, 100);
        // The progress is read as a fraction: 0.42 shows 42 of 100.
        m_progress->setValue(static_cast<int>(progress * 100));
    }
    m_progress->show();
}

void WaveformView::setLength(std::int64_t milliseconds)
{
    if (milliseconds == m_length)
        return;
    m_length = milliseconds;
    // setSpan clamps the span to the new extent and clamps the start again.
    setSpan(m_span);
}

void WaveformView::setOffset(std::int32_t milliseconds)
{
    if (milliseconds == m_offset)
        return;
    m_offset = milliseconds;
    // The offset shifts every marker's x, so the whole view repaints.
    viewport()->update();
}

void WaveformView::setPlayback(std::int64_t position, bool playing)
{
    const std::int64_t old = m_playhead;
    m_playhead = position;
    m_playing = playing;
    // The playhead is in waveform time, so no offset is subtracted; marker times have the offset
    // subtracted instead.
    const double x = scale().xOf(static_cast<double>(position));
    const bool visible = x >= 0 && x < viewport()->width();
    // While playing, the view follows the playhead unless the user scrolled away; a scrolled-away
    // view rejoins once the playhead is back in view.
    if (playing && (!m_scrolledAway || visible)) {
        m_scrolledAway = false;
        // Paged rather than scrolled smoothly: the peaks stand still while the playhead moves.
        if (!visible || x > viewport()->width() * 0.9) {
            // The playhead lands at a tenth of the span: with a 10000 ms span and the playhead at
            // 50000 ms, the view starts at 49000 ms.
            scrollTo(static_cast<double>(position) - m_span * 0.1);
            return;
        }
    }
    // Otherwise only 7-pixel strips at the old and new playhead are repainted.
    if (old != position) {
        updateTimeStrip(static_cast<double>(old), 3);
        updateTimeStrip(static_cast<double>(position), 3);
    }
}

void WaveformView::setCaretLine(int line)
{
    if (line == m_caretLine)
        return;
    updateMarkersOf(m_caretLine, 1);
    m_caretLine = line;
    updateMarkersOf(m_caretLine, 1);
}

void WaveformView::setSungLine(int line)
{
    if (line == m_sungLine)
        return;
    m_sungLine = line;
    // The shaded span can lie anywhere in the view, so all of it repaints.
    viewport()->update();
}

void WaveformView::setFlagged(int line, std::size_t position, TagForm form, bool flagged)
{
    m_markers.setFlagged(line, position, form, flagged);
    if (const std::optional<WaveformMarker> marker = m_markers.find(line, position, form))
        updateTimeStrip(double(marker->time - m_offset), 3);
}

void WaveformView::clearFlags()
{
    m_markers.clearFlags();
    viewport()->update();
}

// ---- zoom and scrolling

double WaveformView::extent() const
{
    // The scrollable end in ms: the song length, or the ready peaks if they reach further.
    double end = static_cast<double>(m_length);
    if (m_peaks)
        end = std::max(end, static_cast<double>(m_peaks->columnsReady()) * kColumnMs);
    // Without a known length, there is room for 2 s past the latest marker.
    if (m_length <= 0)
        end = std::max(end, static_cast<double>(m_markers.latestTime() - m_offset) + 2000);
    return std::max(end, kNarrowestSpan);
}

double WaveformView::msPerPixel() const
{
    // The width counts as at least 1 pixel, so a viewport not yet laid out never divides by zero.
    return m_span / std::max(1, viewport()->width());
}

WaveformScale WaveformView::scale() const
{
    return {m_start, msPerPixel()};
}

void WaveformView::setSpan(double milliseconds)
{
    // The span can't exceed the whole extent, so zooming all the way out shows everything; the
    // upper bound is never below kNarrowestSpan.
    m_span = std::clamp(milliseconds, kNarrowestSpan, std::max(kNarrowestSpan, extent()));
    scrollTo(m_start);
}

void WaveformView::zoom(double factor, double x)
{
    // The time under x stays put: at x = 200 with start 0 and 10 ms/px, at = 2000; halving the
    // span gives 5 ms/px and a new start of 2000 - 1000 = 1000, so x = 200 still shows 2000.
    const double at = scale().timeAt(x);
    m_span = std::clamp(m_span * factor, kNarrowestSpan, std::max(kNarrowestSpan, extent()));
    scrollTo(at - x * msPerPixel());
}

void WaveformView::scrollTo(double milliseconds)
{
    // The start is kept between 0 and the last full page, so the view never runs past the extent.
    m_start = std::clamp(milliseconds, 0.0, std::max(0.0, extent() - m_span));
    updateScrollBar();
    viewport()->update();
}

void WaveformView::ensureVisible(double milliseconds)
{
    const double x = scale().xOf(milliseconds - m_offset);
    if (x < 0 || x >= viewport()->width())
        scrollTo(milliseconds - m_offset - m_span / 2);
}

void WaveformView::updateScrollBar()
{
    // setValue below triggers scrollContentsBy; the flag keeps it from reading the rounded pixel
    // value back into m_start or marking the view as scrolled away.
    m_settingScrollBar = true;
    QScrollBar *bar = horizontalScrollBar();
    const double perPixel = msPerPixel();
    // The bar counts pixels at the current zoom: its range is the scrollable time divided by ms
    // per pixel.
    bar->setRange(0, static_cast<int>(std::max(0.0, extent() - m_span) / perPixel));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(std::max(1, viewport()->width() / 10));
    bar->setValue(static_cast<int>(m_start / perPixel));
    m_settingScrollBar = false;
}

void WaveformView::scrollContentsBy(int, int)
{
    if (m_settingScrollBar)
        return;
    // A bar moved by the user sets the start from its pixel value and stops the view following
    // playback.
    m_start = horizontalScrollBar()->value() * msPerPixel();
    m_scrolledAway = true;
    viewport()->update();
}

void WaveformView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The progress bar sits 6 px from the right edge and 4 px below the ruler.
    m_progress->move(viewport()->width() - m_progress->width() - 6, kRulerHeight + 4);
    // A new width changes the ms per pixel; setSpan clamps the span and start again and updates
    // the bar.
    setSpan(m_span);
}

void WaveformView::updateTimeStrip(double milliseconds, int width)
{
    const int x = static_cast<int>(std::lround(scale().xOf(milliseconds)));
    // Repaints a full-height strip 2 * width + 1 pixels wide, centred on the time.
    viewport()->update(QRect(x - width, 0, 2 * width + 1, viewport()->height()));
}

void WaveformView::updateMarkersOf(int firstLine, int lines)
{
    const WaveformScale s = scale();
    // A negative first line starts at 0, so fewer lines are visited.
    for (int line = std::max(firstLine, 0); line < firstLine + lines; ++line) {
        for (const WaveformMarker &marker : m_markers.markersOf(line)) {
            const int x = static_cast<int>(std::lround(s.xOf(double(marker.time - m_offset))));
            // Markers whose label strip lies outside the view are skipped; the strip starts 3 px
            // left of the marker and covers the label plus margin.
            if (x < -kLabelWidth || x > viewport()->width())
                continue;
            viewport()->update(QRect(x - 3, 0, kLabelWidth + 10, viewport()->height()));
        }
        // The shaded span of the sung line reaches to the next line's marker.
        if (line == m_sungLine)
            viewport()->update();
    }
}

// ---- markers

int WaveformView::waveBottom() const
{
    return viewport()->height() - 1;
}

std::optional<WaveformMarker> WaveformView::markerAt(QPoint point) const
{
    const WaveformScale s = scale();
    // The x maps to waveform time; adding the offset gives tag time, the time markers are kept in.
    const auto time = static_cast<std::int64_t>(std::lround(s.timeAt(point.x()))) + m_offset;
    // The grab distance in pixels becomes ms, at least 1: at 20 ms/px it is 20 * kGrabDistance ms.
    const auto tolerance = std::max<std::int64_t>(1, std::llround(kGrabDistance * s.msPerPixel));
    // A press in the tick band at the bottom prefers word tags; anywhere above, line tags.
    const TagForm preferred =
        point.y() >= waveBottom() - kTickHeight - 3 ? TagForm::Word : TagForm::Line;
    return m_markers.nearest(time, tolerance, preferred);
}

QPoint WaveformView::markerPoint(const WaveformMarker &marker) const
{
    const int x = static_cast<int>(std::lround(scale().xOf(double(marker.time - m_offset))));
    // Line markers sit at the wave's vertical middle, word ticks at the middle of the tick band.
    const int y = marker.form == TagForm::Line ? (waveTop() + waveBottom()) / 2
                                               : waveBottom() - kTickHeight / 2;
    return {x, y};
}

std::optional<WaveformMarker> WaveformView::selectedMarker() const
{
    return m_selected;
}

void WaveformView::selectMarker(const std::optional<WaveformMarker> &marker)
{
    // The 6-pixel strips around the old and new selection cover its highlight.
    if (m_selected)
        updateTimeStrip(double(m_selected->time - m_offset), 6);
    // Only a marker present in m_markers becomes selected, and its entry there, with current
    // fields, is what is kept.
    m_selected =
        marker ? m_markers.find(marker->line, marker->position, marker->form) : std::nullopt;
    if (m_selected)
        updateTimeStrip(double(m_selected->time - m_offset), 6);
}

void WaveformView::moveMarker(const WaveformMarker &marker, std::int64_t tagTime)
{
    if (!m_buffer)
        return;
    bool moved = false;
    {
        // CommandScope's destructor ends the command at the closing brace, so the retime is one
        // undo step, finished before the selection and the signal below.
        CommandScope scope(*m_buffer);
        moved = retimeTag(*m_buffer, marker, tagTime);
    }
    if (!moved)
        return;
    // The tag is looked up again by line, position and form, so the selection takes the marker's
    // entry as it stands after the retime.
    selectMarker(marker);
    if (m_selected)
        Q_EMIT markerMoved(marker.line, std::max<std::int64_t>(0, m_selected->time - m_offset));
}

// ---- mouse and keys

void WaveformView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Each press starts without a drag; a press away from any marker leaves none and becomes a
    // seek on release.
    m_drag.reset();
    const std::optional<WaveformMarker> hit = markerAt(event->position().toPoint());
    if (hit) {
        selectMarker(hit);
        // The drag holds the marker, its allowed range, the press x and the time so far, and
        // starts as not moving.
        m_drag = Drag{*hit, m_markers.dragBounds(*hit), event->position().x(), hit->time, false};
    }
    m_pressed = true;
}

void WaveformView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag || !(event->buttons() & Qt::LeftButton))
        return;
    const double moved = event->position().x() - m_drag->grabbedAt;
    // Movement under the platform's drag distance is ignored, so a click on a marker doesn't nudge
    // it.
    if (!m_drag->moving && std::abs(moved) < QApplication::startDragDistance())
        return;
    m_drag->moving = true;
    const std::int64_t before = m_drag->time;
    // The time comes from the marker's original time plus the whole pixel distance since the
    // press, so rounding doesn't add up over many moves.
    std::int64_t time = m_drag->marker.time + std::llround(moved * msPerPixel());
    // Shift lets a marker pass its neighbours, to put lines stamped in the wrong order right.
    if (!(event->modifiers() & Qt::ShiftModifier))
        time = std::clamp(time, m_drag->bounds.first, m_drag->bounds.second);
    // Even with Shift, the time stays between 0 and kLatestTagTime.
    m_drag->time = std::clamp<std::int64_t>(time, 0, kLatestTagTime);
    // Strips at the previous and new drag time are repainted wide enough to include the label.
    updateTimeStrip(double(before - m_offset), kLabelWidth + 10);
    updateTimeStrip(double(m_drag->time - m_offset), kLabelWidth + 10);
}

void WaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release whose press this view didn't take goes to the base class.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    const std::optional<Drag> drag = std::exchange(m_drag, std::nullopt);
    // A drag that moved retimes the marker; a click without moving, on a marker or not, seeks
    // there.
    if (drag && drag->moving) {
        viewport()->update();
        moveMarker(drag->marker, drag->time);
        return;
    }
    // Seeking makes the view follow the playhead again.
    m_scrolledAway = false;
    Q_EMIT seekRequested(std::max<qint64>(0, std::llround(scale().timeAt(event->position().x()))));
}

void WaveformView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<WaveformMarker> hit = markerAt(event->position().toPoint()))
        Q_EMIT lineActivated(hit->line);
}

void WaveformView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // 120 angle units make one notch; a horizontal wheel counts when there is no vertical delta.
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    if (event->modifiers() & Qt::ControlModifier) {
        zoom(std::pow(kWheelZoom, -notches), event->position().x());
    } else {
        // One notch scrolls a tenth of the span; turning the wheel up moves earlier.
        scrollTo(m_start - notches * m_span / 10);
        m_scrolledAway = true;
    }
    event->accept();
}

void WaveformView::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const double playheadX = scale().xOf(double(m_playhead));
    // Key zoom keeps the playhead fixed when it is in view, otherwise the view's centre.
    const double anchor =
        playheadX >= 0 && playheadX < viewport()->width() ? playheadX : viewport()->width() / 2.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(1 / kKeyZoom, anchor);
        return;
    case Qt::Key_Minus:
        zoom(kKeyZoom, anchor);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_selected) {
            const std::int64_t step = shift ? kLargeKeyStep : kKeyStep;
            const WaveformMarker marker = *m_selected;
            // Left and Right retime the selected marker by the small step, or the large one with
            // Shift; each press is its own undo step through moveMarker.
            moveMarker(marker, marker.time + (event->key() == Qt::Key_Left ? -step : step));
            if (m_selected)
                ensureVisible(double(m_selected->time));
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int direction = event->key() == Qt::Key_Down ? 1 : -1;
        std::optional<WaveformMarker> next =
            m_selected ? m_markers.neighbour(*m_selected, direction)
                       : m_markers.firstLineTagFrom(std::max(m_caretLine, 0));
        if (next) {
            selectMarker(next);
            ensureVisible(double(next->time));
        }
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected)
            Q_EMIT lineActivated(m_selected->line);
        return;
    case Qt::Key_Space:
        if (m_selected) {
            m_scrolledAway = false;
            Q_EMIT seekRequested(std::max<qint64>(0, m_selected->time - m_offset));
        }
        return;
    case Qt::Key_Home:
        scrollTo(0);
        m_scrolledAway = true;
        return;
    case Qt::Key_End:
        // scrollTo clamps, so this lands on the last page.
        scrollTo(extent());
        m_scrolledAway = true;
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Pages move by 90% of the span, so a tenth of the old page stays in view.
        scrollTo(m_start + (event->key() == Qt::Key_PageDown ? 0.9 : -0.9) * m_span);
        m_scrolledAway = true;
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void WaveformView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Coming in from the editor with Tab, the user means the line being worked on.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // Tabbing in selects the caret line's tag even over an existing selection; other focus without
    // a mouse does so only when nothing is selected; mouse focus leaves selecting to the press.
    if ((tabbed && m_caretLine >= 0) || (!m_selected && event->reason() != Qt::MouseFocusReason))
        selectMarker(m_markers.firstLineTagFrom(std::max(m_caretLine, 0)));
}

} // namespace versanto
