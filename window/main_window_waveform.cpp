// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the waveform pane: made over the built-in player, the text and the
// editor, and shown or hidden by Option > Waveform.
#include "window/main_window.h"

#include "player/built_in_player.h"
#include "widgets/timing_checker.h"
#include "widgets/waveform_view.h"
#include "window/timing_actions.h"
#include "window/waveform_link.h"

#include <QAction>

namespace versanto {

void MainWindow::createWaveform()
{
    m_waveform = std::make_unique<WaveformLink>(*waveformView, *m_builtIn, *m_buffer, *editor,
                                                *m_document, m_stores.peaksFolder);
    // The timing check's problems are red markers in the pane as they are marks in the margin.
    TimingChecker &checker = m_timing->checker();
    const auto flagProblems = [this, &checker] {
        waveformView->clearFlags();
        for (const TimingProblem &problem : checker.problems())
            waveformView->setFlagged(problem.line, problem.position, problem.form, true);
    };
    connect(&checker, &TimingChecker::problemsChanged, this, flagProblems);
    connect(waveformView, &WaveformView::markersRebuilt, this, flagProblems);
    flagProblems();
}

void MainWindow::onViewWaveform()
{
    m_waveform->setWanted(action(Command::OptionViewWaveform)->isChecked());
}

} // namespace versanto
