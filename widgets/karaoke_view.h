// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/karaoke_script.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace versanto {

// Lyrics as a listener sees them: the sung line large and centred, its sung part in a second
// colour (word by word on a line with word tags), the next two lines smaller below it, light
// on black. Draws the frame it is given; it knows no player.
class KaraokeView : public QWidget
{
    Q_OBJECT

public:
    explicit KaraokeView(QWidget *parent = nullptr);

    const KaraokeFrame &frame() const { return m_frame; }
    // Repaints when the frame differs from the one shown.
    void setFrame(const KaraokeFrame &frame);

    // The colours of the sung and of the unsung text.
    static QColor sungColour() { return {0xFF, 0xC8, 0x30}; }
    static QColor unsungColour() { return {0xF0, 0xF0, 0xF0}; }
    // Where the sung line's text is drawn, and the part of it drawn as sung; nothing when no
    // line is sung.
    std::optional<QRect> sungLineRect() const;
    std::optional<QRect> sungPartRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont lineFont(double share) const;

    KaraokeFrame m_frame;
};

} // namespace versanto
