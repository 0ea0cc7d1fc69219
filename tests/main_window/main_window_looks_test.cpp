// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window looks and reports itself: tabs drawn as buttons with
// hot tracking, a pattern list that opens wide enough for its entries, and a
// drop-down calendar whose place screen readers are told truly.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QImage>

#include "main_window_fixture.h"
#include "ui/fields/calendar_popup.h"
#include "ui/main/mode_tab_bar.h"

using namespace chronika;
using namespace chronika::testing;

class MainWindowLooksTest : public QObject {
    Q_OBJECT
private slots:
    void the_tab_under_the_mouse_is_hot_tracked()
    {
        ShownMainWindow shown;
        auto* tabs = qobject_cast<ModeTabBar*>(shown.window.TabControl());
        QVERIFY(tabs);
        const QImage cold = tabs->grab().toImage();
        QCOMPARE(tabs->HotTab(), -1);

        QTest::mouseMove(tabs, tabs->tabRect(0).center());
        QTRY_COMPARE(tabs->HotTab(), 0);
        const QImage hot = tabs->grab().toImage();
        // Only the hot tab's button changes.
        QVERIFY(hot.copy(tabs->tabRect(0)) != cold.copy(tabs->tabRect(0)));
        QCOMPARE(hot.copy(tabs->tabRect(2)), cold.copy(tabs->tabRect(2)));

        QTest::mouseMove(tabs, tabs->tabRect(2).center());
        QTRY_COMPARE(tabs->HotTab(), 2);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tabs, &leave);
        QCOMPARE(tabs->HotTab(), -1);
        QCOMPARE(tabs->grab().toImage(), cold);
    }

    void the_selected_tab_is_a_pressed_button_the_others_raised()
    {
        ShownMainWindow shown;
        QTabBar* tabs = shown.window.TabControl();
        const QImage birthSelected = tabs->grab().toImage();
        ClickTab(shown.window, 0);
        QTest::mouseMove(tabs, QPoint(-10, -10));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tabs, &leave);
        const QImage ageSelected = tabs->grab().toImage();
        // The Birth Date button looks as the Age at Event one did: pressed
        // and raised swap places, and the Event Date button stays as it was.
        QVERIFY(birthSelected.copy(tabs->tabRect(1)) != ageSelected.copy(tabs->tabRect(1)));
        QCOMPARE(birthSelected.copy(tabs->tabRect(2)), ageSelected.copy(tabs->tabRect(2)));
        // Every tab is a whole button of its own: no tab frame joins them to
        // the panel below.
        QVERIFY(!tabs->drawBase());
    }

    void the_pattern_list_opens_wide_enough_for_every_entry()
    {
        ShownMainWindow shown;
        QComboBox* patterns = shown.window.DateFmt();
        patterns->showPopup();
        QAbstractItemView* list = patterns->view();
        QTRY_VERIFY(list->isVisible());
        for (int row = 0; row < patterns->count(); ++row) {
            const QString text = patterns->itemText(row);
            const int needed = list->fontMetrics().horizontalAdvance(text);
            QVERIFY2(list->visualRect(list->model()->index(row, 0)).width() >= needed, qPrintable(text));
            QVERIFY2(list->viewport()->width() >= needed, qPrintable(text));
        }
        QVERIFY(list->width() > patterns->width()); // the longest entries are wider than the list
        patterns->hidePopup();
    }

    void the_calendar_tells_screen_readers_where_it_is_after_the_window_moved()
    {
        ShownMainWindow shown;
        DateField* birth = shown.window.Birth();
        CalendarPopup* calendar = birth->Calendar();
        // Opened once where the window was, closed, the window moved, opened again.
        birth->OpenCalendar();
        QTRY_VERIFY(calendar->isVisible());
        QTest::keyClick(birth, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        const QPoint before = shown.window.pos();
        shown.window.move(before + QPoint(137, 91));
        QTRY_COMPARE(shown.window.pos(), before + QPoint(137, 91));
        birth->OpenCalendar();
        QTRY_VERIFY(calendar->isVisible());

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(calendar);
        QVERIFY(face);
        // Under the field, its right edges lined up, where the user sees it.
        const QPoint fieldBottomRight = birth->mapToGlobal(QPoint(birth->width(), birth->height()));
        QTRY_COMPARE(face->rect().top(), fieldBottomRight.y());
        QCOMPARE(face->rect().right() + 1, fieldBottomRight.x());
        QCOMPARE(face->rect().size(), calendar->size());
        // Its buttons are told inside it.
        for (int i = 0; i < face->childCount(); ++i)
            QVERIFY2(face->rect().contains(face->child(i)->rect()),
                     qPrintable(face->child(i)->text(QAccessible::Name)));
    }
};

CHRONIKA_WIDGET_TEST_MAIN(MainWindowLooksTest)
#include "main_window_looks_test.moc"
