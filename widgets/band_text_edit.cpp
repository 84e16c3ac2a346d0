#include "widgets/band_text_edit.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace versanto {

BandTextEdit::BandTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

QTextBlock BandTextEdit::bandBlock() const
{
    // A document put in later leaves the band's cursor on the old one.
    if (m_band.isNull() || m_band.document() != document())
        return {};
    return m_band.block();
}

int BandTextEdit::bandLine() const
{
    const QTextBlock block = bandBlock();
    return block.isValid() ? block.blockNumber() : -1;
}

void BandTextEdit::setBandLine(int line)
{
    const QTextBlock block = line >= 0 ? document()->findBlockByNumber(line) : QTextBlock();
    const QTextBlock old = bandBlock();
    if (block.isValid() ? (old.isValid() && old == block) : !old.isValid())
        return;
    repaintBand();
    m_band = block.isValid() ? QTextCursor(block) : QTextCursor();
    repaintBand();
}

// Qt's own geometry of a block out of view lays out every block between it and the view, so
// only the blocks in view are looked at. Every line is at least as tall as the font's ascent
// and descent (a fallback font for some characters only makes it taller), which tells a band
// far below the view without looking at the blocks between.
std::optional<QRect> BandTextEdit::bandRect() const
{
    const QTextBlock band = bandBlock();
    if (!band.isValid() || !band.isVisible())
        return std::nullopt;
    QTextBlock block = firstVisibleBlock();
    const int ahead = band.blockNumber() - block.blockNumber();
    if (ahead < 0)
        return std::nullopt;
    const QRect view = viewport()->rect();
    QPointF offset = contentOffset();
    const qreal shortestLine =
        std::max(1.0, std::floor(QFontMetricsF(document()->defaultFont()).height()));
    if (offset.y() + ahead * shortestLine >= view.height())
        return std::nullopt;
    for (; block.isValid() && offset.y() < view.height(); block = block.next()) {
        const QRectF place = blockBoundingRect(block).translated(offset);
        if (block == band) {
            const QRect rows = place.toAlignedRect();
            return QRect(view.left(), rows.top(), view.width(), rows.height());
        }
        offset.ry() += place.height();
    }
    return std::nullopt;
}

void BandTextEdit::setBandFill(int position)
{
    if (position == m_fill)
        return;
    m_fill = position;
    repaintBand();
}

std::optional<QRect> BandTextEdit::bandFillRect() const
{
    const std::optional<QRect> band = bandRect();
    if (!band || m_fill <= 0)
        return std::nullopt;
    const QTextBlock block = bandBlock();
    QTextCursor end(block);
    end.setPosition(block.position() + std::min(m_fill, block.length() - 1));
    const int right = cursorRect(end).left();
    if (right <= band->left())
        return std::nullopt;
    return QRect(band->left(), band->top(), right - band->left(), band->height());
}

void BandTextEdit::repaintBand()
{
    if (const std::optional<QRect> place = bandRect())
        viewport()->update(*place);
}

void BandTextEdit::scrollBandIntoView()
{
    const QTextBlock band = bandBlock();
    if (!band.isValid())
        return;
    if (const std::optional<QRect> place = bandRect(); place && viewport()->rect().contains(*place))
        return;
    // The scroll bar counts lines; the band goes a third of the way down, so that the lines
    // to be sung next show below it.
    const int lineHeight = std::max(1, fontMetrics().lineSpacing());
    verticalScrollBar()->setValue(
        std::max(0, band.firstLineNumber() - viewport()->height() / lineHeight / 3));
}

void BandTextEdit::paintEvent(QPaintEvent *event)
{
    // Under the text: the editor draws the selection and the caret over the band.
    if (const std::optional<QRect> place = bandRect(); place && place->intersects(event->rect())) {
        QPainter painter(viewport());
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(60);
        painter.fillRect(*place & event->rect(), colour);
        if (const std::optional<QRect> sung = bandFillRect()) {
            colour.setAlpha(140);
            painter.fillRect(*sung & event->rect(), colour);
        }
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace versanto
