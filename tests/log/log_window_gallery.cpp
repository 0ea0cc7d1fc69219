// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the log window with a few calculations and writes its picture:
//   xvfb-run log_window_gallery docs/log-window.png
#include <QApplication>
#include <QTimer>

#include "ui/log/view_log_fm.h"

// Fills a log window with six fixed lines, shows it, and from a timer inside the event loop saves
// its picture to the given path, returning 1 if saving fails.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvik Chronika"));
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("log-window.png");

    chronika::TViewLogFm window;
    for (const char* line : {"01 Jan 1901,15 Mar 1905,4,2,14", "01 Jan 1901,15 Mar 1905,0,50,14",
                             "20 Aug 1850,31 Mar 1901,50,7,11", "28 January 2001,01 March 2001,0,1,1",
                             "Jan 1901,Mar 1905,4,2,14", "01 Jan 1901,01 Jan 1901,0,0,0"})
        window.AppendLogLine(QString::fromLatin1(line));
    window.ShowLog();

    int status = 0;
    // The 500 ms give the event loop time to paint the window before the grab; quit() follows a
    // failed save too.
    QTimer::singleShot(500, &window, [&] {
        if (!window.grab().save(output))
            status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
