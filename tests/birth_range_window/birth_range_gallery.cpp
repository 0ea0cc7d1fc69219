// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window at the screen's dpi: a family's persons, one of
// them with three censuses that agree and a tombstone read by both counts,
// and another whose census ages drift, fitted with a year allowed. Every control must stand inside
// its parent and every label's text fit it; a problem is printed and fails
// the run. Given a file name it also saves both side by side. The pictures
// in docs/ are made with
//   xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" birth_range_gallery docs/birth-range.png
//   QT_FONT_DPI=192 xvfb-run -a -s "-screen 0 2800x1600x24 -dpi 192" birth_range_gallery
//   docs/birth-range-192.png
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>

#include "tests/support/fixed_settings.h"
#include "tests/support/layout_problems.h"
#include "tests/support/side_by_side.h"
#include "ui/birth_range/birth_range_window.h"

int main(int argc, char** argv)
{
    using namespace chronika;
    QApplication app(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: birth_range_gallery [picture.png]\n");
        return 2;
    }
    const std::vector<WrittenRecord> mary{{"EW1841", {}, {35}, AgeRule::Rounded5},
                                          {"EW1851", {}, {45}, AgeRule::Years},
                                          {"EW1861", {}, {55}, AgeRule::Years},
                                          {"", {1885, 8, 3}, {79, 9, 29}, AgeRule::Tombstone}};
    const std::vector<WrittenRecord> ann{{"EW1851", {}, {45}, AgeRule::Years},
                                         {"EW1861", {}, {55}, AgeRule::Years},
                                         {"EW1871", {}, {69}, AgeRule::Years}};
    BirthRangeWindow agree(testing::DayFirstEnglish(), &testing::FixedToday);
    agree.SetPersons({{QStringLiteral("Mary Holt"), mary},
                      {QStringLiteral("Ann Holt"), ann},
                      {QStringLiteral("John Holt"), {}}},
                     0);
    BirthRangeWindow disagree(testing::DayFirstEnglish(), &testing::FixedToday);
    disagree.SetPersons({{QStringLiteral("Mary Holt"), mary},
                         {QStringLiteral("Ann Holt"), ann},
                         {QStringLiteral("John Holt"), {}}},
                        1);
    disagree.SetToleranceYears(1);
    agree.show();
    disagree.show();

    int result = 0;
    QTimer::singleShot(500, &app, [&] {
        QStringList problems;
        QList<QPixmap> shots;
        for (QWidget* window : {static_cast<QWidget*>(&agree), static_cast<QWidget*>(&disagree)}) {
            problems << testing::LayoutProblems(window);
            shots << window->grab();
        }
        result = testing::ReportProblems(problems);
        if (argc == 2 && !testing::SaveSideBySide(shots, QString::fromLocal8Bit(argv[1])))
            result = 1;
        QApplication::exit(result);
    });
    QApplication::exec();
    return result;
}
