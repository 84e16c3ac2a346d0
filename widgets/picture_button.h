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
// Events: OnClick is clicked(), OnDblClick doubleClicked(), OnMouseEnter/OnMouseLeave
// mouseEnter()/mouseLeave(), OnMouseDown/OnMouseUp/OnMouseMove mouseDown()/mouseUp()/mouseMove(),
// OnProgress progress(); the emitting button is QObject::sender(). Placement, anchoring,
// constraints, visibility, context menus and dragging are QWidget's own.
class TPictureButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TPictureButtonState ButtonState READ ButtonState WRITE setButtonState)
    Q_PROPERTY(bool FourStates READ FourStates WRITE setFourStates)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool IncrementalDisplay READ IncrementalDisplay WRITE setIncrementalDisplay)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)

public:
    // The ordinal is the frame's index in the strip.
    enum TPictureButtonState : std::uint8_t
    {
        pbsNormal,
        pbsHover,
        pbsDisabled,
        pbsPressed
    };
    Q_ENUM(TPictureButtonState)

    // Which sides the parent's layout pins. AutoSize fixes only the free dimensions: the width
    // for alNone, alLeft and alRight, the height for alNone, alTop and alBottom, none for alClient.
    enum TAlign : std::uint8_t
    {
        alNone,
        alTop,
        alBottom,
        alLeft,
        alRight,
        alClient
    };
    Q_ENUM(TAlign)

    enum TProgressStage : std::uint8_t
    {
        psStarting,
        psRunning,
        psEnding
    };
    Q_ENUM(TProgressStage)

    explicit TPictureButton(QWidget *parent = nullptr);
    ~TPictureButton() override;

    TPictureButtonState ButtonState() const { return m_buttonState; }
    // Kept only while the button is enabled; repaints at once either way.
    void setButtonState(TPictureButtonState state);

    bool FourStates() const { return m_fourStates; }
    // Does not resize: the size follows the new mode at the next picture or bounds change.
    void setFourStates(bool on);

    bool Center() const { return m_center; }
    void setCenter(bool on);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);
    // Only drawing the whole picture (FourStates off) honours transparency; the colour of the
    // bottom-left pixel becomes see-through.
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool on);
    bool IncrementalDisplay() const { return m_incrementalDisplay; }
    void setIncrementalDisplay(bool on) { m_incrementalDisplay = on; }

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    TAlign Align() const { return m_align; }
    void setAlign(TAlign align);

    const QPixmap &Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // The command identifier the window dispatches on.
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // A two-part hint "short|long": the short part becomes the tooltip, the long part the status
    // tip. A hint without "|" is both.
    QString Hint() const { return m_hint; }
    void setHint(const QString &hint);

    // Moves and sizes the button through the autosize rule, which also holds the autosized
    // dimensions against later resizes and layouts.
    void SetBounds(int left, int top, int width, int height);

    // The part of the picture shown for the current state (four-state mode).
    QRect GetFrameRect() const;
    // Where the picture (or its frame) is drawn, in the button's own coordinates.
    QRect GetDrawRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Forwards a picture loader's progress; with IncrementalDisplay the button repaints at once
    // when the loader asks for it. The sender passed on is the loader's, not the button.
    virtual void PictureProgress(QObject *sender, TProgressStage stage, int percentDone,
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
    void progress(QObject *sender, versanto::TPictureButton::TProgressStage stage, int percentDone,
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
    void PictureChange();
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
    TPictureButtonState m_buttonState = pbsNormal;
    bool m_autoSize = true;
    TAlign m_align = alNone;
    int m_tag = 0;
    QString m_hint;
    bool m_mouseInside = false;
    bool m_clickArmed = false; // a left press on the button awaits its release
};

using TPictureButtonState = TPictureButton::TPictureButtonState;
using enum TPictureButton::TPictureButtonState;

} // namespace versanto
