// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fields/diagonal_spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace chronika {

// Turns mouse presses on either side of the diagonal into Step signals, and draws the two halves.
// A left press fixes the half for the whole drag, sends Pressed and then the first Step, and
// starts the timer behind the later steps. Moving the pointer off that half pauses the steps
// without stopping the timer, and release ends the press. The painting reads the same two fields
// as the stepping, so a half looks sunken just while it can step.
DiagonalSpinButton::DiagonalSpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    connect(&repeat_, &QTimer::timeout, this, &DiagonalSpinButton::Repeat);
}

// In a 20 by 20 button, (5, 5) gives 0.25 + 0.25 = 0.5 and so +1, while (15, 15) gives 1.5 and so
// -1. A point on the diagonal itself, such as (10, 10), counts as the lower half. Points outside
// the button get an answer too, so a caller that cares must check the bounds first.
int DiagonalSpinButton::HalfAt(QPointF position) const
{
    // The diagonal runs from (0, height) to (width, 0): above it x/w + y/h < 1.
    const qreal x = position.x() / width();
    const qreal y = position.y() / height();
    return x + y < 1 ? 1 : -1;
}

void DiagonalSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedHalf_ = HalfAt(event->position());
    pointerOnPressedHalf_ = true;
    emit Pressed();
    emit Step(pressedHalf_);
    // Starting with the long delay at each press undoes the short interval that Repeat left from
    // the press before.
    repeat_.start(FirstRepeatMs);
    update();
}

void DiagonalSpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (pressedHalf_ == 0)
        return;
    // The bounds check is needed because HalfAt extends the diagonal beyond the button.
    const bool onHalf =
        rect().contains(event->position().toPoint()) && HalfAt(event->position()) == pressedHalf_;
    if (onHalf != pointerOnPressedHalf_) {
        pointerOnPressedHalf_ = onHalf;
        update();
    }
}

void DiagonalSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    repeat_.stop();
    pressedHalf_ = 0;
    update();
}

void DiagonalSpinButton::Repeat()
{
    // The first timeout comes after the long wait; from here on the short interval holds. It is
    // set even when no step is sent, so a pointer that returns to its half finds the quick pace.
    repeat_.setInterval(RepeatMs);
    if (pressedHalf_ != 0 && pointerOnPressedHalf_)
        emit Step(pressedHalf_);
}

void DiagonalSpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Half a pixel in on each side keeps the one-pixel outline within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPalette& colours = palette();

    // Draw the two halves: the pressed one sunken (dark), the other raised.
    auto half = [&](int direction) {
        QPainterPath path;
        if (direction > 0) {
            path.moveTo(box.bottomLeft());
            path.lineTo(box.topLeft());
            path.lineTo(box.topRight());
        } else {
            path.moveTo(box.bottomLeft());
            path.lineTo(box.bottomRight());
            path.lineTo(box.topRight());
        }
        path.closeSubpath();
        const bool down = pressedHalf_ == direction && pointerOnPressedHalf_;
        painter.fillPath(path, colours.color(down ? QPalette::Mid : QPalette::Button));
    };
    half(1);
    half(-1);

    // Raised edges and the diagonal.
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(colours.color(QPalette::Shadow));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(box.bottomLeft(), box.topRight());

    // Arrows: up in the upper-left corner, down in the lower-right.
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink =
        colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const qreal s = std::min(box.width(), box.height());
    const qreal a = s * 0.2; // half the arrow's width
    auto arrow = [&](QPointF centre, int direction) {
        QPainterPath path;
        path.moveTo(centre.x() - a, centre.y() + direction * a / 2);
        path.lineTo(centre.x() + a, centre.y() + direction * a / 2);
        // y grows downwards, so direction 1 puts the tip above the base and -1 puts it below.
        path.lineTo(centre.x(), centre.y() - direction * a / 2);
        path.closeSubpath();
        painter.fillPath(path, ink);
    };
    arrow(box.topLeft() + QPointF(box.width() * 0.3, box.height() * 0.3), 1);
    arrow(box.topLeft() + QPointF(box.width() * 0.7, box.height() * 0.7), -1);
}

} // namespace chronika
