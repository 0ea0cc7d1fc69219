#pragma once
// The bar of mode tabs. A tab's access key (Alt+A, Alt+B, Alt+E) applies its
// mode also when that tab is already selected; a click on the selected tab
// does nothing. Every tab has the same width, padded less than the style
// would pad it so that the captions fit.
#include <QTabBar>

namespace chronika {

class ModeTabBar : public QTabBar {
    Q_OBJECT
public:
    ModeTabBar(QSize tabSize, int captionPadding, QWidget* parent = nullptr);

signals:
    // The access key of the tab that is already selected was pressed.
    void selectedTabAccessKeyPressed(int index);

protected:
    bool event(QEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    QSize tabSize_;
};

} // namespace chronika
