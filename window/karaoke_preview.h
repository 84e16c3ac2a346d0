// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/karaoke_script.h"

#include <QWidget>

#include <memory>
#include <optional>

class QTimer;

namespace versanto {

class Document;
class KaraokeView;
class PlayerLink;
class QtTextBuffer;

// Playback > Preview: a window of its own that plays the lyrics as a listener sees them, beside
// the player, so that the timing can be checked before it is published. It follows the player
// several times a second while it is shown and reads the text anew after each change; F11 or
// a double click puts it on the full screen and back, Escape leaves the full screen.
class KaraokePreview : public QWidget
{
    Q_OBJECT

public:
    KaraokePreview(QtTextBuffer &buffer, Document &document, PlayerLink &player,
                   QWidget *parent = nullptr);
    ~KaraokePreview() override;

    KaraokeView &view() { return *m_view; }
    // Shows the frame of the player's position now; the timer calls it.
    void follow();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void toggleFullScreen();

    QtTextBuffer &m_buffer;
    Document &m_document;
    PlayerLink &m_player;
    KaraokeView *m_view = nullptr;
    QTimer *m_timer = nullptr;
    std::optional<KaraokeScript> m_script; // none after a change of the text
};

} // namespace versanto
