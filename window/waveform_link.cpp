// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/waveform_link.h"

#include "core/document.h"
#include "player/built_in_player.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/waveform_view.h"

#ifdef VERSANTO_WAVEFORM_PEAKS
#include "audio/waveform_peaks.h"
#endif

#include <QStandardPaths>
#include <QTextBlock>

namespace versanto {

WaveformLink::WaveformLink(WaveformView &view, BuiltInPlayer &player, QtTextBuffer &buffer,
                           BandTextEdit &editor, Document &document,
                           std::filesystem::path cacheFolder)
    : m_view(view), m_player(player), m_buffer(buffer), m_editor(editor), m_document(document),
      m_cacheFolder(std::move(cacheFolder))
{
    m_frames.setInterval(kFrameInterval);
    connect(&m_frames, &QTimer::timeout, this, &WaveformLink::tick);
    connect(&m_player, &BuiltInPlayer::songChanged, this, &WaveformLink::songChanged);
    connect(&m_player, &BuiltInPlayer::lengthChanged, this,
            [this] { m_view.setLength(m_player.length()); });
    connect(&m_editor, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { m_view.setCaretLine(m_editor.textCursor().blockNumber()); });
    connect(&m_view, &WaveformView::seekRequested, this, [this](qint64 milliseconds) {
        if (m_player.canSeek())
            m_player.seek(milliseconds);
    });
    // Heard at once, as a nudge is.
    connect(&m_view, &WaveformView::markerMoved, this, [this](int, qint64 milliseconds) {
        if (m_player.state() == PlaybackState::Playing && m_player.canSeek())
            m_player.seek(milliseconds);
    });
    connect(&m_view, &WaveformView::lineActivated, this, &WaveformLink::goToLine);
    m_view.setCaretLine(m_editor.textCursor().blockNumber());
    songChanged();
}

// The pane outlives the text buffer it reads (the window's widgets go after its members), and
// a song's peaks still being made stop now rather than when the pane goes.
WaveformLink::~WaveformLink()
{
    m_view.setText(nullptr);
    m_view.setPeaks(nullptr);
}

std::filesystem::path WaveformLink::systemCacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return {};
    return toPath(cache + QStringLiteral("/peaks"));
}

void WaveformLink::setWanted(bool wanted)
{
    m_wanted = wanted;
    updateShown();
}

void WaveformLink::songChanged()
{
    // Tags coming in tell of the same song again: its peaks stay.
    if (m_player.song() != m_song) {
        m_song = m_player.song();
#ifdef VERSANTO_WAVEFORM_PEAKS
        if (!m_song.isEmpty())
            m_view.setPeaks(
                std::make_shared<PeakComputation>(toPath(m_song), PeakCache(m_cacheFolder)));
        else
            m_view.setPeaks(nullptr);
#endif
        m_view.scrollTo(0);
    }
    m_view.setLength(m_player.length());
    updateShown();
}

void WaveformLink::updateShown()
{
    const bool shown = m_wanted && m_player.hasSong();
    m_view.setVisible(shown);
    // A hidden pane follows no edits: with no song the markers would only slow down every
    // change to the text. Shown again, it reads the text afresh.
    if (shown != (m_view.text() != nullptr))
        m_view.setText(shown ? &m_buffer : nullptr);
    if (shown) {
        tick();
        m_frames.start();
    } else {
        m_frames.stop();
    }
}

void WaveformLink::tick()
{
    const PlaybackState state = m_player.state();
    m_view.setOffset(m_document.timeOffset());
    m_view.setPlayback(m_player.position(), state == PlaybackState::Playing);
    m_view.setSungLine(state == PlaybackState::Playing ? m_editor.bandLine() : -1);
}

void WaveformLink::goToLine(int line)
{
    const int position = m_buffer.lineIndex(line);
    m_buffer.setSelection(position, position);
    m_buffer.scrollCaret();
    m_editor.setFocus(Qt::OtherFocusReason);
}

} // namespace versanto
