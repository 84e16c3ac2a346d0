// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

class QEnterEvent;
class QMouseEvent;
class QPaintEvent;

namespace versanto {

// A button that shows one frame of a picture strip: in four-state mode the picture holds four
// frames of equal height stacked top to bottom (normal, hover, disabled, pressed) and the button
// shows the frame of its state. It never takes the keyboard focus, so clicking it leaves the
// caret where it was.
//
// Besides clicked() it reports the mouse (entering, leaving, presses, moves) and the progress
// of a picture loader; the emitting button is QObject::sender(). Placement, constraints,
// visibility, context menus and dragging are QWidget's own.
class PictureButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(State buttonState READ buttonState WRITE setButtonState)
    Q_PROPERTY(bool fourStates READ fourStates WRITE setFourStates)
    Q_PROPERTY(bool centered READ centered WRITE setCentered)
    Q_PROPERTY(bool stretched READ stretched WRITE setStretched)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool incrementalDisplay READ incrementalDisplay WRITE setIncrementalDisplay)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(Qt::Orientations autoSizeOrientations READ autoSizeOrientations WRITE
                   setAutoSizeOrientations)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)

public:
    // The ordinal is the frame's index in the strip.
    enum State : std::uint8_t
    {
        Normal,
        Hover,
        Disabled,
        Pressed
    };
    Q_ENUM(State)

    enum ProgressStage : std::uint8_t
    {
        ProgressStarting,
        ProgressRunning,
        ProgressEnding
    };
    Q_ENUM(ProgressStage)

    explicit PictureButton(QWidget *parent = nullptr);
    ~PictureButton() override;

    State buttonState() const { return m_buttonState; }
    // Kept only while the button is enabled; repaints at once either way.
    void setButtonState(State state);

    bool fourStates() const { return m_fourStates; }
    // Does not resize: the size follows the new mode at the next picture or bounds change.
    void setFourStates(bool on);

    bool centered() const { return m_center; }
    void setCentered(bool on);
    bool stretched() const { return m_stretch; }
    void setStretched(bool on);
    // Only drawing the whole picture (fourStates off) honours transparency; the colour of the
    // bottom-left pixel becomes see-through.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    bool incrementalDisplay() const { return m_incrementalDisplay; }
    void setIncrementalDisplay(bool on) { m_incrementalDisplay = on; }

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // The dimensions that autoSize takes from the picture; the others follow the layout (a
    // button in a row of a fixed height takes only its width from the picture).
    Qt::Orientations autoSizeOrientations() const { return m_autoSizeOrientations; }
    void setAutoSizeOrientations(Qt::Orientations orientations);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // Moves and sizes the button through the autosize rule, which also holds the autosized
    // dimensions against later resizes and layouts.
    void setBounds(int left, int top, int width, int height);

    // The part of the picture shown for the current state (four-state mode).
    QRect frameRect() const;
    // Where the picture (or its frame) is drawn, in the button's own coordinates.
    QRect drawRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Forwards a picture loader's progress; with incrementalDisplay the button repaints at once
    // when the loader asks for it. The sender passed on is the loader's, not the button.
    virtual void pictureProgress(QObject *sender, ProgressStage stage, int percentDone,
                                 bool redrawNow, const QRect &rect, const QString &message);

public Q_SLOTS:
    // Hides QWidget::setEnabled so that setting the current value again still resets a hover or
    // pressed frame to normal.
    void setEnabled(bool enabled);

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseEnter();
    void mouseLeave();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMove(Qt::KeyboardModifiers modifiers, QPoint pos);
    void progress(QObject *sender, versanto::PictureButton::ProgressStage stage, int percentDone,
                  bool redrawNow, const QRect &rect, const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void pictureChanged();
    int frameHeight() const;
    // The picture's width by the frame height (four-state) or the picture height.
    QSize naturalSize() const;
    void handleMouseEnter();
    void handleMouseLeave();
    void applyEnabledState();

    QPixmap m_picture;
    QPixmap m_maskedPicture; // m_picture with its transparent colour masked out
    bool m_stretch = false;
    bool m_center = false;
    bool m_incrementalDisplay = false;
    bool m_transparent = false;
    bool m_painting = false;
    bool m_fourStates = true;
    State m_buttonState = PictureButton::Normal;
    bool m_autoSize = true;
    Qt::Orientations m_autoSizeOrientations = Qt::Horizontal | Qt::Vertical;
    bool m_mouseInside = false;
    bool m_clickArmed = false; // a left press on the button awaits its release
};

} // namespace versanto
