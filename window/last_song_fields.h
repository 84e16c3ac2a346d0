// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace versanto {

class Document;

// Shows which side fields hold the last song's artist, album, editor or language rather than
// the file's: in a dimmed colour, with a tooltip saying so, until the user edits the field or
// saves (the document's marks, Document::isFromLastSong).
class LastSongFields : public QObject
{
    Q_OBJECT

public:
    // The four fields in the order artist, album, editor, language.
    LastSongFields(Document &document, QWidget &artist, QWidget &album, QWidget &editor,
                   QWidget &language, QObject *parent = nullptr);
    ~LastSongFields() override;

    static QString toolTip();
    // The text colour of a dimmed field.
    static QColor dimmedColor();

    // Shows the document's marks as they are now.
    void refresh();

private:
    struct Shown
    {
        QWidget *widget;
        int field;
        QPalette palette; // as the field was made
    };

    Document &m_document;
    Shown m_fields[4];
};

} // namespace versanto
