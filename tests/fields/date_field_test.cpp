// SPDX-License-Identifier: GPL-3.0-or-later
// The date field driven as a user drives it: keys, focus moves, clipboard,
// the drop-down button and the calendar.
#include <QClipboard>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/field_dialog.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/fields/date_field.h"

using namespace chronika;
using namespace chronika::testing;

// Drives a DateField with simulated keys, mouse clicks and focus moves, then compares its text,
// selection, focus and reported messages. Tests that need a window build a Setup, put a starting
// text and the focus in the field with Enter, act on it, and often finish with Leave, where the
// date is checked and tidied. Those that look at refusals also hold a WidgetTestFixture, whose
// Failures list collects the messages. A slot with a partner ending in _data runs once per row of
// that partner. Dates that depend on today come from FixedToday, 15 June 2025, so results do not
// change with the day of the run.
class DateFieldTest : public QObject {
    Q_OBJECT

private:
    // A shown, active dialog holding one Birth-like field (Saturday and
    // Sunday red) with the focus in it.
    struct Setup : OneFieldDialog<DateField> {
        // The default gives the Birth-like field; the weekend test passes another value to get a
        // field with Sunday alone in red.
        explicit Setup(WeekendColumns weekends = WeekendColumns::SaturdayAndSunday)
            : OneFieldDialog(new DateField(DayFirstEnglish(), &FixedToday, weekends))
        {
        }
    };

private slots:
    // No text is passed in, so the date comes from the field itself. It differs from FixedToday,
    // which shows that creation does not fall back to today as the re-reading of a blank field
    // does.
    void creation_rereads_the_design_text()
    {
        DateField field(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        QCOMPARE(field.text(), QStringLiteral("01/01/1901"));
    }

    // SetFieldText lays the text into the template and stops there. Short pieces are aligned
    // right, so 1/2/1850 gets a blank before the 1 and before the 2, and 31/02/1901 stays although
    // no such day exists. Other tests rely on this to plant bad dates.
    void program_set_text_is_fitted_and_not_reread()
    {
        DateField field(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        field.SetFieldText(QStringLiteral("1/2/1850"));
        QCOMPARE(field.text(), QStringLiteral(" 1/ 2/1850"));
        field.SetFieldText(QStringLiteral("/  /"));
        QCOMPARE(field.text(), QStringLiteral("  /  /    "));
        field.SetFieldText(QStringLiteral("31/02/1901"));
        QCOMPARE(field.text(), QStringLiteral("31/02/1901"));
    }

    // While typing, a separator moves the cursor to the next group, so a lone digit stands left in
    // its group with a blank after it. The zeros appear on leaving, when the text is read as a
    // date and written anew.
    void typing_with_separators_then_leaving_tidies_the_date()
    {
        WidgetTestFixture fixture;
        Setup s;
        QVERIFY(s.Enter(QString()));
        QTest::keyClicks(s.field, QStringLiteral("5/3/1850"));
        QCOMPARE(s.field->text(), QStringLiteral("5 /3 /1850"));
        s.Leave();
        QCOMPARE(s.dialog.Other->hasFocus(), true);
        QCOMPARE(s.field->text(), QStringLiteral("05/03/1850"));
        QVERIFY(fixture.Failures().isEmpty());
    }

    // Rows give the text on leaving, the text expected afterwards and the message, empty when the
    // text is accepted. With 2025 as the current year, a year below 100 falls between 1965 and
    // 2064.
    void leaving_checks_and_completes_the_text_data()
    {
        QTest::addColumn<QString>("typed"); // what the field holds when it is left
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        // A year from 100 up is taken as written, so 0850 is not moved into the present century.
        QTest::newRow("year 850 kept") << "05/03/0850"
                                       << "05/03/0850"
                                       << "";
        QTest::newRow("0050 within 60 back, 39 ahead") << "05/03/0050"
                                                       << "05/03/2050"
                                                       << "";
        // 2070 would lie 45 years ahead, beyond the limit of 39, so the year becomes 1970.
        QTest::newRow("70 sixty years back") << "05/03/70  "
                                             << "05/03/1970"
                                             << "";
        QTest::newRow("64 thirty-nine ahead") << "05/03/64  "
                                              << "05/03/2064"
                                              << "";
        QTest::newRow("blank stays blank") << "  /  /    "
                                           << "  /  /    "
                                           << "";
        // The message quotes the field's text between doubled apostrophes, with its blanks kept,
        // as the next row shows for a missing year.
        QTest::newRow("31 February refused") << "31/02/1901"
                                             << "31/02/1901"
                                             << "''31/02/1901'' is not a valid date.";
        QTest::newRow("year missing refused") << "05/03/    "
                                              << "05/03/    "
                                              << "''05/03/    '' is not a valid date.";
        QTest::newRow("month missing refused") << "05/  /1850"
                                               << "05/  /1850"
                                               << "''05/  /1850'' is not a valid date.";
    }

    void leaving_checks_and_completes_the_text()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(QString, message);
        WidgetTestFixture fixture;
        Setup s;
        QVERIFY(s.Enter(typed));
        // Comparing before the leave shows that entering the field changed nothing, so a later
        // difference comes from the leave alone.
        QCOMPARE(s.field->text(), typed);
        s.LeaveAndCheck(fixture, left, message);
    }

    // The completion applies to typed years as well as to those set by the program. 0050 has four
    // digits but a value below 100, so it stays as typed until the focus goes and then becomes
    // 2050.
    void typed_short_years_are_completed_on_leaving()
    {
        Setup s;
        QVERIFY(s.Enter(QString()));
        QTest::keyClicks(s.field, QStringLiteral("05/03/0050"));
        QCOMPARE(s.field->text(), QStringLiteral("05/03/0050"));
        s.Leave();
        QCOMPARE(s.field->text(), QStringLiteral("05/03/2050"));
    }

    // Refusing the leave pulls the focus back out of the second field, which thereby loses it
    // while holding a bad date of its own. That second loss must not raise another message, or the
    // two fields would contend for the focus.
    void refused_leave_shows_one_message_between_two_bad_fields()
    {
        WidgetTestFixture fixture;
        Setup s;
        auto* second = new DateField(DayFirstEnglish(), &FixedToday, WeekendColumns::SundayOnly);
        s.dialog.Add(second);
        QVERIFY(s.Enter(QStringLiteral("31/02/1901")));
        second->SetFieldText(QStringLiteral("30/02/1901"));
        s.Leave(); // into the second field, which holds a bad text too
        QVERIFY(s.field->hasFocus());
        // Events still queued are handled during this wait, so a late second message would show up
        // in the comparison below.
        QTest::qWait(50);
        QCOMPARE(fixture.Failures(), QStringList{QStringLiteral("''31/02/1901'' is not a valid date.")});
        QCOMPARE(second->text(), QStringLiteral("30/02/1901"));
    }

    void click_that_leaves_a_bad_date_does_not_press_the_button()
    {
        WidgetTestFixture fixture;
        Setup s;
        // The button has to accept focus by mouse for the press to take it from the field; on
        // macOS push buttons do not do so by default.
        s.dialog.DefaultButton->setFocusPolicy(Qt::StrongFocus);
        QSignalSpy clicks(s.dialog.DefaultButton, &QPushButton::clicked);
        QVERIFY(s.Enter(QStringLiteral("31/02/1901")));
        QTest::mouseClick(s.dialog.DefaultButton, Qt::LeftButton);
        QVERIFY(s.field->hasFocus());
        // The message may arrive after the click has returned, so the comparison is retried until
        // it holds or times out.
        QTRY_COMPARE(fixture.Failures().size(), 1);
        QCOMPARE(clicks.count(), 0);
        // The next click is the user's again.
        s.field->SetFieldText(QStringLiteral("05/03/1850"));
        // With a good date in the field the same click both leaves it and presses the button.
        // Swallowing must therefore end with the click that caused the refusal.
        QTest::mouseClick(s.dialog.DefaultButton, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // Enter presses the default button without moving the focus, so the leaving check does not
    // run. The handler sees 05/03/70 with two blanks after it, not 05/03/1970, and code behind
    // such a button must cope with an untidied text.
    void enter_runs_the_default_button_on_the_text_as_typed()
    {
        WidgetTestFixture fixture;
        Setup s;
        QStringList seen;
        connect(s.dialog.DefaultButton, &QPushButton::clicked, &s.dialog, [&] { seen << s.field->text(); });
        QVERIFY(s.Enter(QString()));
        QTest::keyClicks(s.field, QStringLiteral("05/03/70"));
        QTest::keyClick(s.field, Qt::Key_Return);
        QCOMPARE(seen, QStringList{QStringLiteral("05/03/70  ")});
        QVERIFY(s.field->hasFocus());
        QTest::keyClick(s.field, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(seen.size(), 2);
        QVERIFY(fixture.Failures().isEmpty());
    }

    // Escape does two things here: the field restores its text and the dialog is rejected once.
    // With the calendar open it only closes the calendar, which calendar_closes_without_taking
    // checks.
    void escape_puts_back_the_text_held_on_entry_and_reaches_the_window()
    {
        Setup s;
        QSignalSpy rejected(&s.dialog, &QDialog::rejected);
        QVERIFY(s.dialog.ShowActive());
        // The text goes in before the focus does, which makes it the text held on entry.
        s.field->SetFieldText(QStringLiteral("05/03/1850"));
        s.field->setFocus(Qt::TabFocusReason);
        QCOMPARE(s.field->selectedText(), QStringLiteral("05/03/1850")); // keyboard entry selects all
        // The whole text is selected at this point, so the typed digit first blanks the date and
        // then lands in the first position.
        QTest::keyClick(s.field, Qt::Key_1);
        QCOMPARE(s.field->text(), QStringLiteral("1 /  /    "));
        QTest::keyClick(s.field, Qt::Key_Escape);
        QCOMPARE(s.field->text(), QStringLiteral("05/03/1850"));
        QCOMPARE(rejected.count(), 1);
    }

    // Key and modifiers travel as plain integers and are cast back in the test body.
    void date_keys_set_the_date_and_select_it_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        const int keypad = Qt::KeypadModifier;
        // 1900 is divisible by 100 but not by 400, so it has no 29 February and the next day is 1
        // March.
        QTest::newRow("keypad plus across 28 Feb 1900")
            << "28/02/1900" << int(Qt::Key_Plus) << keypad << "01/03/1900";
        QTest::newRow("keypad minus on blank is yesterday")
            << "" << int(Qt::Key_Minus) << keypad << "14/06/2025";
        QTest::newRow("T is today") << "05/03/1850" << int(Qt::Key_T) << 0 << "15/06/2025";
        QTest::newRow("t is today") << "05/03/1850" << int(Qt::Key_T) << int(Qt::ShiftModifier)
                                    << "15/06/2025";
        // The day after 31/12/9999 cannot be held, and the result is today itself, not today moved
        // by one day.
        QTest::newRow("plus out of range gives today")
            << "31/12/9999" << int(Qt::Key_Plus) << keypad << "15/06/2025";
    }

    void date_keys_set_the_date_and_select_it()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        Setup s;
        QVERIFY(s.Enter(start));
        QTest::keyClick(s.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(s.field->text(), result);
        // The new date is left fully selected, so a digit typed next would start a fresh date.
        QCOMPARE(s.field->selectedText(), result);
    }

    // Plus and minus step the date when they come from the keypad without Shift. The three
    // variants here neither insert a character nor move the date.
    void plus_and_minus_characters_are_never_typed()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("28/02/1900")));
        QTest::keyClick(s.field, Qt::Key_Plus, Qt::ShiftModifier);
        QTest::keyClick(s.field, Qt::Key_Minus);
        QTest::keyClick(s.field, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier);
        QCOMPARE(s.field->text(), QStringLiteral("28/02/1900"));
    }

    void refused_characters_change_nothing()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("05/03/1850")));
        QTest::keyClicks(s.field, QStringLiteral("x .,"));
        QCOMPARE(s.field->text(), QStringLiteral("05/03/1850"));
        // A refused character must not move the cursor either, or the next digit would land in the
        // wrong place.
        QCOMPARE(s.field->cursorPosition(), 0);
    }

    void delete_and_backspace_blank_digits()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("05/03/1850")));
        // Position 3 is just after the first separator. Backspace passes over that separator and
        // blanks the digit at position 1, so 05 becomes 0 and a blank.
        s.field->setCursorPosition(3);
        QTest::keyClick(s.field, Qt::Key_Backspace);
        QCOMPARE(s.field->text(), QStringLiteral("0 /03/1850"));
        QTest::keyClick(s.field, Qt::Key_Home);
        QTest::keyClick(s.field, Qt::Key_Delete);
        QCOMPARE(s.field->text(), QStringLiteral("  /03/1850"));
        s.field->selectAll();
        // With a selection, Ctrl+Backspace blanks the selected digits and leaves the separators
        // standing.
        QTest::keyClick(s.field, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(s.field->text(), QStringLiteral("  /  /    "));
    }

    void paste_and_cut_keep_the_template()
    {
        Setup s;
        QVERIFY(s.Enter(QString()));
        // The dot is not this field's separator, so it turns into a blank: 5 and a blank fill the
        // day, 3 and a blank the month, and 1850 the year. The clipboard belongs to the whole
        // desktop, so another program could disturb this test.
        QGuiApplication::clipboard()->setText(QStringLiteral("5.3.1850"));
        QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.field->text(), QStringLiteral("5 /3 /1850"));
        // Four characters from position 6 are the year. Cutting copies them and puts blanks in
        // their place, so the text keeps its ten characters.
        s.field->setSelection(6, 4);
        QTest::keyClick(s.field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1850"));
        QCOMPARE(s.field->text(), QStringLiteral("5 /3 /    "));
    }

    // Leaving twice, with a return in between, must neither fill in today nor raise a message.
    void restart_blank_stays_blank_when_passed_through()
    {
        WidgetTestFixture fixture;
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("05/03/1850")));
        s.field->Empty();
        QCOMPARE(s.field->text(), QStringLiteral("  /  /    "));
        s.Leave();
        s.field->setFocus(Qt::BacktabFocusReason);
        s.Leave();
        QCOMPARE(s.field->text(), QStringLiteral("  /  /    "));
        QTest::qWait(0);
        QVERIFY(fixture.Failures().isEmpty());
    }

    // A locale change re-reads the text by a different rule from leaving: a date is tidied, but a
    // blank field becomes today instead of staying blank. sendEvent delivers at once, so the text
    // can be compared on the next line.
    void settings_change_rereads_the_text()
    {
        DateField field(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday);
        field.SetFieldText(QStringLiteral(" 5/ 3/1850"));
        QEvent localeChange(QEvent::LocaleChange);
        QApplication::sendEvent(&field, &localeChange);
        QCOMPARE(field.text(), QStringLiteral("05/03/1850"));
        field.Empty();
        QApplication::sendEvent(&field, &localeChange);
        QCOMPARE(field.text(), QStringLiteral("15/06/2025"));
    }

    void calendar_opens_below_without_taking_the_focus()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("31/01/1901")));
        QTest::keyClick(s.field, Qt::Key_Down, Qt::AltModifier);
        CalendarPopup* calendar = s.field->Calendar();
        QVERIFY(s.field->IsCalendarOpen());
        // The field keeps the focus and handles the calendar's keys itself, which requires a
        // window that does not accept focus. A Qt::Popup window would grab the keyboard and mouse.
        QVERIFY(calendar->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(calendar->windowType(), Qt::Tool);
        QVERIFY(s.field->hasFocus());
        QCOMPARE(QApplication::focusWidget(), s.field);
        QVERIFY(s.field->isReadOnly()); // no caret, no typing
        QCOMPARE(calendar->Title(), QStringLiteral("January, 1901"));

        // The size is given for 96 dots per inch and grows with the screen. At 120 the scale is
        // 1.25, which gives 234 by 155.
        const qreal scale = s.field->screen()->logicalDotsPerInch() / 96.0;
        QCOMPARE(calendar->size(), QSize(qRound(187 * scale), qRound(124 * scale)));
        const QRect field(s.field->mapToGlobal(QPoint(0, 0)), s.field->size());
        // QRect::bottom is the last row inside the rectangle, so one more is the first row below
        // the field. The right edges are compared as they are, because both are inside edges.
        QCOMPARE(calendar->geometry().top(), field.bottom() + 1);
        QCOMPARE(calendar->geometry().right(), field.right());

        QTest::keyClicks(s.field, QStringLiteral("5"));
        QCOMPARE(s.field->text(), QStringLiteral("31/01/1901"));
    }

    void calendar_keys_move_and_enter_takes_the_date()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("31/01/1901")));
        QTest::mouseClick(s.field->DropDownButton(), Qt::LeftButton);
        QVERIFY(s.field->IsCalendarOpen());
        // One month on from 31 January there is no day 31, so the selection is held at 28
        // February. Ctrl with the same key then moves a whole year.
        QTest::keyClick(s.field, Qt::Key_PageDown);
        QCOMPARE(s.field->Calendar()->Title(), QStringLiteral("February, 1901"));
        QTest::keyClick(s.field, Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(s.field, Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(s.field, Qt::Key_Up);
        QTest::keyClick(s.field, Qt::Key_Return);
        QVERIFY(!s.field->IsCalendarOpen());
        QVERIFY(!s.field->isReadOnly());
        // 28 Feb 1902, one day back, then a week back: 20 Feb 1902.
        QCOMPARE(s.field->text(), QStringLiteral("20/02/1902"));
        QCOMPARE(s.field->selectedText(), s.field->text());
        QVERIFY(s.field->hasFocus());
    }

    void calendar_on_a_blank_field_shows_today()
    {
        Setup s;
        QVERIFY(s.Enter(QString()));
        s.field->OpenCalendar();
        QCOMPARE(s.field->Calendar()->Title(), QStringLiteral("June, 2025"));
        // A click on the button while the calendar is open takes the selected day, unlike a click
        // into the field, which closes the calendar and leaves the text alone.
        QTest::mouseClick(s.field->DropDownButton(), Qt::LeftButton); // takes
        QCOMPARE(s.field->text(), QStringLiteral("15/06/2025"));
    }

    void click_on_a_day_takes_it()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("01/01/1901")));
        s.field->OpenCalendar();
        // Row 0 holds the day names and column 0 is Monday, so row 2 starts with Monday 7 January
        // and its column 3 is Thursday the 10th.
        CalendarPopup* calendar = s.field->Calendar();
        // 1 Jan 1901 is a Tuesday: row 1, column 1. Column 3 of row 2 is the 10th.
        QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier, calendar->CellRect(2, 3).center());
        QCOMPARE(s.field->text(), QStringLiteral("10/01/1901"));
        QVERIFY(!s.field->IsCalendarOpen());
    }

    // The numbers select a branch of the switch in the test body, where 3 is handled by default; a
    // new row needs a case of its own.
    void calendar_closes_without_taking_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Escape") << 0;
        QTest::newRow("click into the field") << 1;
        QTest::newRow("focus leaves") << 2;
        QTest::newRow("click outside") << 3;
    }

    void calendar_closes_without_taking()
    {
        QFETCH(int, how);
        Setup s;
        QSignalSpy rejected(&s.dialog, &QDialog::rejected);
        QVERIFY(s.Enter(QStringLiteral("31/01/1901")));
        s.field->OpenCalendar();
        // This moves the calendar to 28 February, so a close that wrongly took the date would show
        // in the text.
        QTest::keyClick(s.field, Qt::Key_PageDown);
        switch (how) {
        case 0:
            QTest::keyClick(s.field, Qt::Key_Escape);
            break;
        case 1:
            QTest::mouseClick(s.field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            break;
        case 2:
            s.Leave();
            break;
        default:
            QTest::mouseClick(s.dialog.DefaultButton, Qt::LeftButton);
            break;
        }
        QVERIFY(!s.field->IsCalendarOpen());
        QCOMPARE(s.field->text(), QStringLiteral("31/01/1901"));
        QCOMPARE(rejected.count(), 0); // Escape closed the calendar only
    }

    void weekend_columns_are_red_per_field_data()
    {
        QTest::addColumn<int>("weekends");
        QTest::addColumn<QList<bool>>("redColumns");
        // Columns run from Monday to Sunday, so the last two entries are Saturday and Sunday.
        QTest::newRow("Birth: Saturday and Sunday")
            << int(WeekendColumns::SaturdayAndSunday)
            << QList<bool>{false, false, false, false, false, true, true};
        QTest::newRow("Event: Sunday only")
            << int(WeekendColumns::SundayOnly) << QList<bool>{false, false, false, false, false, false, true};
    }

    void weekend_columns_are_red_per_field()
    {
        QFETCH(int, weekends);
        QFETCH(QList<bool>, redColumns);
        Setup s(static_cast<WeekendColumns>(weekends));
        QVERIFY(s.Enter(QStringLiteral("01/01/1901")));
        s.field->OpenCalendar();
        CalendarPopup* calendar = s.field->Calendar();
        const QImage image = calendar->grab().toImage();
        // CellRect is in logical pixels and the grabbed image in device pixels, so positions are
        // multiplied by this ratio. At a ratio of 2, the point 10, 5 is read at 20, 10.
        const qreal ratio = image.devicePixelRatio();
        for (int column = 0; column < 7; ++column) {
            // The day name row and a row of days that does not hold the
            // selected 1st.
            for (int row : {0, 3}) {
                const QRect cell = calendar->CellRect(row, column);
                // One strongly red pixel is enough, since the text covers only part of its cell.
                // The limits leave room for smoothed glyph edges while ruling out greys and white.
                bool red = false;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QColor c = image.pixelColor(QPoint(x, y) * ratio);
                        red = red || (c.red() > 200 && c.green() < 90 && c.blue() < 90);
                    }
                QCOMPARE(red, redColumns[column]);
            }
        }
    }
};

CHRONIKA_WIDGET_TEST_MAIN(DateFieldTest)
#include "date_field_test.moc"
