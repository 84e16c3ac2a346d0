// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/karaoke_view.h"

#include "widgets/qt_convert.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace versanto {
namespace {

constexpr double kSungShare = 0.12; // of the height, the sung line's font
constexpr double kNextShare = 0.065;

} // namespace

KaraokeView::KaraokeView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMinimumSize(320, 180);
}

void KaraokeView::setFrame(const KaraokeFrame &frame)
{
    // A frame equal to the one shown causes no repaint.
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

QFont KaraokeView::lineFont(double share) const
{
    QFont font = this->font();
    font.setPixelSize(std::max(8, static_cast<int>(height() * share)));
    // Only the sung line is bold, which is decided by matching the exact constant the callers
    // pass.
    font.setBold(share == kSungShare);
    return font;
}

std::optional<QRect> KaraokeView::sungLineRect() const
{
    if (m_frame.sung.empty())
        return std::nullopt;
    const QFontMetrics metrics(lineFont(kSungShare));
    const int width = metrics.horizontalAdvance(toQString(m_frame.sung));
    // The line is centred horizontally and vertically on two fifths of the view's height.
    const int top = height() * 2 / 5 - metrics.height() / 2;
    return QRect((this->width() - width) / 2, top, width, metrics.height());
}

std::optional<QRect> KaraokeView::sungPartRect() const
{
    const std::optional<QRect> line = sungLineRect();
    // A sungEnd of 0 means nothing of the line is sung yet, so no sung part is drawn.
    if (!line || m_frame.sungEnd == 0)
        return std::nullopt;
    const QFontMetrics metrics(lineFont(kSungShare));
    // sungEnd counts characters of the line's QString; left() takes the whole line when the count
    // is larger than the line.
    const QString sung = toQString(m_frame.sung).left(static_cast<int>(m_frame.sungEnd));
    return QRect(line->topLeft(), QSize(metrics.horizontalAdvance(sung), line->height()));
}

void KaraokeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (const std::optional<QRect> line = sungLineRect()) {
        const QString text = toQString(m_frame.sung);
        painter.setFont(lineFont(kSungShare));
        const int baseline = line->top() + QFontMetrics(painter.font()).ascent();
        // The whole line unsung, then its sung part again over it in the second colour.
        painter.setPen(unsungColour());
        painter.drawText(line->left(), baseline, text);
        if (const std::optional<QRect> sung = sungPartRect()) {
            painter.save();
            // The clip limits the second drawing of the same text at the same place to the sung
            // prefix, so no word positions need measuring.
            painter.setClipRect(*sung);
            painter.setPen(sungColour());
            painter.drawText(line->left(), baseline, text);
            painter.restore();
        }
    }
    painter.setFont(lineFont(kNextShare));
    painter.setPen(QColor(0x90, 0x90, 0x90));
    const QFontMetrics small(painter.font());
    // The next lines begin half a sung line's height below the sung line's box, because that box
    // starts half its height above the two-fifths mark.
    int top = height() * 2 / 5 + QFontMetrics(lineFont(kSungShare)).height();
    for (const std::u16string &next : m_frame.next) {
        painter.drawText(QRect(0, top, width(), small.height()), Qt::AlignHCenter | Qt::AlignTop,
                         toQString(next));
        // Each next line sits one and a half small line heights below the one before.
        top += small.height() * 3 / 2;
    }
}

} // namespace versanto
