// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures in docs/, each from a window of its own:
//   main-window-age.png    Age at Event, 1 January 1901 to 15 March 1905
//   main-window-birth.png  Birth Date from 15 March 1905 and 4 years,
//                          2 months, 14 days, qualifier Abt
//   main-window-event.png  Event Date from 1 January 1901 and that age
//   mode-tabs.png          the mouse over the Event Date tab, so the tabs
//                          are seen as buttons (Event Date hot-tracked)
// Written into the folder given (the current one without):
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" main_window_gallery docs
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

#include <functional>

#include "calc/calculation.h"
#include "tests/support/fixed_settings.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/help_menu_port.h"

namespace {

using namespace chronika;

class NoHelp : public HelpMenuPort {
public:
    void RunHelpCommand(HelpMenuCommand, QWidget*) override {}
    void LocateHelpFile() override {}
    void QuitHelp() override {}
};

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A window shown and set up by `prepare`, given time to paint, then saved.
bool Shoot(const QString& path, const std::function<void(TChronikaFm&)>& prepare)
{
    NoHelp help;
    TChronikaFm window(testing::DayFirstEnglish(), &testing::FixedToday, &help);
    window.show();
    Wait(300);
    prepare(window);
    Wait(300);
    return window.grab().save(path);
}

// The mode's fields filled as the pictures show them, calculated with the
// qualifier and the pattern "mmmm dd yyyyy".
void Calculate(TChronikaFm& window, CalcMode mode, const QString& qualifier)
{
    // Active, as a user sees it: activation shows the panels of the mode
    // the window starts in (Birth Date), a change of tab those of another.
    window.activateWindow();
    window.TabControl()->setCurrentIndex(mode);
    if (mode != ModeBirthDate)
        window.Birth()->SetFieldText(QStringLiteral("01/01/1901"));
    if (mode != ModeEventDate)
        window.Event()->SetFieldText(QStringLiteral("15/03/1905"));
    if (mode != ModeAgeAtEvent) {
        window.Years()->SetValue(4);
        window.Months()->SetValue(2);
        window.Days()->SetValue(14);
    }
    window.DateExt()->setCurrentIndex(window.DateExt()->findText(qualifier));
    window.DateFmt()->setCurrentIndex(window.DateFmt()->findText(QStringLiteral("mmmm dd yyyyy")));
    window.UpdateButtonClick();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    bool saved = Shoot(folder.filePath(QStringLiteral("main-window-age.png")),
                       [](TChronikaFm& window) { Calculate(window, ModeAgeAtEvent, QString()); });
    saved &= Shoot(folder.filePath(QStringLiteral("main-window-birth.png")),
                   [](TChronikaFm& window) { Calculate(window, ModeBirthDate, QStringLiteral("Abt ")); });
    saved &= Shoot(folder.filePath(QStringLiteral("main-window-event.png")),
                   [](TChronikaFm& window) { Calculate(window, ModeEventDate, QStringLiteral("Abt ")); });
    saved &= Shoot(folder.filePath(QStringLiteral("mode-tabs.png")), [](TChronikaFm& window) {
        QTabBar* tabs = window.TabControl();
        const QPointF over = tabs->tabRect(2).center();
        QMouseEvent move(QEvent::MouseMove, over, tabs->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tabs, &move);
    });
    return saved ? 0 : 1;
}
