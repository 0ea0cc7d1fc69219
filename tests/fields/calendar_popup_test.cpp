// SPDX-License-Identifier: GPL-3.0-or-later
// The drop-down calendar on its own: moves by buttons and keys, the title,
// the step buttons' hints and repeat timing.
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/field_dialog.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/fields/calendar_popup.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// Moves a CalendarPopup by its step buttons, by keys and by mouse clicks, and checks the date it
// ends on. A test builds its own calendar with a fixed today of 15 June 2025, sets a start date
// with SetDate, acts on it and reads Date back. DateText turns that serial day number into
// year-month-day without padding, the same form the tables use, so results are compared as plain
// text. Press hands a key straight to HandleKey and returns whether the calendar took it, so the
// key tests need neither a shown window nor the focus.
QString DateText(TDateTime date)
{
    const Ymd ymd = YmdFromDaySerial(date);
    return QStringLiteral("%1-%2-%3").arg(ymd.Year).arg(ymd.Month).arg(ymd.Day);
}

bool Press(CalendarPopup& calendar, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    return calendar.HandleKey(&event);
}

} // namespace

class CalendarPopupTest : public QObject {
    Q_OBJECT

private slots:
    // button is the index given to StepButton: 0 previous year, 1 previous month, 2 next month, 3
    // next year.
    void buttons_move_by_months_and_years_data()
    {
        QTest::addColumn<QString>("start"); // y-m-d
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        // A move by months or years keeps the day if the target month has it and otherwise takes
        // that month's last day: 28 February in 1901, 29 in the leap year 1904.
        QTest::newRow("next month cuts 31 Jan to 28 Feb") << "1901-1-31" << 2 << "1901-2-28";
        QTest::newRow("previous month cuts 31 Mar to 29 Feb") << "1904-3-31" << 1 << "1904-2-29";
        QTest::newRow("next year from 29 Feb") << "1904-2-29" << 3 << "1905-2-28";
        QTest::newRow("previous year from 29 Feb") << "1904-2-29" << 0 << "1903-2-28";
        QTest::newRow("next month across the year") << "1900-12-15" << 2 << "1901-1-15";
        // A step that would pass 31 December 9999 or go before 1 January of year 1 leaves the date
        // as it was.
        QTest::newRow("stays at the end of the range") << "9999-12-31" << 2 << "9999-12-31";
        QTest::newRow("stays at the start of the range") << "1-1-1" << 0 << "1-1-1";
    }

    void buttons_move_by_months_and_years()
    {
        QFETCH(QString, start);
        QFETCH(int, button);
        QFETCH(QString, result);
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        // The start is split at the hyphens into year, month and day, so a row must give them in
        // that order.
        const QStringList parts = start.split(u'-');
        calendar.SetDate(DaySerialFromYmd(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()));
        QTest::mouseClick(calendar.StepButton(button), Qt::LeftButton);
        QCOMPARE(DateText(calendar.Date()), result);
    }

    void keys_move_the_date_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The table holds keys and modifiers as int, and the test below casts the modifiers back
        // to the Qt type.
        const int none = Qt::NoModifier;
        QTest::newRow("PageUp previous month") << int(Qt::Key_PageUp) << none << ""
                                               << "1904-2-1";
        QTest::newRow("PageDown next month") << int(Qt::Key_PageDown) << none << ""
                                             << "1904-4-1";
        QTest::newRow("Ctrl+PageUp previous year") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << ""
                                                   << "1903-3-1";
        QTest::newRow("Ctrl+PageDown next year") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << ""
                                                 << "1905-3-1";
        // The rows start from 1 March 1904. Left and the keypad minus step by one day and may
        // leave the month; 1904 is a leap year, so the day before is 29 February.
        QTest::newRow("Left across the month start") << int(Qt::Key_Left) << none << ""
                                                     << "1904-2-29";
        QTest::newRow("keypad minus across the month start")
            << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "-"
            << "1904-2-29";
        QTest::newRow("Right a day on") << int(Qt::Key_Right) << none << ""
                                        << "1904-3-2";
        QTest::newRow("keypad plus a day on") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "+"
                                              << "1904-3-2";
        // A week back would be 23 February. Up and Down, unlike Left and Right, don't leave the
        // month, so the date stays.
        QTest::newRow("Up stays within the month") << int(Qt::Key_Up) << none << ""
                                                   << "1904-3-1";
        QTest::newRow("Down a week on") << int(Qt::Key_Down) << none << ""
                                        << "1904-3-8";
        // Today comes from FixedToday, so the expected date doesn't depend on the day the test
        // runs.
        QTest::newRow("T today") << int(Qt::Key_T) << none << "t"
                                 << "2025-6-15";
    }

    void keys_move_the_date()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, result);
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        calendar.SetDate(DaySerialFromYmd(1904, 3, 1));
        // The key must count as taken even where the date stays put, as for Up, so that it isn't
        // passed on as a key the calendar has no use for.
        QVERIFY(Press(calendar, key, Qt::KeyboardModifiers(modifiers), text));
        QCOMPARE(DateText(calendar.Date()), result);
    }

    // Plus moves the date from the keypad alone, and T without Ctrl alone. For these keys
    // HandleKey must return false and leave the date untouched, so that its caller can still use
    // them for something else.
    void main_keyboard_plus_and_other_keys_are_not_the_calendars()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        calendar.SetDate(DaySerialFromYmd(1904, 3, 1));
        QVERIFY(!Press(calendar, Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+")));
        QVERIFY(!Press(calendar, Qt::Key_5, Qt::NoModifier, QStringLiteral("5")));
        QVERIFY(!Press(calendar, Qt::Key_T, Qt::ControlModifier));
        QCOMPARE(DateText(calendar.Date()), QStringLiteral("1904-3-1"));
    }

    void down_stays_within_the_month()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        // A week after 28 January is 4 February, outside the month, so Down is taken but changes
        // nothing.
        calendar.SetDate(DaySerialFromYmd(1901, 1, 28));
        QVERIFY(Press(calendar, Qt::Key_Down));
        QCOMPARE(DateText(calendar.Date()), QStringLiteral("1901-1-28"));
    }

    void title_names_month_and_four_digit_year()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        calendar.SetDate(DaySerialFromYmd(1901, 1, 17));
        QCOMPARE(calendar.Title(), QStringLiteral("January, 1901"));
        // A year below 1000 is filled up with a zero in front, so 850 is shown as 0850.
        calendar.SetDate(DaySerialFromYmd(850, 3, 5));
        QCOMPARE(calendar.Title(), QStringLiteral("March, 0850"));
    }

    void double_click_on_the_title_goes_to_today()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        calendar.SetDate(DaySerialFromYmd(1901, 1, 17));
        calendar.show();
        // The click lands halfway across and 5 pixels below the top edge, on the title and not on
        // a day. The calendar is shown first so that it has its real width.
        QTest::mouseDClick(&calendar, Qt::LeftButton, Qt::NoModifier, QPoint(calendar.width() / 2, 5));
        QCOMPARE(DateText(calendar.Date()), QStringLiteral("2025-6-15"));
    }

    void step_buttons_hint_and_repeat()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        const QStringList tips{"Previous Year", "Previous Month", "Next Month", "Next Year"};
        for (int i = 0; i < 4; ++i) {
            QToolButton* button = calendar.StepButton(i);
            QCOMPARE(button->toolTip(), tips[i]);
            // Holding a button down clicks it again after 500 ms and then every 100 ms.
            QVERIFY(button->autoRepeat());
            QCOMPARE(button->autoRepeatDelay(), 500);
            QCOMPARE(button->autoRepeatInterval(), 100);
            // Without a focus policy a click on a step button doesn't take the keyboard focus from
            // the widget that has it.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(calendar.StepButton(0)->size(), QSize(14, 14));
        // From left to right the buttons stand in the order of their indexes. The calendar isn't
        // shown here, so they must already be in place once it is built.
        QVERIFY(calendar.StepButton(0)->x() < calendar.StepButton(1)->x());
        QVERIFY(calendar.StepButton(1)->x() < calendar.StepButton(2)->x());
        QVERIFY(calendar.StepButton(2)->x() < calendar.StepButton(3)->x());
    }

    void release_without_modifiers_on_a_day_takes_it()
    {
        CalendarPopup calendar(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        calendar.SetDate(DaySerialFromYmd(1901, 1, 1));
        calendar.show();
        // The count adds up over the clicks below, so it must stay 0 until the last one and then
        // be exactly 1.
        QSignalSpy taken(&calendar, &CalendarPopup::DateTaken);
        // Row 1 holds Tue 1 to Sun 6; column 0 of row 1 is empty.
        QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CellRect(1, 0).center());
        QCOMPARE(taken.count(), 0);
        // This cell is Thursday the 3rd, a real day, so it is the Shift key alone that keeps it
        // from being taken.
        QTest::mouseClick(&calendar, Qt::LeftButton, Qt::ShiftModifier, calendar.CellRect(1, 3).center());
        QCOMPARE(taken.count(), 0);
        // The month ends in row 5, so this cell lies past the 31st.
        QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CellRect(6, 3).center());
        QCOMPARE(taken.count(), 0); // the 34th: no such day
        // Column 0 is Monday and row 1 begins with the 1st in column 1, so a cell's day is 7 *
        // (row - 1) + column. Row 5, column 3 gives 28 + 3 = 31. The click both sends DateTaken
        // and sets the calendar's own date.
        QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier, calendar.CellRect(5, 3).center());
        QCOMPARE(taken.count(), 1);
        QCOMPARE(DateText(calendar.Date()), QStringLiteral("1901-1-31"));
    }
};

CHRONIKA_WIDGET_TEST_MAIN(CalendarPopupTest)
#include "calendar_popup_test.moc"
