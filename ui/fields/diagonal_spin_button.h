// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The age field's spin button: one square split by its diagonal from the
// bottom-left to the top-right corner. The upper-left half steps up, the
// lower-right half down; the first step comes with the press, then, while
// the same half stays pressed, one after 400 ms and one every 100 ms.
#include <QTimer>
#include <QWidget>

namespace chronika {

class DiagonalSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit DiagonalSpinButton(QWidget* parent = nullptr);

    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    // +1 for the upper-left half at position, -1 for the lower-right.
    int HalfAt(QPointF position) const;
    // The repeat timer, for tests to read and fire without waiting.
    QTimer* RepeatTimer() { return &repeat_; }

signals:
    void Pressed();
    void Step(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Repeat();

    QTimer repeat_;
    int pressedHalf_ = 0; // 0 while nothing is pressed
    bool pointerOnPressedHalf_ = false;
};

} // namespace chronika
