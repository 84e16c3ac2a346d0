// The window's side of the waveform pane: made over the built-in player, the text and the
// editor, and shown or hidden by Option > Waveform.
#include "window/main_window.h"

#include "player/built_in_player.h"
#include "window/waveform_link.h"

#include <QAction>

namespace versanto {

void MainWindow::createWaveform()
{
    m_waveform = std::make_unique<WaveformLink>(*waveformView, *m_builtIn, *m_buffer, *editor,
                                                *m_document, m_stores.peaksFolder);
}

void MainWindow::onViewWaveform(QObject *)
{
    m_waveform->setWanted(!m_waveform->wanted());
    m_actions.value(QStringLiteral("NViewWaveform"))->setChecked(m_waveform->wanted());
}

} // namespace versanto
