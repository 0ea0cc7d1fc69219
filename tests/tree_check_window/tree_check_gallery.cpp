// SPDX-License-Identifier: GPL-3.0-or-later
// The Check Family Tree window at the screen's dpi, the example tree checked
// and Mary Holt's disagreeing census ages selected. Every control must stand
// inside its parent and every label's text fit it; a problem is printed and
// fails the run. Given a file name it also saves the window. The picture in
// docs/ is made with
//   xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" tree_check_gallery docs/tree-check.png
// and, given a second file name, the report it exports is written there too.
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <cstdio>

#include "tests/support/fixed_settings.h"
#include "tests/support/layout_problems.h"
#include "tests/support/side_by_side.h"
#include "ui/tree_check/tree_check_window.h"

int main(int argc, char** argv)
{
    using namespace chronika;
    QApplication app(argc, argv);
    if (argc > 3) {
        std::fprintf(stderr, "usage: tree_check_gallery [picture.png [report.html]]\n");
        return 2;
    }
    TreeCheckWindow window(testing::DayFirstEnglish(), &testing::FixedToday);
    window.resize(1100, 760);
    window.show();
    QSignalSpy ended(&window, &TreeCheckWindow::CheckEnded);
    window.CheckTreeFile(QStringLiteral(CHRONIKA_SOURCE_DIR "/data/example-tree.ged"));
    if (!ended.wait(30000)) {
        std::fprintf(stderr, "the check did not end\n");
        return 1;
    }
    window.Table()->selectRow(3); // Mary Holt: two census ages, no birth fits both

    int result = 0;
    QTimer::singleShot(500, &app, [&] {
        result = testing::ReportProblems(testing::LayoutProblems(&window));
        if (argc >= 2 && !testing::SaveSideBySide({window.grab()}, QString::fromLocal8Bit(argv[1])))
            result = 1;
        if (argc == 3)
            window.ExportReport(QString::fromLocal8Bit(argv[2]));
        QApplication::exit(result);
    });
    QApplication::exec();
    return result;
}
