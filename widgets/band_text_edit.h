// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include <optional>

class QPaintEvent;
class QResizeEvent;

namespace versanto {

// A plain text editor that can lay a band of its own colour under one line, apart from the
// caret and the selection (which shows over the band). The band belongs to the line's block,
// so it moves with the text when lines are added or removed above it. Moving the band
// repaints only its old and new places, and nothing while both are out of view: its cost
// depends on the view's height, never on the length of the text. Meant for plain text in the
// editor's font: no block is hidden and no character has a smaller font of its own.
//
// A narrow margin left of the text holds marks: a small red one beside each marked line, whose
// text shows as its tooltip. The margin is always there, so that marks coming and going never
// move the text.
class BandTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit BandTextEdit(QWidget *parent = nullptr);

    // The block under the band, -1 for none.
    int bandLine() const;
    // Puts the band under block `line`; a line that does not exist takes it away.
    void setBandLine(int line);
    // Scrolls the band's line into view, a third of the way down, when it is not fully in
    // view already; the caret stays where it is.
    void scrollBandIntoView();
    // The band's place in the viewport while any of it is in view.
    std::optional<QRect> bandRect() const;
    // How much of the band's line is sung, as a position in its text: the band under that part
    // is of a second, stronger colour. -1 (and any position on a line without a band) for none.
    int bandFill() const { return m_fill; }
    void setBandFill(int position);
    // The part of the band under the sung text, while it is in view and not empty.
    std::optional<QRect> bandFillRect() const;

    // The marks by line (block number), each with its tooltip's text. They stay on their
    // numbers until set again: a caller that marks what the text says sets them anew after
    // it changes.
    void setLineMarks(QHash<int, QString> marks);
    const QHash<int, QString> &lineMarks() const { return m_marks; }
    // The margin, a child of the editor left of its viewport.
    QWidget &markMargin() const { return *m_margin; }
    // Where the mark of `line` is drawn in the margin, while it is in view.
    std::optional<QRect> lineMarkRect(int line) const;
    // The tooltip at `point` of the margin: the text of the mark on that line, or nothing.
    QString markToolTipAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MarkMargin;

    QTextBlock bandBlock() const;
    void repaintBand();
    int marginWidth() const;
    void placeMargin();
    void paintMarks(QPaintEvent *event);
    // The mark of a block at `place` in the viewport.
    QRect markRect(const QRectF &place) const;
    // The block at height `y` of the viewport and its rows there, if a block is there.
    std::optional<std::pair<QTextBlock, QRect>> blockAt(int y) const;

    // A cursor of its own at the start of the block, which Qt keeps on that block's text
    // through edits.
    QTextCursor m_band;
    int m_fill = -1;
    QWidget *m_margin = nullptr;
    QHash<int, QString> m_marks;
};

} // namespace versanto
