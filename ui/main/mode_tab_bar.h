// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bar of mode tabs. A tab's access key (Alt+A, Alt+B, Alt+E) applies its
// mode also when that tab is already selected; a click on the selected tab
// does nothing. Every tab has the same width, padded less than the style
// would pad it so that the captions fit.
//
// The tabs are drawn as buttons, as the window was designed: the selected
// one pressed in, the others raised, and the one under the mouse hot-tracked
// (its caption in the link colour, its button lit as the style lights a
// button under the mouse).
#include <QTabBar>

namespace chronika {

class ModeTabBar : public QTabBar {
    Q_OBJECT
public:
    ModeTabBar(QSize tabSize, int captionPadding, QWidget* parent = nullptr);

    // The tab under the mouse, -1 for none.
    int HotTab() const { return hotTab_; }

signals:
    // The access key of the tab that is already selected was pressed.
    void selectedTabAccessKeyPressed(int index);

protected:
    bool event(QEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHotTab(int index);

    QSize tabSize_;
    int hotTab_ = -1;
};

} // namespace chronika
