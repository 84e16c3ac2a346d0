// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class QAction;

namespace versanto {

class Document;
class QtTextBuffer;
class TimeTagSource;
class PictureButton;

// Word timing: while it is on, F5 (the menu item and the insert button) stamps words instead
// of lines, see stampWord. Keeps the mode, shows it by the check of Tag > Word timing and on
// the insert button, and makes each press one undo step.
class WordTiming : public QObject
{
    Q_OBJECT

public:
    WordTiming(QAction &item, PictureButton &button, QtTextBuffer &buffer, Document &document,
               TimeTagSource &source);
    ~WordTiming() override;

    bool on() const { return m_on; }
    void setOn(bool on);

    // One press of F5 in word timing.
    void stamp();

private:
    QAction &m_item;
    PictureButton &m_button;
    QtTextBuffer &m_buffer;
    Document &m_document;
    TimeTagSource &m_source;
    QPixmap m_linePicture;
    QPixmap m_wordPicture;
    QString m_lineToolTip; // the line stamp's, given back when word timing ends
    QString m_lineStatusTip;
    bool m_on = false;
};

} // namespace versanto
