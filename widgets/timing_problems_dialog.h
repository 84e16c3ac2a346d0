// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QTableView;

namespace versanto {

class TimingChecker;
class TimingProblemsModel;

// Tag > "Check the timing": a window beside the editor that lists the timing problems (line,
// time, what is wrong) and keeps the list current as the checker checks the text again. It is
// not modal, so the user corrects the text with it open; activating a row (Enter, or a double
// click) asks for the caret at that problem's tag.
class TimingProblemsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TimingProblemsDialog(TimingChecker &checker, QWidget *parent = nullptr);
    ~TimingProblemsDialog() override;

    QTableView &list() const { return *m_list; }
    // Shown instead of the list when there is nothing to list.
    QLabel &noProblems() const { return *m_none; }

Q_SIGNALS:
    // `column` is the tag's position in the line, in UTF-16 code units; both 0-based.
    void problemActivated(int line, int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    TimingChecker &m_checker;
    TimingProblemsModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLabel *m_none = nullptr;
};

} // namespace versanto
