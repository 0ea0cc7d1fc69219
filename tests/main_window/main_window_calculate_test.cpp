// SPDX-License-Identifier: GPL-3.0-or-later
// The calculate and copy commands driven through the fields, Restart, and
// how failures reach the user.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "main_window_fixture.h"
#include "ui/base/failure_reporter.h"

using namespace chronika;
using namespace chronika::testing;

namespace {
// Drives a real main window with key presses, clicks and menu actions, then compares the answer
// field, the clipboard, the fake log's calls and the reported failures with literal expectations.
// Each test run builds its own ShownMainWindow, so fields and log start fresh. The clipboard
// belongs to the application, so tests that read it first put "before" there. Table-driven tests
// take their rows from the slot of the same name ending in _data. Expected log entries carry the
// "append " prefix that FakeLogPort writes.
QString Append(const char* line)
{
    return QStringLiteral("append ") + QString::fromLatin1(line);
}

// A null text leaves the field as it is; an empty one erases it.
void EnterAge(QLineEdit* field, const QString& keys)
{
    // isEmpty() is also true for a null QString, so null has to be tested first; otherwise a row
    // meaning "leave it" would erase the field.
    if (keys.isNull())
        return;
    // Typing no keys would only select the old text, so erasing needs the Backspace that
    // EraseField sends.
    if (keys.isEmpty())
        EraseField(field);
    else
        TypeInto(field, keys);
}
} // namespace

// Qt Test runs the private slots in this order, with initTestCase once before the tests and each
// _data slot before the test it feeds.
class MainWindowCalculateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calculates_from_the_fields_data();
    void calculates_from_the_fields();
    void auto_copy_puts_the_answer_on_the_clipboard_also_when_refused();
    void without_auto_copy_the_clipboard_is_left_alone();
    void copy_button_calculates_logs_and_copies_each_time();
    void enter_in_a_field_calculates_and_leaves_the_focus_there();
    void failures_are_reported_in_field_order_and_change_nothing_data();
    void failures_are_reported_in_field_order_and_change_nothing();
    void copy_button_copies_nothing_when_the_calculation_fails();
    void restart_empties_the_dates_zeroes_the_ages_and_reheads_the_log();
    void failure_box_has_the_title_an_error_icon_and_one_ok();
};

void MainWindowCalculateTest::initTestCase()
{
    // The failure box test at the end expects this name as the box's title.
    QApplication::setApplicationName(QStringLiteral("Orvik Chronika"));
}

void MainWindowCalculateTest::calculates_from_the_fields_data()
{
    // The values of each row must follow these columns in order and type. A null QString() means
    // the field is not touched.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("monthsOnly");
    QTest::addColumn<int>("qualifier");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("logLine");

    // 1 Jan 1901 plus 4 years and 2 months is 1 Mar 1905, and 14 days more reach the 15th. The
    // answer ends in a space.
    QTest::newRow("age at event in years, months and days")
        << 0 << "01011901"
        << "15031905" << QString() << QString() << QString() << false << -1 << 1
        << "4 Years 2 Months 14 Days "
        << "01 Jan 1901,15 Mar 1905,4,2,14";
    // The same span with the years folded in: 4 * 12 + 2 = 50 months, and the log line then has 0
    // years.
    QTest::newRow("age at event in months only")
        << 0 << "01011901"
        << "15031905" << QString() << QString() << QString() << true << -1 << 1 << "50 Months 14 Days "
        << "01 Jan 1901,15 Mar 1905,0,50,14";
    // Qualifier 1 is chosen here too, yet the refusal text comes out without it.
    QTest::newRow("equal dates are refused and logged with a zero age")
        << 0 << "01011901"
        << "01011901" << QString() << QString() << QString() << false << 1 << 1 << "Birth On Or Before Event"
        << "01 Jan 1901,01 Jan 1901,0,0,0";
    // The days come off before the months: 1 March 2001 less 1 day is 28 February, less 1 month is
    // 28 January. Months first would end on 31 January.
    QTest::newRow("birth date with qualifier Abt and full month names")
        << 1 << QString() << "01032001"
        << "0"
        << "1"
        << "1" << false << 1 << 0 << "Abt 28 January 2001"
        << "28 January 2001,01 March 2001,0,1,1";
    // The full result is 15 Mar 1905; the pattern drops the day from the answer and from both
    // dates in the log line.
    QTest::newRow("event date with qualifier C and month and year only")
        << 2 << "01011901" << QString() << "4"
        << "2"
        << "14" << false << 2 << 8 << "C Mar 1905"
        << "Jan 1901,Mar 1905,4,2,14";
    // Expects exactly what the row above does: the age stays 4,2,14 and is not turned into 50
    // months.
    QTest::newRow("months only does not touch the event date") << 2 << "01011901" << QString() << "4"
                                                               << "2"
                                                               << "14" << true << 2 << 8 << "C Mar 1905"
                                                               << "Jan 1901,Mar 1905,4,2,14";
    // Index -1 clears the selection in a combo box, so neither a qualifier nor a pattern applies.
    // A zero age gives back the birth date itself.
    QTest::newRow("no pattern writes the short date format") << 2 << "01011901" << QString() << "0"
                                                             << "0"
                                                             << "0" << false << -1 << -1 << "01/01/1901"
                                                             << "01/01/1901,01/01/1901,0,0,0";
}

void MainWindowCalculateTest::calculates_from_the_fields()
{
    QFETCH(int, tab);
    QFETCH(QString, birth);
    QFETCH(QString, event);
    QFETCH(QString, years);
    QFETCH(QString, months);
    QFETCH(QString, days);
    QFETCH(bool, monthsOnly);
    QFETCH(int, qualifier);
    QFETCH(int, pattern);
    QFETCH(QString, answer);
    QFETCH(QString, logLine);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // The tab comes before the typing because a change of tab changes the panels shown.
    ClickTab(window, tab);
    if (!birth.isNull())
        TypeInto(window.Birth(), birth);
    if (!event.isNull())
        TypeInto(window.Event(), event);
    EnterAge(window.Years(), years);
    EnterAge(window.Months(), months);
    EnterAge(window.Days(), days);
    if (monthsOnly)
        window.AgesinMonthsOnly1()->trigger();
    window.DateExt()->setCurrentIndex(qualifier);
    window.DateFmt()->setCurrentIndex(pattern);

    QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);

    // Checked first, since QCOMPARE leaves the test at a mismatch: an unexpected failure then
    // shows its message instead of just a wrong answer.
    QCOMPARE(shown.fixture.Failures(), QStringList());
    QCOMPARE(window.Answer2()->text(), answer);
    // Comparing the whole list also proves that one click logs exactly one line.
    QCOMPARE(shown.log.calls, QStringList{QStringLiteral("append ") + logLine});
    QCOMPARE(window.StatusText(), QStringLiteral(" "));
}

void MainWindowCalculateTest::auto_copy_puts_the_answer_on_the_clipboard_also_when_refused()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ClickTab(window, 0);
    // Birth is one day after the event, so the calculation is refused. The refusal is still
    // treated as an answer: it is copied, and logged with a zero age.
    TypeInto(window.Birth(), QStringLiteral("02011901"));
    TypeInto(window.Event(), QStringLiteral("01011901"));
    window.AutoCopy()->trigger();

    QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);

    QCOMPARE(window.Answer2()->text(), QStringLiteral("Birth On Or Before Event"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Birth On Or Before Event"));
    QCOMPARE(shown.log.calls, QStringList{Append("02/01/1901,01/01/1901,0,0,0")});
}

// AutoCopy is not triggered here. The untouched age fields count as zero, so the answer is the
// event date itself.
void MainWindowCalculateTest::without_auto_copy_the_clipboard_is_left_alone()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    TypeInto(window.Event(), QStringLiteral("01011901"));

    QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);

    QCOMPARE(window.Answer2()->text(), QStringLiteral("01/01/1901"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// Going back from 15 Mar 1905, 14 days give 1 Mar, 2 months 1 Jan 1905 and 4 years 1 Jan 1901.
// AutoCopy stays untouched, so the copy is the button's own doing.
void MainWindowCalculateTest::copy_button_calculates_logs_and_copies_each_time()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    window.DateFmt()->setCurrentIndex(1);
    TypeInto(window.Event(), QStringLiteral("15031905"));
    TypeInto(window.Years(), QStringLiteral("4"));
    TypeInto(window.Months(), QStringLiteral("2"));
    TypeInto(window.Days(), QStringLiteral("14"));

    QTest::mouseClick(window.BBCopy(), Qt::LeftButton);
    QTest::mouseClick(window.BBCopy(), Qt::LeftButton);

    QCOMPARE(window.Answer2()->text(), QStringLiteral("01 Jan 1901"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01 Jan 1901"));
    // The second click logs the same line again; repeats are not merged. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(shown.log.calls, (QStringList{Append("01 Jan 1901,15 Mar 1905,4,2,14"),
                                           Append("01 Jan 1901,15 Mar 1905,4,2,14")}));
}

void MainWindowCalculateTest::enter_in_a_field_calculates_and_leaves_the_focus_there()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    TypeInto(window.Event(), QStringLiteral("01032001"));
    TypeInto(window.Days(), QStringLiteral("1"));
    // Months is typed last so that it holds the focus when Enter is pressed, and must still hold
    // it afterwards.
    TypeInto(window.Months(), QStringLiteral("1"));

    PressEnterIn(window.Months());

    QCOMPARE(window.Answer2()->text(), QStringLiteral("28/01/2001"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.Months()));
}

void MainWindowCalculateTest::failures_are_reported_in_field_order_and_change_nothing_data()
{
    // Keys typed into each field after Restart, in the order the user types
    // them; null leaves the field as Restart left it ("  /  /    " or "0"),
    // empty erases it. Enter is pressed in the last field typed into.
    QTest::addColumn<int>("tab");
    // The ages run days, months, years here, the reverse of the other table, so rows cannot be
    // moved between the two unchanged.
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("message");
    // Default-constructed and therefore null, unlike the "" in some rows, which is empty but not
    // null and erases the field.
    const QString leave;

    // Both dates are bad in this row; only the message about the birth date may appear, which
    // proves the order of reading.
    QTest::newRow("age at event: the blank birth date before the event date")
        << 0 << leave << "1" << leave << leave << leave << "'  /  /    ' is not a valid date.";
    QTest::newRow("age at event: the event date after a good birth date")
        << 0 << "01011901"
        << "1" << leave << leave << leave << "'1 /  /    ' is not a valid date.";
    QTest::newRow("birth date: the blank event date before an empty age field")
        << 1 << leave << leave << "" << leave << leave << "'  /  /    ' is not a valid date.";
    // All three ages are bad, and the days are the ones reported. The next row has good days and
    // shows months coming before years.
    QTest::newRow("birth date: days before months and years") << 1 << leave << "01011901"
                                                              << "+-"
                                                              << ""
                                                              << ""
                                                              << "'+-' is not a valid integer value.";
    QTest::newRow("birth date: an empty months field before years") << 1 << leave << "01011901" << leave << ""
                                                                    << "+"
                                                                    << "'' is not a valid integer value.";
    QTest::newRow("event date: the blank birth date before an empty age field")
        << 2 << leave << leave << "" << leave << leave << "'  /  /    ' is not a valid date.";
    QTest::newRow("event date: years read last") << 2 << "01011901" << leave << leave << leave << "-+"
                                                 << "'-+' is not a valid integer value.";
    // Each field is valid by itself; the result, in the year 10000, is out of range. Hence a
    // message that quotes no field text.
    QTest::newRow("event date: one year after 31 December 9999")
        << 2 << "31129999" << leave << leave << leave << "1"
        << "Invalid Date.";
    // The lower end of the range: 500 - 999 falls before year 1.
    QTest::newRow("birth date: 999 years before the year 500")
        << 1 << leave << "01010500" << leave << leave << "999"
        << "Invalid Date.";
}

void MainWindowCalculateTest::failures_are_reported_in_field_order_and_change_nothing()
{
    QFETCH(int, tab);
    QFETCH(QString, birth);
    QFETCH(QString, event);
    QFETCH(QString, days);
    QFETCH(QString, months);
    QFETCH(QString, years);
    QFETCH(QString, message);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // The rows count on blank dates and zero ages, which Restart provides. It also makes the one
    // log call expected at the end.
    window.Restart1()->trigger();
    ClickTab(window, tab);
    // With auto copy on, an unchanged clipboard shows that a failure holds back this copy too.
    window.AutoCopy()->trigger();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    TypeInto(window.Answer2(), QStringLiteral("previous"));
    QLineEdit* last = window.Answer2();
    // Captures last by reference to remember the field typed into most recently. The null test is
    // needed besides the one in EnterAge, or last would move on to a field that was skipped.
    const auto type = [&last](QLineEdit* field, const QString& keys) {
        if (keys.isNull())
            return;
        EnterAge(field, keys);
        last = field;
    };
    type(window.Birth(), birth);
    type(window.Event(), event);
    type(window.Days(), days);
    type(window.Months(), months);
    type(window.Years(), years);

    PressEnterIn(last);

    // A list of exactly one message: reading stops at the first bad field, and later ones are not
    // reported.
    QCOMPARE(shown.fixture.Failures(), QStringList{message});
    QCOMPARE(window.StatusText(), QStringLiteral(" "));
    QCOMPARE(window.Answer2()->text(), QStringLiteral("previous"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(shown.log.calls, QStringList{QStringLiteral("clear and rehead")});
}

// Erasing the days is enough to make the calculation fail, as the message quotes the empty text.
// The button must then neither copy nor log.
void MainWindowCalculateTest::copy_button_copies_nothing_when_the_calculation_fails()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    EraseField(window.Days());

    QTest::mouseClick(window.BBCopy(), Qt::LeftButton);

    QCOMPARE(shown.fixture.Failures(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(shown.log.calls.isEmpty());
}

void MainWindowCalculateTest::restart_empties_the_dates_zeroes_the_ages_and_reheads_the_log()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    ClickTab(window, 2);
    TypeInto(window.Birth(), QStringLiteral("01011901"));
    TypeInto(window.Years(), QStringLiteral("4"));
    TypeInto(window.Months(), QStringLiteral("2"));
    TypeInto(window.Days(), QStringLiteral("14"));
    QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);
    const QString answer = window.Answer2()->text();
    // Guards the comparison after Restart, which would prove little if the answer had been empty
    // all along.
    QVERIFY(!answer.isEmpty());

    window.Restart1()->trigger();

    QCOMPARE(window.Birth()->text(), QStringLiteral("  /  /    "));
    QCOMPARE(window.Event()->text(), QStringLiteral("  /  /    "));
    QCOMPARE(window.Years()->text(), QStringLiteral("0"));
    QCOMPARE(window.Months()->text(), QStringLiteral("0"));
    QCOMPARE(window.Days()->text(), QStringLiteral("0"));
    // Only the last call is compared because the calculation above has already logged a line.
    QCOMPARE(shown.log.calls.last(), QStringLiteral("clear and rehead"));
    // Restart leaves the answer and the chosen tab as they were.
    QCOMPARE(window.Answer2()->text(), answer);
    QCOMPARE(window.TabControl()->currentIndex(), 2);
    QCOMPARE(window.StatusText(), QStringLiteral(" "));
}

void MainWindowCalculateTest::failure_box_has_the_title_an_error_icon_and_one_ok()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    SetFailurePresenterForTesting({}); // the real message box this time
    window.Restart1()->trigger();
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    QMessageBox::StandardButton okButton = QMessageBox::NoButton;
    // The message box is modal and holds up the key press that opens it, so it has to be read from
    // a timer that fires while the box is open.
    QTimer inspector;
    inspector.setInterval(10);
    connect(&inspector, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet at this tick; the timer keeps running and looks again 10 ms
        // later.
        if (!box)
            return;
        // Stopped before the click, so that no later tick reads or clicks the box a second time.
        inspector.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        // value(0) yields a null pointer for an empty list, where indexing would go out of range.
        okButton = box->standardButton(buttons.value(0));
        // Closes the box and lets the blocked key press return. Everything compared later has been
        // copied out by now.
        box->button(QMessageBox::Ok)->click();
    });
    // Must run before Enter is pressed; otherwise nothing would close the box and the test would
    // hang.
    inspector.start();

    PressEnterIn(window.Event());

    // If no box had appeared, the title would still be empty and the test would fail here.
    QCOMPARE(title, QStringLiteral("Orvik Chronika"));
    QCOMPARE(text, QStringLiteral("'  /  /    ' is not a valid date."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(okButton, QMessageBox::Ok);
}

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
CHRONIKA_WIDGET_TEST_MAIN(MainWindowCalculateTest)
#include "main_window_calculate_test.moc"
