// The side fields that hold the last song's values, and the option that fills them in.
#include "window/main_window.h"

#include "window/last_song_fields.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace versanto {

void MainWindow::createLastSongFields()
{
    m_lastSong =
        std::make_unique<LastSongFields>(*m_document, *artistField, *albumField, *editorNameField, *languageBox);
}

void MainWindow::onFillFromLastSong(QObject *sender)
{
    const auto *item = qobject_cast<QAction *>(sender);
    const bool fill = item ? item->isChecked() : !m_document->fillsFromLastSong();
    m_document->setFillFromLastSong(fill);
    m_actions.value(QStringLiteral("NViewFillFromLastSong"))->setChecked(fill);
}

} // namespace versanto
