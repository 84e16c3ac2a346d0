// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/word_timing.h"

#include "core/word_stamp.h"
#include "widgets/picture_button.h"
#include "widgets/qt_text_buffer.h"

#include <QAction>
#include <QPainter>

namespace versanto {
namespace {

constexpr int kFrames = 4; // the insert button's picture is a four-state strip

// The line picture with a pair of angle brackets in each frame's corner, the form of a word
// tag, so that the button says which stamp F5 makes.
QPixmap wordPicture(const QPixmap &line)
{
    QPixmap word = line.copy();
    if (word.isNull())
        return word;
    QPainter painter(&word);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 1.5));
    const int frameHeight = word.height() / kFrames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const QPointF corner(word.width() - 9.5, frame * frameHeight + 2.5);
        painter.drawPolyline(
            QPolygonF{corner + QPointF(3, 0), corner + QPointF(0, 3), corner + QPointF(3, 6)});
        painter.drawPolyline(
            QPolygonF{corner + QPointF(5, 0), corner + QPointF(8, 3), corner + QPointF(5, 6)});
    }
    return word;
}

} // namespace

WordTiming::WordTiming(QAction &item, PictureButton &button, QtTextBuffer &buffer,
                       Document &document, TimeTagSource &source)
    : m_item(item), m_button(button), m_buffer(buffer), m_document(document), m_source(source),
      m_linePicture(button.picture()), m_wordPicture(wordPicture(m_linePicture)),
      m_lineToolTip(button.toolTip()), m_lineStatusTip(button.statusTip())
{
}

WordTiming::~WordTiming() = default;

void WordTiming::setOn(bool on)
{
    m_on = on;
    m_item.setChecked(on);
    m_button.setPicture(on ? m_wordPicture : m_linePicture);
    m_button.setToolTip(on ? tr("Insert Word Time-tag") : m_lineToolTip);
    m_button.setStatusTip(on ? tr(" Insert a time-tag before the next word of current line")
                             : m_lineStatusTip);
}

void WordTiming::stamp()
{
    CommandScope scope(m_buffer);
    stampWord(m_document, m_source);
}

} // namespace versanto
