// SPDX-License-Identifier: GPL-3.0-or-later
// Where a tool window opens the first time: beside the main window, wholly
// inside the available area, covering as little of the main window as the
// area allows. Frames are rectangles x, y, width, height.
#include "ui/storage/tool_window_placement.h"

#include <QTest>

namespace chronika {

class ToolWindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void first_place_is_beside_the_main_window_data();
    void first_place_is_beside_the_main_window();
};

void ToolWindowPlacementTest::first_place_is_beside_the_main_window_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("toolFrame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    // A 1600 x 900 screen with a 40-pixel panel along its bottom.
    const QRect screen(0, 0, 1600, 860);
    QTest::newRow("main at the left: right of it, tops level")
        << QRect(10, 20, 500, 400) << QSize(300, 200) << screen << QRect(510, 20, 300, 200);
    QTest::newRow("main at the right: left of it")
        << QRect(1090, 20, 500, 400) << QSize(300, 200) << screen << QRect(790, 20, 300, 200);
    QTest::newRow("main in the centre: right of it")
        << QRect(550, 100, 500, 400) << QSize(300, 200) << screen << QRect(1050, 100, 300, 200);
    QTest::newRow("exactly as wide as the room on the right")
        << QRect(0, 0, 1300, 400) << QSize(300, 200) << screen << QRect(1300, 0, 300, 200);
    QTest::newRow("one pixel too wide for the right: left of it")
        << QRect(300, 0, 1001, 400) << QSize(300, 200) << screen << QRect(0, 0, 300, 200);
    QTest::newRow("too wide for either side: below, left edges level")
        << QRect(400, 100, 800, 400) << QSize(500, 200) << screen << QRect(400, 500, 500, 200);
    QTest::newRow("too wide for either side, main low: above")
        << QRect(400, 500, 800, 300) << QSize(500, 300) << screen << QRect(400, 200, 500, 300);
    QTest::newRow("main near the panel: the tool's top raised to clear it")
        << QRect(10, 700, 500, 150) << QSize(300, 400) << screen << QRect(510, 460, 300, 400);
    QTest::newRow("below, main near the right edge: the tool's left moved in")
        << QRect(1000, 100, 600, 300) << QSize(1100, 200) << screen << QRect(500, 400, 1100, 200);
    QTest::newRow("main half off the screen's left: right of it")
        << QRect(-200, 100, 500, 400) << QSize(300, 200) << screen << QRect(300, 100, 300, 200);
    // 800 x 600: no side has room; each side pushed onto the screen covers
    // right 300x300, left 400x300, below 400x200, above 400x300 of the main window.
    QTest::newRow("small screen: the side pushed in that covers least")
        << QRect(0, 0, 700, 500) << QSize(400, 300) << QRect(0, 0, 800, 600) << QRect(0, 300, 400, 300);
    QTest::newRow("tool larger than the screen: cut to the screen")
        << QRect(100, 100, 300, 200) << QSize(1000, 700) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // A second screen of 1280 x 1024 right of the first, a 24-pixel panel on top.
    const QRect second(1600, 24, 1280, 1000);
    QTest::newRow("second screen: right of the main window there")
        << QRect(1700, 50, 600, 400) << QSize(400, 300) << second << QRect(2300, 50, 400, 300);
    QTest::newRow("second screen, main at its right: left of it")
        << QRect(2280, 50, 600, 400) << QSize(400, 300) << second << QRect(1880, 50, 400, 300);
    QTest::newRow("second screen, main at its left: below, not onto the first screen")
        << QRect(1610, 50, 600, 400) << QSize(700, 300) << second << QRect(1610, 450, 700, 300);
    QTest::newRow("second screen, main's top under its panel: the tool's top on the screen")
        << QRect(1700, 0, 600, 400) << QSize(400, 300) << second << QRect(2300, 24, 400, 300);
}

void ToolWindowPlacementTest::first_place_is_beside_the_main_window()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, toolFrame);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(FirstToolPlace(mainFrame, toolFrame, available), expected);
}

} // namespace chronika

QTEST_APPLESS_MAIN(chronika::ToolWindowPlacementTest)
#include "tool_window_placement_test.moc"
