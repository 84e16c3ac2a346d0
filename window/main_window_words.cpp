// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of word timing: F5 as a line or a word stamp, the mode, taking the word
// tags out, playing from a word and the karaoke preview.
#include "window/main_window.h"

#include "core/tag_commands.h"
#include "player/player_link.h"
#include "widgets/qt_text_buffer.h"
#include "window/karaoke_preview.h"
#include "window/timing_actions.h"
#include "window/word_timing.h"

#include <QAction>

namespace versanto {

void MainWindow::createWordTiming()
{
    m_words = std::make_unique<WordTiming>(*action(Command::TagWordTiming), *insertTagButton,
                                           *m_buffer, *m_document, *m_player);
}

void MainWindow::onTagStamp()
{
    if (m_words->on())
        m_words->stamp();
    else
        onTagAddTime();
}

void MainWindow::onTagRemoveWordTags()
{
    CommandScope scope(*m_buffer);
    removeWordTimeTagsInFile(*m_document);
}

void MainWindow::onPlaybackPreview()
{
    if (!m_preview)
        m_preview = new KaraokePreview(*m_buffer, *m_document, *m_player, this);
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

} // namespace versanto
