// SPDX-License-Identifier: GPL-3.0-or-later
// The side fields that hold the last song's values, and the option that fills them in.
#include "window/main_window.h"

#include "window/last_song_fields.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace versanto {

void MainWindow::createLastSongFields()
{
    m_lastSong = std::make_unique<LastSongFields>(*m_document, *artistField, *albumField,
                                                  *editorNameField, *languageBox);
}

void MainWindow::onFillFromLastSong()
{
    const bool fill = action(Command::OptionFillFromLastSong)->isChecked();
    m_document->setFillFromLastSong(fill);
}

} // namespace versanto
