// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/timing_problems_dialog.h"

#include "widgets/qt_convert.h"
#include "widgets/timing_checker.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace versanto {

// The checker's problems as rows, read where they lie: a long list costs only the rows in view.
class TimingProblemsModel : public QAbstractTableModel
{
public:
    // The enum order is the table's column order; ColumnCount stays last so it equals the number
    // of columns.
    enum Column
    {
        Line,
        Time,
        Problem,
        ColumnCount
    };

    explicit TimingProblemsModel(const TimingChecker &checker, QObject *parent)
        : QAbstractTableModel(parent), m_checker(checker)
    {
    }

    // The model keeps no copy: it reads the checker's vector directly, so any change is announced
    // as a full reset and the view asks for every row again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // Indexes the checker's current list without a bounds check; callers pass only rows below
    // rowCount.
    const TimingProblem &problem(int row) const { return m_checker.problems()[std::size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_checker.problems().size());
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows are checked against the live problem count, since the checker's list can change
        // before a reset reaches the view.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const TimingProblem &row = problem(index.row());
        // Line numbers and times are right-aligned; the description column keeps the default
        // alignment.
        if (role == Qt::TextAlignmentRole && index.column() != Problem)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case Line:
            // Shown 1-based; problem.line counts from 0.
            return row.line + 1;
        case Time:
            return toQString(timingProblemTimeText(row));
        case Problem:
            return TimingChecker::describe(row);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The vertical header is hidden, so only horizontal display titles are supplied here;
        // everything else gets the base class's answer.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case Line:
            return TimingProblemsDialog::tr("Line");
        case Time:
            return TimingProblemsDialog::tr("Time");
        case Problem:
            return TimingProblemsDialog::tr("Problem");
        }
        return {};
    }

private:
    const TimingChecker &m_checker;
};

TimingProblemsDialog::TimingProblemsDialog(TimingChecker &checker, QWidget *parent)
    : QDialog(parent), m_checker(checker)
{
    setObjectName(QStringLiteral("TimingProblemsDialog"));
    setWindowTitle(tr("Check the timing"));
    setModal(false);
    m_model = new TimingProblemsModel(checker, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("timingProblems"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Each column fits its contents and the last one stretches, so the line and time columns take
    // their widest text and the description takes the rest.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_none = new QLabel(tr("No timing problems found."), this);
    m_none->setObjectName(QStringLiteral("noTimingProblems"));
    m_none->setAlignment(Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected; it is routed to close(), which hides this modeless window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Enter in the list goes to the problem; a default button would take it and close.
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setAutoDefault(false);
    close->setDefault(false);
    auto *layout = new QVBoxLayout(this);
    // List and placeholder get the same stretch, and refresh shows only one of them, so the
    // visible one fills the space above the buttons.
    layout->addWidget(m_list, 1);
    layout->addWidget(m_none, 1);
    layout->addWidget(buttons);
    resize(520, 300);

    // Both values are passed 0-based; the tag's position is narrowed to int for the signal.
    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        const TimingProblem &problem = m_model->problem(index.row());
        Q_EMIT problemActivated(problem.line, int(problem.position));
    });
    // Every check that finds a different list resets the model through refresh.
    connect(&m_checker, &TimingChecker::problemsChanged, this, &TimingProblemsDialog::refresh);
    // Filled once at construction so the list matches the checker's current problems even before
    // any change is signalled.
    refresh();
}

TimingProblemsDialog::~TimingProblemsDialog() = default;

void TimingProblemsDialog::showEvent(QShowEvent *event)
{
    // Opened right after typing, the list shows the text as it is now, not as it was.
    m_checker.checkNow();
    // checkNow runs before the window shows; if a check was pending and finds a different list,
    // problemsChanged refreshes the rows first.
    QDialog::showEvent(event);
}

void TimingProblemsDialog::refresh()
{
    // The row the user was on stays current when the list changes under it.
    const int row = m_list->currentIndex().row();
    m_model->reset();
    // After the reset, rowCount reads the checker's new count.
    const bool none = m_model->rowCount() == 0;
    m_list->setVisible(!none);
    m_none->setVisible(none);
    // The old row is clamped into range: with row 7 current and now 5 problems, row 4 becomes
    // current; with no current row before (-1), row 0 does.
    if (!none)
        m_list->setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), 0));
}

} // namespace versanto
