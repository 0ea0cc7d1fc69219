// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window as a user drives it: records added by keyboard
// alone and by mouse, removed with Delete, the result by the chosen date
// pattern, Copy, a conflict, the settings section, and the Tools menu.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "calendar/changeover_table.h"
#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/tool_window_port.h"
#include "ui/birth_range/birth_range_store.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/birth_range/rule_words.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;
using testing::FixedToday;

// Drives a window with synthetic keys and clicks and reads the outcome from its accessors: the
// table, the answer labels, the timeline, and the failures the fixture has collected. Many tests
// build a ShownWindow, which starts with one empty person, and then fill in the form or call
// SetRecords. Keys typed go to the widget with the focus, so the order of AltKey, typing and
// Return is part of what is tested. The storage tests use an ini file in a temporary folder and
// call EnableStorage before show. The fixture is declared ahead of the window and so outlives it.
struct ShownWindow {
    ShownWindow() : window(DayFirstEnglish(), &FixedToday)
    {
        window.show();
        window.activateWindow();
        // Access keys and focus checks need an active window, so the wait comes before any test
        // sends a key. A failure here is recorded by Qt Test but leaves the constructor alone; the
        // test's own body still runs.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window;
};

// The key is sent to the window rather than to a control, as an access key. Depending on the key
// it moves the focus to a field, as Alt+Y does to Years, or presses a button, as Alt+C does with
// Copy.
void AltKey(QWidget* window, Qt::Key key)
{
    QTest::keyClick(window, key, Qt::AltModifier);
}

// Types over whatever the focused field holds.
void Type(const QString& keys)
{
    // The target is looked up at the moment of typing, so the call that moves the focus must come
    // first. The selection is needed because typed keys otherwise go in at the cursor: 45 typed
    // into a field that holds 0 would not read as 45.
    QWidget* field = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, keys);
}

// From the top of the list down, as the arrow keys go.
void ChooseRule(QComboBox* box, AgeRule rule)
{
    // Home gives a known starting point whatever rule was chosen before. For the third entry of
    // the list two presses of Down follow.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    // The rule is compared by the number kept as the entry's data, not by its words. The limit on
    // the steps ends the loop when the list lacks the rule, and the caller's check of the text
    // then fails instead of the test hanging.
    for (int step = 0; step < box->count() && box->currentData().toInt() != static_cast<int>(rule); ++step)
        QTest::keyClick(box, Qt::Key_Down);
}

// Typed after a pause, so that the list's search starts afresh.
void ChooseByKeys(QComboBox* box, const QString& start)
{
    box->setFocus(Qt::TabFocusReason);
    // Letters typed within Qt's input interval are added to the search already begun: without the
    // wait, "exact" soon after "clerk" would be looked for as one word. The 50 milliseconds are a
    // margin on top of the interval.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(box, start);
}

// Qt Test runs the private slots as tests in the order declared here. A slot ending in _data is
// not a test itself but supplies the rows for the slot of the same name, which reads them with
// QFETCH under the same column names.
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
    void the_census_list_shows_each_census_s_day_data();
    void the_census_list_shows_each_census_s_day();
    void back_to_an_event_date_the_field_is_open_again();
    void every_rule_is_named_in_words_with_an_example_that_holds_data();
    void every_rule_is_named_in_words_with_an_example_that_holds();
    void f1_opens_the_window_s_help_topic_from_any_control_data();
    void f1_opens_the_window_s_help_topic_from_any_control();
    void the_records_table_shows_six_rows_and_grows_with_the_window();
    void each_person_keeps_their_own_records();
    void a_person_is_renamed_in_place_and_a_blank_name_is_refused();
    void removing_the_last_person_leaves_a_new_one();
    void persons_written_before_or_by_hand_read_as_far_as_they_go_data();
    void persons_written_before_or_by_hand_read_as_far_as_they_go();
    void another_window_opens_a_person_with_their_records();
    void a_record_another_window_hands_over_that_does_not_read_is_named();
    void a_tombstone_is_one_record_read_by_both_counts_side_by_side();
    void allowing_years_gives_the_best_fit_and_names_the_records_left_out();
};

// Types a name into the list's open editor and confirms it with Enter.
void TypeName(const QString& name)
{
    // Both the New person and the Rename buttons, and F2 in the list, leave an editor with the
    // focus, and this picks it up. The pointer is kept past Return just for the comparison at the
    // end and must not be followed there, since the list may have deleted the editor by then.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    qobject_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    // The list takes the name once the editor has closed, a moment later.
    QTRY_VERIFY(QApplication::focusWidget() != editor);
}

void ClickPerson(BirthRangeWindow& window, int row)
{
    // The rectangle of an item is given in the viewport's coordinates, so the click goes to the
    // viewport and not to the list, whose frame would shift it.
    QListWidget* list = window.PersonsList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QStringList PersonNames(const BirthRangeWindow& window)
{
    QStringList names;
    for (int row = 0; row < window.PersonsList()->count(); ++row)
        names << window.PersonsList()->item(row)->text();
    return names;
}

// The list names a day with its month in words and without the year again, while the event field
// writes it in digits, day first. The rows take both countries, and days and months of one digit,
// so that the padding in 06/06/1841 and 01/01/1920 is checked too.
void BirthRangeWindowTest::the_census_list_shows_each_census_s_day_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("eventField");
    QTest::newRow("1841 in June") << "EW1841"
                                  << "England and Wales 1841, 6 June"
                                  << "06/06/1841";
    QTest::newRow("1921 held back by the strike") << "EW1921"
                                                  << "England and Wales 1921, 19 June"
                                                  << "19/06/1921";
    QTest::newRow("US 1790 in August") << "US1790"
                                       << "United States 1790, 2 August"
                                       << "02/08/1790";
    QTest::newRow("US 1920 on New Year's Day") << "US1920"
                                               << "United States 1920, 1 January"
                                               << "01/01/1920";
}

void BirthRangeWindowTest::the_census_list_shows_each_census_s_day()
{
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QFETCH(QString, eventField);
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_N);
    const int index = window.CensusBox()->findData(code);
    // Entry 0 stands for an event date without a census and findData gives -1 for an unknown code,
    // so a census that is in the list has an index above 0.
    QVERIFY(index > 0);
    QCOMPARE(window.CensusBox()->itemText(index), entry);
    // The box stands at entry 0 in a new window, so the index is also the number of presses
    // needed. Going there by keys, not by setCurrentIndex, proves that the arrow keys fill the
    // event field as well.
    for (int step = 0; step < index; ++step)
        QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QCOMPARE(window.CensusBox()->currentText(), entry);
    QCOMPARE(window.EventField()->text(), eventField);
}

void BirthRangeWindowTest::back_to_an_event_date_the_field_is_open_again()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_N);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QCOMPARE(window.EventField()->text(), QStringLiteral("06/06/1841"));
    // Up from the first census is the entry for an event date. While a census is chosen the field
    // is closed, since the census fixes the day.
    QTest::keyClick(window.CensusBox(), Qt::Key_Up);
    QVERIFY(window.EventField()->isEnabled());
    // A record of a week later, typed over the census's day.
    AltKey(&window, Qt::Key_V);
    // Only the digits are typed and the field supplies the separators, so 13061841 reads as
    // 13/06/1841.
    QTest::keyClicks(window.EventField(), QStringLiteral("13061841"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("45"));
    QTest::keyClick(window.YearsField(), Qt::Key_Return);
    QCOMPARE(shown.fixture.Failures(), QStringList{});
    QCOMPARE(window.Records().size(), std::size_t{1});
    // The census chosen and left again must leave no code behind: a record with a code would take
    // its day from the census, not from the date typed.
    QCOMPARE(window.Records()[0].Census, std::string());
    QCOMPARE(window.Records()[0].Event, (Ymd{1841, 6, 13}));
}

void BirthRangeWindowTest::every_rule_is_named_in_words_with_an_example_that_holds_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("words");
    // The words are written out here instead of being taken from WordingOf, so a changed wording
    // has to be changed in both places. The rule travels through the table as a number, the form
    // in which the rule list keeps it.
    const std::pair<AgeRule, const char*> rows[] = {
        {AgeRule::Exact, "exact, as Age at Event counts"},
        {AgeRule::Years, "age at last birthday"},
        {AgeRule::Months, "infant's age in months"},
        {AgeRule::Rounded5, "1841: rounded down to 5"},
        {AgeRule::NthYear, "in his Nth year"},
        {AgeRule::Bracket, "age column of an early US census"},
        {AgeRule::Anniversary, "mason's count"},
        {AgeRule::ThirtyDay, "clerk's count"},
        {AgeRule::Tombstone, "tombstone: mason's or clerk's count"},
    };
    for (const auto& [rule, words] : rows) {
        QTest::newRow(words) << static_cast<int>(rule) << QString::fromUtf8(words);
    }
}

// Each rule's tool tip gives an example; the window itself must give the
// births the example states, or the tip would teach a wrong reading.
void BirthRangeWindowTest::every_rule_is_named_in_words_with_an_example_that_holds()
{
    QFETCH(int, rule);
    QFETCH(QString, words);
    // Two sources must agree here: the tip as the user reads it and the wording's example record
    // with its births. The record is entered below and the window's own answer compared with the
    // text in the tip.
    const RuleWording& wording = WordingOf(static_cast<AgeRule>(rule));
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    ChooseRule(window.RuleBox(), static_cast<AgeRule>(rule));
    QCOMPARE(window.RuleBox()->currentText(), words);
    const QString tip = window.RuleBox()->toolTip();
    // The tip of the closed box must follow the choice, so it is compared with the tip of the
    // chosen entry.
    QCOMPARE(window.RuleBox()->itemData(window.RuleBox()->currentIndex(), Qt::ToolTipRole).toString(), tip);
    QVERIFY2(tip.contains(QStringLiteral("\nExample: ")), qPrintable(tip));
    // The text is built from its start and its length, so it need not end in a null character.
    const QString births = QString::fromUtf8(wording.ExampleBirths.data(), wording.ExampleBirths.size());
    QVERIFY2(tip.endsWith(QStringLiteral(": born ") + births + QLatin1Char('.')), qPrintable(tip));

    // The example replaces whatever records there are, so it is row 0. Column 4 holds the rule in
    // words and column 5 the births allowed.
    window.SetRecords({wording.Example});
    QVERIFY(shown.fixture.Failures().isEmpty());
    QCOMPARE(window.RecordsTable()->item(0, 4)->text(), words);
    QCOMPARE(window.RecordsTable()->item(0, 5)->text(), births);
}

void BirthRangeWindowTest::f1_opens_the_window_s_help_topic_from_any_control_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"Persons", "Census", "EventDate", "Years", "Months", "Days", "Rule", "Records",
                             "DatePattern", "Phrase"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void BirthRangeWindowTest::f1_opens_the_window_s_help_topic_from_any_control()
{
    QFETCH(QString, control);
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    QStringList keywords;
    QWidget* owner = nullptr;
    // The callback stands in for the help window and notes what it was asked for. It refers to the
    // two locals above, which stay alive while the key is sent.
    window.SetHelpRequest([&](const QString& keyword, QWidget* from) {
        keywords << keyword;
        owner = from;
    });
    auto* focus = window.findChild<QWidget*>(control);
    QVERIFY(focus);
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, Qt::Key_F1);
    // The whole list is compared, so a key handled twice, by the control and again by the window,
    // would fail as well as one that is lost.
    QCOMPARE(keywords, QStringList{QStringLiteral("birth range")});
    // The window is handed over as the one that asks, whichever control had the focus.
    QCOMPARE(owner, &window);
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::the_records_table_shows_six_rows_and_grows_with_the_window()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // Twelve records are twice what must be visible, so the table has rows enough to fill its
    // height and the six are not simply all there are.
    std::vector<WrittenRecord> records(12, WrittenRecord{"EW1851", {}, {45}, AgeRule::Years});
    window.SetRecords(records);
    QTableWidget* table = window.RecordsTable();
    const auto rowsShown = [table] {
        // Whole division leaves out a row that shows in part: a viewport of 190 pixels with rows
        // of 30 counts as 6. The viewport is measured, not the table, whose height includes the
        // header.
        return table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
    };
    // As small as the window goes, six rows still show.
    window.resize(window.minimumSizeHint());
    // The window system may carry out a resize later, so both sizes are waited for rather than
    // read at once.
    QTRY_COMPARE(window.size(), window.minimumSizeHint());
    QVERIFY2(rowsShown() >= 6, qPrintable(QString::number(rowsShown())));
    const int before = table->height();
    window.resize(window.width(), window.height() + 300);
    // At least half of the 300 pixels added must go to the table. The rest is left to the other
    // parts of the window.
    QTRY_VERIFY(table->height() >= before + 150);
}

void BirthRangeWindowTest::each_person_keeps_their_own_records()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // A new window is never without a person: an unnamed one stands ready, so records can be
    // entered before any name is given.
    QCOMPARE(PersonNames(window), QStringList{QStringLiteral("Person 1")});
    QTest::mouseClick(window.RenamePersonButton(), Qt::LeftButton);
    TypeName(QStringLiteral("Mary Holt"));
    AltKey(&window, Qt::Key_N);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    // Two steps down from the event date entry is the census of 1851.
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("45"));
    QTest::keyClick(window.YearsField(), Qt::Key_Return);

    // A new person starts with no records and their name open for typing.
    QTest::mouseClick(window.NewPersonButton(), Qt::LeftButton);
    TypeName(QStringLiteral("John Holt"));
    QCOMPARE(PersonNames(window), (QStringList{"Mary Holt", "John Holt"}));
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
    QCOMPARE(window.EarliestLabel()->text(), QString());
    AltKey(&window, Qt::Key_Y);
    // The census of 1851 is still chosen in the form, though the person has changed: 21 years on
    // 30 March 1851 allow births from 31 March 1829. The records belong to the person, the form
    // does not.
    Type(QStringLiteral("21"));
    QTest::keyClick(window.YearsField(), Qt::Key_Return);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1829"));

    // Mary's answer comes back with her, by mouse and by keys.
    ClickPerson(window, 0);
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1805"));
    // The click left the focus in the list, so Down moves from Mary to John and the answer must
    // follow the selection, not just the mouse.
    QTest::keyClick(window.PersonsList(), Qt::Key_Down);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1829"));
    // One record each shows that John's did not go to Mary as well, which the labels alone would
    // not tell.
    QCOMPARE(window.Persons()[0].Records.size(), std::size_t{1});
    QCOMPARE(window.Persons()[1].Records.size(), std::size_t{1});

    // Removing John, the last, selects Mary above him, with her record;
    // removing one in the middle selects the one below.
    QTest::mouseClick(window.RemovePersonButton(), Qt::LeftButton);
    QCOMPARE(PersonNames(window), QStringList{QStringLiteral("Mary Holt")});
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1805"));
    window.SetPersons({{"Ann", {}}, {"Bob", {}}, {"Cat", {}}}, 1);
    QTest::mouseClick(window.RemovePersonButton(), Qt::LeftButton);
    QCOMPARE(PersonNames(window), (QStringList{"Ann", "Cat"}));
    QCOMPARE(window.PersonsList()->currentItem()->text(), QStringLiteral("Cat"));
    // Bob's row number stays and now belongs to Cat, who has moved up. The index and the list's
    // own selection are both checked, since the records shown depend on them agreeing.
    QCOMPARE(window.CurrentPerson(), 1);
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::a_person_is_renamed_in_place_and_a_blank_name_is_refused()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // F2 in the list, as in any list of names.
    AltKey(&window, Qt::Key_S);
    QCOMPARE(QApplication::focusWidget(), window.PersonsList());
    QTest::keyClick(window.PersonsList(), Qt::Key_F2);
    // Blanks at the ends are dropped and those between words become one, so the name is kept as
    // "Ann Holt".
    TypeName(QStringLiteral("  Ann   Holt "));
    QCOMPARE(PersonNames(window), QStringList{QStringLiteral("Ann Holt")});
    QTest::mouseClick(window.RenamePersonButton(), Qt::LeftButton);
    TypeName(QStringLiteral("   "));
    // A name of nothing but blanks leaves the former one in place. The list's text and the stored
    // name are both compared, as the editor writes to the list first and the stored name could
    // differ from it.
    QCOMPARE(PersonNames(window), QStringList{QStringLiteral("Ann Holt")});
    QCOMPARE(window.Persons()[0].Name, QStringLiteral("Ann Holt"));
}

void BirthRangeWindowTest::removing_the_last_person_leaves_a_new_one()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // With a single unnamed person without records there is nothing to remove: the result would be
    // the same person again. A name and a record make the button usable.
    QVERIFY(!window.RemovePersonButton()->isEnabled());
    window.SetPersons({{QStringLiteral("Mary Holt"), {{"EW1851", {}, {45}, AgeRule::Years}}}}, 0);
    QVERIFY(window.RemovePersonButton()->isEnabled());
    QTest::mouseClick(window.RemovePersonButton(), Qt::LeftButton);
    // The replacement is the person a fresh window starts with, so the rest of the window can rely
    // on a current person, even after the last removal.
    QCOMPARE(PersonNames(window), QStringList{QStringLiteral("Person 1")});
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
    QVERIFY(!window.RemovePersonButton()->isEnabled());
}

void BirthRangeWindowTest::persons_written_before_or_by_hand_read_as_far_as_they_go_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QStringList>("persons"); // "name: records"
    QTest::addColumn<QString>("selected");
    // Lines without any person's name belong to one person, who gets the default name and both
    // records.
    QTest::newRow("one person as written before names")
        << QByteArray("Records=2\nRecord1=EW1851;45;0;0;years\nRecord2=EW1861;55;0;0;years\n")
        << QStringList{"Person 1: 2"} << "Person 1";
    // Ann has no records of her own, and the Record1 line beside her must not be given to her.
    QTest::newRow("the persons' layout wins over the old lines") << QByteArray(
        "Records=1\nRecord1=EW1851;45;0;0;years\nPersons=1\nPerson1Name=Ann\nPerson1Records=0\n")
                                                                 << QStringList{"Ann: 0"} << "Ann";
    // Of Ann's two lines the one with "forty" is dropped and the other kept, hence 1. The second
    // person has a record but no name and is left out whole. Person=3 was Bob's number before
    // that; the selection expected is Ann, the first, not Bob.
    QTest::newRow("a bad record line and a person without a name skipped") << QByteArray(
        "Persons=3\nPerson=3\nPerson1Name=Ann\nPerson1Records=2\nPerson1Record1=EW1851;forty;0;0;years\n"
        "Person1Record2=EW1851;45;0;0;years\nPerson2Records=1\nPerson2Record1=EW1851;45;0;0;years\n"
        "Person3Name=Bob\nPerson3Records=1\nPerson3Record1=EW1851;45;0;0;years\n")
                                                                           << QStringList{"Ann: 1", "Bob: 1"}
                                                                           << "Ann";
    // The largest 32 bit number stands in both counts. Reading must end with the lines that exist,
    // which are one person and one record.
    QTest::newRow("a count far beyond the lines")
        << QByteArray("Persons=2147483647\nPerson1Name=Ann\nPerson1Records=2147483647\n"
                      "Person1Record1=EW1851;45;0;0;years\n")
        << QStringList{"Ann: 1"} << "Ann";
    // A negative count reads as none, and the window then starts as it does without a file.
    QTest::newRow("no persons at all")
        << QByteArray("Persons=-4\n") << QStringList{"Person 1: 0"} << "Person 1";
}

void BirthRangeWindowTest::persons_written_before_or_by_hand_read_as_far_as_they_go()
{
    QFETCH(QByteArray, section);
    QFETCH(QStringList, persons);
    QFETCH(QString, selected);
    // The folder is declared before the window and so is removed after it. A window destroyed
    // later would have lost the place its settings go to.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chronika.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BirthRange]\n" + section);
    // Closing writes out what the file object still holds in its buffer; the window opens the same
    // path by itself and would otherwise find less.
    file.close();
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
    window.EnableStorage(path);
    window.show();
    QStringList read;
    // A person is summed up as name and number of records, such as "Ann: 1", so that one
    // comparison covers order, names and counts.
    for (const BirthRangePerson& person : window.Persons())
        read << QStringLiteral("%1: %2").arg(person.Name).arg(person.Records.size());
    QCOMPARE(read, persons);
    QCOMPARE(window.PersonsList()->currentItem()->text(), selected);
    QVERIFY(fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::another_window_opens_a_person_with_their_records()
{
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
    // The call goes through the interface, as another window would make it, and not through the
    // window's own type.
    BirthRangePort& port = window;
    // A record comes as texts in the order event, years, months, days and rule. The event may be a
    // census code or a date in words; blank texts are allowed, and a census without a rule is read
    // here by age at last birthday.
    port.OpenPerson(QStringLiteral("Mary Holt"),
                    {{"EW1851", "45", "", "", ""}, {"3 August 1904", "79", "9", "29", "thirty-day"}});
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The person is added behind those already there and selected; nothing is replaced, not even
    // the empty first person.
    QCOMPARE(PersonNames(window), (QStringList{"Person 1", "Mary Holt"}));
    QCOMPARE(window.PersonsList()->currentItem()->text(), QStringLiteral("Mary Holt"));
    QCOMPARE(window.RecordsTable()->rowCount(), 2);
    QCOMPARE(window.RecordsTable()->item(1, 4)->text(), QStringLiteral("clerk's count"));
    // The gap runs from the end of the first range, 30 March 1806, to the single day of the
    // second, 4 October 1824. A range of one day is written without BET and AND.
    QCOMPARE(window.ConflictLabel()->text(),
             QStringLiteral("Conflict: records 1 and 2 are 6763 days apart, 18 years 6 months 5 days:"
                            " BET 31 MAR 1805 AND 30 MAR 1806; 4 OCT 1824"));
    QVERIFY(fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::a_record_another_window_hands_over_that_does_not_read_is_named()
{
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
    // The failure reaches the fixture's list because the call runs inside RunCommand. No control
    // of the window is pressed here that could do it.
    RunCommand([&window] {
        window.OpenPerson(QStringLiteral("Mary Holt"),
                          {{"EW1851", "forty", "", "", ""}, {"EW1861", "55", "", "", ""}});
    });
    // The record that reads is kept; the one that does not is named with its reason.
    QCOMPARE(window.Records().size(), std::size_t{1});
    QCOMPARE(fixture.Failures().size(), 1);
    // The number is the record's place in the list handed over, and the bracket names the part
    // that did not read. The reason after the colon is left open, so its wording may change
    // without breaking this test.
    QVERIFY2(fixture.Failures()[0].startsWith(QStringLiteral("Mary Holt: left out record 1 (years): ")),
             qPrintable(fixture.Failures()[0]));
}

void BirthRangeWindowTest::keyboard_alone_adds_a_census_record_and_shows_its_year()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    AltKey(&window, Qt::Key_N);
    QCOMPARE(QApplication::focusWidget(), window.CensusBox());
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    QCOMPARE(window.CensusBox()->currentText(), QStringLiteral("England and Wales 1851, 30 March"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("age at last birthday"));
    // The census's day stands in the event field, written as the field writes dates.
    QCOMPARE(window.EventField()->text(), QStringLiteral("30/03/1851"));
    // The field shows the census's day but is closed, so that the day and the census cannot be
    // made to differ.
    QVERIFY(!window.EventField()->isEnabled());
    AltKey(&window, Qt::Key_Y);
    QCOMPARE(QApplication::focusWidget(), window.YearsField());
    Type(QStringLiteral("45"));
    // Return in an age field adds the record as the Add button does, so no mouse is needed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    QCOMPARE(window.RecordsTable()->item(0, 0)->text(),
             QStringLiteral("England and Wales 1851, 30 Mar 1851"));
    QCOMPARE(window.RecordsTable()->item(0, 5)->text(), QStringLiteral("31 Mar 1805 to 30 Mar 1806"));
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("31 Mar 1805"));
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("30 Mar 1806"));
    // Both ends count: 31 March 1805 to 30 March 1806 is a full year of 365 days, without a 29
    // February in it.
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("365 days"));
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 31 MAR 1805 AND 30 MAR 1806"));
    QVERIFY(shown.fixture.Failures().isEmpty());

    // Another pattern writes the same days anew.
    AltKey(&window, Qt::Key_P);
    QCOMPARE(QApplication::focusWidget(), window.PatternBox());
    QTest::keyClick(window.PatternBox(), Qt::Key_Up);
    // The answer is written afresh from the record, which stays in the table. The pattern one step
    // up spells the month in full.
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
    // The entry is reached by the first letters of its words, which needs no knowledge of its
    // place in the list.
    ChooseByKeys(window.RuleBox(), QStringLiteral("clerk"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("clerk's count"));
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    // The clerk's count borrows a month of 30 days: 3 + 30 - 29 is day 4, then 7 + 12 - 9 is month
    // 10, and 1903 - 79 is 1824.
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("04 Oct 1824"));
    // A single possible day is given as the day itself, not as a count of one.
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("04 Oct 1824"));
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("4 OCT 1824"));

    window.RecordsTable()->selectRow(0);
    QTest::mouseClick(window.RemoveButton(), Qt::LeftButton);
    ChooseByKeys(window.RuleBox(), QStringLiteral("exact"));
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("exact, as Age at Event counts"));
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
    // Date and age are still in the form after the first record was added and removed, so a change
    // of rule is enough for a second reading. Choosing the rule had added nothing by itself, as
    // the count above shows.
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    // Forward from 5 October 1824, 79 years and 9 months lead to 5 July 1904 and 29 days more to 3
    // August. July has 31 days, not the clerk's 30, hence a day later than before.
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("5 OCT 1824"));
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangeWindowTest::records_that_disagree_show_their_conflict_in_red()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // Aged 45 in 1851 ends with a birth on 30 March 1806, aged 52 in 1861 begins with one on 8
    // April 1808, so no day fits both.
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {52}, AgeRule::Years}});
    QVERIFY(window.ConflictLabel()->isVisible());
    QCOMPARE(window.ConflictLabel()->text(),
             QStringLiteral("Conflict: records 1 and 2 are 740 days apart, 2 years 0 months 9 days:"
                            " BET 31 MAR 1805 AND 30 MAR 1806; BET 8 APR 1808 AND 7 APR 1809"));
    QCOMPARE(window.ConflictLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(window.EarliestLabel()->text(), QString());
    QCOMPARE(window.PhraseField()->text(), QString());
    // Without an answer there is no phrase, and the button is off so that an empty text cannot
    // replace what the clipboard holds.
    QVERIFY(!window.CopyButton()->isEnabled());
    // The table still gives the births a record allows by itself; the conflict concerns the
    // records together.
    QCOMPARE(window.RecordsTable()->item(1, 5)->text(), QStringLiteral("08 Apr 1808 to 07 Apr 1809"));
    // The reference is used just up to the next change of the records, which may build the bars
    // anew.
    const auto& bars = window.Timeline()->Bars();
    QCOMPARE(bars.size(), std::size_t{2});
    QVERIFY(bars[0].Conflicting && bars[1].Conflicting);
    // The scale takes in both ranges whole, from 31 March 1805 to 7 April 1809, and so shows the
    // gap between them.
    QCOMPARE(window.Timeline()->FirstYear(), 1805);
    QCOMPARE(window.Timeline()->LastYear(), 1809);

    // A third census that agrees with the first ends the conflict.
    window.RecordsTable()->setFocus();
    window.RecordsTable()->selectRow(1);
    QTest::keyClick(window.RecordsTable(), Qt::Key_Delete);
    window.SetRecords({window.Records()[0], {"EW1861", {}, {55}, AgeRule::Years}});
    QVERIFY(!window.ConflictLabel()->isVisible());
    // What the two censuses have in common begins with the later start, 8 April 1805, and ends
    // with the earlier end, 30 March 1806.
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 8 APR 1805 AND 30 MAR 1806"));
}

void BirthRangeWindowTest::delete_removes_the_chosen_record()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {55}, AgeRule::Years}});
    AltKey(&window, Qt::Key_R);
    QCOMPARE(QApplication::focusWidget(), window.RecordsTable());
    // Delete acts on the selected row. The access key alone gives the table the focus, so a row is
    // selected before the key is sent.
    window.RecordsTable()->selectRow(0);
    QTest::keyClick(window.RecordsTable(), Qt::Key_Delete);
    QCOMPARE(window.Records().size(), std::size_t{1});
    QCOMPARE(window.Records()[0].Census, std::string("EW1861"));
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    // The phrase is now the second census's own range. Its end moves from 30 March to 7 April,
    // which proves that the first record no longer limits the answer.
    QCOMPARE(window.PhraseField()->text(), QStringLiteral("BET 8 APR 1805 AND 7 APR 1806"));
}

void BirthRangeWindowTest::copy_puts_the_gedcom_phrase_on_the_clipboard()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years}});
    // A known text goes in first, so that a phrase left on the clipboard by another test cannot
    // pass for a copy made here.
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
    // February has no 31st day, but the field lets the digits stand while they are typed; the
    // refusal comes with Return.
    QTest::keyClicks(window.EventField(), QStringLiteral("31021900"));
    QTest::keyClick(window.EventField(), Qt::Key_Return);
    QCOMPARE(shown.fixture.Failures(), QStringList{QStringLiteral("'31/02/1900' is not a valid date.")});
    QCOMPARE(window.RecordsTable()->rowCount(), 0);

    // Corrected, the date leaves the field quietly; the census takes its place.
    Type(QStringLiteral("01031900"));
    AltKey(&window, Qt::Key_N);
    QTest::keyClick(window.CensusBox(), Qt::Key_Down);
    ChooseRule(window.RuleBox(), AgeRule::NthYear);
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("in his Nth year"));
    AltKey(&window, Qt::Key_Y);
    // The first year of life runs from birth to the first birthday, so the count starts at 1 and
    // an age of 0 has no meaning under this rule.
    Type(QStringLiteral("0"));
    QTest::keyClick(window.YearsField(), Qt::Key_Return);
    // The fixture's list keeps growing, so the first failure is still in it and the new one stands
    // at index 1. A third would mean that leaving the corrected date had been reported too.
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
    // The rule box is left at years on purpose: the record below must come out as months by
    // itself.
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("age at last birthday"));
    AltKey(&window, Qt::Key_Y);
    Type(QStringLiteral("0"));
    AltKey(&window, Qt::Key_M);
    Type(QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(shown.fixture.Failures().isEmpty());
    // Three full months on 30 March 1851 allow births from 1 to 30 December 1850: 30 November
    // would make four months, 31 December not yet three.
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("01 Dec 1850"));
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("30 Dec 1850"));
    QCOMPARE(window.RecordsTable()->item(0, 4)->text(), QStringLiteral("infant's age in months"));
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
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("age at last birthday"));
    // The age has 79 years beside its months and days, so it is no infant's age and is not turned
    // into months as a census age of 0 years and 3 months is. It is refused rather than cut down
    // to 79 years.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(
        shown.fixture.Failures(),
        QStringList{QStringLiteral("rule years reads whole years, not months or days: exact, anniversary and"
                                   " thirty-day read months and days; months reads months.")});
    QCOMPARE(window.RecordsTable()->rowCount(), 0);
}

void BirthRangeWindowTest::old_style_dates_take_julian_29_february_1700()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // The calendar has to be set before the date is typed: 1700 has a 29 February in the Julian
    // calendar but not in the Gregorian, so the field would refuse it otherwise.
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
    // The record keeps the Gregorian day, 11 days ahead in its number: 29 February Julian is 11
    // March. The Julian form is made for display, so a record does not change with the calendar
    // chosen.
    QCOMPARE(window.Records()[0].Event, (Ymd{1700, 3, 11}));
}

void BirthRangeWindowTest::records_and_pattern_come_back_in_the_next_run()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chronika.ini"));
    {
        // The block ends the first window's life before the file is read and before a second
        // window opens it, as between two runs of the program.
        testing::WidgetTestFixture fixture;
        BirthRangeWindow window(DayFirstEnglish(), &FixedToday);
        window.EnableStorage(path);
        window.show();
        window.SetPersons(
            {{QStringLiteral("Mary Holt"), {{"EW1851", {}, {45}, AgeRule::Years}}},
             {QStringLiteral("John Holt"),
              {{"EW1851", {}, {45}, AgeRule::Years}, {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::ThirtyDay}}}},
            1);
        window.SetPatternIndex(0);
        window.SetToleranceYears(2);
        window.close();
        QVERIFY(fixture.Failures().isEmpty());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("[BirthRange]\n"), bytes.constData());
    // The file counts persons from 1 and SetPersons from 0, so the index 1 given above is written
    // as Person=2. The lines are compared as one text, which also fixes their order.
    QVERIFY2(bytes.contains(
                 "DatePattern=0\nTolerance=2\nPersons=2\nPerson=2\nPerson1Name=Mary Holt\nPerson1Records=1\n"
                 "Person1Record1=EW1851;45;0;0;years\nPerson2Name=John Holt\nPerson2Records=2\n"
                 "Person2Record1=EW1851;45;0;0;years\nPerson2Record2=1904-08-03;79;9;29;thirty-day\n"),
             bytes.constData());

    testing::WidgetTestFixture fixture;
    BirthRangeWindow again(DayFirstEnglish(), &FixedToday);
    again.EnableStorage(path);
    again.show();
    QCOMPARE(again.Persons().size(), std::size_t{2});
    QCOMPARE(again.Persons()[0].Name, QStringLiteral("Mary Holt"));
    // The second person was the selected one, and that a person other than the first comes back
    // proves that the number was read.
    QCOMPARE(again.PersonsList()->currentItem()->text(), QStringLiteral("John Holt"));
    QCOMPARE(again.Records().size(), std::size_t{2});
    QCOMPARE(again.PatternIndex(), 0);
    QCOMPARE(again.ToleranceYears(), 2);
    // The month in full shows that the pattern read back is in use for the table, not merely
    // stored.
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
    // Writes a settings file with the given section, opens a window on it and returns how many
    // records it holds. The window goes with each call, so one case leaves nothing to the next.
    const auto loaded = [&path](const QByteArray& section) {
        QFile file(path);
        // The same path is used again for each case; without truncation a shorter section would
        // leave the end of the longer one behind it.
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
    // Here count and lines both go beyond the store's own limit, so the limit decides: 10000 lines
    // exist, 100000 are announced, and MaxStoredRecords are kept.
    QByteArray many = "Records=100000\n";
    for (int i = 1; i <= 10000; ++i)
        many += "Record" + QByteArray::number(i) + "=EW1851;45;0;0;years\n";
    QCOMPARE(loaded(many), BirthRangeStore::MaxStoredRecords);
    // A negative count gives no records, even though a line that reads follows it.
    QCOMPARE(loaded("Records=-5\nRecord1=EW1851;45;0;0;years\n"), std::size_t{0});
}

// Takes the place of the Birth Range window behind the menu and counts the calls, so the main
// window can be tested without opening another.
class FakeToolPort : public ToolWindowPort {
public:
    void ShowTool() override { ++shown; }
    int shown = 0;
};

void BirthRangeWindowTest::tools_menu_opens_the_window()
{
    TChronikaFm main(DayFirstEnglish(), &FixedToday);
    FakeToolPort port;
    // The action reaches the tool through this port, so it is set before the action is triggered.
    main.SetBirthRangePort(&port);
    QCOMPARE(main.ToolsMenu()->text(), QStringLiteral("&Tools"));
    // The comparison covers the order of the menu and that nothing else is in it: an action added
    // to Tools has to be added here.
    QCOMPARE(main.ToolsMenu()->menu()->actions(),
             (QList<QAction*>{main.BirthRangeAction(), main.CalendarsAction(), main.CheckTreeAction()}));
    QCOMPARE(main.BirthRangeAction()->text(), QStringLiteral("&Birth Range"));
    main.BirthRangeAction()->trigger();
    QCOMPARE(port.shown, 1);
}

void BirthRangeWindowTest::every_control_has_an_accessible_name()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    // The controls are listed in the same order as the names expected below. A new control goes
    // into both lists at the same place, or every name behind it fails to match.
    const QList<QWidget*> controls{window.PersonsList(),
                                   window.NewPersonButton(),
                                   window.RenamePersonButton(),
                                   window.RemovePersonButton(),
                                   window.CensusBox(),
                                   window.EventField(),
                                   window.YearsField(),
                                   window.MonthsField(),
                                   window.DaysField(),
                                   window.RuleBox(),
                                   window.AddButton(),
                                   window.RecordsTable(),
                                   window.RemoveButton(),
                                   window.PatternBox(),
                                   window.EarliestLabel(),
                                   window.LatestLabel(),
                                   window.CandidatesLabel(),
                                   window.PhraseField(),
                                   window.CopyButton(),
                                   window.ConflictLabel(),
                                   window.Timeline()};
    QStringList names;
    for (QWidget* control : controls)
        names << control->accessibleName();
    // These names are what a screen reader speaks, so they are plain words without the ampersand
    // that marks an access key.
    QCOMPARE(names, (QStringList{"Persons",    "New person", "Rename person", "Remove person", "Census",
                                 "Event date", "Years",      "Months",        "Days",          "Rule",
                                 "Add",        "Records",    "Remove",        "Date pattern",  "Earliest",
                                 "Latest",     "Candidates", "GEDCOM phrase", "Copy",          "Conflict",
                                 "Timeline"}));
}

void BirthRangeWindowTest::a_tombstone_is_one_record_read_by_both_counts_side_by_side()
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
    ChooseRule(window.RuleBox(), AgeRule::Tombstone);
    QCOMPARE(window.RuleBox()->currentText(), QStringLiteral("tombstone: mason's or clerk's count"));
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);

    // One row, both counts in it; either day is an answer, no conflict.
    QCOMPARE(window.RecordsTable()->rowCount(), 1);
    // The two counts differ in the month they borrow: 3 + 31 - 29 gives day 5 with July's real
    // length, 3 + 30 - 29 gives day 4 with a month of 30 days.
    QCOMPARE(window.RecordsTable()->item(0, 5)->text(),
             QStringLiteral("05 Oct 1824 by the mason's count, 04 Oct 1824 by the clerk's"));
    QVERIFY(!window.ConflictLabel()->isVisible());
    // Two single days are listed by date, the earlier first, whereas a year of births is given as
    // a number of days.
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("04 Oct 1824, 05 Oct 1824"));
    // A baptism on 5 October settles which count the mason used.
    window.SetRecords({window.Records()[0], {"", {1824, 10, 5}, {0}, AgeRule::Exact}});
    QCOMPARE(window.CandidatesLabel()->text(), QStringLiteral("05 Oct 1824"));
    QVERIFY(!window.ConflictLabel()->isVisible());
    QVERIFY(shown.fixture.Failures().isEmpty());
}

// Ages 45, 55 and 69 in the censuses of 1851, 1861 and 1871: the third is
// two years out.
void BirthRangeWindowTest::allowing_years_gives_the_best_fit_and_names_the_records_left_out()
{
    ShownWindow shown;
    BirthRangeWindow& window = shown.window;
    window.SetRecords({{"EW1851", {}, {45}, AgeRule::Years},
                       {"EW1861", {}, {55}, AgeRule::Years},
                       {"EW1871", {}, {69}, AgeRule::Years}});
    // No year is allowed yet, so the three records must agree as they are. Aged 69 on 2 April 1871
    // means born by 2 April 1802, three years before the other two begin.
    QVERIFY(window.ConflictLabel()->isVisible());
    QCOMPARE(window.LeftOutLabel()->text(), QString());

    AltKey(&window, Qt::Key_L);
    QCOMPARE(QApplication::focusWidget(), window.ToleranceBox());
    QTest::keyClick(window.ToleranceBox(), Qt::Key_Up);
    QCOMPARE(window.ToleranceYears(), 1);
    QVERIFY(!window.ConflictLabel()->isVisible());
    // A year more at either end makes the first range 31 March 1804 to 30 March 1807 and the
    // second 8 April 1804 to 7 April 1807. The answer is what they share.
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("08 Apr 1804"));
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("30 Mar 1807"));
    // The third range reaches 2 April 1803 at most with its extra year and misses 8 April 1804.
    // The record is left out and named, so the answer is not mistaken for one that all records
    // support.
    QCOMPARE(window.LeftOutLabel()->text(), QStringLiteral("record 3, England and Wales 1871, 02 Apr 1871"));
    const auto& bars = window.Timeline()->Bars();
    // A record left out is marked like one in conflict, while those that give the answer are not.
    QVERIFY(!bars[0].Conflicting && !bars[1].Conflicting && bars[2].Conflicting);

    // Two years take the third record in too.
    QTest::keyClick(window.ToleranceBox(), Qt::Key_Up);
    QCOMPARE(window.LeftOutLabel()->text(), QString());
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("08 Apr 1803"));
    // With two years the third range ends on 2 April 1804 and the second starts on 8 April 1803,
    // so all three overlap and the answer lies between those days.
    QCOMPARE(window.LatestLabel()->text(), QStringLiteral("02 Apr 1804"));

    // Typed over, held to 0 .. 5; 0 asks every record to agree again.
    QTest::keyClick(window.ToleranceBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.ToleranceBox(), QStringLiteral("9"));
    // The 9 is not taken and the value stays at 2, rather than being cut down to 5. The selection
    // made before typing matters: without it the digit would be added to the 2.
    QCOMPARE(window.ToleranceYears(), 2);
    QTest::keyClick(window.ToleranceBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.ToleranceBox(), QStringLiteral("0"));
    QCOMPARE(window.ToleranceYears(), 0);
    QVERIFY(window.ConflictLabel()->isVisible());
    // With no years allowed the conflict returns and no record is named as left out: that label
    // belongs to the best fit.
    QCOMPARE(window.LeftOutLabel()->text(), QString());
    QVERIFY(shown.fixture.Failures().isEmpty());
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::BirthRangeWindowTest)
#include "birth_range_window_test.moc"
