// SPDX-License-Identifier: GPL-3.0-or-later
// Old Style dates in the main window: the Options submenu, the calculate
// command reading and writing each date in the calendar in force, the
// status note for Julian readings, the OldStyle section of the settings
// file; and that with the option off nothing changes.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "main_window_fixture.h"
#include "ui/calendars/calendars_window.h"
#include "ui/main/old_style_menu.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// Chooses a changeover and the two marks as the user does, by the entries.
void ChooseOldStyle(TChronikaFm& window, const QString& changeover, bool marks, bool dualYears)
{
    // The changeover must be a name the menu knows, such as "britain", since the action returned
    // for it is triggered without a check.
    OldStyleMenu* menu = window.OldStyle();
    menu->ChangeoverAction(changeover)->trigger();
    // The two marks are switches, so triggering one always flips it. It is triggered only when its
    // state differs from the one wanted, which lets the function be called with any starting
    // state.
    if (menu->MarkJulianAction()->isChecked() != marks)
        menu->MarkJulianAction()->trigger();
    if (menu->DualYearsAction()->isChecked() != dualYears)
        menu->DualYearsAction()->trigger();
}

// The bytes come back as they stand on disk, without line endings being translated. A file that
// cannot be opened reads as empty, so a check that something is absent also passes for a missing
// file and needs a check of what is present beside it.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests choose a changeover by triggering its menu entry, then enter dates and calculate, and
// read the answer, the log line, the status note and the recorded failure messages. Choosing a
// changeover reaches the date fields at once, and the same typed text may then mean another day.
// Several tests run the same text with the option on and off to show that difference. The storage
// tests work with windows of their own on a settings file in a temporary folder.
class MainWindowOldStyleTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the name is set before any window is built.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Orvik Chronika")); }

    void option_is_off_at_start_and_its_menu_lists_the_changeovers()
    {
        ShownMainWindow shown;
        OldStyleMenu* menu = shown.window.OldStyle();
        QCOMPARE(menu->MenuAction()->text(), QStringLiteral("Old Style Dates"));
        QVERIFY(menu->MenuAction()->isCheckable());
        QVERIFY(!menu->MenuAction()->isChecked());
        QVERIFY(menu->ChangeoverAction(QStringLiteral("gregorian"))->isChecked());
        QVERIFY(shown.window.menuBar()
                    ->findChild<QMenu*>(QStringLiteral("Options1Menu"))
                    ->actions()
                    .contains(menu->MenuAction()));
        // Separators are left out, so the comparison fixes the order of the nine changeovers and
        // the two marks but not where the dividing lines fall.
        QStringList captions;
        for (QAction* entry : menu->Menu()->actions())
            if (!entry->isSeparator())
                captions << entry->text();
        QCOMPARE(captions,
                 (QStringList{"Off (Gregorian Always)", "Rome and most Catholic states, 1582", "France, 1582",
                              "Protestant German states, 1700", "Great Britain and its colonies, 1752",
                              "Sweden, 1753", "Russia, 1918", "Greece, 1923", "Julian Always",
                              "Mark Julian Dates (O.S.)", "Dual Years before 25 March (1731/32)"}));

        menu->ChangeoverAction(QStringLiteral("britain"))->trigger();
        // The submenu's own entry carries a mark that follows the choice: set for any changeover
        // tried here, cleared again by "gregorian".
        QVERIFY(menu->MenuAction()->isChecked());
        // Addresses are compared, not contents: each field must refer to the very changeover that
        // the name stands for, and both fields must follow the one choice.
        QCOMPARE(&shown.window.Birth()->ChangeoverInForce(), ChangeoverNamed("britain"));
        QCOMPARE(&shown.window.Event()->ChangeoverInForce(), ChangeoverNamed("britain"));
        menu->ChangeoverAction(QStringLiteral("gregorian"))->trigger();
        QVERIFY(!menu->MenuAction()->isChecked());
        QCOMPARE(&shown.window.Birth()->ChangeoverInForce(), &GregorianAlways);
    }

    // Texts are typed as day, month and year without separators, so "11021732" is 11 February
    // 1732. An empty birth, event or age is not typed at all, because it is what the mode
    // calculates. A status of one space means that no date read was Julian.
    void calculates_in_the_calendar_in_force_data()
    {
        QTest::addColumn<QString>("changeover"); // empty: the option left alone
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("dualYears");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("age"); // years months days
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("status");

        // Washington was born on 11 February 1731/32 O.S., 22 February 1732
        // N.S., and died on 14 December 1799 (N.S.). The years and months
        // are taken off the death date first: 14 March 1732, 21 days after
        // 22 February in a leap year.
        QTest::newRow("Washington's age at death under Britain")
            << "britain" << false << false << 0 << "11021732"
            << "14121799"
            << ""
            << "67 Years 9 Months 21 Days "
            << "11 Feb 1732,14 Dec 1799,67,9,21"
            << "Birth date read as Julian (O.S.)";
        // The same dates as the row before with both marks on: only the log line changes. The
        // death date falls after the British changeover and gets neither mark.
        QTest::newRow("Washington's birth logged with the dual year and the mark")
            << "britain" << true << true << 0 << "11021732"
            << "14121799"
            << ""
            << "67 Years 9 Months 21 Days "
            << "11 Feb 1731/32 (O.S.),14 Dec 1799,67,9,21"
            << "Birth date read as Julian (O.S.)";
        // Read as Gregorian, the birth is 11 February. 14 December 1799 less 67 years and 10
        // months is 14 February 1732, which is 3 days on.
        QTest::newRow("the same texts without the option count 11 days less")
            << "" << false << false << 0 << "11021732"
            << "14121799"
            << ""
            << "67 Years 10 Months 3 Days "
            << "11 Feb 1732,14 Dec 1799,67,10,3"
            << " ";
        // Julian 1 June 1740 is Gregorian 12 June; 19 years and 11 months
        // back from 1 June 1760 is 1 July 1740, 19 days on.
        QTest::newRow("an age across 1752 is counted on the Gregorian days")
            << "britain" << false << false << 0 << "01061740"
            << "01061760"
            << ""
            << "19 Years 11 Months 19 Days "
            << "01 Jun 1740,01 Jun 1760,19,11,19"
            << "Birth date read as Julian (O.S.)";
        QTest::newRow("the same age without the option") << "" << false << false << 0 << "01061740"
                                                         << "01061760"
                                                         << ""
                                                         << "20 Years 0 Months 0 Days "
                                                         << "01 Jun 1740,01 Jun 1760,20,0,0"
                                                         << " ";
        // One day before 14 September 1752 is Gregorian 13 September, which in Britain was Julian
        // 2 September. The status stays blank although the answer is Julian, because the note
        // speaks of dates read and the one date read here is Gregorian.
        QTest::newRow("a birth date before the gap is written Julian, marked")
            << "britain" << true << false << 1 << ""
            << "14091752"
            << "0 0 1"
            << "02 Sep 1752 (O.S.)"
            << "02 Sep 1752 (O.S.),14 Sep 1752,0,0,1"
            << " ";
        // 1700 was a leap year in the Julian calendar but not in the Gregorian. Julian 29 February
        // is Gregorian 11 March, and the day after it is Julian 1 March, so the day is neither
        // refused nor skipped.
        QTest::newRow("a Julian 29 February 1700 under Julian always")
            << "julian" << true << false << 2 << "29021700"
            << ""
            << "0 0 1"
            << "01 Mar 1700 (O.S.)"
            << "29 Feb 1700 (O.S.),01 Mar 1700 (O.S.),0,0,1"
            << "Birth date read as Julian (O.S.)";
        // Julian 1 Jan 1900 is Gregorian 13 Jan, Julian 1 Jan 1910 Gregorian
        // 14 Jan: the Julian leap day of 1900 lies between.
        QTest::newRow("both dates Julian in Russia, a Julian leap day between")
            << "russia" << false << false << 0 << "01011900"
            << "01011910"
            << ""
            << "10 Years 0 Months 1 Days "
            << "01 Jan 1900,01 Jan 1910,10,0,1"
            << "Both dates read as Julian (O.S.)";
        // The year typed is counted from January: 24 March 1731 is written 1730/31, and 25 March
        // needs one year only. With the O.S. mark off the dates carry no "(O.S.)", yet the status
        // still names the Julian reading.
        QTest::newRow("dual years only before 25 March") << "britain" << false << true << 2 << "24031731"
                                                         << ""
                                                         << "0 0 1"
                                                         << "25 Mar 1731"
                                                         << "24 Mar 1730/31,25 Mar 1731,0,0,1"
                                                         << "Birth date read as Julian (O.S.)";
    }

    void calculates_in_the_calendar_in_force()
    {
        QFETCH(QString, changeover);
        QFETCH(bool, marks);
        QFETCH(bool, dualYears);
        QFETCH(int, tab);
        QFETCH(QString, birth);
        QFETCH(QString, event);
        QFETCH(QString, age);
        QFETCH(QString, answer);
        QFETCH(QString, logLine);
        QFETCH(QString, status);
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        // An empty name leaves the menu untouched instead of choosing "gregorian", so these rows
        // test the window as it starts.
        if (!changeover.isEmpty())
            ChooseOldStyle(window, changeover, marks, dualYears);
        // The mode comes before the typing because it decides which fields are enabled to take it.
        ClickTab(window, tab);
        if (!birth.isEmpty())
            TypeInto(window.Birth(), birth);
        if (!event.isEmpty())
            TypeInto(window.Event(), event);
        if (!age.isEmpty()) {
            // The age must have all three parts: "0 0 1" is no years, no months and one day.
            const QStringList parts = age.split(u' ');
            TypeInto(window.Years(), parts[0]);
            TypeInto(window.Months(), parts[1]);
            TypeInto(window.Days(), parts[2]);
        }
        // The expected answers and log lines are written in this pattern. With no pattern chosen a
        // date answer has the short form, as "29/02/1700" in the next test.
        window.DateFmt()->setCurrentIndex(1); // "dd mmm yyyyy"

        QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);

        // Checked first, so that a refused date shows its message here and not just a wrong answer
        // on the next line.
        QCOMPARE(shown.fixture.Failures(), QStringList());
        QCOMPARE(window.Answer2()->text(), answer);
        // The list must hold this one line, so a calculation that logged twice would fail.
        QCOMPARE(shown.log.calls, QStringList{QStringLiteral("append ") + logLine});
        QCOMPARE(window.StatusText(), status);
    }

    void with_the_option_off_a_julian_leap_day_is_no_date()
    {
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        // Event Date mode, in which the birth date is something to enter and so its field is
        // enabled.
        ClickTab(window, 2);
        window.Birth()->SetFieldText(QStringLiteral("29/02/1700"));
        window.Birth()->setFocus();
        PressEnterIn(window.Birth());
        // A refused date leaves no line in the log, and the status is blanked to one space just as
        // after a calculation.
        QCOMPARE(shown.fixture.Failures(), QStringList{"'29/02/1700' is not a valid date."});
        QVERIFY(shown.log.calls.isEmpty());
        QCOMPARE(window.StatusText(), QStringLiteral(" "));

        // Under Britain it is Julian 29 February 1700.
        shown.fixture.ClearFailures();
        // The text in the field is not set again: the same 29/02/1700 that was refused is now read
        // under another calendar.
        ChooseOldStyle(window, QStringLiteral("britain"), false, false);
        window.Birth()->setFocus();
        PressEnterIn(window.Birth());
        QCOMPARE(shown.fixture.Failures(), QStringList());
        // No age was entered, so the event falls on the birth date itself. The answer is the same
        // Julian day, which shows that it is read and written in one calendar.
        QCOMPARE(window.Answer2()->text(), QStringLiteral("29/02/1700"));
    }

    void a_day_left_out_is_refused_with_its_reason()
    {
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        ChooseOldStyle(window, QStringLiteral("britain"), false, false);
        // In Britain 2 September 1752 was followed by 14 September, so the 5th is one of the
        // eleven days that never were. The window is still in its starting mode, which takes an
        // event date.
        window.Event()->SetFieldText(QStringLiteral("05/09/1752"));
        window.Event()->setFocus();
        PressEnterIn(window.Event());
        // The count is checked first because the lines below read the first message.
        QCOMPARE(shown.fixture.Failures().size(), 1);
        // Only the beginning is compared here; the reason that follows is checked in full in the
        // next test, where the field is left with Tab instead of calculated with Enter.
        QVERIFY2(shown.fixture.Failures()[0].startsWith(QStringLiteral("'05/09/1752' is not a valid date")),
                 qPrintable(shown.fixture.Failures()[0]));
        QVERIFY(shown.log.calls.isEmpty());
        QCOMPARE(window.StatusText(), QStringLiteral(" "));
    }

    void leaving_a_field_on_a_day_left_out_says_why()
    {
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        ChooseOldStyle(window, QStringLiteral("britain"), false, false);
        window.Event()->SetFieldText(QStringLiteral("05/09/1752"));
        window.Event()->setFocus();
        QTest::keyClick(window.Event(), Qt::Key_Tab);
        // The message is waited for, as it need not have come by the time the key press returns.
        // This one has the date in doubled quotes, unlike the message of the calculate command.
        QTRY_COMPARE(shown.fixture.Failures(),
                     QStringList{"''05/09/1752'' is not a valid date: in Great Britain and its colonies "
                                 "2 September 1752 was followed by 14 September 1752."});
        // The focus has to end up back in the field, so the user cannot move on with a day that
        // does not exist.
        QVERIFY(window.Event()->hasFocus());

        // Without Old Style dates the same text is a Gregorian day, and a
        // text that is no day keeps its message as it was.
        shown.fixture.ClearFailures();
        window.OldStyle()->ChangeoverAction(QStringLiteral("gregorian"))->trigger();
        // The field still holds 05/09/1752, which is now an ordinary Gregorian day, so the same
        // key moves the focus on.
        QTest::keyClick(window.Event(), Qt::Key_Tab);
        QVERIFY(!window.Event()->hasFocus());
        window.Event()->SetFieldText(QStringLiteral("31/09/1752"));
        window.Event()->setFocus();
        QTest::keyClick(window.Event(), Qt::Key_Tab);
        // September has 30 days in either calendar, so no changeover is named. The list holds this
        // message alone, which also shows that leaving the field with 05/09/1752 a moment ago
        // raised none.
        QTRY_COMPARE(shown.fixture.Failures(), QStringList{"''31/09/1752'' is not a valid date."});
    }

    // Three windows use the same file in turn, each in a scope of its own, so that one is closed
    // and destroyed before the file is read or the next is built. They show in order an untouched
    // option, a choice being saved, and that choice being restored and turned off.
    void choice_is_kept_in_a_section_of_its_own()
    {
        WidgetTestFixture fixture;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("OrvikChronika.INI"));
        FakeHelpPort help;
        {
            TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);
            window.EnableFormStorage(path);
            window.show();
            window.close();
        }
        // Never touched: the file holds the window's section alone.
        QVERIFY(!FileBytes(path).contains("OldStyle"));
        // This also proves that the file was written, which the check above could not, since a
        // missing file contains no "OldStyle" either.
        QVERIFY(FileBytes(path).startsWith("[TChronikaFm]\n"));
        {
            TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);
            window.EnableFormStorage(path);
            window.show();
            ChooseOldStyle(window, QStringLiteral("britain"), true, false);
            window.close();
        }
        const QByteArray bytes = FileBytes(path);
        // The exact bytes matter: the section comes last, its keys keep this order, and a mark
        // that is off is written as False and not left out.
        QVERIFY2(bytes.endsWith("[OldStyle]\nChangeover=britain\nMarks_Checked=True\n"
                                "DualYears_Checked=False\n"),
                 bytes.constData());
        // What stands before the section is looked at by itself, to show that the choice has not
        // leaked into the window's own section.
        QVERIFY(!bytes.left(bytes.indexOf("[OldStyle]")).contains("britain"));
        {
            TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);
            window.EnableFormStorage(path);
            window.show();
            QVERIFY(window.OldStyle()->MenuAction()->isChecked());
            QVERIFY(window.OldStyle()->ChangeoverAction(QStringLiteral("britain"))->isChecked());
            QVERIFY(window.OldStyle()->MarkJulianAction()->isChecked());
            QVERIFY(!window.OldStyle()->DualYearsAction()->isChecked());
            // Restoring must reach the date fields and not only the menu's marks, or the dates
            // would be read in another calendar than the menu shows.
            QCOMPARE(&window.Birth()->ChangeoverInForce(), ChangeoverNamed("britain"));
            // Turned off again, the section remembers that.
            window.OldStyle()->ChangeoverAction(QStringLiteral("gregorian"))->trigger();
            window.close();
        }
        // Turning the option off does not remove the section: "gregorian" is written as a choice
        // like any other, unlike in the first window, where nothing was ever chosen.
        QVERIFY(FileBytes(path).contains("[OldStyle]\nChangeover=gregorian\n"));
        QVERIFY(fixture.Failures().isEmpty());
    }

    void unknown_changeover_in_the_file_leaves_the_option_off()
    {
        WidgetTestFixture fixture;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("OrvikChronika.INI"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both values are unusable: a changeover that no entry has, and a mark that is neither
        // True nor False. Each must fall back to the state at start.
        file.write("[OldStyle]\nChangeover=atlantis\nMarks_Checked=maybe\n");
        // Closing writes out what is still buffered, so the window finds the whole text when it
        // reads the file.
        file.close();
        FakeHelpPort help;
        TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);
        window.EnableFormStorage(path);
        window.show();
        QVERIFY(!window.OldStyle()->MenuAction()->isChecked());
        QVERIFY(!window.OldStyle()->MarkJulianAction()->isChecked());
        QCOMPARE(&window.Birth()->ChangeoverInForce(), &GregorianAlways);
        // The fallback is silent: a bad settings file brings up no message at start.
        QVERIFY(fixture.Failures().isEmpty());
    }

    void tools_menu_opens_the_calendars_window_under_the_chosen_changeover()
    {
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        QCOMPARE(window.ToolsMenu()->text(), QStringLiteral("&Tools"));
        QVERIFY(window.ToolsMenu()->menu()->actions().contains(window.CalendarsAction()));
        // Chosen before the window is opened, because the list there is expected to start at the
        // changeover in force.
        ChooseOldStyle(window, QStringLiteral("russia"), false, false);
        window.CalendarsAction()->trigger();
        CalendarsWindow* calendars = window.Calendars();
        QVERIFY(calendars);
        // A widget has the focus only in an active window, so the activation is waited for before
        // the date field is asked about its focus.
        QVERIFY(QTest::qWaitForWindowActive(calendars));
        QCOMPARE(calendars->windowTitle(), QStringLiteral("Calendars"));
        // The entry's data holds the same short name that the menu and the settings file use, so
        // the comparison does not depend on the caption shown.
        QCOMPARE(calendars->ChangeoverList()->currentData().toString(), QStringLiteral("russia"));
        QTRY_VERIFY(calendars->DateText()->hasFocus());
        // Closed and opened again: the same window.
        calendars->close();
        window.CalendarsAction()->trigger();
        // Comparing pointers shows that a second opening reuses the window. This relies on close()
        // only hiding it: the pointer taken before is used again here and on the next line.
        QCOMPARE(window.Calendars(), calendars);
        QVERIFY(calendars->isVisible());
    }
};

CHRONIKA_WIDGET_TEST_MAIN(MainWindowOldStyleTest)
#include "main_window_old_style_test.moc"
