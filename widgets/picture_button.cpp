// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picture_button.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>

namespace versanto {

PictureButton::PictureButton(QWidget *parent) : QWidget(parent)
{
    // The editor must keep the caret while a transport or tag button is clicked.
    setFocusPolicy(Qt::NoFocus);
    // mouseMove() is raised whenever the pointer moves over the button, not only while pressed.
    setMouseTracking(true);
    // Without a picture an autosized button is 0 by 0 until one arrives.
    setBounds(0, 0, 100, 100);
}

PictureButton::~PictureButton() = default;

void PictureButton::setButtonState(State state)
{
    if (isEnabled())
        m_buttonState = state;
    repaint();
}

void PictureButton::setFourStates(bool on)
{
    m_fourStates = on;
    update();
}

void PictureButton::setCentered(bool on)
{
    if (m_center == on)
        return;
    m_center = on;
    pictureChanged();
}

void PictureButton::setStretched(bool on)
{
    if (m_stretch == on)
        return;
    m_stretch = on;
    pictureChanged();
}

void PictureButton::setTransparent(bool on)
{
    if (m_transparent == on)
        return;
    m_transparent = on;
    pictureChanged();
}

void PictureButton::setAutoSize(bool on)
{
    m_autoSize = on;
    setBounds(x(), y(), width(), height());
}

void PictureButton::setAutoSizeOrientations(Qt::Orientations orientations)
{
    m_autoSizeOrientations = orientations;
    setBounds(x(), y(), width(), height());
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    pictureChanged();
}

void PictureButton::setEnabled(bool enabled)
{
    const bool was = isEnabled();
    QWidget::setEnabled(enabled);
    // A real change reaches applyEnabledState() through changeEvent().
    if (was == isEnabled())
        applyEnabledState();
}

void PictureButton::applyEnabledState()
{
    if (isEnabled()) {
        setButtonState(PictureButton::Normal);
    } else {
        m_buttonState = PictureButton::Disabled;
        repaint();
    }
}

int PictureButton::frameHeight() const
{
    return m_picture.height() / 4;
}

QSize PictureButton::naturalSize() const
{
    return {m_picture.width(), m_fourStates ? frameHeight() : m_picture.height()};
}

void PictureButton::setBounds(int left, int top, int width, int height)
{
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (m_autoSize) {
        const QSize natural = naturalSize();
        if (m_autoSizeOrientations & Qt::Horizontal) {
            width = natural.width();
            minimum.setWidth(width);
            maximum.setWidth(width);
            policy.setHorizontalPolicy(QSizePolicy::Fixed);
        }
        if (m_autoSizeOrientations & Qt::Vertical) {
            height = natural.height();
            minimum.setHeight(height);
            maximum.setHeight(height);
            policy.setVerticalPolicy(QSizePolicy::Fixed);
        }
    }
    // Qt clamps every later resize, a layout's included, to these limits, which is how the
    // autosized dimensions stay with the picture.
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    setSizePolicy(policy);
    setGeometry(left, top, width, height);
    updateGeometry();
}

QSize PictureButton::sizeHint() const
{
    return m_picture.isNull() ? size() : naturalSize();
}

QSize PictureButton::minimumSizeHint() const
{
    return minimumSize();
}

void PictureButton::pictureChanged()
{
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        setBounds(x(), y(), m_picture.width(), naturalSize().height());

    if (!m_picture.isNull()) {
        m_maskedPicture = QPixmap();
        if (m_transparent && !m_picture.hasAlphaChannel()) {
            const QImage image = m_picture.toImage();
            const QRgb key = image.pixel(0, image.height() - 1);
            m_maskedPicture = m_picture;
            m_maskedPicture.setMask(
                QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor), Qt::MonoOnly));
        }
        // The parent need not paint beneath the button when what is drawn covers it. In
        // four-state mode that is one frame, not the whole strip: a 30 by 88 strip in a 30 by
        // 23 button leaves the bottom row to the parent.
        const bool seeThrough = m_transparent || m_picture.hasAlphaChannel();
        const QSize drawn = naturalSize();
        const bool covers = m_stretch || (drawn.width() >= width() && drawn.height() >= height());
        setAttribute(Qt::WA_OpaquePaintEvent, !seeThrough && covers);
    } else {
        m_maskedPicture = QPixmap();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    if (!m_painting)
        update();
}

QRect PictureButton::frameRect() const
{
    const int h = frameHeight();
    return {0, h * static_cast<int>(m_buttonState), m_picture.width(), h};
}

QRect PictureButton::drawRect() const
{
    if (m_stretch)
        return rect();
    const int h = m_fourStates ? frameHeight() : m_picture.height();
    if (m_center) {
        // Integer division truncates toward zero, so a picture one pixel too wide overhangs
        // on the right, three pixels too wide starts at -1.
        return {(width() - m_picture.width()) / 2, (height() - h) / 2, m_picture.width(), h};
    }
    return {0, 0, m_picture.width(), h};
}

void PictureButton::paintEvent(QPaintEvent *)
{
    const bool saved = m_painting;
    m_painting = true;
    const auto restore = qScopeGuard([this, saved] { m_painting = saved; });

    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (!m_fourStates) {
        painter.drawPixmap(drawRect(), m_maskedPicture.isNull() ? m_picture : m_maskedPicture);
        return;
    }
    const QRect frame = frameRect();
    if (frame.isEmpty())
        return;
    // A plain pixel copy: the frames are opaque artwork and their transparency plays no part.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(drawRect(), m_picture, frame);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    handleMouseEnter();
}

void PictureButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    handleMouseLeave();
}

void PictureButton::handleMouseEnter()
{
    if (m_mouseInside)
        return;
    m_mouseInside = true;
    setButtonState(PictureButton::Hover);
    Q_EMIT mouseEnter();
}

void PictureButton::handleMouseLeave()
{
    // Qt holds back the leave while a button is held and sends it after the release;
    // mouseMoveEvent() has then already left on its behalf.
    if (!m_mouseInside)
        return;
    m_mouseInside = false;
    setButtonState(PictureButton::Normal);
    Q_EMIT mouseLeave();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_clickArmed = true;
        setButtonState(PictureButton::Pressed);
    }
    Q_EMIT mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click: no click follows its release, so a fast double-click
    // runs the button's command once.
    if (event->button() == Qt::LeftButton) {
        m_clickArmed = false;
        Q_EMIT doubleClicked();
        setButtonState(PictureButton::Pressed);
    }
    Q_EMIT mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const bool click = m_clickArmed && rect().contains(pos);
        m_clickArmed = false;
        if (click) {
            // The command runs while the pressed frame is shown; it may close the window that
            // holds this button.
            const QPointer<PictureButton> alive(this);
            Q_EMIT clicked();
            if (!alive)
                return;
        }
    }
    if (m_buttonState == PictureButton::Pressed)
        setButtonState(PictureButton::Hover);
    Q_EMIT mouseUp(event->button(), event->modifiers(), pos);
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While a button is held Qt sends no enter or leave, so the frame would stay pressed with
    // the pointer far away; follow the pointer here instead.
    const bool inside = rect().contains(pos);
    if (inside != m_mouseInside) {
        if (inside)
            handleMouseEnter();
        else
            handleMouseLeave();
    }
    Q_EMIT mouseMove(event->modifiers(), pos);
}

void PictureButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyEnabledState();
}

void PictureButton::pictureProgress(QObject *sender, ProgressStage stage, int percentDone,
                                    bool redrawNow, const QRect &rect, const QString &message)
{
    if (m_incrementalDisplay && redrawNow)
        repaint();
    Q_EMIT progress(sender, stage, percentDone, redrawNow, rect, message);
}

} // namespace versanto
