// SPDX-License-Identifier: GPL-3.0-or-later
// With Old Style Dates off (Gregorian always) the calculate command reads
// its dates through the Old Style reading, which promises to read exactly as
// the plain Gregorian reading there. Checked on the window as a user drives
// it: each text typed into a date field and calculated must give the answer,
// the log line or the failure that DateFromText and the calculation give.
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "calc/calc_fields.h"
#include "calc/date_text.h"
#include "calc/log_line.h"
#include "calendar/failure.h"
#include "main_window_fixture.h"
#include "ui/base/failure_reporter.h"
#include "ui/main/old_style_menu.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// What the user sees after one calculate command.
struct Seen {
    QString answer;
    QString logLine; // empty when nothing was logged
    QString failure; // empty when none was shown

    QString Describe() const
    {
        return QStringLiteral("answer '%1', log '%2', failure '%3'").arg(answer, logLine, failure);
    }
};

// The plain Gregorian reading of the fields: DateFromText for each date the
// mode reads, then the calculation and its log line as without a calendar.
// A failure leaves the answer as it was (answerBefore) and logs nothing.
Seen PlainGregorian(const CalcFieldTexts& texts, CalcMode mode, const QString& pattern,
                    const QString& answerBefore)
{
    const RegionalSettings settings = DayFirstEnglish();
    try {
        CalcInput input;
        ReadCalcFields(
            texts, mode,
            [&](std::string_view text, CalcDateField) { return DateFromText(text, settings, CurrentYear); },
            input);
        input.DatePattern = pattern.toStdString();
        const CalcOutcome outcome = RunCalculation(input, settings);
        return {QString::fromStdString(outcome.AnswerText),
                QString::fromStdString(FormatLogLine(outcome, input.DatePattern, settings)), QString()};
    } catch (const Failure& failure) {
        return {answerBefore, QString(), MessageWithFullStop(QString::fromUtf8(failure.what()))};
    }
}

// The date the plain reading gives a text, as "yyyy-mm-dd"; empty when it
// is no date.
QString PlainDate(const QString& text)
{
    try {
        const Ymd ymd = YmdFromDaySerial(DateFromText(text.toStdString(), DayFirstEnglish(), CurrentYear));
        return QString::asprintf("%04d-%02d-%02d", ymd.Year, ymd.Month, ymd.Day);
    } catch (const Failure&) {
        return QString();
    }
}

} // namespace

class MainWindowGregorianAlwaysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvik Chronika")); }

    void each_date_text_calculates_as_the_plain_gregorian_reading_data()
    {
        QTest::addColumn<QString>("keys");  // typed into the date field, emptied first
        QTest::addColumn<QString>("shown"); // the field's text the command reads
        QTest::addColumn<QString>("date");  // the plain reading, yyyy-mm-dd; empty: no date

        QTest::newRow("29 Feb in a leap year") << "29021904"
                                               << "29/02/1904"
                                               << "1904-02-29";
        QTest::newRow("29 Feb in a year of 400") << "29022000"
                                                 << "29/02/2000"
                                                 << "2000-02-29";
        QTest::newRow("29 Feb 1900, no leap year") << "29021900"
                                                   << "29/02/1900"
                                                   << "";
        QTest::newRow("29 Feb 1700, Julian leap day only") << "29021700"
                                                           << "29/02/1700"
                                                           << "";
        QTest::newRow("29 Feb in a common year") << "29021903"
                                                 << "29/02/1903"
                                                 << "";
        QTest::newRow("28 Feb in a common year") << "28021903"
                                                 << "28/02/1903"
                                                 << "1903-02-28";
        QTest::newRow("first day of year 1") << "01010001"
                                             << "01/01/0001"
                                             << "0001-01-01";
        QTest::newRow("last day of year 9999") << "31129999"
                                               << "31/12/9999"
                                               << "9999-12-31";
        QTest::newRow("32 Dec 9999") << "32129999"
                                     << "32/12/9999"
                                     << "";
        QTest::newRow("year 0000") << "01010000"
                                   << "01/01/0000"
                                   << "";
        QTest::newRow("last Julian day in Rome, 1582") << "04101582"
                                                       << "04/10/1582"
                                                       << "1582-10-04";
        QTest::newRow("a day Rome left out is Gregorian") << "10101582"
                                                          << "10/10/1582"
                                                          << "1582-10-10";
        QTest::newRow("first Gregorian day in Rome") << "15101582"
                                                     << "15/10/1582"
                                                     << "1582-10-15";
        QTest::newRow("last Julian day in Britain, 1752") << "02091752"
                                                          << "02/09/1752"
                                                          << "1752-09-02";
        QTest::newRow("a day Britain left out is Gregorian") << "05091752"
                                                             << "05/09/1752"
                                                             << "1752-09-05";
        QTest::newRow("first Gregorian day in Britain") << "14091752"
                                                        << "14/09/1752"
                                                        << "1752-09-14";
        QTest::newRow("a dual-year date of 1731/32") << "11021732"
                                                     << "11/02/1732"
                                                     << "1732-02-11";
        // Years typed short, read before the field tidies them: one or two
        // digits fall from 50 years back to 49 ahead of 2025, three or four
        // are the year as written.
        QTest::newRow("two-digit year 74 is 2074") << "010174"
                                                   << "01/01/74  "
                                                   << "2074-01-01";
        QTest::newRow("two-digit year 75 is 1975") << "010175"
                                                   << "01/01/75  "
                                                   << "1975-01-01";
        QTest::newRow("two-digit leap day 00 is 2000") << "290200"
                                                       << "29/02/00  "
                                                       << "2000-02-29";
        QTest::newRow("two-digit 29 Feb 01 is no date") << "290201"
                                                        << "29/02/01  "
                                                        << "";
        QTest::newRow("one-digit year 4 is 2004") << "29024"
                                                  << "29/02/4   "
                                                  << "2004-02-29";
        QTest::newRow("three-digit year 850 kept") << "0503850"
                                                   << "05/03/850 "
                                                   << "0850-03-05";
        QTest::newRow("four-digit year 0050 kept") << "05030050"
                                                   << "05/03/0050"
                                                   << "0050-03-05";
        QTest::newRow("29 Feb in year 4, a leap year") << "29020004"
                                                       << "29/02/0004"
                                                       << "0004-02-29";
        QTest::newRow("31 February") << "31021901"
                                     << "31/02/1901"
                                     << "";
        QTest::newRow("month 13") << "15131901"
                                  << "15/13/1901"
                                  << "";
        QTest::newRow("day 0") << "00011901"
                               << "00/01/1901"
                               << "";
        QTest::newRow("year missing") << "0503"
                                      << "05/03/    "
                                      << "";
        QTest::newRow("blank") << ""
                               << "  /  /    "
                               << "";
    }

    // Each text in each mode's date field, with the option never touched and
    // with it chosen back to Off after another changeover.
    void each_date_text_calculates_as_the_plain_gregorian_reading()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, date);
        QCOMPARE(PlainDate(shown), date);

        for (const bool chosenBack : {false, true}) {
            for (const int tab : {ModeAgeAtEvent, ModeBirthDate, ModeEventDate}) {
                const QString where =
                    QStringLiteral("tab %1%2: ")
                        .arg(tab)
                        .arg(chosenBack ? QStringLiteral(", chosen back to Off") : QString());
                ShownMainWindow window;
                TChronikaFm& fm = window.window;
                if (chosenBack) {
                    fm.OldStyle()->ChangeoverAction(QStringLiteral("britain"))->trigger();
                    fm.OldStyle()->ChangeoverAction(QStringLiteral("gregorian"))->trigger();
                    QVERIFY(!fm.OldStyle()->MenuAction()->isChecked());
                }
                ClickTab(fm, tab);
                fm.DateFmt()->setCurrentIndex(1); // "dd mmm yyyyy"
                // The other fields first, the text last: the command runs
                // from that field with Enter, before any check on leaving it.
                DateField* field = fm.Birth();
                if (tab == ModeAgeAtEvent) {
                    TypeInto(fm.Event(), QStringLiteral("15062025"));
                } else {
                    TypeInto(fm.Years(), QStringLiteral("1"));
                    TypeInto(fm.Months(), QStringLiteral("2"));
                    TypeInto(fm.Days(), QStringLiteral("3"));
                    if (tab == ModeBirthDate)
                        field = fm.Event();
                }
                // All of it selected and erased, as the blank row needs.
                field->setFocus(Qt::TabFocusReason);
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, keys);
                QCOMPARE(field->text(), shown);
                const QString answerBefore = fm.Answer2()->text();
                const Seen expected =
                    PlainGregorian({fm.Birth()->text().toStdString(), fm.Event()->text().toStdString(),
                                    fm.Years()->text().toStdString(), fm.Months()->text().toStdString(),
                                    fm.Days()->text().toStdString()},
                                   static_cast<CalcMode>(tab), fm.DateFmt()->currentText(), answerBefore);

                PressEnterIn(field);

                QVERIFY(window.log.calls.size() <= 1);
                const Seen seen{fm.Answer2()->text(),
                                window.log.calls.isEmpty() ? QString() : window.log.calls[0].mid(7),
                                window.fixture.Failures().join(u'|')};
                QCOMPARE(where + seen.Describe(), where + expected.Describe());
                QCOMPARE(fm.StatusText(), QStringLiteral(" "));
            }
        }
    }
};

CHRONIKA_WIDGET_TEST_MAIN(MainWindowGregorianAlwaysTest)
#include "main_window_gregorian_always_test.moc"
