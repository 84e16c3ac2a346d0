// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/timing_check.h"

#include <QObject>
#include <QString>

#include <vector>

class QTimer;

namespace versanto {

class BandTextEdit;

// Keeps the timing checks of the editor's text current. A short while after the text last
// changed (one check for a burst of typing, never one per key) it checks the whole text again,
// marks the lines with problems in the editor's margin, with their descriptions as tooltips,
// and tells its listeners.
class TimingChecker : public QObject
{
    Q_OBJECT

public:
    // How long after the last edit the text is checked again, in milliseconds.
    static constexpr int kDelay = 300;

    explicit TimingChecker(BandTextEdit &editor, QObject *parent = nullptr);

    // The song's length and the offset; a change checks again at once.
    const TimingCheckOptions &options() const { return m_options; }
    void setOptions(const TimingCheckOptions &options);

    // Checks at once when the text changed since the last check.
    void checkNow();
    // Whether the text changed since the last check.
    bool isPending() const;

    // The problems as last checked, sorted as checkTiming sorts them.
    const std::vector<TimingProblem> &problems() const { return m_problems; }

    // A problem's description in the user's language.
    static QString describe(const TimingProblem &problem);
    // The problems of one line, one to a row ("00:05.00: Earlier than..."), as the margin's
    // tooltip shows them.
    static QString describeLine(std::span<const TimingProblem> problems);

Q_SIGNALS:
    // After each check that found other problems than the one before.
    void problemsChanged();

private:
    void check();

    BandTextEdit &m_editor;
    QTimer *m_delay = nullptr;
    TimingCheckOptions m_options;
    std::vector<TimingProblem> m_problems;
};

} // namespace versanto
