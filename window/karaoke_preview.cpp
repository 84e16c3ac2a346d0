// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/karaoke_preview.h"

#include "core/document.h"
#include "player/player_link.h"
#include "widgets/karaoke_view.h"
#include "widgets/qt_text_buffer.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace versanto {
namespace {

// Often enough that the fill moves with the words, not in jumps.
constexpr int kFollowMs = 40;

} // namespace

KaraokePreview::KaraokePreview(QtTextBuffer &buffer, Document &document, PlayerLink &player,
                               QWidget *parent)
    : QWidget(parent, Qt::Window), m_buffer(buffer), m_document(document), m_player(player)
{
    setObjectName(QStringLiteral("KaraokePreview"));
    setWindowTitle(tr("Preview"));
    m_view = new KaraokeView(this);
    m_view->setObjectName(QStringLiteral("KaraokeView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(720, 405);
    m_timer = new QTimer(this);
    // 40 ms gives 25 frames a second.
    m_timer->setInterval(kFollowMs);
    connect(m_timer, &QTimer::timeout, this, &KaraokePreview::follow);
    // Any change to the text drops the cached script. `follow` builds it again from the buffer
    // when it next needs it.
    connect(buffer.editor().document(), &QTextDocument::contentsChange, this,
            [this] { m_script.reset(); });
}

KaraokePreview::~KaraokePreview() = default;

void KaraokePreview::follow()
{
    Player &player = m_player.player();
    // Stopped, nothing is sung; paused, the frame stays where the song stopped.
    if (player.state() == PlaybackState::Stopped) {
        m_view->setFrame({});
        return;
    }
    if (!m_script)
        m_script.emplace(m_buffer);
    // The frame depends on the player's position and the document's time offset.
    m_view->setFrame(m_script->frameAt(player.position(), m_document.timeOffset()));
}

void KaraokePreview::toggleFullScreen()
{
    // XOR flips only the full-screen flag and keeps the other state flags, such as maximized.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void KaraokePreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11) {
        toggleFullScreen();
    } else if (event->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void KaraokePreview::mouseDoubleClickEvent(QMouseEvent *)
{
    toggleFullScreen();
}

void KaraokePreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Drawn at once, so the window does not show an empty or stale frame until the first tick.
    follow();
    m_timer->start();
}

void KaraokePreview::hideEvent(QHideEvent *event)
{
    // No frames are computed while the window is hidden.
    m_timer->stop();
    QWidget::hideEvent(event);
}

} // namespace versanto
