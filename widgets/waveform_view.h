// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/peak_columns.h"
#include "core/waveform_markers.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QProgressBar;

namespace versanto {

class QtTextBuffer;

// The song's waveform under the lyrics: the peak envelope, lime on black, a time ruler, the
// playhead, and a marker for each time-tag of the text (line tags as labelled lines, word tags
// as small ticks at the foot). Clicking seeks; dragging a marker retimes its tag in the text as
// one undo step; the keyboard does the same to the selected marker. Times are the song's
// (a tag's time less the offset). Painting costs what is in view, not the song's length or the
// number of tags.
class WaveformView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // The narrowest zoom shows this much of the song across the pane.
    static constexpr double kNarrowestSpan = 5000;
    static constexpr double kFirstSpan = 20000;
    static constexpr std::int64_t kKeyStep = 10;       // Left, Right
    static constexpr std::int64_t kLargeKeyStep = 100; // with Shift
    static constexpr int kRulerHeight = 18;
    static constexpr int kTickHeight = 9;
    // How near a marker a press must be to take it, in pixels.
    static constexpr int kGrabDistance = 4;

    explicit WaveformView(QWidget *parent = nullptr);
    ~WaveformView() override;

    // The lyrics the markers come from; followed line by line as they change. Not owned;
    // nullptr lets go of them (and of their markers).
    void setText(QtTextBuffer *buffer);
    const QtTextBuffer *text() const { return m_buffer; }
    // The song's peaks, made elsewhere, possibly still being made; nullptr for none.
    void setPeaks(std::shared_ptr<const PeakSource> peaks);
    const PeakSource *peaks() const { return m_peaks.get(); }
    // The song's length in milliseconds; 0 or less when unknown.
    void setLength(std::int64_t milliseconds);
    // The document's time offset: a tag's time less the offset is its time in the song.
    void setOffset(std::int32_t milliseconds);
    std::int32_t offset() const { return m_offset; }
    // Where the song is; while playing, the view goes along unless the user scrolled away.
    void setPlayback(std::int64_t position, bool playing);
    std::int64_t playhead() const { return m_playhead; }
    // The caret's line, whose markers are highlighted.
    void setCaretLine(int line);
    // The line being sung, whose span is shaded; -1 for none.
    void setSungLine(int line);

    const WaveformMarkers &markers() const { return m_markers; }
    // The timing checks' marks: a flagged marker is drawn as a fault (red) until its line
    // changes or the flags are cleared.
    void setFlagged(int line, std::size_t position, TagForm form, bool flagged);
    void clearFlags();

    // The zoom: milliseconds across the pane, kept within kNarrowestSpan and the whole song.
    double span() const { return m_span; }
    void setSpan(double milliseconds);
    // Zooms by `factor` (> 1 shows more) keeping the time at x where it is.
    void zoom(double factor, double x);
    // The time at the left edge.
    double viewStart() const { return m_start; }
    void scrollTo(double milliseconds);
    WaveformScale scale() const;

    // The marker a press at `point` of the viewport takes, if any.
    std::optional<WaveformMarker> markerAt(QPoint point) const;
    // The point of the viewport where a marker's line or tick is drawn, at mid-height of it.
    QPoint markerPoint(const WaveformMarker &marker) const;
    std::optional<WaveformMarker> selectedMarker() const;
    void selectMarker(const std::optional<WaveformMarker> &marker);

    static QColor peakColour() { return {0, 255, 0}; }
    static QColor markerColour() { return {255, 220, 80}; }
    static QColor caretLineColour() { return {255, 255, 255}; }
    static QColor flaggedColour() { return {255, 60, 60}; }
    static QColor wordTickColour() { return {120, 200, 255}; }
    static QColor playheadColour() { return {255, 255, 255}; }

Q_SIGNALS:
    // A click: the player should go there, playing on if it plays.
    void seekRequested(qint64 milliseconds);
    // A double-click on a marker, or Enter: the caret should go to the line.
    void lineActivated(int line);
    // A marker was retimed by a drag or a key; its line's new time in the song.
    void markerMoved(int line, qint64 milliseconds);
    // The markers were read afresh from the whole text, their flags gone with the old ones
    // (not told when the text is let go).
    void markersRebuilt();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    static constexpr double kColumnMs = 1000.0 / kPeakColumnsPerSecond;
    // The widest a marker's label is drawn, in pixels.
    static constexpr int kLabelWidth = 300;

    struct Drag
    {
        WaveformMarker marker;
        std::pair<std::int64_t, std::int64_t> bounds;
        double grabbedAt = 0;  // x of the press
        std::int64_t time = 0; // the tag time it would get
        bool moving = false;
    };

    void onContentsChange(int position, int removed, int added);
    void rebuildMarkers();
    void pollPeaks();
    double extent() const;
    double msPerPixel() const;
    void updateScrollBar();
    void updateTimeStrip(double milliseconds, int width);
    void updateMarkersOf(int firstLine, int lines);
    // Retimes the tag and tells the window; one undo step.
    void moveMarker(const WaveformMarker &marker, std::int64_t tagTime);
    void ensureVisible(double milliseconds);

    void paintRuler(QPainter &painter, const QRect &area) const;
    void paintPeaks(QPainter &painter, const QRect &area);
    void paintSungSpan(QPainter &painter, const QRect &area) const;
    void paintMarkers(QPainter &painter, const QRect &area) const;
    int waveTop() const { return kRulerHeight; }
    int waveBottom() const;

    QtTextBuffer *m_buffer = nullptr;
    WaveformMarkers m_markers;
    std::shared_ptr<const PeakSource> m_peaks;
    std::size_t m_peaksShown = 0;
    std::vector<PeakColumn> m_columns; // scratch for painting
    QTimer m_poll;
    QProgressBar *m_progress = nullptr;

    std::int64_t m_length = 0;
    std::int32_t m_offset = 0;
    std::int64_t m_playhead = 0;
    bool m_playing = false;
    bool m_pressed = false;
    bool m_scrolledAway = false;
    bool m_settingScrollBar = false;
    int m_caretLine = -1;
    int m_sungLine = -1;
    double m_span = kFirstSpan;
    double m_start = 0;

    std::optional<WaveformMarker> m_selected;
    std::optional<Drag> m_drag;
};

} // namespace versanto
