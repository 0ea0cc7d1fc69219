// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base/menu_bar_keys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>

namespace chronika {

namespace {

// Switches on Alt navigation through a style set on the menu bar alone, and adds a window action
// that takes F10 to the first entry.
class MenuBarKeyStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void EnableMenuBarKeys(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    auto* style = new MenuBarKeyStyle;
    // setStyle() does not take ownership; as the bar's child the style is deleted with it.
    style->setParent(bar);
    bar->setStyle(style);

    auto* openFirstMenu = new QAction(&window);
    openFirstMenu->setObjectName(QStringLiteral("MenuBarKey"));
    openFirstMenu->setShortcut(QKeySequence(Qt::Key_F10));
    // Without being added to a widget, the action's shortcut would never fire.
    window.addAction(openFirstMenu);
    QObject::connect(openFirstMenu, &QAction::triggered, bar, [bar] {
        const QList<QAction*> entries = bar->actions();
        // first() must not be called on an empty list.
        if (!entries.isEmpty())
            bar->setActiveAction(entries.first());
    });
}

} // namespace chronika
