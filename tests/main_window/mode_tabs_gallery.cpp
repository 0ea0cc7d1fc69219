// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the main window with the mouse over the Event Date tab, so the tabs
// are seen as buttons (Birth Date pressed, Event Date hot-tracked), and writes
// its picture:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" mode_tabs_gallery docs/mode-tabs.png
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

#include "calendar/day_serial.h"
#include "tests/support/fixed_settings.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/help_menu_port.h"

namespace {
class NoHelp : public chronika::HelpMenuPort {
public:
    void RunHelpCommand(chronika::HelpMenuCommand, QWidget*) override {}
    void LocateHelpFile() override {}
    void QuitHelp() override {}
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mode-tabs.png");

    NoHelp help;
    chronika::TChronikaFm window(chronika::testing::DayFirstEnglish(), &chronika::testing::FixedToday, &help);
    window.show();

    int status = 0;
    QTimer::singleShot(300, &window, [&] {
        QTabBar* tabs = window.TabControl();
        const QPointF over = tabs->tabRect(2).center();
        QMouseEvent move(QEvent::MouseMove, over, tabs->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tabs, &move);
    });
    QTimer::singleShot(600, &window, [&] {
        if (!window.grab().save(output))
            status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
