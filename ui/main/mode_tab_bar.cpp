#include "ui/main/mode_tab_bar.h"

#include <QKeySequence>
#include <QProxyStyle>
#include <QShortcutEvent>

namespace chronika {

namespace {
// The application style with a given padding on each side of a tab caption.
class CaptionPaddingStyle : public QProxyStyle {
public:
    explicit CaptionPaddingStyle(int padding) : padding_(padding) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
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
    auto* style = new CaptionPaddingStyle(captionPadding);
    style->setParent(this);
    setStyle(style);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
}

bool ModeTabBar::event(QEvent* event)
{
    // QTabBar answers a tab's access key with setCurrentIndex(), which is
    // silent for the tab already selected.
    if (event->type() == QEvent::Shortcut && currentIndex() >= 0) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->key() == QKeySequence::mnemonic(tabText(currentIndex()))) {
            emit selectedTabAccessKeyPressed(currentIndex());
            return true;
        }
    }
    return QTabBar::event(event);
}

QSize ModeTabBar::tabSizeHint(int) const
{
    return tabSize_;
}

QSize ModeTabBar::minimumTabSizeHint(int) const
{
    return tabSize_;
}

} // namespace chronika
