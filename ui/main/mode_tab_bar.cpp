// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/mode_tab_bar.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace chronika {

namespace {
// The application style with a given padding on each side of a tab caption.
class CaptionPaddingStyle : public QProxyStyle {
public:
    explicit CaptionPaddingStyle(int padding) : padding_(padding) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // The metric counts the blank on both sides together, so a padding of 3 is returned as 6.
        if (metric == PM_TabBarTabHSpace)
            return 2 * padding_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int padding_;
};
} // namespace

ModeTabBar::ModeTabBar(QSize tabSize, int captionPadding, QWidget* parent)
    : QTabBar(parent), tabSize_(tabSize)
{
    // Built without a base style, the proxy hands everything but the padding to the application's
    // style.
    auto* style = new CaptionPaddingStyle(captionPadding);
    // setStyle() does not take ownership, so the bar is made the parent and deletes the style with
    // itself.
    style->setParent(this);
    setStyle(style);
    setDrawBase(false);
    // Otherwise the bar could stretch the tabs past tabSizeHint() to fill its width.
    setExpanding(false);
    setUsesScrollButtons(false);
    // Hot tracking needs every move, not only those with a button held.
    setMouseTracking(true);
}

bool ModeTabBar::event(QEvent* event)
{
    // QTabBar answers a tab's access key with setCurrentIndex(), which is
    // silent for the tab already selected.
    if (event->type() == QEvent::Shortcut && currentIndex() >= 0) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // "&Birth Date" yields Alt+B. The key of another tab does not match here and goes on to
        // QTabBar, which selects that tab and emits currentChanged().
        if (shortcut->key() == QKeySequence::mnemonic(tabText(currentIndex()))) {
            emit selectedTabAccessKeyPressed(currentIndex());
            return true;
        }
    }
    return QTabBar::event(event);
}

void ModeTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = tabRect(index);
        button.text = tabText(index);
        // initFrom() copies the state of the whole bar. These two flags belong to single tabs, so
        // they are cleared here and set again below for the tab concerned.
        button.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (index == currentIndex()) {
            button.state |= QStyle::State_Sunken | QStyle::State_On;
            if (hasFocus())
                button.state |= QStyle::State_HasFocus;
        } else {
            button.state |= QStyle::State_Raised;
        }
        // A disabled bar shows no hot tab, even if the mouse was over one when it was disabled.
        if (index == hotTab_ && isEnabled()) {
            button.state |= QStyle::State_MouseOver;
            button.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Link));
        }
        painter.drawControl(QStyle::CE_PushButton, button);
    }
}

void ModeTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // tabAt() gives -1 beside the tabs, which is also the value for no hot tab.
    SetHotTab(tabAt(event->position().toPoint()));
    QTabBar::mouseMoveEvent(event);
}

void ModeTabBar::leaveEvent(QEvent* event)
{
    SetHotTab(-1);
    QTabBar::leaveEvent(event);
}

void ModeTabBar::SetHotTab(int index)
{
    // With mouse tracking on, this runs for each small move; a repaint is needed only when the tab
    // changes.
    if (index == hotTab_)
        return;
    hotTab_ = index;
    update();
}

QSize ModeTabBar::tabSizeHint(int) const
{
    return tabSize_;
}

// The same as the ordinary size, so a bar short of room does not squeeze the tabs and elide their
// captions.
QSize ModeTabBar::minimumTabSizeHint(int) const
{
    return tabSize_;
}

} // namespace chronika
