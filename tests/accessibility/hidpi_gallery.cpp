// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at the screen's dpi: the main window (Event Date mode, with the
// Birth field's calendar open), the log window, the About box and the
// Calendars window with Washington's birth typed in. Every
// control must stand inside its parent and every label's text must fit it;
// a problem is printed and fails the run. Given a file name it also saves the
// windows side by side. The pictures in docs/ are made with
//   xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" hidpi_gallery docs/hidpi-96.png
// at 192 dpi, where Qt doubles every pixel (device pixel ratio 2, logical dpi
// 96, as on a desktop whose Xft.dpi is 192), with
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 192" hidpi_gallery docs/hidpi-192.png
// and at 192 dpi with Qt's scaling off, where the windows scale their own
// designed pixels by logical dpi / 96, with
//   QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 192"
//       hidpi_gallery docs/hidpi-192-logical.png
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"
#include "tests/support/layout_problems.h"
#include "tests/support/side_by_side.h"
#include "ui/about/about_box.h"
#include "ui/calendars/calendars_window.h"
#include "ui/fields/calendar_popup.h"
#include "ui/fields/date_field.h"
#include "ui/log/view_log_fm.h"
#include "ui/main/chronika_fm.h"

namespace {

using namespace chronika;
using chronika::testing::LayoutProblems;

QPixmap Shot(QWidget* window)
{
    return window->grab();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: hidpi_gallery [picture.png]\n");
        return 2;
    }
    RegionalSettings settings;
    settings.DateSeparator = "/";
    settings.ShortDateFormat = "dd/MM/yyyy";
    const TodayClock today = [] { return DaySerialFromYmd(2025, 6, 15); };

    TChronikaFm main(settings, today);
    TViewLogFm log;
    TAboutBox about(nullptr, [] { return std::optional<std::vector<unsigned char>>(); });
    main.SetLogPort(&log);
    main.show();
    main.TabControl()->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i)
        main.UpdateButtonClick();

    const QScreen* screen = main.screen();
    std::printf("logical dpi %.0f, device pixel ratio %.2f, font %s %.1f pt = %d px\n",
                screen->logicalDotsPerInch(), screen->devicePixelRatio(), qPrintable(main.font().family()),
                main.font().pointSizeF(), QFontMetrics(main.font()).height());

    // First the main window with the calendar, which opens only from the
    // focused field of the active window; then the log window and the box.
    QStringList problems;
    QList<QPixmap> shots;
    QTimer::singleShot(300, &app, [&] { main.activateWindow(); });
    QTimer::singleShot(600, &app, [&] {
        // Taken at once: a window system that activates the calendar's own
        // window (offscreen does) closes it again as the field loses focus.
        main.Birth()->OpenCalendar();
        if (!main.Birth()->IsCalendarOpen())
            problems << QStringLiteral("the Birth field's calendar did not open");
        for (QWidget* window :
             {static_cast<QWidget*>(&main), static_cast<QWidget*>(main.Birth()->Calendar())}) {
            problems << LayoutProblems(window);
            shots << Shot(window);
        }
    });
    QTimer::singleShot(900, &app, [&] {
        log.ShowLog();
        about.ShowAbout();
        main.CalendarsClick();
        main.Calendars()->DateText()->setText(QStringLiteral("11/02/1731/32"));
    });
    int result = 0;
    QTimer::singleShot(1500, &app, [&] {
        for (QWidget* window : {static_cast<QWidget*>(&log), static_cast<QWidget*>(&about),
                                static_cast<QWidget*>(main.Calendars())}) {
            problems << LayoutProblems(window);
            shots << Shot(window);
        }
        result = testing::ReportProblems(problems);

        if (argc == 2 && !testing::SaveSideBySide(shots, QString::fromLocal8Bit(argv[1])))
            result = 1;
        QApplication::exit(result);
    });
    QApplication::exec();
    return result;
}
