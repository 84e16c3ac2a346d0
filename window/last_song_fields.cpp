// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/last_song_fields.h"

#include "core/document.h"

#include <QWidget>

namespace versanto {

// Each field's palette is taken as it is at construction, before any dimming, so that refresh can
// always go back to it.
LastSongFields::LastSongFields(Document &document, QWidget &artist, QWidget &album, QWidget &editor,
                               QWidget &language, QObject *parent)
    : QObject(parent),
      m_document(document), m_fields{{&artist, int(Field::Artist), artist.palette()},
                                     {&album, int(Field::Album), album.palette()},
                                     {&editor, int(Field::Editor), editor.palette()},
                                     {&language, int(Field::Language), language.palette()}}
{
    // The document's last-song observer runs refresh; the direct call shows the marks the document
    // holds already.
    m_document.setLastSongObserver([this] { refresh(); });
    refresh();
}

LastSongFields::~LastSongFields()
{
    // Clears the observer so that the document no longer calls into this object once it is gone.
    m_document.setLastSongObserver({});
}

QString LastSongFields::toolTip()
{
    return tr("From the last song; not in the file yet");
}

QColor LastSongFields::dimmedColor()
{
    // The fields' lime, at half its light on their black.
    return QColor(0x00, 0x80, 0x00);
}

void LastSongFields::refresh()
{
    for (const Shown &shown : m_fields) {
        const bool dimmed = m_document.isFromLastSong(Field(shown.field));
        // Starting from the stored palette rather than the widget's current one gives an undimmed
        // field its own colours back.
        QPalette palette = shown.palette;
        if (dimmed) {
            for (const QPalette::ColorRole role :
                 {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                palette.setColor(role, dimmedColor());
        }
        // Palette and tooltip are set only when they differ, so a refresh with unchanged marks
        // leaves the widgets untouched.
        if (shown.widget->palette() != palette)
            shown.widget->setPalette(palette);
        const QString tip = dimmed ? toolTip() : QString();
        if (shown.widget->toolTip() != tip)
            shown.widget->setToolTip(tip);
    }
}

} // namespace versanto
