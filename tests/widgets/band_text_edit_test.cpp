// SPDX-License-Identifier: GPL-3.0-or-later
// The band under one line of the editor: where it is drawn, what it gives way to, how it
// follows the text and what moving it repaints.
#include "widgets/band_text_edit.h"

#include <QHelpEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace versanto {
namespace {

class BandTextEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        edit = std::make_unique<BandTextEdit>();
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->resize(300, 200);
        // One highlight whether or not the window is active.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
        edit->setPalette(palette);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1     \n").arg(i);
        edit->setPlainText(text);
        edit->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    }

    // The viewport as it is drawn now.
    QImage picture() { return edit->viewport()->grab().toImage(); }
    // A point of the viewport on `line`, right of its text.
    QPoint besideText(int line)
    {
        const QRect place =
            edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(line)));
        return {edit->viewport()->width() - 5, place.center().y()};
    }

    std::unique_ptr<BandTextEdit> edit;
};

TEST_F(BandTextEditTest, TheBandIsDrawnUnderItsLineAndTheSelectionOverIt)
{
    const QColor base = edit->palette().color(QPalette::Base);
    const QColor highlight = edit->palette().color(QPalette::Highlight);
    edit->setBandLine(2);
    QImage shown = picture();
    EXPECT_NE(shown.pixelColor(besideText(2)), base);
    EXPECT_EQ(shown.pixelColor(besideText(1)), base);
    EXPECT_EQ(shown.pixelColor(besideText(3)), base);

    // The spaces at the end of line 2, selected: the selection shows, not the band.
    const QTextBlock block = edit->document()->findBlockByNumber(2);
    const int first = block.position() + block.length() - 5;
    const int last = block.position() + block.length() - 1;
    QTextCursor at(edit->document());
    at.setPosition(first);
    const QPoint left = edit->cursorRect(at).center();
    at.setPosition(last);
    const QPoint right = edit->cursorRect(at).center();
    at.setPosition(first, QTextCursor::KeepAnchor);
    edit->setTextCursor(at);
    shown = picture();
    EXPECT_EQ(shown.pixelColor((left + right) / 2).rgb(), highlight.rgb());
    EXPECT_NE(shown.pixelColor(besideText(2)), base) << "the rest of the line keeps the band";

    edit->setBandLine(-1);
    EXPECT_EQ(picture().pixelColor(besideText(2)), base);
}

TEST_F(BandTextEditTest, TheSungPartOfTheBandHasAStrongerColour)
{
    const QColor base = edit->palette().color(QPalette::Base);
    edit->setBandLine(2);
    const QColor band = picture().pixelColor(besideText(2));
    // "line 2     ": sung up to the third of its trailing spaces.
    edit->setBandFill(9);
    const QTextBlock block = edit->document()->findBlockByNumber(2);
    const auto xAt = [&](int column) {
        QTextCursor at(block);
        at.setPosition(block.position() + column);
        return edit->cursorRect(at).left();
    };
    const int y = besideText(2).y();
    const std::optional<QRect> sung = edit->bandFillRect();
    ASSERT_TRUE(sung.has_value());
    EXPECT_EQ(sung->right() + 1, xAt(9));
    const QImage shown = picture();
    const QColor filled = shown.pixelColor((xAt(7) + xAt(8)) / 2, y);
    EXPECT_NE(filled, band);
    EXPECT_NE(filled, base);
    EXPECT_EQ(shown.pixelColor(1, y), filled) << "from the line's start";
    EXPECT_EQ(shown.pixelColor((xAt(9) + xAt(10)) / 2, y), band) << "the rest is the band";
    EXPECT_EQ(shown.pixelColor(besideText(2)), band);

    edit->setBandFill(-1);
    EXPECT_FALSE(edit->bandFillRect().has_value());
    EXPECT_EQ(picture().pixelColor((xAt(7) + xAt(8)) / 2, y), band);
}

TEST_F(BandTextEditTest, TheBandStaysWithItsLinesText)
{
    const struct
    {
        const char *name;
        int line; // where the edit is
        int column;
        const char *typed; // empty: the line is removed
        int band;
    } rows[] = {
        {"a line added above", 0, 0, "new\n", 6},
        {"a line removed above", 1, 0, "", 4},
        {"a line break at the start of the band's line", 5, 0, "\n", 6},
        {"typing in the band's line", 5, 2, "xyz", 5},
        {"a line added below", 7, 0, "new\n", 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        edit->setBandLine(5);
        const QTextBlock block = edit->document()->findBlockByNumber(row.line);
        QTextCursor cursor(block);
        if (*row.typed) {
            cursor.setPosition(block.position() + row.column);
            cursor.insertText(QString::fromUtf8(row.typed));
        } else {
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        EXPECT_EQ(edit->bandLine(), row.band);
    }
    edit->setBandLine(100'000);
    EXPECT_EQ(edit->bandLine(), -1) << "a line that is not there takes the band away";
}

// Moving the band repaints its old and its new place and nothing else; out of view, nothing.
TEST_F(BandTextEditTest, MovingTheBandRepaintsOnlyWhereItWasAndIs)
{
    struct PaintLog : QObject
    {
        QRegion painted;
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent *>(event)->region();
                ++paints;
            }
            return false;
        }
    } log;
    edit->setBandLine(100);
    QTest::qWait(20);
    edit->viewport()->installEventFilter(&log);

    edit->setBandLine(150); // from out of view to out of view
    QTest::qWait(20);
    EXPECT_EQ(log.paints, 0);

    edit->setBandLine(2);
    const QRect newPlace = edit->bandRect().value();
    edit->setBandLine(4);
    const QRect nextPlace = edit->bandRect().value();
    QTest::qWait(20);
    EXPECT_GT(log.paints, 0);
    EXPECT_EQ(log.painted, QRegion(newPlace) + QRegion(nextPlace))
        << "band rows at " << newPlace.top() << " and " << nextPlace.top();

    // The last line the view shows a part of still has the band in view, the next does not.
    int lastInView = 0;
    while (
        edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(lastInView + 1))).top() <
        edit->viewport()->height())
        ++lastInView;
    edit->setBandLine(lastInView);
    EXPECT_TRUE(edit->bandRect()) << lastInView;
    edit->setBandLine(lastInView + 1);
    EXPECT_FALSE(edit->bandRect()) << lastInView + 1;

    edit->verticalScrollBar()->setValue(50);
    EXPECT_FALSE(edit->bandRect()) << "scrolled away";
    edit->scrollBandIntoView();
    ASSERT_TRUE(edit->bandRect());
    EXPECT_TRUE(edit->viewport()->rect().contains(*edit->bandRect()));
}

// Marks beside lines: drawn in the margin at their lines, never moving the text, explained by
// their tooltips, following the view as it scrolls.
TEST_F(BandTextEditTest, MarksAreDrawnBesideTheirLinesWithTheirTooltips)
{
    QWidget &margin = edit->markMargin();
    const QRect textPlace = edit->viewport()->geometry();
    EXPECT_LE(margin.geometry().right(), textPlace.left()) << "the margin is left of the text";
    EXPECT_GT(margin.width(), 0);

    edit->setLineMarks({{2, QStringLiteral("Two")}, {4, QStringLiteral("Four\nmore")}});
    EXPECT_EQ(edit->viewport()->geometry(), textPlace) << "marks do not move the text";
    const QColor base = edit->palette().color(QPalette::Base);
    const QImage shown = margin.grab().toImage();
    const auto markAt = [&](int line) { return edit->lineMarkRect(line).value().center(); };
    // The rows of the line's text; the margin's heights are the viewport's.
    const auto rowsOf = [&](int line) {
        const QRect caret =
            edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(line)));
        return QRect(0, caret.top(), 1, caret.height());
    };
    EXPECT_TRUE(rowsOf(2).contains(0, markAt(2).y()));
    const QColor mark = shown.pixelColor(markAt(2));
    EXPECT_GT(mark.red(), 150);
    EXPECT_LT(mark.green(), 100);
    EXPECT_EQ(shown.pixelColor(markAt(4)), mark);
    const int lineHeight = (markAt(4).y() - markAt(2).y()) / 2;
    EXPECT_EQ(shown.pixelColor(markAt(2).x(), markAt(2).y() + lineHeight / 2), base)
        << "nothing on line 3";
    EXPECT_FALSE(edit->lineMarkRect(3)) << "no mark";

    EXPECT_EQ(edit->markToolTipAt(markAt(2)), QStringLiteral("Two"));
    EXPECT_EQ(edit->markToolTipAt({1, markAt(4).y()}), QStringLiteral("Four\nmore"));
    EXPECT_EQ(edit->markToolTipAt({1, markAt(2).y() + lineHeight}), QString());
    QHelpEvent help(QEvent::ToolTip, markAt(2), margin.mapToGlobal(markAt(2)));
    QApplication::sendEvent(&margin, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Two"));
    QToolTip::hideText();

    edit->verticalScrollBar()->setValue(3);
    EXPECT_FALSE(edit->lineMarkRect(2)) << "scrolled out of view";
    const QPoint scrolled = markAt(4);
    EXPECT_TRUE(rowsOf(4).contains(0, scrolled.y())) << scrolled.y() << " beside the line's text";
    EXPECT_EQ(margin.grab().toImage().pixelColor(scrolled), mark);

    edit->setLineMarks({});
    EXPECT_EQ(margin.grab().toImage().pixelColor(scrolled), base);
}

} // namespace
} // namespace versanto
