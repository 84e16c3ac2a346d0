// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/timing_checker.h"

#include "core/ui_text.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>

namespace versanto {

// Single-shot: the timer fires once after a quiet period, and isPending reads "the timer is
// running" as "the text changed since the last check".
TimingChecker::TimingChecker(BandTextEdit &editor, QObject *parent)
    : QObject(parent), m_editor(editor), m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(kDelay);
    connect(m_delay, &QTimer::timeout, this, &TimingChecker::check);
    // Each edit puts the check off again: a burst of typing is checked once, after it.
    connect(&m_editor, &QPlainTextEdit::textChanged, m_delay, qOverload<>(&QTimer::start));
    // Started here so the text the editor already holds is checked kDelay ms after construction,
    // without waiting for a first edit.
    m_delay->start();
}

void TimingChecker::setOptions(const TimingCheckOptions &options)
{
    // When songLength and offset both match the stored ones, nothing is stored or checked, so
    // repeated identical calls cost nothing.
    if (options.songLength == m_options.songLength && options.offset == m_options.offset)
        return;
    m_options = options;
    check();
}

bool TimingChecker::isPending() const
{
    return m_delay->isActive();
}

void TimingChecker::checkNow()
{
    if (isPending())
        check();
}

void TimingChecker::check()
{
    // Stopping the timer first clears isPending, so a check run from setOptions or checkNow also
    // cancels the delayed one.
    m_delay->stop();
    const QTextDocument &text = *m_editor.document();
    std::vector<std::u16string> lines;
    lines.reserve(std::size_t(text.blockCount()));
    // One line per block, in order, so a line index is the block number the editor's margin marks
    // use.
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        lines.push_back(toU16(block.text()));
    std::vector<TimingProblem> problems = checkTiming(lines, m_options);

    QHash<int, QString> marks;
    const std::span<const TimingProblem> all = problems;
    for (std::size_t i = 0; i < all.size();) {
        const std::span<const TimingProblem> onLine = problemsOnLine(all.subspan(i), all[i].line);
        marks.insert(all[i].line, describeLine(onLine));
        i += onLine.size();
    }
    // The margin marks are replaced on every check, even when the problem list came out the same.
    m_editor.setLineMarks(std::move(marks));
    // Listeners hear only of a different list, so a check that finds the same problems resets no
    // view.
    if (problems != m_problems) {
        m_problems = std::move(problems);
        Q_EMIT problemsChanged();
    }
}

QString TimingChecker::describe(const TimingProblem &problem)
{
    // The untranslated pattern is the lookup key in the "TimingCheck" context; the argument is
    // filled in after translating, so each translation keeps its own placeholder.
    const QByteArray pattern = toQString(timingProblemPattern(problem)).toUtf8();
    const QString translated = QCoreApplication::translate("TimingCheck", pattern.constData());
    return toQString(fillIn(toU16(translated), timingProblemArgument(problem)));
}

QString TimingChecker::describeLine(std::span<const TimingProblem> problems)
{
    QStringList rows;
    for (const TimingProblem &problem : problems) {
        //: A row of the tooltip of a line with timing problems: the tag's time, what is wrong.
        rows << tr("%1: %2").arg(toQString(timingProblemTimeText(problem)), describe(problem));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace versanto
