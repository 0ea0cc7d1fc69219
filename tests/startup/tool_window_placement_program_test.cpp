// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tool windows (the log, Calendars, Birth Range) open, each opened
// from the main window's menu as a user does: beside the main window and
// wholly on the screen the first time, where the user left it after that
// (in this run and the next), and brought back onto the screen from a
// stored place off it exactly as the main window is.
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "tests/startup/program_fixture.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/calendars/calendars_window.h"

namespace chronika {
enum class Tool { Log, Calendars, BirthRange };
} // namespace chronika
Q_DECLARE_METATYPE(chronika::Tool)

namespace chronika {
namespace {

QWidget* WindowOf(testing::ProgramRun& run, Tool tool)
{
    switch (tool) {
    case Tool::Log:
        return &run.Log();
    case Tool::Calendars:
        return run.Main().Calendars();
    case Tool::BirthRange:
        return &run.program->BirthRange();
    }
    return nullptr;
}

QString SectionOf(Tool tool)
{
    switch (tool) {
    case Tool::Log:
        return QStringLiteral("TViewLogFm");
    case Tool::Calendars:
        return QStringLiteral("Calendars");
    case Tool::BirthRange:
        return QStringLiteral("BirthRange");
    }
    return {};
}

// Ctrl+L for the log; Alt+T and the item's access key for the others.
QWidget* OpenFromMenu(testing::ProgramRun& run, Tool tool)
{
    TChronikaFm& main = run.Main();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main))
        return nullptr;
    if (tool == Tool::Log) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return nullptr;
        QTest::keyClick(menu, tool == Tool::Calendars ? Qt::Key_C : Qt::Key_B);
    }
    QWidget* window = WindowOf(run, tool);
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// File > Close in the log; Escape in the others. True once it is closed.
bool CloseAsUser(QWidget& window, Tool tool)
{
    if (tool == Tool::Log) {
        window.findChild<QAction*>(QStringLiteral("Close1"))->trigger();
    } else {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    return !window.isVisible();
}

} // namespace

class ToolWindowPlacementProgramTest : public QObject {
    Q_OBJECT
private slots:
    void tool_opens_beside_the_main_window_on_the_screen_data();
    void tool_opens_beside_the_main_window_on_the_screen();
    void tool_reopens_where_the_user_left_it_data();
    void tool_reopens_where_the_user_left_it();
    void stored_place_off_the_screen_is_brought_back_as_the_main_window_s_data();
    void stored_place_off_the_screen_is_brought_back_as_the_main_window_s();
};

void ToolWindowPlacementProgramTest::tool_opens_beside_the_main_window_on_the_screen_data()
{
    // Run on the offscreen platform's one screen, 800 x 800, and on two
    // (two_screens.json: 1280 x 1024, and 1024 x 768 right of it). The main
    // window's frame is 235 x 233. On the one screen the Birth Range window
    // (780 x 720 and its frame) fits beside it on no side: it is only held on the screen.
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("mainAtTheRight");
    QTest::addColumn<QString>("side");
    const bool twoScreens = QGuiApplication::screens().size() == 2;
    for (int screen = 0; screen < (twoScreens ? 2 : 1); ++screen) {
        for (const bool right : {false, true}) {
            const QByteArray where = QByteArray(right ? "main at the right" : "main at the left")
                                     + (screen == 0 ? " of the first screen" : " of the second screen");
            const QString side = right ? QStringLiteral("left") : QStringLiteral("right");
            QTest::addRow("log, %s", where.constData()) << Tool::Log << screen << right << side;
            QTest::addRow("Calendars, %s", where.constData()) << Tool::Calendars << screen << right << side;
            QTest::addRow("Birth Range, %s", where.constData())
                << Tool::BirthRange << screen << right << (twoScreens ? side : QStringLiteral("none"));
        }
    }
}

void ToolWindowPlacementProgramTest::tool_opens_beside_the_main_window_on_the_screen()
{
    QFETCH(Tool, tool);
    QFETCH(int, screen);
    QFETCH(bool, mainAtTheRight);
    QFETCH(QString, side);
    QTemporaryDir folder;
    testing::WidgetTestFixture fixture;
    testing::ProgramRun run(folder.filePath(QStringLiteral("chronika.ini")));
    run.Start();
    TChronikaFm& main = run.Main();
    const QRect area = QGuiApplication::screens().at(screen)->availableGeometry();
    main.move(mainAtTheRight ? area.right() + 1 - main.frameGeometry().width() : area.left(), area.top());
    QTRY_COMPARE(main.frameGeometry().top(), area.top());

    QWidget* window = OpenFromMenu(run, tool);
    QVERIFY(window != nullptr);

    const QRect frame = window->frameGeometry();
    const QRect mainFrame = main.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1, %2, %3 x %4 is not on the screen")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    if (side == QStringLiteral("right")) {
        QCOMPARE(frame.topLeft(), mainFrame.topRight() + QPoint(1, 0));
    } else if (side == QStringLiteral("left")) {
        QCOMPARE(frame.topRight(), mainFrame.topLeft() - QPoint(1, 0));
    }
    QCOMPARE(fixture.Failures(), QStringList{});
}

void ToolWindowPlacementProgramTest::tool_reopens_where_the_user_left_it_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::newRow("log") << Tool::Log;
    QTest::newRow("Calendars") << Tool::Calendars;
    QTest::newRow("Birth Range") << Tool::BirthRange;
}

void ToolWindowPlacementProgramTest::tool_reopens_where_the_user_left_it()
{
    QFETCH(Tool, tool);
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("chronika.ini"));
    testing::WidgetTestFixture fixture;
    const QPoint left = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(30, 40);
    {
        testing::ProgramRun run(settings);
        run.Start();
        QWidget* window = OpenFromMenu(run, tool);
        QVERIFY(window != nullptr);
        const QPoint first = window->frameGeometry().topLeft();

        // Closed and opened again: where it was.
        QVERIFY(CloseAsUser(*window, tool));
        QVERIFY(OpenFromMenu(run, tool) == window);
        QCOMPARE(window->frameGeometry().topLeft(), first);

        // Moved, closed and opened again: where the user left it.
        window->move(left);
        QTRY_COMPARE(window->frameGeometry().topLeft(), left);
        QVERIFY(CloseAsUser(*window, tool));
        QVERIFY(OpenFromMenu(run, tool) == window);
        QCOMPARE(window->frameGeometry().topLeft(), left);
        QVERIFY(CloseAsUser(*window, tool));
        run.Exit();
    }
    const QStringList section = testing::SectionLines(testing::ReadFile(settings), SectionOf(tool));
    QCOMPARE(testing::ValueOf(section, QStringLiteral("NormPos")).section(QLatin1Char(','), 0, 1),
             QStringLiteral("%1,%2").arg(left.x()).arg(left.y()));

    // The next run: where the user left it, though that covers the main window.
    testing::ProgramRun run(settings);
    run.Start();
    QWidget* window = OpenFromMenu(run, tool);
    QVERIFY(window != nullptr);
    QCOMPARE(window->frameGeometry().topLeft(), left);
    QCOMPARE(fixture.Failures(), QStringList{});
}

void ToolWindowPlacementProgramTest::stored_place_off_the_screen_is_brought_back_as_the_main_window_s_data()
{
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QByteArray>("normPos");
    // Both held by the title bar's reach from the right and the bottom, or
    // by the screen's top, the same whatever a window's size.
    for (const auto& [name, normPos] : {std::pair{"below and right of the screen", "5000,6000,5300,6200"},
                                        std::pair{"above the screen", "100,-6000,400,-5800"}}) {
        QTest::addRow("log, %s", name) << Tool::Log << QByteArray(normPos);
        QTest::addRow("Calendars, %s", name) << Tool::Calendars << QByteArray(normPos);
        QTest::addRow("Birth Range, %s", name) << Tool::BirthRange << QByteArray(normPos);
    }
}

void ToolWindowPlacementProgramTest::stored_place_off_the_screen_is_brought_back_as_the_main_window_s()
{
    QFETCH(Tool, tool);
    QFETCH(QByteArray, normPos);
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("chronika.ini"));
    testing::WidgetTestFixture fixture;
    // The same place stored for both windows, as a run on a larger screen
    // (or a second one since unplugged) leaves it.
    testing::WriteFile(settings, "[TChronikaFm]\nNormPos=" + normPos + "\n[" + SectionOf(tool).toUtf8()
                                     + "]\nNormPos=" + normPos + "\n");
    testing::ProgramRun run(settings);
    run.Start();
    QWidget* window = OpenFromMenu(run, tool);
    QVERIFY(window != nullptr);

    const QPoint place = window->frameGeometry().topLeft();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY(std::any_of(screens.begin(), screens.end(), [place](const QScreen* screen) {
        return screen->availableGeometry().contains(place);
    }));
    QCOMPARE(place, run.Main().frameGeometry().topLeft());
    QCOMPARE(fixture.Failures(), QStringList{});
}

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::ToolWindowPlacementProgramTest)
#include "tool_window_placement_program_test.moc"
