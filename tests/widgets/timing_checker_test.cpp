// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's timing marks: checked a while after the edits, not at each, on the right lines,
// with what is wrong in the tooltip.
#include "widgets/timing_checker.h"

#include "widgets/band_text_edit.h"
#include "widgets/timing_problems_dialog.h"

#include <QLabel>
#include <QTableView>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace versanto {
namespace {

class TimingCheckerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        edit.setPlainText(
            QStringLiteral("[ti:Song]\n[00:10.00]one\n[00:20.00]two\n[00:30.00]three"));
        // Checking at once means each test starts with nothing pending and an empty problem list.
        checker.checkNow();
    }

    void typeAtStartOf(int line, const QString &text)
    {
        // Block numbers count from 0, like the line keys of the marks; the text goes in at the
        // very start of the line.
        QTextCursor cursor(edit.document()->findBlockByNumber(line));
        cursor.insertText(text);
    }

    bool waitForCheck()
    {
        // Waits up to 5 s for the delayed check to run; this returns false if it never does.
        return QTest::qWaitFor([&] { return !checker.isPending(); }, 5000);
    }

    BandTextEdit edit;
    // Declared after `edit`, so the editor exists before the checker is built on it.
    TimingChecker checker{edit};
};

TEST_F(TimingCheckerTest, ChecksOnceAfterABurstOfEdits)
{
    EXPECT_TRUE(checker.problems().empty());
    EXPECT_TRUE(edit.lineMarks().isEmpty());
    QSignalSpy changed(&checker, &TimingChecker::problemsChanged);

    // "[00:05.00]" typed a key at a time before line 3's text: each key an edit of its own.
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(3)));
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("[00:05.00]"));
    EXPECT_TRUE(checker.isPending());
    EXPECT_TRUE(checker.problems().empty()) << "not checked at each key";
    ASSERT_TRUE(waitForCheck());
    // Ten key presses lead to a single problemsChanged.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(checker.problems().size(), 1u);
    const TimingProblem &problem = checker.problems().front();
    EXPECT_EQ(problem.line, 3);
    EXPECT_EQ(problem.kind, TimingProblemKind::OutOfOrder);
    EXPECT_EQ(edit.lineMarks().keys(), QList<int>{3});
    EXPECT_EQ(edit.lineMarks().value(3),
              QStringLiteral("00:05.00: Earlier than the time-tag of line 3"));

    // Taken back: the marks go.
    edit.undo();
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(checker.problems().empty());
    EXPECT_TRUE(edit.lineMarks().isEmpty());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TimingCheckerTest, TheLinesTooltipSaysEachOfItsProblems)
{
    // Two equal tags, both earlier than the line before, give one line two problems, joined by a
    // newline in the tooltip.
    typeAtStartOf(2, QStringLiteral("[00:05.00][00:05.00]"));
    checker.checkNow();
    EXPECT_EQ(edit.lineMarks().keys(), QList<int>{2});
    EXPECT_EQ(edit.lineMarks().value(2),
              QStringLiteral("00:05.00: Earlier than the time-tag of line 2\n"
                             "00:05.00: The same time as another tag of this line"));
}

TEST_F(TimingCheckerTest, TheSongsLengthAndOffsetCheckAgainAtOnce)
{
    // A song length of 25000 puts the tag at 30 s past the end. The list changes at once, without
    // waiting for a delayed check.
    checker.setOptions({25000, 0});
    ASSERT_EQ(checker.problems().size(), 1u);
    EXPECT_EQ(checker.problems().front().line, 3);
    EXPECT_EQ(checker.problems().front().kind, TimingProblemKind::BeyondSongEnd);
    EXPECT_EQ(edit.lineMarks().value(3), QStringLiteral("00:30.00: After the end of the song"));

    // With an offset of 5000, 30000 - 5000 = 25000, which is exactly the song's length and no
    // longer beyond it.
    checker.setOptions({25000, 5000});
    EXPECT_TRUE(checker.problems().empty()) << "30 s less the offset is the song's end";
    EXPECT_TRUE(edit.lineMarks().isEmpty());
}

// The list of Tag > "Check the timing": a row for each problem, kept current, and the
// problem's place asked for when a row is activated.
TEST_F(TimingCheckerTest, TheListShowsTheProblemsAndGoesToTheirTags)
{
    TimingProblemsDialog dialog(checker);
    dialog.show();
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.noProblems().isVisible());
    EXPECT_EQ(dialog.noProblems().text(), QStringLiteral("No timing problems found."));
    EXPECT_FALSE(dialog.list().isVisible());

    typeAtStartOf(3, QStringLiteral("x [00:05.00]"));
    typeAtStartOf(1, QStringLiteral("[00:20.00]"));
    // The dialog follows the checker, so its list stays empty until a check runs.
    EXPECT_EQ(dialog.list().model()->rowCount(), 0) << "until the checker checks again";
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(dialog.list().isVisible());
    EXPECT_FALSE(dialog.noProblems().isVisible());
    const QAbstractItemModel &rows = *dialog.list().model();
    ASSERT_EQ(rows.rowCount(), 2);
    const auto cell = [&](int row, int column) {
        return rows.data(rows.index(row, column)).toString();
    };
    // The rows are in line order, with lines shown counted from 1: line index 2 appears as "3" and
    // line index 3 as "4".
    EXPECT_EQ(cell(0, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("00:20.00"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("The same time as line 2"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("4"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("00:05.00"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Earlier than the time-tag of line 3"));

    QSignalSpy activated(&dialog, &TimingProblemsDialog::problemActivated);
    dialog.list().setCurrentIndex(rows.index(1, 0));
    dialog.list().setFocus();
    QTest::keyClick(&dialog.list(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    // The signal carries the line counted from 0 and the column of the tag: "x " fills columns 0
    // and 1, so the tag starts at column 2.
    EXPECT_EQ(activated.front(), (QList<QVariant>{3, 2})) << "line 4, at its tag";
    EXPECT_TRUE(dialog.isVisible()) << "Enter goes to the problem and leaves the list open";

    // Clearing the editor removes every tag, so the next check must empty the list and show the
    // "no problems" label again.
    edit.clear();
    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(checker.problems().empty());
    EXPECT_TRUE(dialog.noProblems().isVisible());
}

} // namespace
} // namespace versanto
