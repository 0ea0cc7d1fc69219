// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet: each control named as its
// label reads, the labels tied to their controls, the Tab key visiting the
// controls in the designed order, every menu command reachable from the
// keyboard, the About box closed by Escape.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "tests/main_window/main_window_fixture.h"
#include "ui/about/about_box.h"
#include "ui/log/view_log_fm.h"

namespace chronika::testing {
namespace {

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QString AccessibleDescription(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QString();
}

// The key goes where the user's key would: to the open menu, else to the
// focused control, else to the window.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = window;
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

// Alt pressed and let go alone, as a user does to reach the menu bar.
void PressAltAlone(QWidget* window)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
}

enum class Opener { F10, AltAlone };

// Opens the menu bar with opener, moves with the arrow keys to the entry
// that holds action (or is it), down its menu to action, and presses Enter.
// True if action ran. The window's own command is disconnected first: the
// route is what is tested here, not the command.
bool RunByMenuKeys(QMainWindow& window, QAction* action, Opener opener)
{
    QMenuBar* bar = window.menuBar();
    QAction* entry = nullptr;
    // The entry of the bar's menu that holds action, or opens the submenu
    // that holds it.
    QAction* item = action;
    for (QAction* top : bar->actions()) {
        if (top == action)
            entry = top;
        if (!top->menu())
            continue;
        for (QAction* candidate : top->menu()->actions())
            if (candidate == action || (candidate->menu() && candidate->menu()->actions().contains(action))) {
                entry = top;
                item = candidate;
            }
    }
    if (!entry)
        return false;
    QObject::disconnect(action, &QAction::triggered, &window, nullptr);
    QSignalSpy ran(action, &QAction::triggered);

    if (opener == Opener::F10)
        Press(&window, Qt::Key_F10);
    else
        PressAltAlone(&window);
    for (int step = 0; step < bar->actions().size() && bar->activeAction() != entry; ++step)
        Press(&window, Qt::Key_Right);
    if (bar->activeAction() != entry)
        return false;
    if (QMenu* menu = entry->menu()) {
        if (!menu->isVisible())
            Press(&window, Qt::Key_Down);
        for (int step = 0; step <= menu->actions().size() && menu->activeAction() != item; ++step)
            Press(&window, Qt::Key_Down);
        if (menu->activeAction() != item)
            return false;
        if (QMenu* submenu = item->menu()) {
            // Right opens the submenu on its first entry.
            Press(&window, Qt::Key_Right);
            for (int step = 0; step <= submenu->actions().size() && submenu->activeAction() != action; ++step)
                Press(&window, Qt::Key_Down);
            if (submenu->activeAction() != action)
                return false;
        }
    }
    Press(&window, Qt::Key_Return);
    // Whatever the route left open is closed again.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (bar->activeAction())
        Press(&window, Qt::Key_Escape);
    return ran.count() == 1;
}

QList<QAction*> MenuCommands(QMainWindow& window)
{
    QList<QAction*> commands;
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu()) {
            commands << top;
            continue;
        }
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator())
                continue;
            if (!item->menu()) {
                commands << item;
                continue;
            }
            // A submenu's entries are the commands; the entry opening it runs none.
            for (QAction* subitem : item->menu()->actions())
                if (!subitem->isSeparator())
                    commands << subitem;
        }
    }
    return commands;
}

QStringList TabChain(QWidget* start, int steps)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void controls_are_named_as_their_labels_read_data();
    void controls_are_named_as_their_labels_read();
    void labelless_controls_have_names_data();
    void labelless_controls_have_names();
    void field_parts_have_names_and_descriptions();
    void tab_visits_the_controls_in_the_designed_order_data();
    void tab_visits_the_controls_in_the_designed_order();
    void every_main_menu_command_has_a_keyboard_route();
    void every_log_menu_command_has_a_keyboard_route();
    void log_control_is_named();
    void about_box_closes_by_escape();
};

void AccessibilityTest::controls_are_named_as_their_labels_read_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    // The birth label has two blanks; it is read with one.
    QTest::newRow("Birth") << "Birth"
                           << "BirthLabel"
                           << "Date Of Birth";
    QTest::newRow("Event") << "Event"
                           << "EventLabel"
                           << "Date Of Event";
    QTest::newRow("Years") << "Years"
                           << "YearsLabel"
                           << "Years";
    QTest::newRow("Months") << "Months"
                            << "MonthsLabel"
                            << "Months";
    QTest::newRow("Days") << "Days"
                          << "DaysLabel"
                          << "Days";
    // "Format" stands before both lists; it is the qualifier's buddy.
    QTest::newRow("DateExt") << "DateExt"
                             << "Label1"
                             << "Format qualifier";
}

void AccessibilityTest::controls_are_named_as_their_labels_read()
{
    QFETCH(QString, control);
    QFETCH(QString, label);
    QFETCH(QString, name);
    ShownMainWindow shown;
    auto* widget = shown.window.findChild<QWidget*>(control);
    auto* caption = shown.window.findChild<QLabel*>(label);
    QVERIFY(widget && caption);
    QCOMPARE(AccessibleName(widget), name);
    QCOMPARE(caption->buddy(), widget);
    QVERIFY2(name.startsWith(QString(caption->text()).simplified()), qPrintable(caption->text()));
    // The labels keep their designed texts: no access key is added.
    QVERIFY(!caption->text().contains(u'&'));
}

void AccessibilityTest::labelless_controls_have_names_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("DateFmt") << "DateFmt"
                             << "Format date pattern";
    QTest::newRow("UpdateButton") << "UpdateButton"
                                  << "Calculates Result";
    QTest::newRow("BBCopy") << "BBCopy"
                            << "Copy to Clipboard";
    QTest::newRow("Answer2") << "Answer2"
                             << "Answer";
}

void AccessibilityTest::labelless_controls_have_names()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    ShownMainWindow shown;
    auto* widget = shown.window.findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(AccessibleName(widget), name);
    // The copy button keeps its name when Tool Tips is off and its hint goes.
    shown.window.SetHintDisplay(false);
    QCOMPARE(AccessibleName(widget), name);
}

void AccessibilityTest::field_parts_have_names_and_descriptions()
{
    ShownMainWindow shown;
    // The tabs are read by their captions, without the access-key ampersand.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(shown.window.TabControl());
    QVERIFY(tabs);
    QStringList captions;
    for (int i = 0; i < tabs->childCount(); ++i)
        if (tabs->child(i)->role() == QAccessible::PageTab)
            captions << tabs->child(i)->text(QAccessible::Name);
    QCOMPARE(captions, (QStringList{"Age at Event", "Birth Date", "Event Date"}));

    auto* calendarButton =
        shown.window.Birth()->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(calendarButton);
    QCOMPARE(AccessibleName(calendarButton), QStringLiteral("Calendar"));
    QVERIFY(!AccessibleDescription(calendarButton).isEmpty());

    QWidget* spin = nullptr;
    for (QWidget* child : shown.window.Years()->findChildren<QWidget*>())
        if (child->metaObject()->className() == QByteArray("chronika::DiagonalSpinButton"))
            spin = child;
    QVERIFY(spin);
    QCOMPARE(AccessibleName(spin), QStringLiteral("Spin"));
    QVERIFY(!AccessibleDescription(spin).isEmpty());
    QCOMPARE(AccessibleDescription(shown.window.Years()), QStringLiteral("Age at Event"));

    QWidget* calendar = nullptr;
    for (QWidget* child : shown.window.Birth()->findChildren<QWidget*>())
        if (child->metaObject()->className() == QByteArray("chronika::CalendarPopup"))
            calendar = child;
    QVERIFY(calendar);
    QCOMPARE(AccessibleName(calendar), QStringLiteral("Calendar"));
    QVERIFY(!AccessibleDescription(calendar).isEmpty());
    QStringList stepNames;
    for (auto* step : calendar->findChildren<QToolButton*>())
        stepNames << AccessibleName(step);
    stepNames.sort();
    QCOMPARE(stepNames, (QStringList{"Next Month", "Next Year", "Previous Month", "Previous Year"}));
}

void AccessibilityTest::tab_visits_the_controls_in_the_designed_order_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");
    // Hidden and disabled fields are passed over; after the tabs the order
    // starts again.
    QTest::newRow("Age at Event") << 0
                                  << QStringList{"Birth",   "Event",  "DateExt",    "DateFmt", "UpdateButton",
                                                 "Answer2", "BBCopy", "TabControl", "Birth"};
    QTest::newRow("Birth Date") << 1 << QStringList{"Event",   "Years",      "Months",       "Days",
                                                    "DateExt", "DateFmt",    "UpdateButton", "Answer2",
                                                    "BBCopy",  "TabControl", "Event"};
    QTest::newRow("Event Date") << 2 << QStringList{"Birth",   "Years",      "Months",       "Days",
                                                    "DateExt", "DateFmt",    "UpdateButton", "Answer2",
                                                    "BBCopy",  "TabControl", "Birth"};
}

void AccessibilityTest::tab_visits_the_controls_in_the_designed_order()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    ShownMainWindow shown;
    ClickTab(shown.window, mode);
    QCOMPARE(shown.window.TabControl()->currentIndex(), mode);
    auto* first = shown.window.findChild<QWidget*>(order.first());
    QCOMPARE(TabChain(first, int(order.size()) - 1), order);
}

void AccessibilityTest::every_main_menu_command_has_a_keyboard_route()
{
    // Alt alone selects the menu bar: the arrows and Enter reach everything.
    {
        ShownMainWindow shown;
        shown.window.Birth()->setFocus();
        const QList<QAction*> commands = MenuCommands(shown.window);
        // The designed twelve, the eleven entries of Options > Old Style
        // Dates, and Tools > Birth Range, Calendars and Check Family Tree.
        QCOMPARE(commands.size(), 12 + 11 + 3);
        for (QAction* command : commands)
            QVERIFY2(RunByMenuKeys(shown.window, command, Opener::AltAlone),
                     qPrintable(command->text() + " by Alt"));
    }
    // F10 opens the first menu. Qt closes an open menu at an entry of the bar
    // itself (Restart) and the arrows go back to the field, so F10 is the
    // route to the File menu; Restart has its access key.
    {
        ShownMainWindow shown;
        shown.window.Birth()->setFocus();
        QVERIFY(RunByMenuKeys(shown.window, shown.window.Exit1(), Opener::F10));
        QObject::disconnect(shown.window.Restart1(), &QAction::triggered, &shown.window, nullptr);
        QSignalSpy restarted(shown.window.Restart1(), &QAction::triggered);
        Press(&shown.window, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(restarted.count(), 1);
    }
}

void AccessibilityTest::every_log_menu_command_has_a_keyboard_route()
{
    for (Opener opener : {Opener::F10, Opener::AltAlone}) {
        TViewLogFm window;
        window.ShowLog();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QAction*> commands = MenuCommands(window);
        // The designed four, and File > Print and Print Preview.
        QCOMPARE(commands.size(), 4 + 2);
        for (QAction* command : commands)
            QVERIFY2(RunByMenuKeys(window, command, opener),
                     qPrintable(command->text() + (opener == Opener::F10 ? " by F10" : " by Alt")));
    }
}

void AccessibilityTest::log_control_is_named()
{
    TViewLogFm window;
    auto* log = window.findChild<QWidget*>(QStringLiteral("CalculationLog"));
    QVERIFY(log);
    QCOMPARE(AccessibleName(log), QStringLiteral("Calculation log"));
}

void AccessibilityTest::about_box_closes_by_escape()
{
    TAboutBox about(nullptr, [] { return std::optional<std::vector<unsigned char>>(); });
    about.ShowAbout();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    Press(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

} // namespace chronika::testing

CHRONIKA_WIDGET_TEST_MAIN(chronika::testing::AccessibilityTest)
#include "accessibility_test.moc"
