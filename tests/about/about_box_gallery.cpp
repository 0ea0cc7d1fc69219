// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the About box as the program does, with this build's own record, and
// saves what the screen shows of it; docs/about-box.png is made with
//   xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" about_box_gallery docs/about-box.png
#include "ui/about/about_box.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: about_box_gallery <picture.png>\n");
        return 2;
    }
    chronika::TAboutBox box;
    box.ShowAbout();
    // Give the window system time to map and paint the box.
    QTimer::singleShot(1000, &box, [&] {
        const QPixmap shot = box.screen()->grabWindow(box.winId());
        QApplication::exit(!shot.isNull() && shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1);
    });
    return QApplication::exec();
}
