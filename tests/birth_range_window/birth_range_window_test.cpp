// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window as a user drives it: records added by keyboard
// alone and by mouse, removed with Delete, the result by the chosen date
// pattern, Copy, a conflict, the settings section, and the Tools menu.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "calendar/changeover_table.h"
#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/base/tool_window_port.h"
#include "ui/birth_range/birth_range_store.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;
using testing::FixedToday;

struct ShownWindow {
    ShownWindow() : window(DayFirstEnglish(), &FixedToday)
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window;
};

void AltKey(QWidget* window, Qt::Key key)
{
    QTest::keyClick(window, key, Qt::AltModifier);
}

// Types over whatever the focused field holds.
void Type(const QString& keys)
{
    QWidget* field = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, keys);
}

// Typed after a pause, so that the list's search starts afresh.
void ChooseByKeys(QComboBox* box, const QString& start)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(box, start);
}

class BirthRangeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void keyboard_alone_adds_a_census_record_and_shows_its_year();
    void a_gravestone_by_the_thirty_day_count_and_by_our_own();
    void records_that_disagree_show_their_conflict_in_red();
    void delete_removes_the_chosen_record();
    void copy_puts_the_gedcom_phrase_on_the_clipboard();
    void a_date_that_does_not_read_is_reported_and_nothing_added();
    void a_census_infant_in_months_reads_by_months();
    void a_tombstone_under_years_is_refused_naming_the_rules_that_read_it();
    void old_style_dates_take_julian_29_february_1700();
    void records_and_pattern_come_back_in_the_next_run();
    void a_hand_edited_record_count_reads_only_the_records_there_are();
    void tools_menu_opens_the_window();
    void every_control_has_an_accessible_name();
};

void BirthRangeWindowTest::keyboard_alone_adds_a_census_record_and_shows_its_year()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_N);
    QCOMPARE(QApplication::focusWidget(), window.CensusBox());
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QCOMPARE(window.CensusBox()->currentText(), QStringLiteral("England and Wales 1851"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("years"));
    AltKey(&window, Qt::Key_Y);
    QCOMPARE(QApplication::focusWidget(), window.YearsField());
    Type(QStringLiteral("45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    QCOMPARE(window.RecordsTable()->item(0, 0)->text(), QStringLiteral("England and Wales 1851, 30 Mar 1851"));
    QCOMPARE(window.RecordsTable()->item(0, 5)->text(), QStringLiteral("31 Mar 1805 to 30 Mar 1806"));
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1805"));
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("30 Mar 1806"));
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("365 days"));
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 31 MAR 1805 AND 30 MAR 1806"));
    QVERIFY(shown.fixture.Failures().isEmpty());

    // Another pattern writes the same days anew.
    AltKey(&window, Qt::Key_P);
    QCOMPARE(QApplication::focusWidget(), window.PatternBox());
    QTest::keyClick(window.PatternBox(), Qt::Key_Up);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 March 1805"));
}

void BirthRangeWindowTest::a_gravestone_by_the_thirty_day_count_and_by_our_own()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_V);
    QCOMPARE(QApplication::focusWidget(), window.EventField());
    QTest::keyClicks(window.EventField(), QStringLiteral("03081904"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("79"));
    AltKey(&window, Qt::Key_M);
    Type(QStringLiteral("9"));
    AltKey(&window, Qt::Key_D);
    Type(QStringLiteral("29"));
    ChooseByKeys(window.RuleBox(), QStringLiteral("thirty"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("thirty-day"));
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("04 Oct 1824"));
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("04 Oct 1824"));
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("4 OCT 1824"));

    window.RecordsTable()->selectRow(0);
    QTest::mouseClick(window.RemoveButton(), Qt::LeftButton);
    ChooseByKeys(window.RuleBox(), QStringLiteral("exact"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("exact"));
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("5 OCT 1824"));
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::records_that_disagree_show_their_conflict_in_red()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {52}, AgeRule::Years}});
    QVERIFY(window.ConflictLabel()->isVisible());
    QCOMPARE(window.ConflictLabel()->text(),
             QStringLiteral("Conflict: records 1 and 2 are 740 days apart: BET 31 MAR 1805 AND 30 MAR 1806;"
                            " BET 8 APR 1808 AND 7 APR 1809"));
    QCOMPARE(window.ConflictLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(window.EarliestLabel()->text(), QString());
    QCOMPARE(window.PhraseField()->text(), QString());
    QVERIFY(!window.CopyButton()->isEnabled());
    QCOMPARE(window.RecordsTable()->item(1, 5)->text(), QStringLiteral("08 Apr 1808 to 07 Apr 1809"));
    const auto& bars = window.Timeline()->Bars();
    QCOMPARE(bars.size(), std::size_t{2});
    QVERIFY(bars[0].Conflicting && bars[1].Conflicting);
    QCOMPARE(window.Timeline()->FirstYear(), 1805);
    QCOMPARE(window.Timeline()->LastYear(), 1809);

    // A third census that agrees with the first ends the conflict.
    window.RecordsTable()->setFocus();
    window.RecordsTable()->selectRow(1);
    QTest::keyClick(window.RecordsTable(), Qt::Key_Delete);
    window.SetRecords({window.Records()[0], {"EW1861", {}, {55}, AgeRule::Years}});
    QVERIFY(!window.ConflictLabel()->isVisible());
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 8 APR 1805 AND 30 MAR 1806"));
}

void BirthRangeWindowTest::delete_removes_the_chosen_record()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {55}, AgeRule::Years}});
    AltKey(&window, Qt::Key_R);
    QCOMPARE(QApplication::focusWidget(), window.RecordsTable());
    window.RecordsTable()->selectRow(0);
    QTest::keyClick(window.RecordsTable(), Qt::Key_Delete);
    QCOMPARE(window.Records().size(), std::size_t{1});
    QCOMPARE(window.Records()[0].Census, std::string("EW1861"));
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 8 APR 1805 AND 7 APR 1806"));
}

void BirthRangeWindowTest::copy_puts_the_gedcom_phrase_on_the_clipboard()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}});
    QApplication::clipboard()->setText(QStringLiteral("before"));
    AltKey(&window, Qt::Key_C);
    // An access key clicks its button after a short press animation.
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("BET 31 MAR 1805 AND 30 MAR 1806"));
}

void BirthRangeWindowTest::a_date_that_does_not_read_is_reported_and_nothing_added()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_V);
    QTest::keyClicks(window.EventField(), QStringLiteral("31021900"));
    QTest::keyClick(window.EventField(), Qt::Key_Return);
    QCOMPARE(shown.fixture.Failures(), QStringList{QStringLiteral("'31/02/1900' is not a valid date.")});
    QCOMPARE(window.RecordsTable()->rowCount(), 0);

    // Corrected, the date leaves the field quietly; the census takes its place.
    Type(QStringLiteral("01031900"));
    AltKey(&window, Qt::Key_N);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    ChooseByKeys(window.RuleBox(), QStringLiteral("nth"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("0"));
    QTest::keyClick(window.YearsField(), Qt::Key_Return);
    QCOMPARE(shown.fixture.Failures().size(), 2);
    QCOMPARE(shown.fixture.Failures()[1], QStringLiteral("Nth Year Starts At 1."));
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
}

void BirthRangeWindowTest::a_census_infant_in_months_reads_by_months()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_N);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("years"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("0"));
    AltKey(&window, Qt::Key_M);
    Type(QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(shown.fixture.Failures().isEmpty());
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("01 Dec 1850"));
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("30 Dec 1850"));
    QCOMPARE(window.RecordsTable()->item(0, 4)->text(), QStringLiteral("months"));
}

void BirthRangeWindowTest::a_tombstone_under_years_is_refused_naming_the_rules_that_read_it()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_V);
    QTest::keyClicks(window.EventField(), QStringLiteral("03081904"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("79"));
    AltKey(&window, Qt::Key_M);
    Type(QStringLiteral("9"));
    AltKey(&window, Qt::Key_D);
    Type(QStringLiteral("29"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("years"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(shown.fixture.Failures(),
             QStringList{QStringLiteral("rule years reads whole years, not months or days: exact, anniversary and"
                                        " thirty-day read months and days; months reads months.")});
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
}

void BirthRangeWindowTest::old_style_dates_take_julian_29_february_1700()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetCalendarSource([] { return CalendarOptions{.InForce = ChangeoverNamed("britain")}; });
    AltKey(&window, Qt::Key_V);
    QTest::keyClicks(window.EventField(), QStringLiteral("29021700"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("0"));
    ChooseByKeys(window.RuleBox(), QStringLiteral("exact"));
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);

    QVERIFY(shown.fixture.Failures().isEmpty());
    QCOMPARE(window.RecordsTable()->item(0, 0)->text(), QStringLiteral("29 Feb 1700"));
    // Born on the day of the event: age 0 by our own count.
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("29 Feb 1700"));
    // The GEDCOM phrase names the same Julian day, behind its escape.
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("@#DJULIAN@ 29 FEB 1700"));
    QCOMPARE(window.Records()[0].Event, (Ymd{1700, 3, 11}));
}

void BirthRangeWindowTest::records_and_pattern_come_back_in_the_next_run()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chronika.ini"));
    {
        testing::WidgetTestFixture fixture;
        BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
        window.EnableStorage(path);
        window.show();
        window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}, {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::ThirtyDay}});
        window.SetPatternIndex(0);
        window.close();
        QVERIFY(fixture.Failures().isEmpty());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("[BirthRange]\n"), bytes.constData());
    QVERIFY2(bytes.contains("DatePattern=0\nRecords=2\nRecord1=EW1851;45;0;0;years\n"
                            "Record2=1904-08-03;79;9;29;thirty-day\n"),
             bytes.constData());

    testing::WidgetTestFixture fixture;
    BirthRangeWindow again(DayFirstEnglish(), &FixedToday);
    again.EnableStorage(path);
    again.show();
    QCOMPARE(again.Records().size(), std::size_t{2});
    QCOMPARE(again.PatternIndex(), 0);
    QCOMPARE(again.RecordsTable()->item(1, 5)->text(), QStringLiteral("04 October 1824"));
    QVERIFY(fixture.Failures().isEmpty());
}

// "Records=2147483647" once kept the window reading for a quarter of an
// hour, each of the count's keys looked for by a scan of the section: now
// the section is read once and the count is only a limit (the test's time
// limit in CMake bounds it).
void BirthRangeWindowTest::a_hand_edited_record_count_reads_only_the_records_there_are()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chronika.ini"));
    const auto loaded = [&path](const QByteArray& section) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("[BirthRange]\n" + section);
        file.close();
        testing::WidgetTestFixture fixture;
        BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
        window.EnableStorage(path);
        window.show();
        return window.Records().size();
    };
    QCOMPARE(loaded("Records=2147483647\nRecord1=EW1851;45;0;0;years\nRecord2=EW1861;55;0;0;years\n"
                    "Record3=EW1871;65;0;0;years\n"),
             std::size_t{3});
    QByteArray many = "Records=100000\n";
    for (int i = 1; i <= 10000; ++i)
        many += "Record" + QByteArray::number(i) + "=EW1851;45;0;0;years\n";
    QCOMPARE(loaded(many), BirthRangeStore::MaxStoredRecords);
    QCOMPARE(loaded("Records=-5\nRecord1=EW1851;45;0;0;years\n"), std::size_t{0});
}

class FakeToolPort : public ToolWindowPort {
public:
    void ShowTool() override { ++shown; }
    int shown = 0;
};

void BirthRangeWindowTest::tools_menu_opens_the_window()
{
    TChronikaFm main(DayFirstEnglish(), &FixedToday);
    FakeToolPort port;
    main.SetBirthRangePort(&port);
    QCOMPARE(main.Tools1()->text(), QStringLiteral("&Tools"));
    QCOMPARE(main.Tools1()->menu()->actions(), (QList<QAction*>{main.BirthRange1(), main.Calendars1(), main.CheckTree1()}));
    QCOMPARE(main.BirthRange1()->text(), QStringLiteral("&Birth Range"));
    main.BirthRange1()->trigger();
    QCOMPARE(port.shown, 1);
}

void BirthRangeWindowTest::every_control_has_an_accessible_name()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    const QList<QWidget*> controls{window.CensusBox(), window.EventField(), window.YearsField(),
                                   window.MonthsField(), window.DaysField(), window.RuleBox(),
                                   window.AddButton(), window.RecordsTable(), window.RemoveButton(),
                                   window.PatternBox(), window.EarliestLabel(), window.LatestLabel(),
                                   window.CandidatesLabel(), window.PhraseField(), window.CopyButton(),
                                   window.ConflictLabel(), window.Timeline()};
    QStringList names;
    for (QWidget* control : controls)
        names << control->accessibleName();
    QCOMPARE(names, (QStringList{"Census", "Event date", "Years", "Months", "Days", "Rule", "Add", "Records",
                                 "Remove", "Date pattern", "Earliest", "Latest", "Candidates", "GEDCOM phrase",
                                 "Copy", "Conflict", "Timeline"}));
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::BirthRangeWindowTest)
#include "birth_range_window_test.moc"
