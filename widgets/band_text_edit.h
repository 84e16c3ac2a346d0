#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

#include <optional>

class QPaintEvent;

namespace versanto {

// A plain text editor that can lay a band of its own colour under one line, apart from the
// caret and the selection (which shows over the band). The band belongs to the line's block,
// so it moves with the text when lines are added or removed above it. Moving the band
// repaints only its old and new places, and nothing while both are out of view: its cost
// depends on the view's height, never on the length of the text. Meant for plain text in the
// editor's font: no block is hidden and no character has a smaller font of its own.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTextBlock bandBlock() const;
    void repaintBand();

    // A cursor of its own at the start of the block, which Qt keeps on that block's text
    // through edits.
    QTextCursor m_band;
    int m_fill = -1;
};

} // namespace versanto
