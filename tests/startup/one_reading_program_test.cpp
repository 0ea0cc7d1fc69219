// SPDX-License-Identifier: GPL-3.0-or-later
// One reading of what people write: each date text goes through every
// reader that takes its form, under Gregorian always, Britain and Julian
// always, and every reader finds the same days, or refuses it with the same
// message. The readers, and the forms each takes:
//
//   reader                               short form  one day, any form  a span of days
//   main window's date fields (typed)    yes         -                  -
//   Birth Range window's event (typed)   yes         -                  -
//   Calendars window                     yes         yes                -
//   chronika-calc range, event column    yes         yes                -
//   chronika-calc, birth column          yes         yes                yes
//
// Each reader writes the days back in the calendar in force; the test reads
// them as that calendar labels them and compares the Gregorian days.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "calendar/changeover.h"
#include "calendar/changeover_table.h"
#include "tests/startup/program_fixture.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/calendars/calendars_window.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/old_style_menu.h"

namespace chronika {
namespace {

// Decides how many readers a row goes through. The batch reads all three forms, Day adds the range
// command and the Calendars window, and Short adds the two windows whose fields are typed digit by
// digit.
enum class Form { Short, Day, Span };

// In calendar order, so that month m is at index m - 1. GregorianOfText matches a written month
// against the start of these names, so "Mar" and "March" both give 3.
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// "1732-02-22": a day as the calendar in force labels it, as the Gregorian
// day it is; "?" for a label that names no day there.
QString GregorianOf(const QString& calendar, int year, int month, int day)
{
    // The label is turned into a day number by the calendar's own rules, then read back as
    // Gregorian: 1732-02-11 under "julian" gives 1732-02-22. The looked-up changeover is
    // dereferenced directly, so the calendar must be a name the table knows.
    const std::optional<TDateTime> serial =
        DaySerialInForce(*ChangeoverNamed(calendar.toStdString()), year, month, day);
    if (!serial)
        return QStringLiteral("?");
    const Ymd gregorian = YmdFromDaySerial(*serial);
    // Padded to fixed widths, because the test compares days as plain text with the dates in its
    // table.
    return QStringLiteral("%1-%2-%3")
        .arg(gregorian.Year, 4, 10, QLatin1Char('0'))
        .arg(gregorian.Month, 2, 10, QLatin1Char('0'))
        .arg(gregorian.Day, 2, 10, QLatin1Char('0'));
}

// "30/03/1851", "30 Mar 1851", "30 March 1851" or "1851-03-30", as written in the calendar
// in force (a mark " (O.S.)" after it allowed).
QString GregorianOfText(const QString& calendar, QString text)
{
    // The mark has to go first: left in place, it would make a fourth word of "11 Feb 1732 (O.S.)"
    // and the text would come back as unread.
    text.remove(QStringLiteral(" (O.S.)"));
    // The separator tells the order of the parts: slashes mean day first, hyphens year first, and
    // spaces a day, a month name and a year. A form is taken only when it splits into exactly
    // three parts.
    const QStringList numbers = text.split(QLatin1Char('/'));
    if (numbers.size() == 3)
        return GregorianOf(calendar, numbers[2].toInt(), numbers[1].toInt(), numbers[0].toInt());
    const QStringList iso = text.split(QLatin1Char('-'));
    if (iso.size() == 3)
        return GregorianOf(calendar, iso[0].toInt(), iso[1].toInt(), iso[2].toInt());
    const QStringList words = text.split(QLatin1Char(' '));
    // Text in none of the forms, the empty text included, comes back marked. It cannot equal an
    // expected day, so the test fails and shows what the reader wrote.
    if (words.size() != 3)
        return QStringLiteral("unread: ") + text;
    for (int month = 1; month <= 12; ++month) {
        if (QString::fromLatin1(MonthNames[month - 1]).startsWith(words[1]))
            return GregorianOf(calendar, words[2].toInt(), month, words[0].toInt());
    }
    return QStringLiteral("unread: ") + text;
}

// The cells of one CSV line, quotes taken off.
QStringList CsvCells(const QString& line)
{
    // One empty cell stands ready from the start, so back() is valid at the first character and an
    // empty line yields one empty cell.
    QStringList cells{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one: the second is appended and the index
            // moves past it. A lone quote only switches the quoted state and is not kept.
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                cells.back() += line[++i];
            else
                quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            // Each comma outside quotes opens a cell even when nothing follows it, so empty
            // columns keep their place and the callers can pick cells by number.
            cells << QString();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// What a reader found: the first and last Gregorian days, or its message.
struct Found {
    QString first;
    QString last;
    // Empty when the reader accepted the text. When it is set, both days are left empty, which is
    // also how a refused row states its expectation.
    QString refusal;
};

Found FromSpanText(const QString& calendar, const QString& text)
{
    // A single day has no " to " in it, so the split gives one part, and front and back are then
    // the same day.
    const QStringList ends = text.split(QStringLiteral(" to "));
    return Found{GregorianOfText(calendar, ends.front()), GregorianOfText(calendar, ends.back()), {}};
}

// The reason after "column <name>: ", as the batch and range write a row's error.
QString ReasonOf(const QString& error)
{
    // Only the first ": " is cut at, since the reason may hold another: "column birth:
    // '05/09/1752' is not a valid date: in Great Britain..." keeps everything from the quoted date
    // on.
    const int at = error.indexOf(QStringLiteral(": "));
    return at < 0 ? error : error.mid(at + 2);
}

// command: empty for the batch, or "range".
QStringList RunCalc(const QString& command, const QStringList& arguments, const QString& input)
{
    QProcess calc;
    calc.start(QStringLiteral(CHRONIKA_CALC_PATH),
               (command.isEmpty() ? QStringList{} : QStringList{command})
                   + QStringList{QStringLiteral("--date-format"), QStringLiteral("dd/MM/yyyy"),
                                 QStringLiteral("--today"), QStringLiteral("2025-06-15")}
                   + arguments);
    // With no output the callers find neither days nor an error in the cells, so the days come out
    // as "unread: " and the comparison fails.
    if (!calc.waitForStarted())
        return {};
    calc.write(input.toUtf8());
    // Closing the channel tells the program that its input has ended; what was written before is
    // still delivered.
    calc.closeWriteChannel();
    calc.waitForFinished();
    return QString::fromUtf8(calc.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// Makes one CSV cell of any text. "February 11, 1732" needs it, as its comma would otherwise push
// the later columns one place on.
QString Quoted(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

Found ByBatch(const QString& calendar, const QString& text)
{
    // The text is the birth of an age calculation. The event, in the year 9000, lies after every
    // birth the table expects to be accepted, so only the reading of the birth is at stake.
    const QStringList lines = RunCalc(
        {},
        {QStringLiteral("--calendar"), calendar, QStringLiteral("--pattern"), QStringLiteral("yyyy-mm-dd")},
        QStringLiteral("mode,birth,event,years,months,days\nage,") + Quoted(text)
            + QStringLiteral(",01/01/9000,,,\n"));
    const QStringList cells = CsvCells(lines.value(1));
    // mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,status,error
    if (cells.value(12) == QStringLiteral("error"))
        return Found{{}, {}, ReasonOf(cells.value(13))};
    // Column 7 is the birth as the program read it, which for a month, a year or a range is
    // written as two days joined by " to ".
    return FromSpanText(calendar, cells.value(7));
}

Found ByRange(const QString& calendar, const QString& text)
{
    // Born on the day of the event: age 0 by our own count.
    const QStringList lines = RunCalc(
        QStringLiteral("range"),
        {QStringLiteral("--calendar"), calendar, QStringLiteral("--pattern"), QStringLiteral("yyyy-mm-dd")},
        QStringLiteral("event,years,months,days,rule\n") + Quoted(text) + QStringLiteral(",0,0,0,exact\n"));
    const QStringList cells = CsvCells(lines.value(1));
    // person,earliest,latest,candidates,phrase,conflict,error
    if (!cells.value(6).isEmpty())
        return Found{{}, {}, ReasonOf(cells.value(6))};
    // With an exact age of 0 the earliest and latest birth are both the event's own day, so these
    // two cells show how the event was read.
    return Found{GregorianOfText(calendar, cells.value(1)), GregorianOfText(calendar, cells.value(2)), {}};
}

Found ByCalendarsWindow(testing::ProgramRun& run, const QString& calendar, const QString& text)
{
    run.Main().CalendarsAction()->trigger();
    CalendarsWindow* window = run.Main().Calendars();
    QComboBox* list = window->ChangeoverList();
    // The entry is found by the calendar name stored as its data, so the test depends on neither
    // the order of the list nor its wording.
    list->setCurrentIndex(list->findData(calendar));
    window->DateText()->setFocus();
    window->DateText()->selectAll();
    QTest::keyClick(window->DateText(), Qt::Key_Backspace);
    QTest::keyClicks(window->DateText(), text);
    const QString gregorian = window->LineText(CalendarsWindow::GregorianLine)->text();
    // An empty Gregorian line is taken as the sign of refusal, and the reason is then in the
    // window's message. Its closing full stop is dropped, because the expected messages have none.
    if (gregorian.isEmpty()) {
        QString message = window->Message()->text();
        message.chop(message.endsWith(QLatin1Char('.')) ? 1 : 0);
        return Found{{}, {}, message};
    }
    // This line is already Gregorian, whatever calendar is chosen. Read under "britain", 22
    // February 1732 would be shifted a second time, to 4 March.
    const QString day = GregorianOfText(QStringLiteral("gregorian"), gregorian);
    return Found{day, day, {}};
}

// The text typed into a date field as a user types it: its digits.
QString Digits(QString text)
{
    return text.remove(QLatin1Char('/'));
}

// The first failure shown since `before`, once the queued reports are out.
QString FailureSince(testing::WidgetTestFixture& fixture, qsizetype before)
{
    // Runs the event loop for a moment, so that reports still queued reach the fixture before its
    // list is read.
    QTest::qWait(20);
    // `before` is the length of the list before the input, hence the index of the first new
    // failure. When there is none, value() gives an empty string, which callers take as
    // acceptance.
    QString message = fixture.Failures().value(before);
    message.chop(message.endsWith(QLatin1Char('.')) ? 1 : 0);
    return message;
}

Found ByMainWindow(testing::ProgramRun& run, testing::WidgetTestFixture& fixture, const QString& calendar,
                   const QString& text)
{
    TChronikaFm& window = run.Main();
    window.OldStyle()->ChangeoverAction(calendar)->trigger();
    QTabBar* tabs = window.TabControl();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // Counted after the calendar and the tab are set and before anything is typed, so that
    // messages from those steps or from an earlier reader are not taken for this text's refusal.
    const qsizetype failures = fixture.Failures().size();
    // The text goes in as the birth, with 01/01/9000 as a late event. Each field's content is
    // selected first, so the keys replace it.
    for (auto [field, keys] :
         {std::pair{window.Birth(), Digits(text)}, std::pair{window.Event(), QStringLiteral("01019000")}}) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
    QTest::keyClick(window.Birth(), Qt::Key_Return);
    if (!FailureSince(fixture, failures).isEmpty())
        return Found{{}, {}, FailureSince(fixture, failures)};
    // The accepted calculation is read from the log: its last non-empty line is the newest, and
    // the part before the first comma is the birth date, written in the calendar in force.
    const QStringList lines = run.Log().LogText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString day =
        GregorianOfText(calendar, lines.value(lines.size() - 1).section(QLatin1Char(','), 0, 0));
    return Found{day, day, {}};
}

Found ByBirthRangeWindow(testing::ProgramRun& run, testing::WidgetTestFixture& fixture,
                         const QString& calendar, const QString& text)
{
    run.Main().OldStyle()->ChangeoverAction(calendar)->trigger();
    BirthRangeWindow& window = run.program->BirthRange();
    window.ShowTool();
    const qsizetype failures = fixture.Failures().size();
    window.CensusBox()->setCurrentIndex(0);
    window.EventField()->setFocus(Qt::TabFocusReason);
    window.EventField()->selectAll();
    QTest::keyClicks(window.EventField(), Digits(text));
    window.RuleBox()->setCurrentIndex(window.RuleBox()->findData(static_cast<int>(AgeRule::Exact)));
    // The casts give the braced list a single element type, which the loop needs. Years, months
    // and days all become 0, so with the exact rule the birth falls on the event day, as in
    // ByRange.
    for (QLineEdit* age :
         {static_cast<QLineEdit*>(window.YearsField()), static_cast<QLineEdit*>(window.MonthsField()),
          static_cast<QLineEdit*>(window.DaysField())}) {
        age->setFocus(Qt::TabFocusReason);
        age->selectAll();
        QTest::keyClicks(age, QStringLiteral("0"));
    }
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    if (!FailureSince(fixture, failures).isEmpty())
        return Found{{}, {}, FailureSince(fixture, failures)};
    return Found{GregorianOfText(calendar, window.EarliestLabel()->text()),
                 GregorianOfText(calendar, window.LatestLabel()->text()),
                 {}};
}

class OneReadingProgramTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row added here.
    void every_reader_that_takes_a_form_finds_the_same_days_data();
    void every_reader_that_takes_a_form_finds_the_same_days();
};

void OneReadingProgramTest::every_reader_that_takes_a_form_finds_the_same_days_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("first"); // Gregorian days; both empty: refused
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("refusal");
    // One day expected, so the same date serves as first and last.
    const auto day = [](const char* name, const char* calendar, const char* text, Form form,
                        const char* date) {
        QTest::newRow(name) << calendar << text << static_cast<int>(form) << date << date << QString();
    };
    const auto span = [](const char* name, const char* calendar, const char* text, const char* first,
                         const char* last) {
        QTest::newRow(name) << calendar << text << static_cast<int>(Form::Span) << first << last << QString();
    };
    // Builds the whole message each reader must give: the text as typed, then the reason, which is
    // empty where the refusal has no explanation.
    const auto refused = [](const char* name, const char* calendar, const char* text, Form form,
                            const char* reason) {
        QTest::newRow(name)
            << calendar << text << static_cast<int>(form) << QString() << QString()
            << QStringLiteral("'%1' is not a valid date%2").arg(QLatin1String(text), QLatin1String(reason));
    };
    // Washington's birth: Julian 11 February 1731/32, Gregorian 22 February 1732.
    day("short_form_gregorian", "gregorian", "11/02/1732", Form::Short, "1732-02-11");
    day("short_form_britain_julian", "britain", "11/02/1732", Form::Short, "1732-02-22");
    day("short_form_julian_always", "julian", "11/02/1732", Form::Short, "1732-02-22");
    day("short_form_britain_after_the_gap", "britain", "14/09/1752", Form::Short, "1752-09-14");
    // 1700 was a leap year in the Julian calendar but not in the Gregorian, so the same text is a
    // day under Britain and is refused in the next row.
    day("julian_leap_day_1700_britain", "britain", "29/02/1700", Form::Short, "1700-03-11");
    refused("julian_leap_day_1700_gregorian", "gregorian", "29/02/1700", Form::Short, "");
    refused("gap_day_britain", "britain", "05/09/1752", Form::Short,
            ": in Great Britain and its colonies 2 September 1752 was followed by 14 September 1752");
    day("month_name_gregorian", "gregorian", "30 March 1851", Form::Day, "1851-03-30");
    day("month_name_julian", "julian", "30 March 1851", Form::Day, "1851-04-11");
    day("month_first_britain", "britain", "February 11, 1732", Form::Day, "1732-02-22");
    day("gedcom_day_britain", "britain", "11 FEB 1732", Form::Day, "1732-02-22");
    day("gedcom_dual_year_gregorian", "gregorian", "11 FEB 1731/32", Form::Day, "1732-02-22");
    // Between January and 24 March the second year of the pair is the modern one, as in the row
    // above; by April the first is. So this is Julian 15 April 1699, ten days behind Gregorian,
    // and "00" stands for 1700.
    day("dual_year_after_lady_day", "gregorian", "15 APR 1699/00", Form::Day, "1699-04-25");
    day("short_form_dual_year_britain", "britain", "11/02/1731/32", Form::Day, "1732-02-22");
    // An escape in the text outranks the calendar in force, here and in the next row.
    day("julian_escape_under_gregorian", "gregorian", "@#DJULIAN@ 11 FEB 1732", Form::Day, "1732-02-22");
    day("gregorian_escape_under_britain", "britain", "@#DGREGORIAN@ 22 FEB 1732", Form::Day, "1732-02-22");
    day("iso_is_gregorian_under_britain", "britain", "1740-01-03", Form::Day, "1740-01-03");
    day("iso_is_gregorian_under_julian", "julian", "1851-03-30", Form::Day, "1851-03-30");
    refused("gedcom_gap_day_britain", "britain", "5 SEP 1752", Form::Day,
            ": in Great Britain and its colonies 2 September 1752 was followed by 14 September 1752");
    refused("dual_year_not_the_next", "gregorian", "11 FEB 1731/33", Form::Day,
            ": the second year of 1731/33 must be 1732");
    // Julian 31 December 9999 would fall in the Gregorian year 10000.
    refused("past_the_calendar_under_julian", "julian", "31 DEC 9999", Form::Day, "");
    // Britain's September 1752 had the 1st and 2nd in Julian days, Gregorian 12 and 13, and went
    // on with the 14th, so the span has no hole.
    span("partial_month_britain_1752", "britain", "SEP 1752", "1752-09-12", "1752-09-30");
    span("julian_february_1700", "britain", "FEB 1700", "1700-02-11", "1700-03-11");
    span("gregorian_february_1700", "gregorian", "FEB 1700", "1700-02-01", "1700-02-28");
    span("a_year_under_julian", "julian", "1752", "1752-01-12", "1753-01-11");
    // The year begins Julian, 1 January being Gregorian 12 January, and ends Gregorian after the
    // change, so only its start is shifted.
    span("an_approximate_year_britain", "britain", "ABT 1752", "1752-01-12", "1752-12-31");
    span("a_range_britain", "britain", "BET 1731 AND 1732", "1731-01-12", "1733-01-11");
    // The old year ran from 25 March 1731 to 24 March 1732 in Julian days; eleven days on, that is
    // 5 April to 4 April.
    span("the_historical_year_of_a_dual_year", "gregorian", "1731/32", "1731-04-05", "1732-04-04");
}

void OneReadingProgramTest::every_reader_that_takes_a_form_finds_the_same_days()
{
    QFETCH(QString, calendar);
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, refusal);
    const Found expected{first, last, refusal};

    QTemporaryDir folder;
    testing::WidgetTestFixture fixture;
    testing::ProgramRun run(folder.filePath(QStringLiteral("chronika.ini")));
    run.Start();

    // The batch takes every form, so each row has at least this reader.
    std::vector<std::pair<const char*, Found>> found{{"batch", ByBatch(calendar, text)}};
    if (form != static_cast<int>(Form::Span)) {
        found.emplace_back("range", ByRange(calendar, text));
        found.emplace_back("Calendars window", ByCalendarsWindow(run, calendar, text));
    }
    if (form == static_cast<int>(Form::Short)) {
        found.emplace_back("main window", ByMainWindow(run, fixture, calendar, text));
        found.emplace_back("Birth Range window", ByBirthRangeWindow(run, fixture, calendar, text));
    }
    for (const auto& [reader, days] : found) {
        const QString where =
            QStringLiteral("%1 read '%2' under %3").arg(QLatin1String(reader), text, calendar);
        // These checks leave the slot at the first mismatch, so the message names the reader, the
        // text and the calendar.
        QVERIFY2(days.first == expected.first, qPrintable(where + ": first " + days.first));
        QVERIFY2(days.last == expected.last, qPrintable(where + ": last " + days.last));
        QVERIFY2(days.refusal == expected.refusal, qPrintable(where + ": " + days.refusal));
    }
    // A refused short form leaves the windows' messages in the fixture. They were compared above
    // and are expected, so they are dropped before the program ends.
    fixture.ClearFailures();
    run.Exit();
}

} // namespace
} // namespace chronika

// The test class is declared in a source file, so its generated meta-object code has to be
// included after it, as the next line does.
CHRONIKA_WIDGET_TEST_MAIN(chronika::OneReadingProgramTest)
#include "one_reading_program_test.moc"
