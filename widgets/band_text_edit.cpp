// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/band_text_edit.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace versanto {

// The margin draws and explains what the editor knows; it keeps nothing of its own.
class MarkMargin : public QWidget
{
public:
    explicit MarkMargin(BandTextEdit &edit) : QWidget(&edit), m_edit(edit)
    {
        setObjectName(QStringLiteral("markMargin"));
    }

protected:
    void paintEvent(QPaintEvent *event) override { m_edit.paintMarks(event); }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = m_edit.markToolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }

private:
    BandTextEdit &m_edit;
};

BandTextEdit::BandTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    m_margin = new MarkMargin(*this);
    setViewportMargins(marginWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0)
            m_margin->scroll(0, dy);
        else
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
    });
}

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

int BandTextEdit::marginWidth() const
{
    return std::max(8, fontMetrics().height() / 2 + 4);
}

void BandTextEdit::placeMargin()
{
    const QRect inside = contentsRect();
    m_margin->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void BandTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    placeMargin();
}

void BandTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setViewportMargins(marginWidth(), 0, 0, 0);
        placeMargin();
    }
}

void BandTextEdit::setLineMarks(QHash<int, QString> marks)
{
    if (marks == m_marks)
        return;
    m_marks = std::move(marks);
    m_margin->update();
}

// The blocks in view only, for the reason bandRect gives. The margin and the viewport share
// their heights, so a height in one is the same in the other.
std::optional<std::pair<QTextBlock, QRect>> BandTextEdit::blockAt(int y) const
{
    QPointF offset = contentOffset();
    const int height = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() < height;
         block = block.next()) {
        const QRect place = blockBoundingRect(block).translated(offset).toAlignedRect();
        if (y >= place.top() && y <= place.bottom())
            return std::make_pair(block, place);
        offset.ry() += blockBoundingRect(block).height();
    }
    return std::nullopt;
}

// A dot beside the first row of the line, centred in the margin.
QRect BandTextEdit::markRect(const QRectF &place) const
{
    const int width = m_margin->width();
    const int rowHeight = fontMetrics().height();
    const int size = std::max(4, std::min(width - 4, rowHeight / 2));
    const int middle = int(place.top()) + std::min(int(place.height()), rowHeight) / 2;
    return QRect((width - size) / 2, middle - size / 2, size, size);
}

std::optional<QRect> BandTextEdit::lineMarkRect(int line) const
{
    if (!m_marks.contains(line))
        return std::nullopt;
    QPointF offset = contentOffset();
    const int height = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() < height;
         block = block.next()) {
        const QRectF place = blockBoundingRect(block).translated(offset);
        if (block.blockNumber() == line)
            return markRect(place);
        offset.ry() += place.height();
    }
    return std::nullopt;
}

QString BandTextEdit::markToolTipAt(QPoint point) const
{
    const auto found = blockAt(point.y());
    return found ? m_marks.value(found->first.blockNumber()) : QString();
}

void BandTextEdit::paintMarks(QPaintEvent *event)
{
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (m_marks.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 30, 30));
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock();
         block.isValid() && offset.y() <= event->rect().bottom(); block = block.next()) {
        const QRectF place = blockBoundingRect(block).translated(offset);
        if (m_marks.contains(block.blockNumber()))
            painter.drawEllipse(markRect(place));
        offset.ry() += place.height();
    }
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
