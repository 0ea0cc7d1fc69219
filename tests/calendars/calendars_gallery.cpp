// SPDX-License-Identifier: GPL-3.0-or-later
// The Calendars window alone, with Washington's birth typed in, saved as a
// picture for the README:
//   xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" calendars_gallery docs/calendars-window.png
// Its layout at 96 and 192 dpi is checked by the accessibility folder's
// hidpi_gallery, with the other windows.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"
#include "ui/calendars/calendars_window.h"

int main(int argc, char** argv)
{
    using namespace chronika;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendars_gallery picture.png\n");
        return 2;
    }
    RegionalSettings settings;
    settings.DateSeparator = "/";
    settings.ShortDateFormat = "dd/MM/yyyy";
    CalendarsWindow window(settings, [] { return DaySerialFromYmd(2025, 6, 15); });
    window.ShowCalendars();
    window.DateText()->setText(QStringLiteral("11/02/1731/32"));
    int result = 0;
    QTimer::singleShot(500, &app, [&] {
        result = window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        QApplication::exit(result);
    });
    QApplication::exec();
    return result;
}
