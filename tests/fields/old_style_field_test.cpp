// SPDX-License-Identifier: GPL-3.0-or-later
// The date field under a changeover, driven as a user drives it: the check
// on leaving, the keypad keys, T and the drop-down calendar follow the
// calendar in force, and the calendar shows the months as they were.
#include <QSignalSpy>
#include <QTest>

#include "calendar/changeover_table.h"
#include "tests/support/fixed_settings.h"
#include "tests/widget_support/field_dialog.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/fields/date_field.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// The name must be one the table holds, because the lookup's pointer is dereferenced as it comes.
// A reference to the table's own entry is returned, not a copy, so two calls with one name can be
// compared by address.
const Changeover& Named(const char* name)
{
    return *ChangeoverNamed(name);
}

// A shown dialog with one field under a changeover, the focus in it.
struct Setup : OneFieldDialog<DateField> {
    // FixedToday stands in for the system clock, so what T enters does not depend on the day the
    // tests run.
    explicit Setup(const char* changeover)
        : OneFieldDialog(new DateField(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday))
    {
        // The changeover is set before a test enters its first date, so that date is already
        // judged by the calendar under test.
        field->SetChangeover(Named(changeover));
    }
    // Clicks the centre of a day cell; the calendar must be open. Rows of days count from 1 and
    // columns from 0 for Monday, so the Tuesday of the first row is (1, 1) and its Sunday (1, 6).
    void ClickCell(int row, int column)
    {
        CalendarPopup* calendar = field->Calendar();
        QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->CellRect(row, column).center());
    }
};

} // namespace

// Each test builds its own Setup, so neither text nor changeover carries over from one to the
// next. A slot ending in _data fills the table for the slot of the same name, which Qt Test then
// runs once for each row. Dates go in and come out as day-first text, so the same text can name
// different days under different changeovers.
class OldStyleFieldTest : public QObject {
    Q_OBJECT

private slots:
    // The columns are the changeover, the text entered, the text expected after leaving the field,
    // and the failure message expected. An empty message means the date is accepted.
    void leaving_checks_in_the_calendar_in_force_data()
    {
        QTest::addColumn<QString>("changeover");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        // 1700 divides by 4, which is enough for a Julian leap year. It divides by 100 but not by
        // 400, so the Gregorian year has no 29 February.
        QTest::newRow("Julian 29 Feb 1700 under Julian always") << "julian"
                                                                << "29/02/1700"
                                                                << "29/02/1700"
                                                                << "";
        QTest::newRow("Julian 29 Feb 1700 under Britain, still Julian there") << "britain"
                                                                              << "29/02/1700"
                                                                              << "29/02/1700"
                                                                              << "";
        QTest::newRow("29 Feb 1700 refused under Gregorian always") << "gregorian"
                                                                    << "29/02/1700"
                                                                    << "29/02/1700"
                                                                    << "''29/02/1700'' is not a valid date.";
        // The days left out here are 19 February onwards. The 29th exists in the Julian calendar
        // and falls in that gap, so the message adds the reason, unlike the row above for the same
        // date.
        QTest::newRow("29 Feb 1700 refused under the German changeover of that month")
            << "germany"
            << "29/02/1700"
            << "29/02/1700"
            << "''29/02/1700'' is not a valid date: in Protestant German states 18 February 1700 "
               "was followed by 1 March 1700.";
        // Britain left out eleven days, 3 to 13 September; the 5th lies inside the gap.
        QTest::newRow("5 Sep 1752 was left out in Britain")
            << "britain"
            << "05/09/1752"
            << "05/09/1752"
            << "''05/09/1752'' is not a valid date: in Great Britain and its colonies "
               "2 September 1752 was followed by 14 September 1752.";
        // Refused text stays as it was typed, blanks included, both in the field and in the
        // message. Nothing is padded with zeros until a date is accepted.
        QTest::newRow("3 Sep 1752, the first day left out in Britain")
            << "britain"
            << " 3/ 9/1752"
            << " 3/ 9/1752"
            << "'' 3/ 9/1752'' is not a valid date: in Great Britain and its colonies "
               "2 September 1752 was followed by 14 September 1752.";
        // Russia left out thirteen days, 1 to 13 February 1918, so this is the first day of its
        // gap.
        QTest::newRow("1 Feb 1918 was left out in Russia")
            << "russia"
            << "01/02/1918"
            << "01/02/1918"
            << "''01/02/1918'' is not a valid date: in Russia 31 January 1918 was followed by "
               "14 February 1918.";
        // The year and month are those of the gap, but the changeover did not remove this day, so
        // the message must not blame it.
        QTest::newRow("31 Sep 1752 is no day in either calendar: no reason")
            << "britain"
            << "31/09/1752"
            << "31/09/1752"
            << "''31/09/1752'' is not a valid date.";
        QTest::newRow("5 Sep 1752 is a day under Gregorian always") << "gregorian"
                                                                    << "05/09/1752"
                                                                    << "05/09/1752"
                                                                    << "";
        // The last day before the gap is accepted, and leaving the field rewrites the blanks as
        // zeros: " 2/ 9/1752" becomes "02/09/1752".
        QTest::newRow("the last Julian day in Britain") << "britain"
                                                        << " 2/ 9/1752"
                                                        << "02/09/1752"
                                                        << "";
        QTest::newRow("the first Gregorian day in Britain") << "britain"
                                                            << "14/09/1752"
                                                            << "14/09/1752"
                                                            << "";
        // The Julian calendar does have this day, but it lies long after the British gap, so the
        // plain message is expected.
        QTest::newRow("29 Feb 1900 is Gregorian by then in Britain") << "britain"
                                                                     << "29/02/1900"
                                                                     << "29/02/1900"
                                                                     << "''29/02/1900'' is not a valid date.";
        QTest::newRow("29 Feb 1900 under Russia, Julian until 1918") << "russia"
                                                                     << "29/02/1900"
                                                                     << "29/02/1900"
                                                                     << "";
    }

    void leaving_checks_in_the_calendar_in_force()
    {
        QFETCH(QString, changeover);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, message);
        // Declared before the dialog, so it is destroyed after it; the check on leaving needs both
        // alive.
        WidgetTestFixture fixture;
        Setup s(qPrintable(changeover));
        QVERIFY(s.Enter(typed));
        s.LeaveAndCheck(fixture, left, message);
    }

    // The key travels as an int column and is cast back to Qt::Key in the test.
    void keypad_keys_step_across_the_gap_data()
    {
        QTest::addColumn<QString>("changeover");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        // One step is one day in time, not one in the day number: the day after 2 September is
        // labelled 14.
        QTest::newRow("plus from 2 Sep 1752 in Britain") << "britain"
                                                         << "02/09/1752" << int(Qt::Key_Plus) << "14/09/1752";
        QTest::newRow("minus from 14 Sep 1752 in Britain")
            << "britain"
            << "14/09/1752" << int(Qt::Key_Minus) << "02/09/1752";
        // This row and the next start from the same text; only the calendar decides between 29
        // February and 1 March.
        QTest::newRow("plus from 28 Feb 1700 under Julian")
            << "julian"
            << "28/02/1700" << int(Qt::Key_Plus) << "29/02/1700";
        QTest::newRow("plus from 28 Feb 1700 under Gregorian")
            << "gregorian"
            << "28/02/1700" << int(Qt::Key_Plus) << "01/03/1700";
        QTest::newRow("plus from 31 Jan 1918 in Russia") << "russia"
                                                         << "31/01/1918" << int(Qt::Key_Plus) << "14/02/1918";
    }

    void keypad_keys_step_across_the_gap()
    {
        QFETCH(QString, changeover);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, result);
        Setup s(qPrintable(changeover));
        QVERIFY(s.Enter(start));
        // The keypad modifier marks the key as coming from the numeric keypad rather than the main
        // keys.
        QTest::keyClick(s.field, Qt::Key(key), Qt::KeypadModifier);
        QCOMPARE(s.field->text(), result);
        // A step must leave the whole date selected, not just change it.
        QCOMPARE(s.field->selectedText(), result);
    }

    void t_gives_today_as_the_calendar_in_force_labels_it()
    {
        // Sunday 15 June 2025 is Julian 2 June 2025.
        Setup julian("julian");
        // The blank form of the field, so that T fills in a date rather than replacing one.
        QVERIFY(julian.Enter(QStringLiteral("  /  /    ")));
        QTest::keyClicks(julian.field, QStringLiteral("t"));
        QCOMPARE(julian.field->text(), QStringLiteral("02/06/2025"));
        // Britain has long been Gregorian by 2025, so here the label is the fixed date itself. The
        // capital letter shows that T works in either case.
        Setup britain("britain");
        QVERIFY(britain.Enter(QStringLiteral("  /  /    ")));
        QTest::keyClicks(britain.field, QStringLiteral("T"));
        QCOMPARE(britain.field->text(), QStringLiteral("15/06/2025"));
    }

    void calendar_shows_september_1752_with_its_gap_in_britain()
    {
        Setup s("britain");
        QVERIFY(s.Enter(QStringLiteral("02/09/1752")));
        s.field->OpenCalendar();
        CalendarPopup* calendar = s.field->Calendar();
        QVERIFY(s.field->IsCalendarOpen());
        QCOMPARE(calendar->Title(), QStringLiteral("September, 1752"));
        // Tuesday 1 and Wednesday 2 September, then Thursday 14: the days
        // run on from column to column across the gap, up to Saturday 30
        // in the fourth row of days.
        const struct {
            // Row 1 holds 1, 2, 14, 15, 16 and 17 from Tuesday on, row 2 runs from Monday 18 to
            // Sunday 24, and row 3 starts at Monday 25, which puts the 30th in column 5.
            int Row, Column;
            const char* Taken;
        } cells[] = {
            {1, 1, "01/09/1752"}, {1, 2, "02/09/1752"}, {1, 3, "14/09/1752"},
            {1, 4, "15/09/1752"}, {2, 0, "18/09/1752"}, {3, 5, "30/09/1752"},
        };
        for (const auto& cell : cells) {
            // Taking a day closes the calendar, so it is opened again for each cell but the first.
            // Every day taken is in September 1752, so the same month comes up each time.
            if (!s.field->IsCalendarOpen())
                s.field->OpenCalendar();
            s.ClickCell(cell.Row, cell.Column);
            QVERIFY(!s.field->IsCalendarOpen());
            QCOMPARE(s.field->text(), QString::fromLatin1(cell.Taken));
        }
        // Before the 1st and after the 30th the cells are empty.
        for (const auto& [row, column] : {std::pair{1, 0}, std::pair{3, 6}, std::pair{4, 0}}) {
            s.field->OpenCalendar();
            s.ClickCell(row, column);
            // A click on an empty cell must leave the calendar open. The cell is named in the
            // failure text because the loop has no data rows to tell the cases apart, and Escape
            // then closes the calendar for the next round.
            QVERIFY2(s.field->IsCalendarOpen(), qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));
            QTest::keyClick(s.field, Qt::Key_Escape);
        }
    }

    void calendar_without_a_changeover_has_no_gap()
    {
        // Gregorian 1 September 1752 was a Friday: Saturday the 2nd, then
        // Sunday the 3rd, as in any month.
        Setup s("gregorian");
        QVERIFY(s.Enter(QStringLiteral("02/09/1752")));
        s.field->OpenCalendar();
        // The text 02/09/1752 is a Saturday here but a Wednesday under Britain, so the first row
        // of days is laid out differently: column 6 holds the 3rd and column 4 the 1st.
        s.ClickCell(1, 6);
        QCOMPARE(s.field->text(), QStringLiteral("03/09/1752"));
        s.field->OpenCalendar();
        s.ClickCell(1, 4);
        QCOMPARE(s.field->text(), QStringLiteral("01/09/1752"));
    }

    void calendar_keys_cross_the_gap_and_months_keep_their_days()
    {
        Setup s("britain");
        QVERIFY(s.Enter(QStringLiteral("02/09/1752")));
        s.field->OpenCalendar();
        CalendarPopup* calendar = s.field->Calendar();
        // Right moves one day, from 2 to 14 September, and the title shows that the month has not
        // changed. Return then takes the marked day into the field.
        QTest::keyClick(s.field, Qt::Key_Right);
        QCOMPARE(calendar->Title(), QStringLiteral("September, 1752"));
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.field->text(), QStringLiteral("14/09/1752"));

        // A month step onto a day left out goes to the first day after the gap.
        s.field->SetFieldText(QStringLiteral("05/08/1752"));
        s.field->OpenCalendar();
        QTest::keyClick(s.field, Qt::Key_PageDown);
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.field->text(), QStringLiteral("14/09/1752"));

        // A week down from Wednesday 2 September is Wednesday 20.
        s.field->SetFieldText(QStringLiteral("02/09/1752"));
        s.field->OpenCalendar();
        // Down counts seven real days: the 14th is the first after the 2nd, so the 20th is the
        // seventh. Adding 7 to the day number would give the 9th, which was left out.
        QTest::keyClick(s.field, Qt::Key_Down);
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.field->text(), QStringLiteral("20/09/1752"));
    }

    void calendar_has_a_29_february_1700_under_julian()
    {
        Setup s("julian");
        // The 29th is chosen because a month step from it keeps its day only if February has 29
        // days.
        QVERIFY(s.Enter(QStringLiteral("29/01/1700")));
        s.field->OpenCalendar();
        QTest::keyClick(s.field, Qt::Key_PageDown);
        QCOMPARE(s.field->Calendar()->Title(), QStringLiteral("February, 1700"));
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.field->text(), QStringLiteral("29/02/1700"));
        // Next year cuts it to 28 February 1701.
        s.field->OpenCalendar();
        // With Ctrl, Page Down moves a year. 1701 does not divide by 4, so even the Julian
        // February ends on the 28th.
        QTest::keyClick(s.field, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(s.field->text(), QStringLiteral("28/02/1701"));
    }

    void changing_the_changeover_keeps_the_text()
    {
        Setup s("gregorian");
        // 22 February 1732 is valid in both calendars, so the text can stay, although the day it
        // names moves by eleven.
        QVERIFY(s.Enter(QStringLiteral("22/02/1732")));
        s.field->SetChangeover(Named("britain"));
        QCOMPARE(s.field->text(), QStringLiteral("22/02/1732"));
        // Addresses are compared, so this passes only if the field refers to the very table entry
        // it was given, not to an equal copy.
        QCOMPARE(&s.field->ChangeoverInForce(), &Named("britain"));
    }
};

CHRONIKA_WIDGET_TEST_MAIN(OldStyleFieldTest)
#include "old_style_field_test.moc"
