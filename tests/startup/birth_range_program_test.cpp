// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window as start-up wires it: it reads and writes dates in
// the main window's Old Style Dates choice, and the same record cells typed
// into it and given to `chronika-calc range` give the same days.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "tests/startup/program_fixture.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/old_style_menu.h"

namespace chronika {
namespace {

// Types over whatever the field holds.
void TypeInto(QWidget* field, const QString& keys)
{
    // Focus comes first, as it would from the Tab key, so that the field is in the state a user
    // types into.
    field->setFocus(Qt::TabFocusReason);
    // Selecting the text makes the first key replace it. A field that is not a QLineEdit gets the
    // keys without this step.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, keys);
}

// The list names each rule in words; down from its top to the named rule.
void ChooseRule(BirthRangeWindow& window, const QString& rule)
{
    // The rule has to be a known name, since value() offers no fallback for an unknown one.
    const int wanted = static_cast<int>(AgeRuleFromName(rule.toStdString()).value());
    QComboBox* box = window.RuleBox();
    box->setFocus(Qt::TabFocusReason);
    // Home puts the list at its top, so the steps down do not depend on what an earlier record
    // chose.
    QTest::keyClick(box, Qt::Key_Home);
    // The rule is compared by the item's data, not its wording. The count bounds the loop, so a
    // rule missing from the list cannot make it run for ever.
    for (int step = 0; step < box->count() && box->currentData().toInt() != wanted; ++step)
        QTest::keyClick(box, Qt::Key_Down);
}

// One record typed into the window: its event typed as digits (or a
// census chosen by its caption), its age cells, its rule.
void AddRecord(BirthRangeWindow& window, const QString& census, const QString& eventDigits,
               const QString& years, const QString& months, const QString& days, const QString& rule)
{
    // The census is looked up by its item data, for example EW1851. Without one the box goes back
    // to its first entry, and only then is the event typed, so a record has either a census or a
    // date.
    window.CensusBox()->setCurrentIndex(census.isEmpty() ? 0 : window.CensusBox()->findData(census));
    if (census.isEmpty())
        TypeInto(window.EventField(), eventDigits);
    ChooseRule(window, rule);
    TypeInto(window.YearsField(), years);
    TypeInto(window.MonthsField(), months);
    TypeInto(window.DaysField(), days);
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
}

// The first test runs the whole program, because the calendar choice belongs to the main window.
// The second makes the window by itself and compares it with the command-line program.
class BirthRangeProgramTest : public QObject {
    Q_OBJECT
private slots:
    void old_style_dates_of_the_main_window_are_the_window_s();
    void the_window_and_range_give_the_same_days_data();
    void the_window_and_range_give_the_same_days();
};

void BirthRangeProgramTest::old_style_dates_of_the_main_window_are_the_window_s()
{
    // Declared first and so destroyed last, which keeps the folder with the settings file in place
    // for as long as the program run exists.
    QTemporaryDir folder;
    testing::WidgetTestFixture fixture;
    testing::ProgramRun run(folder.filePath(QStringLiteral("chronika.ini")));
    run.Start();
    run.Main().OldStyle()->ChangeoverAction(QStringLiteral("britain"))->trigger();
    BirthRangeWindow& window = run.program->BirthRange();
    window.ShowTool();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // 29 Feb 1700 is a date only in the Julian calendar, since 1700 is not divisible by 400. If
    // the window did not follow the main window's choice, the typed date could not be accepted as
    // it stands.
    AddRecord(window, {}, QStringLiteral("29021700"), QStringLiteral("0"), QStringLiteral("0"),
              QStringLiteral("0"), QStringLiteral("exact"));
    QCOMPARE(fixture.Failures(), QStringList{});
    QCOMPARE(window.RecordsTable()->item(0, 0)->text(), QStringLiteral("29 Feb 1700"));

    // Off again: the same day written as the Gregorian calendar has it.
    run.Main().OldStyle()->ChangeoverAction(QStringLiteral("gregorian"))->trigger();
    // Julian 29 Feb 1700 is Gregorian 11 Mar 1700. The record was not typed again, so the table
    // must have rewritten the same day. An exact age of zero makes the event day the birth day, so
    // the earliest day reads the same.
    QCOMPARE(window.RecordsTable()->item(0, 0)->text(), QStringLiteral("11 Mar 1700"));
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("11 Mar 1700"));
    run.Exit();
}

void BirthRangeProgramTest::the_window_and_range_give_the_same_days_data()
{
    QTest::addColumn<QString>("census");
    // Empty in the rows that name a census, which then supplies the date.
    QTest::addColumn<QString>("event"); // dd/MM/yyyy
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    // Counted from 30 Mar 1851: three full months put the latest birth on 30 Dec 1850. Not yet
    // four months old rules out 30 Nov, so the earliest is 1 Dec.
    QTest::newRow("census_1851_infant_in_months") << "EW1851"
                                                  << ""
                                                  << "0"
                                                  << "3"
                                                  << "0"
                                                  << "years"
                                                  << "01 Dec 1850"
                                                  << "30 Dec 1850";
    // Aged 45 on 30 Mar 1851 means 45 years completed and 46 not reached, which gives one whole
    // year of birth days.
    QTest::newRow("census_1851_aged_45") << "EW1851"
                                         << ""
                                         << "45"
                                         << "0"
                                         << "0"
                                         << "years"
                                         << "31 Mar 1805"
                                         << "30 Mar 1806";
    // A rounded 45 stands for 45 to 49. On 6 Jun 1841 that person was born by 6 Jun 1796 and after
    // 6 Jun 1791, a span of five years.
    QTest::newRow("census_1841_rounded") << "EW1841"
                                         << ""
                                         << "45"
                                         << "0"
                                         << "0"
                                         << "rounded5"
                                         << "07 Jun 1791"
                                         << "06 Jun 1796";
    // The bracket is typed as one text into the years field. Its upper end is left out: someone
    // aged 26 on 1 Jun 1830 was born by 1 Jun 1804, so the earliest day is 2 Jun.
    QTest::newRow("us_1830_bracket") << "US1830"
                                     << ""
                                     << "16-26"
                                     << "0"
                                     << "0"
                                     << "bracket"
                                     << "02 Jun 1804"
                                     << "01 Jun 1814";
    // Subtracting with a borrowed month of 30 days: 3 + 30 - 29 = 4 for the day, 7 + 12 - 9 = 10
    // for the month and 1903 - 79 = 1824 for the year.
    QTest::newRow("gravestone_thirty_day") << ""
                                           << "03/08/1904"
                                           << "79"
                                           << "9"
                                           << "29"
                                           << "thirty-day"
                                           << "04 Oct 1824"
                                           << "04 Oct 1824";
    // The same stone counted by the calendar: 5 Oct 1824 plus 79 years and 9 months is 5 Jul 1904,
    // and 29 days more, through a July of 31, reach 3 Aug. The rules differ by one day here, so a
    // mix-up between them would show.
    QTest::newRow("gravestone_own_count") << ""
                                          << "03/08/1904"
                                          << "79"
                                          << "9"
                                          << "29"
                                          << "exact"
                                          << "05 Oct 1824"
                                          << "05 Oct 1824";
    // In the fifth year only four years are complete, so the latest birth is 1 May 1756 and not
    // 1755.
    QTest::newRow("in_his_5th_year") << ""
                                     << "01/05/1760"
                                     << "5"
                                     << "0"
                                     << "0"
                                     << "nth-year"
                                     << "02 May 1755"
                                     << "01 May 1756";
    QTest::newRow("same_day_baptism") << ""
                                      << "30/03/1851"
                                      << "0"
                                      << "0"
                                      << "0"
                                      << "exact"
                                      << "30 Mar 1851"
                                      << "30 Mar 1851";
}

// Each row: typed into the window, and given to range as a CSV row; both
// answers, and the expected one, agree.
void BirthRangeProgramTest::the_window_and_range_give_the_same_days()
{
    QFETCH(QString, census);
    QFETCH(QString, event);
    QFETCH(QString, years);
    QFETCH(QString, months);
    QFETCH(QString, days);
    QFETCH(QString, rule);
    QFETCH(QString, earliest);
    QFETCH(QString, latest);

    testing::WidgetTestFixture fixture;
    // A fixed day for today keeps the answers the same whenever the test runs.
    BirthRangeWindow window(testing::DayFirstEnglish(), &testing::FixedToday);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The field is typed as digits alone, so 03/08/1904 goes in as 03081904.
    AddRecord(window, census, QString(event).remove(QLatin1Char('/')), years, months, days, rule);
    QCOMPARE(fixture.Failures(), QStringList{});
    QCOMPARE(window.EarliestLabel()->text(), earliest);
    QCOMPARE(window.LatestLabel()->text(), latest);

    QProcess range;
    // The date format makes 03/08/1904 the 3rd of August, not the 8th of March. The pattern shapes
    // the output like the window's labels, because the answers are compared as text.
    range.start(QStringLiteral(CHRONIKA_CALC_PATH),
                {QStringLiteral("range"), QStringLiteral("--date-format"), QStringLiteral("dd/MM/yyyy"),
                 QStringLiteral("--today"), QStringLiteral("2025-06-15"), QStringLiteral("--pattern"),
                 QStringLiteral("dd mmm yyyyy")});
    QVERIFY(range.waitForStarted());
    // A census goes into the same event cell as a date would.
    const QString row = (census.isEmpty() ? event : census) + QLatin1Char(',') + years + QLatin1Char(',')
                        + months + QLatin1Char(',') + days + QLatin1Char(',') + rule + QLatin1Char('\n');
    range.write(("event,years,months,days,rule\n" + row).toUtf8());
    // This gives the program the end of its input; one that reads until then would otherwise never
    // finish.
    range.closeWriteChannel();
    QVERIFY(range.waitForFinished());
    const QStringList lines = QString::fromUtf8(range.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Checked before lines[1] is used, which needs a second line. On failure the whole output is
    // shown, with its lines joined by bars.
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    const QStringList cells = lines[1].split(QLatin1Char(','));
    // The labels were already compared with the expected days, so a mismatch here points to the
    // command-line program. value() gives an empty string for a missing cell, so a short row fails
    // the comparison instead of reading past the end.
    QCOMPARE(cells.value(1), window.EarliestLabel()->text());
    QCOMPARE(cells.value(2), window.LatestLabel()->text());
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::BirthRangeProgramTest)
#include "birth_range_program_test.moc"
