// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the help viewer on a page reached by a link, so Back is lit, and
// writes its picture:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" help_viewer_gallery docs/help-viewer.png
#include <QApplication>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "ui/help/help_viewer.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("help-viewer.png");

    chronika::HelpViewer viewer;
    viewer.SendHelp({QStringLiteral(CHRONIKA_HELP_SOURCE), chronika::HelpCommand::Finder, 0, {}, nullptr});
    emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("#census-ages")));

    int status = 0;
    QTimer::singleShot(500, &viewer, [&] {
        if (!viewer.grab().save(output))
            status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
