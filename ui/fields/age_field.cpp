// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fields/age_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

#include "ui/fields/diagonal_spin_button.h"

namespace chronika {

// Edits an age as plain text and leaves reading, stepping and holding it in range to the functions
// of calc/age_value.h, which get the text and the range fixed here. The text is the only copy of
// the value: the arrow keys and the spin button both end in StepValue, which works from whatever
// the field holds. Typed characters are tested before the line edit sees them, but the range is
// applied to typed text only when the focus leaves for another control.
AgeField::AgeField(int minValue, int maxValue, QWidget* parent)
    : QLineEdit(parent), range_{minValue, maxValue}, spin_(new DiagonalSpinButton(this))
{
    // Typed text goes through the character test; no input method composes it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    spin_->setAccessibleName(QStringLiteral("Spin"));
    spin_->setAccessibleDescription(
        QStringLiteral("Upper-left half counts up, lower-right half down; so do the Up and Down keys"));
    connect(spin_, &DiagonalSpinButton::Pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(spin_, &DiagonalSpinButton::Step, this, &AgeField::StepValue);
    setText(QStringLiteral("0"));
}

int AgeField::Value() const
{
    return AgeValueFromText(text().toStdString(), range_);
}

void AgeField::SetValue(double value)
{
    setText(QString::fromStdString(AgeTextFromValue(value, range_)));
}

void AgeField::StepValue(int direction)
{
    setText(QString::fromStdString(SteppedAgeText(text().toStdString(), direction, range_)));
}

void AgeField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        StepValue(1);
        return;
    case Qt::Key_Down:
        StepValue(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Dialog keys: the window runs its default command with the text as
        // typed, the range not applied first.
        event->ignore();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const auto commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!typed.isEmpty() && typed.front().isPrint() && !(event->modifiers() & commandKeys)) {
        // One refused character drops the whole key press, so nothing of a longer text is typed in
        // part.
        for (char32_t character : typed.toStdU32String())
            if (!IsAgeFieldCharacter(character)) {
                QApplication::beep();
                return;
            }
    }
    QLineEdit::keyPressEvent(event);
}

void AgeField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving for another control; not the window losing the activation.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Set only when it differs: setText clears the undo history and moves the cursor even for an
    // equal text.
    const QString held = QString::fromStdString(AgeTextOnLeaving(text().toStdString(), range_));
    if (held != text())
        setText(held);
}

void AgeField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button is a square inside the frame: a field 60 wide and 22 high with a frame of 2 gives
    // a side of 18 at x = 40.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = height() - 2 * frame;
    spin_->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}

} // namespace chronika
