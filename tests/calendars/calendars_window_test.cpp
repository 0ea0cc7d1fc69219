// SPDX-License-Identifier: GPL-3.0-or-later
// The Calendars window: a date typed as the user types it, read under the
// chosen changeover, shown in both calendars; each line copied by its
// button; names and keys for screen readers and the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calendar/changeover_table.h"
#include "calendar/julian_calendar.h"
#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/calendars/calendars_window.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

using Window = CalendarsWindow;

// Stands up one fresh window for a test or a data row, so no text or choice carries over from the
// row before. Its settings read slashed dates day first: 14/09/1752 is 14 September. Today is
// passed in as a fixed day, so the results do not depend on when the test runs.
struct Shown {
    Shown() : window(DayFirstEnglish(), &FixedToday)
    {
        // Nothing here reports through the message box: a text that does
        // not read is told in the window.
        window.ShowCalendars();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the keyboard tests send keys to it, so the window has to be active before a test goes
        // on.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Picks a changeover by the key stored as the entry's data, so the tests do not depend on the
    // order or the wording of the list.
    void Choose(const QString& changeover)
    {
        QComboBox* list = window.ChangeoverList();
        // findData() gives -1 for a key no entry carries, and setCurrentIndex(-1) leaves the list
        // with nothing chosen; a key in a data row must therefore match an entry's data exactly.
        list->setCurrentIndex(list->findData(changeover));
    }
    // Replaces the text through real key events. The window sees each half-typed text on the way
    // ("1", "11", "11/" and so on), and the tests look at what it shows after the last key.
    void Type(const QString& text)
    {
        window.DateText()->setFocus();
        window.DateText()->selectAll();
        // Clears the field even when the new text is empty: keyClicks() sends nothing for an empty
        // string, so "nothing typed" rests on this key alone.
        QTest::keyClick(window.DateText(), Qt::Key_Backspace);
        QTest::keyClicks(window.DateText(), text);
    }
    // Collects the result texts in the order of the Line enumeration: Gregorian day, Julian day,
    // Old Style day, weekday, difference, calendar in force. The expected lists in the data rows
    // are written in that order, so a line moved or added in the enumeration changes them all.
    QStringList Lines() const
    {
        QStringList lines;
        for (int line = 0; line < Window::LineCount; ++line)
            lines << window.LineText(Window::Line(line))->text();
        return lines;
    }
    // Declared before the window, so it is built first and destroyed last; the window lives wholly
    // within the fixture's lifetime.
    WidgetTestFixture fixture;
    CalendarsWindow window;
};

// Asks the accessibility interface, as a screen reader does, and not the widget's accessibleName
// property, so a name that comes from a label counts too. A widget without an interface gives an
// empty string, which fails against any expected name.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class CalendarsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void shows_the_day_in_both_calendars_data()
    {
        QTest::addColumn<QString>("changeover");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        // The Julian 11 February 1732 plus 11 days is the Gregorian 22 February 1732. The day lies
        // before 25 March, so the English year was still 1731, and the Old Style line carries both
        // years.
        const QStringList washington{"22 February 1732", "11 February 1732", "11 February 1731/32 (O.S.)",
                                     "Friday",           "11 days",          "Julian (Old Style)"};
        const QString julian = QStringLiteral("Read as a Julian (Old Style) date.");
        const QString gregorian = QStringLiteral("Read as a Gregorian (New Style) date.");
        QTest::newRow("Washington's birth with the dual year after the slash")
            << "britain"
            << "11/02/1731/32" << washington << julian;
        QTest::newRow("Washington's birth, short month name, one digit")
            << "britain"
            << "11 Feb 1731/2" << washington << julian;
        QTest::newRow("Washington's birth, full month name, both years")
            << "britain"
            << "11 February 1731/1732" << washington << julian;
        // A dual year and GEDCOM's Julian escape are Julian under every choice;
        // ISO 8601 is Gregorian under every choice.
        // Gregorian always records no year begun on 25 March: no dual year.
        QStringList washingtonUnderGregorian = washington;
        // Indexing by the enumeration and replacing last() both lean on the order of Lines(): the
        // calendar in force is the sixth and last text.
        washingtonUnderGregorian[Window::OldStyleLine] = QStringLiteral("11 February 1732 (O.S.)");
        washingtonUnderGregorian.last() = QStringLiteral("Gregorian (New Style)");
        // The message tells how the text was read, the last line which calendar the chosen
        // changeover has in force that day. Here they differ: the dual year makes the text Julian,
        // while the choice is Gregorian.
        QTest::newRow("Washington's birth in GEDCOM's dual year under Gregorian always")
            << "gregorian"
            << "11 FEB 1731/32" << washingtonUnderGregorian << julian;
        QTest::newRow("Washington's birth with GEDCOM's Julian escape under Gregorian always")
            << "gregorian"
            << "@#DJULIAN@ 11 FEB 1732" << washingtonUnderGregorian << julian;
        // The reverse case: the ISO text is read as Gregorian 22 February, yet Britain in 1732 was
        // still Julian, so the six lines equal those of the Julian text.
        QTest::newRow("Washington's birth in ISO 8601 under Britain")
            << "britain"
            << "1732-02-22" << washington << gregorian;
        QTest::newRow("a month is no one day")
            << "britain"
            << "FEB 1732" << QStringList{"", "", "", "", "", ""} << "'FEB 1732' is not a valid date.";
        QTest::newRow("the same day typed New Style under Gregorian always")
            << "gregorian"
            << "22/02/1732" << QStringList{"22 February 1732", "11 February 1732", "11 February 1732 (O.S.)",
                                           "Friday",           "11 days",          "Gregorian (New Style)"}
            << gregorian;
        // 1700 is a leap year in the Julian calendar alone, so this day exists there and falls on
        // the Gregorian 11 March. The second half of the dual year keeps two digits: 1699/00.
        QTest::newRow("a Julian 29 February 1700")
            << "julian"
            << "29/02/1700" << QStringList{"11 March 1700", "29 February 1700", "29 February 1699/00 (O.S.)",
                                           "Thursday",      "11 days",          "Julian (Old Style)"}
            << julian;
        QTest::newRow("the first Gregorian day in Britain")
            << "britain"
            << "14/09/1752" << QStringList{"14 September 1752", "3 September 1752", "3 September 1752 (O.S.)",
                                           "Thursday",          "11 days",          "Gregorian (New Style)"}
            << gregorian;
        // Dual years end with the English year begun on 25 March, in 1751.
        QTest::newRow("Russia's last Julian day")
            << "russia"
            << "31/01/1918" << QStringList{"13 February 1918", "31 January 1918", "31 January 1918 (O.S.)",
                                           "Wednesday",        "13 days",         "Julian (Old Style)"}
            << julian;
        // Sweden's years began on 1 January: the same Julian day, no dual year.
        QTest::newRow("Washington's birth day typed under Sweden")
            << "sweden"
            << "11/02/1732" << QStringList{"22 February 1732", "11 February 1732", "11 February 1732 (O.S.)",
                                           "Friday",           "11 days",          "Julian (Old Style)"}
            << julian;
        // 1700 divides by 100 but not by 400, so the Gregorian February ends on the 28th, and the
        // text is refused with all six lines left empty.
        QTest::newRow("no Julian 29 February 1700 under Gregorian always")
            << "gregorian"
            << "29/02/1700" << QStringList{"", "", "", "", "", ""} << "'29/02/1700' is not a valid date.";
        // An empty field gets a prompt and not the refusal that an unreadable text gets.
        QTest::newRow("nothing typed")
            << "britain"
            << "" << QStringList{"", "", "", "", "", ""} << "Type a date to see it in both calendars.";
    }

    void shows_the_day_in_both_calendars()
    {
        QFETCH(QString, changeover);
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        Shown shown;
        shown.Choose(changeover);
        shown.Type(typed);
        QCOMPARE(shown.Lines(), lines);
        QCOMPARE(shown.window.Message()->text(), message);
        QVERIFY(shown.fixture.Failures().isEmpty());
        // A button can be pressed just when its line has something to copy: all six in the rows
        // that read, none in the rows with empty lines.
        for (int line = 0; line < Window::LineCount; ++line)
            QCOMPARE(shown.window.CopyButton(Window::Line(line))->isEnabled(), !lines[line].isEmpty());
    }

    // The lag changes where the usual tables change it: as the Gregorian
    // label passes 28 February of a century year the Julian calendar keeps
    // as a leap year. Each edge typed as its Julian day, the lag checked
    // against the brute-force count: the Julian days from the Julian label
    // to the Gregorian label read as a Julian date.
    void julian_lags_by_follows_the_usual_table_data()
    {
        QTest::addColumn<QString>("julian");
        QTest::addColumn<QString>("lag");
        // The last day of the old lag: 18 + 10 = 28 February, a day both calendars have.
        QTest::newRow("Julian 18 Feb 1700, Gregorian 28 Feb") << "18/02/1700"
                                                              << "10 days";
        // One day on, the Gregorian label skips to 1 March while the Julian February still has a
        // 29th: from 19 to 29 February is 10 days, and one more to 1 March makes 11.
        QTest::newRow("Julian 19 Feb 1700, Gregorian 1 Mar") << "19/02/1700"
                                                             << "11 days";
        QTest::newRow("Julian 29 Feb 1700, Gregorian 11 Mar") << "29/02/1700"
                                                              << "11 days";
        QTest::newRow("Julian 17 Feb 1800, Gregorian 28 Feb") << "17/02/1800"
                                                              << "11 days";
        QTest::newRow("Julian 18 Feb 1800, Gregorian 1 Mar") << "18/02/1800"
                                                             << "12 days";
        QTest::newRow("Julian 16 Feb 1900, Gregorian 28 Feb") << "16/02/1900"
                                                              << "12 days";
        QTest::newRow("Julian 17 Feb 1900, Gregorian 1 Mar") << "17/02/1900"
                                                             << "13 days";
        // 2100 is the next such century year, since 2000 divides by 400 and was a leap year in
        // both calendars: 15 + 13 = 28 February.
        QTest::newRow("Julian 15 Feb 2100, Gregorian 28 Feb") << "15/02/2100"
                                                              << "13 days";
        QTest::newRow("Julian 16 Feb 2100, Gregorian 1 Mar") << "16/02/2100"
                                                             << "14 days";
    }

    void julian_lags_by_follows_the_usual_table()
    {
        QFETCH(QString, julian);
        QFETCH(QString, lag);
        Shown shown;
        shown.Choose(QStringLiteral("julian"));
        shown.Type(julian);
        QCOMPARE(shown.window.LineText(Window::DifferenceLine)->text(), lag);

        const QStringList parts = julian.split(u'/');
        // The text is day, month, year, while the function takes the year first, hence the parts
        // in reverse.
        const std::int32_t serial =
            JulianSerialOfValidYmd(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
        // The same day under its Gregorian label. That label is also a valid Julian date, because
        // every Gregorian leap year is a Julian one, so it may go into the function for valid
        // dates below.
        const Ymd gregorian = YmdFromDaySerial(serial);
        const std::int32_t counted =
            JulianSerialOfValidYmd(gregorian.Year, gregorian.Month, gregorian.Day) - serial;
        // For 19/02/1700 the label is 1 March 1700, and the Julian 1 March comes 11 days after the
        // Julian 19 February. The line thus has to agree with a count as well as with the written
        // table.
        QCOMPARE(shown.window.LineText(Window::DifferenceLine)->text(),
                 QStringLiteral("%1 days").arg(counted));
    }

    // Britain went from 2 to 14 September 1752, so 5 September is a day neither calendar names
    // there.
    void a_day_left_out_is_refused_with_its_reason()
    {
        Shown shown;
        shown.Choose(QStringLiteral("britain"));
        shown.Type(QStringLiteral("05/09/1752"));
        const QString message = shown.window.Message()->text();
        // The colon is what tells this refusal from the plain "is not a valid date." of an
        // unreadable text. The reason after it is left open, so its wording can change without
        // breaking the test.
        QVERIFY2(message.startsWith(QStringLiteral("'05/09/1752' is not a valid date:")),
                 qPrintable(message));
        QCOMPARE(shown.Lines(), (QStringList{"", "", "", "", "", ""}));
    }

    void choosing_another_changeover_reads_the_text_again()
    {
        Shown shown;
        shown.Choose(QStringLiteral("britain"));
        shown.Type(QStringLiteral("01/06/1800"));
        // In Britain the text is Gregorian by 1800, and the lag is 12 days: 1 June less 12 is 20
        // May.
        QCOMPARE(shown.window.LineText(Window::JulianLine)->text(), QStringLiteral("20 May 1800"));
        // By the keyboard: Russia is Julian in 1800.
        QComboBox* list = shown.window.ChangeoverList();
        list->setFocus();
        // Steps down from Britain one entry at a time, so Russia has to stand below it in the list
        // for the loop to end.
        while (list->currentData().toString() != QStringLiteral("russia"))
            QTest::keyClick(list, Qt::Key_Down);
        // The text was not typed again: 01/06/1800 now counts as Julian, and 12 days later is the
        // Gregorian 13 June.
        QCOMPARE(shown.window.LineText(Window::GregorianLine)->text(), QStringLiteral("13 June 1800"));
        QCOMPARE(shown.window.LineText(Window::JulianLine)->text(), QStringLiteral("1 June 1800"));
        QCOMPARE(shown.window.LineText(Window::InForceLine)->text(), QStringLiteral("Julian (Old Style)"));
    }

    void copy_buttons_copy_their_line()
    {
        Shown shown;
        // No changeover is chosen first, which does no harm: a dual year is Julian under every
        // choice.
        shown.Type(QStringLiteral("11/02/1731/32"));
        for (const auto& [line, text] : {std::pair{Window::GregorianLine, "22 February 1732"},
                                         std::pair{Window::OldStyleLine, "11 February 1731/32 (O.S.)"},
                                         std::pair{Window::DifferenceLine, "11 days"}}) {
            // Puts a known text on the clipboard, so a button that copies nothing cannot pass on
            // what an earlier round left there.
            QApplication::clipboard()->setText(QStringLiteral("before"));
            QTest::mouseClick(shown.window.CopyButton(line), Qt::LeftButton);
            QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(text));
        }
        // By the keyboard: Tab to the button, Space.
        QWidget* julianCopy = shown.window.CopyButton(Window::JulianLine);
        // Starting from the line's own text, one Tab must reach its button; this holds the tab
        // order of line, then button.
        shown.window.LineText(Window::JulianLine)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), julianCopy);
        QTest::keyClick(julianCopy, Qt::Key_Space);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("11 February 1732"));
    }

    void controls_are_named_as_their_labels_read_and_escape_closes()
    {
        Shown shown;
        QCOMPARE(AccessibleName(shown.window.DateText()), QStringLiteral("Date"));
        // A list is read by its current entry and named by its label's
        // relation on this platform; it carries the label's text too.
        QCOMPARE(shown.window.ChangeoverList()->accessibleName(), QStringLiteral("Read under"));
        QCOMPARE(AccessibleName(shown.window.LineText(Window::GregorianLine)),
                 QStringLiteral("Gregorian (New Style)"));
        QCOMPARE(AccessibleName(shown.window.CopyButton(Window::WeekdayLine)),
                 QStringLiteral("Copy Day of the week"));
        // A label's buddy is the widget its Alt key goes to and the one it names for a screen
        // reader. The message belongs to no control, so it alone may go without.
        for (QLabel* label : shown.window.findChildren<QLabel*>())
            if (label != shown.window.Message())
                QVERIFY2(label->buddy(), qPrintable(label->text()));
        // Alt+R goes to the changeover list, Alt+D back to the date.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), shown.window.ChangeoverList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), shown.window.DateText());
        QTest::keyClick(shown.window.DateText(), Qt::Key_Escape);
        QVERIFY(!shown.window.isVisible());
    }
};

// The class is declared in a .cpp file, so its generated meta-object code must be included after
// it, or the slots are not found and the program does not link.
CHRONIKA_WIDGET_TEST_MAIN(CalendarsWindowTest)
#include "calendars_window_test.moc"
