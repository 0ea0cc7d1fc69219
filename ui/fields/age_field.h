// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An age field: a one-line edit for a whole number with the diagonal spin
// button at its right end. It takes digits, "+" and "-"; the arrow keys and
// the button step within the range, which leaving the field applies to a
// whole number outside it. text() is what the calculation reads.
#include <QLineEdit>

#include "calc/age_value.h"

namespace chronika {

class DiagonalSpinButton;

class AgeField : public QLineEdit {
    Q_OBJECT
public:
    AgeField(int minValue, int maxValue, QWidget* parent = nullptr);

    // IntegerFromText of text(), or the lowest value.
    int Value() const;
    // Held within the range, rounded, written in plain decimal.
    void SetValue(double value);

    DiagonalSpinButton* SpinButton() const { return spin_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StepValue(int direction);

    AgeRange range_;
    DiagonalSpinButton* spin_;
};

} // namespace chronika
