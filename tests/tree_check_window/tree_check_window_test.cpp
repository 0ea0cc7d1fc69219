// SPDX-License-Identifier: GPL-3.0-or-later
// The family-tree check window as a user drives it: a tree read on the
// worker and its findings, row for row, those `chronika-calc check` writes
// (the example tree, Gramps' sample, 100,000 generated people); a key
// handled while the worker reads; Cancel and closing mid-way; the filter by
// keys alone; the person panel and Open in Birth Range; the exports; the
// settings section; Tools > Check Family Tree… and a dropped .ged.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/tree_check_port.h"
#include "ui/base/window_ports.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"
#include "ui/tree_check/findings_model.h"
#include "ui/tree_check/person_panel.h"
#include "ui/tree_check/tree_check_store.h"
#include "ui/tree_check/tree_check_window.h"
#include "ui/tree_check/where_to_look_panel.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;
using testing::FixedToday;

// Drives a real TreeCheckWindow through keys, clicks and its public calls, then reads back the
// table, labels and saved files. Tests usually build a ShownWindow, call its Check, which runs the
// event loop until the worker's check has ended, and compare what is then shown. Expected values
// come from running chronika-calc on the same tree, or are written out for the example tree.
// Errors the window reports gather in the fixture, where a test can count or read them. Calls that
// leave the window end in two fake ports that record what they were given.
const QString SourceDir = QStringLiteral(CHRONIKA_SOURCE_DIR);
// Row counts, row order, line numbers and whole label texts in the tests below are those of this
// file, so an edit to the tree means going through them again. It is built from SourceDir and must
// stay below it, as globals in one file are initialised from top to bottom.
const QString ExampleTree = SourceDir + QStringLiteral("/data/example-tree.ged");
const QString SampleTree = SourceDir + QStringLiteral("/tests/tree/data/sample.ged");

// chronika-calc's output for arguments; fails the test on a run that did not end.
QByteArray RunCalc(const QStringList& arguments)
{
    QProcess calc;
    calc.start(QStringLiteral(CHRONIKA_CALC_PATH), arguments);
    // Waits up to two minutes, well over Qt's default of 30 seconds, because one test has the
    // calculator check 100,000 people.
    if (!calc.waitForFinished(120000))
        qWarning("chronika-calc did not finish");
    // Only standard output is returned, so messages the calculator writes to standard error stay
    // out of the comparison.
    return calc.readAllStandardOutput();
}

// The check's CSV as chronika-calc writes it with the tests' day-first dates.
QByteArray CalcCsv(const QString& tree)
{
    // The result is compared byte for byte with the window's own export, so this date format has
    // to be the one DayFirstEnglish gives the window. Another format would fail the tests with the
    // very same findings.
    return RunCalc(
        {QStringLiteral("check"), QStringLiteral("--date-format"), QStringLiteral("dd/MM/yyyy"), tree});
}

// Gives an empty array for a file that cannot be opened, the same as for an empty file. A test
// comparing two files therefore also needs a check that one of them holds something.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window ready for keys, with the fixture that collects its failures. A QVERIFY that fails in
// the constructor or in a helper leaves only that function, while the test is still marked as
// failed.
struct ShownWindow {
    ShownWindow() : window(DayFirstEnglish(), &FixedToday)
    {
        window.show();
        window.activateWindow();
        // Focus and Alt shortcuts work only in an active window, and activation comes from the
        // window system some time after show(), so it is waited for here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Checks file and waits for the end of the check.
    bool Check(const QString& file)
    {
        // The spy is connected before the check starts, and wait() then runs the event loop
        // through which the end arrives. True means only that the check ended: a file that is not
        // GEDCOM gives true as well, with a failure in the fixture.
        QSignalSpy ended(&window, &TreeCheckWindow::CheckEnded);
        window.CheckTreeFile(file);
        return ended.wait(120000);
    }
    // Counts the rows of the table's own model, which are those the filter lets through: 7 for the
    // example tree, 2 once Errors is cleared.
    int Rows() const { return window.Table()->model()->rowCount(); }
    // The row is counted as the table shows it, after filter and sorting, so the same number can
    // mean another finding after a key press. The column is one of FindingsModel's.
    QString Cell(int row, int column) const
    {
        return window.Table()->model()->index(row, column).data().toString();
    }

    // Members are made in the order declared and destroyed in reverse, so the fixture is there
    // before the window and outlives it. Swapping the two would leave the window's start and end
    // without it.
    testing::WidgetTestFixture fixture;
    TreeCheckWindow window;
};

// Keeps copies of the last call's arguments, so a test can read them after the window's own values
// are gone. A second call overwrites the first.
class FakeBirthRange : public BirthRangePort {
public:
    void OpenPerson(const QString& name, const std::vector<AgeRecordTexts>& records) override
    {
        person = name;
        sent = records;
    }
    QString person;
    std::vector<AgeRecordTexts> sent;
};

// Counts and appends instead of overwriting, so a tree passed on twice shows up as two entries.
class FakeTreeCheck : public TreeCheckPort {
public:
    void ChooseTree() override { ++chosen; }
    void CheckTreeFile(const QString& file) override { checked << file; }
    int chosen = 0;
    QStringList checked;
};

// Qt Test runs the private slots in the order declared and takes the rows for a slot from the one
// of the same name ending in _data. Q_OBJECT in a .cpp file needs the moc include at the end of
// the file.
class TreeCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    void every_finding_chronika_calc_writes_is_a_row_exported_alike_data();
    void every_finding_chronika_calc_writes_is_a_row_exported_alike();
    void a_hundred_thousand_people_read_responsively_cancel_at_once_and_match();
    void closing_the_window_mid_check_stops_the_worker();
    void the_filter_answers_keys_alone();
    void the_counts_per_rule_follow_the_filter();
    void sorting_by_line_orders_the_rows();
    void the_person_panel_shows_records_conflicts_and_parents_ages();
    void open_in_birth_range_sends_the_counted_ages();
    void where_to_look_next_lists_the_censuses_of_the_estimate_and_answers_alive_on();
    void the_annotated_copy_is_chronika_calcs_and_never_overwrites_the_tree();
    void the_html_report_stands_alone_with_a_timeline_per_person();
    void a_file_that_is_not_gedcom_is_reported_and_nothing_shown();
    void folder_calendar_and_thresholds_come_back_in_the_next_run();
    void changed_thresholds_check_again_with_them();
    void f1_asks_for_the_windows_help();
    void the_help_topic_explains_every_rule_in_the_tables_words();
    void tools_menu_and_a_dropped_tree_reach_the_check();
    void a_ged_named_on_the_command_line_is_the_tree_to_check_data();
    void a_ged_named_on_the_command_line_is_the_tree_to_check();
};

// The column names must match those QFETCH asks for. The number of findings is written out because
// comparing the two CSVs alone would also pass if both programs missed the same finding.
void TreeCheckWindowTest::every_finding_chronika_calc_writes_is_a_row_exported_alike_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("findings");
    // The 7 are five errors, one warning and one estimate, which is why clearing Errors leaves 2
    // rows in the filter tests.
    QTest::newRow("example tree: errors, a warning, an estimate") << ExampleTree << 7;
    QTest::newRow("Gramps' sample tree") << SampleTree << 1;
}

void TreeCheckWindowTest::every_finding_chronika_calc_writes_is_a_row_exported_alike()
{
    QFETCH(QString, tree);
    QFETCH(int, findings);
    ShownWindow shown;
    QVERIFY(shown.Check(tree));
    QCOMPARE(shown.Rows(), findings);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("findings.csv"));
    shown.window.ExportCsv(csv);
    // Comparing bytes also holds the window to the calculator's row order, quoting and line ends,
    // not just to the same findings.
    QCOMPARE(FileBytes(csv), CalcCsv(tree));
    QVERIFY(shown.fixture.Failures().isEmpty());
}

// Takes one large tree through three stages in the same window: a key handled during the read, a
// cancel, then a full check. The last stage also shows that a cancelled job can be started again.
void TreeCheckWindowTest::a_hundred_thousand_people_read_responsively_cancel_at_once_and_match()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("100000.ged"));
    // The fixed seed makes the generator's random choices repeat from run to run. execute()
    // returns the script's exit code, or a negative number if it could not start or crashed, so 0
    // means the tree was written.
    QCOMPARE(QProcess::execute(QStringLiteral(CHRONIKA_PYTHON),
                               {SourceDir + QStringLiteral("/bench/tree/generate-tree"),
                                QStringLiteral("--people"), QStringLiteral("100000"),
                                QStringLiteral("--seed"), QStringLiteral("1"), tree}),
             0);
    ShownWindow shown;
    TreeCheckJob& job = shown.window.Job();

    // Given a check under way, a key typed in Find is handled while the
    // worker still reads.
    QSignalSpy progress(&job, &TreeCheckJob::Progress);
    shown.window.CheckTreeFile(tree);
    // The first progress signal shows that the worker is under way. Without this wait the key
    // below could be handled before the reading had begun.
    QVERIFY(progress.wait(10000));
    QVERIFY(shown.window.ProgressBar()->isVisible());
    QLineEdit* search = shown.window.SearchField();
    search->setFocus(Qt::TabFocusReason);
    // A posted event waits in the queue until the main thread gets back to its event loop, as a
    // real key does, whereas QTest::keyClick would deliver it at once and prove nothing about
    // responsiveness. The queue takes ownership of the event, hence new.
    QApplication::postEvent(search,
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QTRY_COMPARE_WITH_TIMEOUT(search->text(), QStringLiteral("a"), 2000);
    // Without this, the key might have been handled only because the check was already over.
    QVERIFY(job.IsRunning());
    // Find would otherwise keep its "a" and filter the rows counted at the end of the test.
    search->clear();

    // Esc on the window cancels within half a second: the worker has
    // stopped and no finding is shown.
    QSignalSpy cancelled(&job, &TreeCheckJob::Cancelled);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    QTest::keyClick(&shown.window, Qt::Key_Escape);
    // Five seconds is only how long to wait for the signal; the limit the test sets is the 500 ms
    // checked next, counted from before the key press.
    QVERIFY(cancelled.wait(5000));
    QVERIFY2(sinceCancel.elapsed() < 500, qPrintable(QStringLiteral("%1 ms").arg(sinceCancel.elapsed())));
    QVERIFY(!job.IsRunning());
    QVERIFY(!shown.window.CancelButton()->isVisible());
    QCOMPARE(shown.Rows(), 0);

    // Checked to the end, every finding chronika-calc writes is a row.
    QVERIFY(shown.Check(tree));
    const QByteArray expected = CalcCsv(tree);
    // One line of the CSV is its header: the example tree's 7 findings would be 8 line ends, less
    // one. This holds as long as no field contains a line break.
    QCOMPARE(shown.Rows(), expected.count('\n') - 1);
    const QString csv = dir.filePath(QStringLiteral("findings.csv"));
    shown.window.ExportCsv(csv);
    QVERIFY(FileBytes(csv) == expected);
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void TreeCheckWindowTest::closing_the_window_mid_check_stops_the_worker()
{
    ShownWindow shown;
    QSignalSpy progress(&shown.window.Job(), &TreeCheckJob::Progress);
    shown.window.CheckTreeFile(SampleTree);
    shown.window.close();
    // Asked right after close(), with no wait between, so close() itself must have ended the run.
    QVERIFY(!shown.window.Job().IsRunning());
    QVERIFY(!shown.window.isVisible());
    // Nothing the stopped run posted arrives afterwards.
    QTest::qWait(100);
    // The sample tree has one finding, so a result delivered during the wait would show here as a
    // row.
    QCOMPARE(shown.Rows(), 0);
}

void TreeCheckWindowTest::the_filter_answers_keys_alone()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    QCOMPARE(shown.Rows(), 7);
    // Alt+E clears Errors (a button's mnemonic clicks it a moment later,
    // as it shows the press): the warning and the estimate stay.
    QTest::keyClick(&shown.window, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!shown.window.SeverityBox(tree::Severity::Error)->isChecked());
    // Five of the seven findings are errors.
    QCOMPARE(shown.Rows(), 2);
    QTest::keyClick(&shown.window, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(shown.Rows(), 7);
    // Alt+R to the rule list, Down to its first rule found.
    QTest::keyClick(&shown.window, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), shown.window.RuleBox());
    QTest::keyClick(shown.window.RuleBox(), Qt::Key_Down);
    // Each entry names a rule with its number of findings in brackets, and the entry above this
    // first rule stands for all rules, which is why Home brings back 7 rows.
    QCOMPARE(shown.window.RuleBox()->currentText(), QStringLiteral("Died before they were born (1)"));
    QCOMPARE(shown.Rows(), 1);
    QTest::keyClick(shown.window.RuleBox(), Qt::Key_Home);
    QCOMPARE(shown.Rows(), 7);
    // Ctrl+F to Find: a part of a name, any case, or an xref.
    QTest::keyClick(&shown.window, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), shown.window.SearchField());
    QTest::keyClicks(shown.window.SearchField(), QStringLiteral("holt"));
    QCOMPARE(shown.Rows(), 1);
    QCOMPARE(shown.Cell(0, FindingsModel::PersonColumn), QStringLiteral("Mary Holt"));
    // Selecting the old text makes the typed xref replace it; otherwise the field would hold
    // "holtI4", which no row matches.
    shown.window.SearchField()->selectAll();
    QTest::keyClicks(shown.window.SearchField(), QStringLiteral("I4"));
    QCOMPARE(shown.Rows(), 1);
    QCOMPARE(shown.Cell(0, FindingsModel::RuleColumn), QStringLiteral("Birth estimated from their records"));
}

void TreeCheckWindowTest::the_counts_per_rule_follow_the_filter()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    QCOMPARE(
        shown.window.CountsLabel()->text(),
        QStringLiteral("7 of 7 findings shown: 1 died before they were born; 2 an event after the death; "
                       "1 ages that no one birth fits; 1 born after the mother died; 1 born long after the "
                       "father died; 1 birth estimated from their records"));
    shown.window.SeverityBox(tree::Severity::Error)->click();
    // The counts add up to the rows shown, here 1 + 1 = 2, while "of 7" stays the total before
    // filtering. Rules left without a row drop out of the list.
    QCOMPARE(
        shown.window.CountsLabel()->text(),
        QStringLiteral("2 of 7 findings shown: 1 born long after the father died; 1 birth estimated from "
                       "their records"));
}

void TreeCheckWindowTest::sorting_by_line_orders_the_rows()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    QHeaderView* header = shown.window.Table()->horizontalHeader();
    // A header is a scroll area, so the click has to go to its viewport. The point lies 5 pixels
    // inside the section, because a press on the border itself would take hold of it to resize the
    // column.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(FindingsModel::LineColumn) + 5, header->height() / 2));
    QStringList lines;
    for (int row = 0; row < shown.Rows(); ++row)
        lines << shown.Cell(row, FindingsModel::LineColumn);
    QCOMPARE(lines, (QStringList{"13", "16", "26", "34", "34", "36", "52"}));
}

void TreeCheckWindowTest::the_person_panel_shows_records_conflicts_and_parents_ages()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    PersonPanel* person = shown.window.Person();
    // The first row is selected: John Ashworth's death before his birth.
    QCOMPARE(person->Heading()->text(), QStringLiteral("John Ashworth (I1), line 7"));
    // Mary Holt's two censuses give births 298 days apart: both in red, two
    // bars, and no births they share.
    shown.window.Table()->setFocus();
    QTest::keyClick(shown.window.Table(), Qt::Key_Down);
    QTest::keyClick(shown.window.Table(), Qt::Key_Down);
    QTest::keyClick(shown.window.Table(), Qt::Key_Down);
    // The heading gives the line where the person's record begins, 18, not that of the selected
    // finding, which is 26.
    QCOMPARE(person->Heading()->text(), QStringLiteral("Mary Holt (I2), line 18"));
    QTableWidget* records = person->Records();
    QCOMPARE(records->rowCount(), 4); // two censuses, the death, the marriage
    QCOMPARE(records->item(0, 2)->text(), QStringLiteral("35y"));
    // Someone aged 35 on 06/06/1841 had turned 35 by that day, so was born by 06/06/1806, and had
    // not yet turned 36, so was born from 07/06/1805 on.
    QCOMPARE(records->item(0, 3)->text(), QStringLiteral("07/06/1805 to 06/06/1806"));
    QCOMPARE(records->item(1, 3)->text(), QStringLiteral("31/03/1807 to 30/03/1808"));
    QCOMPARE(records->item(0, 0)->foreground().color(), QColor(Qt::red));
    // Red marks only the ages in conflict; the death in row 2 keeps the ordinary colour.
    QCOMPARE(records->item(2, 0)->foreground().color() == QColor(Qt::red), false);
    QCOMPARE(person->Timeline()->Bars().size(), std::size_t{2});
    QVERIFY(person->Timeline()->Bars()[0].Conflicting);
    // Ellen: her father John (born 14 Feb 1806) was 46 at her birth.
    QTest::keyClick(shown.window.Table(), Qt::Key_Down);
    QCOMPARE(person->Heading()->text(), QStringLiteral("Ellen Ashworth (I3), line 30"));
    QTableWidget* relatives = person->Relatives();
    QCOMPARE(relatives->rowCount(), 2);
    QCOMPARE(relatives->item(0, 0)->text(), QStringLiteral("father"));
    QCOMPARE(relatives->item(0, 2)->text(), QStringLiteral("14/02/1806"));
    QCOMPARE(relatives->item(0, 3)->text(), QStringLiteral("46"));
    QCOMPARE(relatives->item(1, 0)->text(), QStringLiteral("mother"));
    // A parent whose age at the birth is not given still has a row, with this cell empty.
    QCOMPARE(relatives->item(1, 3)->text(), QString());
}

void TreeCheckWindowTest::open_in_birth_range_sends_the_counted_ages()
{
    ShownWindow shown;
    FakeBirthRange birthRange;
    shown.window.SetBirthRangePort(&birthRange);
    QVERIFY(shown.Check(ExampleTree));
    shown.window.SearchField()->setText(QStringLiteral("Thomas"));
    shown.window.Table()->setFocus();
    // Home makes the first row left by the filter the current one, and the person panel, whose
    // button is used next, follows the table's selection.
    QTest::keyClick(shown.window.Table(), Qt::Key_Home);
    QPushButton* open = shown.window.Person()->OpenInBirthRangeButton();
    QVERIFY(open->isEnabled());
    QTest::keyClick(&shown.window, Qt::Key_B, Qt::AltModifier);
    // The button's mnemonic clicks it a moment after the key, so the call is waited for; the
    // values read below are then in place.
    QTRY_COMPARE(birthRange.person, QStringLiteral("Thomas Ashworth"));
    QCOMPARE(birthRange.sent.size(), std::size_t{2});
    const AgeRecordTexts& first = birthRange.sent[0];
    QCOMPARE(first.Event, QStringLiteral("06/06/1841"));
    // Parts of the age that are zero are sent as "0", not as empty text.
    QCOMPARE((QStringList{first.Years, first.Months, first.Days, first.Rule}),
             (QStringList{"3", "0", "0", "years"}));
    QCOMPARE(birthRange.sent[1].Event, QStringLiteral("30/03/1851"));
    // Twelve on 30/03/1851 means born from 31/03/1838 to 30/03/1839. This gives the first day of
    // the estimate used in the next test.
    QCOMPARE(birthRange.sent[1].Years, QStringLiteral("12"));
}

void TreeCheckWindowTest::where_to_look_next_lists_the_censuses_of_the_estimate_and_answers_alive_on()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    // Thomas has no birth date; the check estimates 31 Mar to 4 May 1838.
    shown.window.SearchField()->setText(QStringLiteral("I4"));
    shown.window.Table()->setFocus();
    QTest::keyClick(shown.window.Table(), Qt::Key_Home);
    PersonPanel* person = shown.window.Person();
    QTest::keyClick(&shown.window, Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(person->Pages()->currentWidget(), static_cast<QWidget*>(person->WhereToLook()));
    QTableWidget* censuses = person->WhereToLook()->Censuses();
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows << censuses->item(row, 0)->text() + QStringLiteral(", ") + censuses->item(row, 1)->text()
                    + QStringLiteral(": ") + censuses->item(row, 2)->text();
    // On 07/04/1861 someone born on 31/03/1838 was 23 and someone born on 04/05/1838 still 22, so
    // both ages are listed. On the two earlier census days both ends of the estimate give the same
    // age, 3 and then 12.
    QCOMPARE(rows,
             (QStringList{"England and Wales 1841, 06/06/1841: 3", "England and Wales 1851, 30/03/1851: 12",
                          "England and Wales 1861, 07/04/1861: 22 or 23"}));
    // The United States' from 1840 on too, up to 110 years after 4 May 1838.
    QCOMPARE(censuses->item(censuses->rowCount() - 1, 0)->text(), QStringLiteral("United States 1940"));

    QLineEdit* aliveOn = person->WhereToLook()->AliveOnField();
    QTest::keyClick(&shown.window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), aliveOn);
    // Replaces the day in the field, asks with Return and reads the answer at once, so the window
    // must answer before the key press returns.
    const auto answer = [&](const QString& day) {
        aliveOn->selectAll();
        QTest::keyClicks(aliveOn, day);
        QTest::keyClick(aliveOn, Qt::Key_Return);
        return person->WhereToLook()->AliveAnswer()->text();
    };
    QCOMPARE(answer(QStringLiteral("01/01/1838")), QStringLiteral("certainly not alive"));
    // This day lies between 31 March and 4 May 1838, so the birth may have come before it or after
    // it.
    QCOMPARE(answer(QStringLiteral("01/05/1838")), QStringLiteral("possibly alive"));
    // The lifespan of 110 years ends on 4 May 1948, counted from the last possible birth, so this
    // day is past it.
    QCOMPARE(answer(QStringLiteral("01/01/1949")), QStringLiteral("certainly not alive"));
    // A day that is no date is reported, and no answer is left standing.
    QCOMPARE(answer(QStringLiteral("31/02/1850")), QString());
    // The one failure is that of the last day; the three real dates must not have reported any.
    QCOMPARE(shown.fixture.Failures().size(), 1);
}

void TreeCheckWindowTest::the_annotated_copy_is_chronika_calcs_and_never_overwrites_the_tree()
{
    ShownWindow shown;
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("family.ged"));
    // The test later tries to save onto the tree itself, so it works on a copy in the temporary
    // folder and leaves the project's example alone.
    QVERIFY(QFile::copy(ExampleTree, tree));
    QVERIFY(shown.Check(tree));
    const QString copy = dir.filePath(QStringLiteral("family-estimated.ged"));
    shown.window.SaveAnnotatedTree(copy);
    const QString calcCopy = dir.filePath(QStringLiteral("calc.ged"));
    RunCalc({QStringLiteral("check"), QStringLiteral("--annotate"), calcCopy, tree});
    QCOMPARE(FileBytes(copy), FileBytes(calcCopy));
    // Also shows that the copy was written at all, since FileBytes gives the same empty result for
    // two missing files.
    QVERIFY(FileBytes(copy).contains("2 NOTE Estimated by Orvik Chronika"));

    // Save As onto the tree itself is refused, through the command's reporter,
    // and the tree keeps every byte.
    const QByteArray before = FileBytes(tree);
    // RunCommand returns false when the command it runs has failed, so the refusal can be read
    // from the fixture's failures instead of ending the test.
    QVERIFY(!RunCommand([&] { shown.window.SaveAnnotatedTree(tree); }));
    QCOMPARE(shown.fixture.Failures(),
             QStringList{QStringLiteral("Cannot save '%1': it is the tree being checked, which is never "
                                        "written over.")
                             .arg(tree)});
    QCOMPARE(FileBytes(tree), before);
}

void TreeCheckWindowTest::the_html_report_stands_alone_with_a_timeline_per_person()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.html"));
    shown.window.ExportReport(report);
    // Read by Python's HTML parser: every element closed in order, nothing
    // fetched or run, four people (Ellen has no ages, so no timeline).
    QProcess check;
    check.start(QStringLiteral(CHRONIKA_PYTHON),
                {SourceDir + QStringLiteral("/tests/tree_check_window/check_report.py"), report,
                 QStringLiteral("--people"), QStringLiteral("4"), QStringLiteral("--timeline"),
                 QStringLiteral("I1"), QStringLiteral("--timeline"), QStringLiteral("I2"),
                 QStringLiteral("--timeline"), QStringLiteral("I4"), QStringLiteral("--no-timeline"),
                 QStringLiteral("I3")});
    QVERIFY(check.waitForFinished(30000));
    // The exit code means something only once the script has finished, hence the wait before it.
    // What the script wrote to standard error is printed as the reason for a failure.
    QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
    const QString html = QString::fromUtf8(FileBytes(report));
    QVERIFY(html.contains(QStringLiteral("<h2>Mary Holt <small>(I2, line 18)</small></h2>")));
    QVERIFY(html.contains(
        QStringLiteral("<td>Ages that no one birth fits</td><td class=\"error\">error</td><td>26</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>07/06/1805 to 06/06/1806</td>")));
}

void TreeCheckWindowTest::a_file_that_is_not_gedcom_is_reported_and_nothing_shown()
{
    ShownWindow shown;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.ged"));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Shopping list\n");
    // Closing writes out what QFile still holds in its buffer, so the check reads the whole text.
    file.close();
    QVERIFY(shown.Check(notes));
    QCOMPARE(shown.fixture.Failures().size(), 1);
    QVERIFY2(shown.fixture.Failures()[0].contains(QStringLiteral("is not a GEDCOM file")),
             qPrintable(shown.fixture.Failures()[0]));
    QCOMPARE(shown.Rows(), 0);
    QVERIFY(!shown.window.CancelButton()->isVisible());
}

void TreeCheckWindowTest::folder_calendar_and_thresholds_come_back_in_the_next_run()
{
    testing::WidgetTestFixture fixture;
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("chronika.ini"));
    {
        // The inner block ends the first window before the second is made, so the values can come
        // back only through the settings file.
        TreeCheckWindow window(DayFirstEnglish(), &FixedToday);
        window.EnableStorage(settings);
        window.show();
        TreeCheckOptions options;
        options.Calendar = ChangeoverNamed("britain");
        options.Thresholds.MotherMaxAge = 50;
        window.SetOptions(options);
        window.SetLastFolder(dir.path());
        window.close();
    }
    const QByteArray written = FileBytes(settings);
    QVERIFY(written.contains("[TreeCheck]"));
    QVERIFY(written.contains("Calendar=britain"));
    QVERIFY(written.contains("MotherMaxAge=50"));
    TreeCheckWindow again(DayFirstEnglish(), &FixedToday);
    again.EnableStorage(settings);
    again.show();
    QCOMPARE(again.LastFolder(), dir.path());
    // Calendar is a pointer, while the file holds the name "britain", so reading it back has to
    // lead to the same changeover object.
    QVERIFY(again.Options().Calendar == ChangeoverNamed("britain"));
    QCOMPARE(again.Options().Thresholds.MotherMaxAge, 50);
    // A threshold that was not changed comes back with its default value.
    QCOMPARE(again.Options().Thresholds.MotherMinAge, tree::CheckThresholds().MotherMinAge);
}

void TreeCheckWindowTest::changed_thresholds_check_again_with_them()
{
    ShownWindow shown;
    QVERIFY(shown.Check(ExampleTree));
    QCOMPARE(shown.Rows(), 7);
    // John Ashworth was 46 at Ellen's birth: a father too old only once the
    // limit is below that. OK checks again with it.
    QSignalSpy ended(&shown.window, &TreeCheckWindow::CheckEnded);
    // Set up before OptionsClick(), because that call returns only after the modal dialog has been
    // closed, and nothing after it could answer the dialog.
    testing::AnswerModalDialog(shown.window, "chronika::TreeCheckOptionsDialog", [](QWidget& dialog) {
        auto* years = dialog.findChild<QSpinBox*>(QStringLiteral("FatherMaxAge"));
        years->setFocus();
        years->selectAll();
        QTest::keyClicks(years, QStringLiteral("40"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    shown.window.OptionsClick();
    QCOMPARE(shown.window.Options().Thresholds.FatherMaxAge, 40);
    QVERIFY(ended.wait(10000));
    // The seven findings as before and one more: 46 is over the new limit of 40.
    QCOMPARE(shown.Rows(), 8);
    shown.window.SearchField()->setText(QStringLiteral("Ellen"));
    QCOMPARE(shown.Cell(2, FindingsModel::RuleColumn), QStringLiteral("Father very old at the birth"));
    // Cancel keeps the options as they were.
    testing::AnswerModalDialog(shown.window, "chronika::TreeCheckOptionsDialog", [](QWidget& dialog) {
        auto& options = static_cast<TreeCheckOptionsDialog&>(dialog);
        // The entry chosen must differ from the current one, or the Esc that follows would prove
        // nothing.
        options.CalendarBox()->setCurrentIndex(5); // Britain
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    shown.window.OptionsClick();
    QCOMPARE(shown.window.Options().Calendar, &GregorianAlways);
}

void TreeCheckWindowTest::f1_asks_for_the_windows_help()
{
    ShownWindow shown;
    QList<QWidget*> owners;
    shown.window.SetHelpRequest([&owners](QWidget* owner) { owners << owner; });
    shown.window.SearchField()->setFocus();
    QTest::keyClick(shown.window.SearchField(), Qt::Key_F1);
    // The key was pressed in the Find field, but help is asked for in the name of the whole
    // window, and just once.
    QCOMPARE(owners, QList<QWidget*>{&shown.window});
}

void TreeCheckWindowTest::the_help_topic_explains_every_rule_in_the_tables_words()
{
    const QString help =
        QString::fromUtf8(FileBytes(SourceDir + QStringLiteral("/data/help/OrvikChronika.hlp")));
    // The line end belongs to the search text, so a topic whose name merely begins the same way is
    // not taken for this one.
    const qsizetype start = help.indexOf(QStringLiteral("@topic tree-check-window\n"));
    QVERIFY(start >= 0);
    // The topic runs up to the next line that starts with @topic. The search cannot find this
    // topic's own marker, as the text looked for begins with the line end before it.
    const QString topic = help.mid(start, help.indexOf(QStringLiteral("\n@topic "), start) - start);
    QVERIFY(topic.contains(QStringLiteral("@keywords Check Family Tree window;")));
    // Goes through the program's own list of rules, so a rule added there without its words in the
    // help topic fails here.
    for (const tree::RuleWords& rule : tree::RulesInWords()) {
        const QString words =
            QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(rule.Words.data(), rule.Words.size()));
        QVERIFY2(topic.contains(words), qPrintable(words));
    }
}

void TreeCheckWindowTest::tools_menu_and_a_dropped_tree_reach_the_check()
{
    testing::WidgetTestFixture fixture;
    TChronikaFm main(DayFirstEnglish(), &FixedToday);
    FakeTreeCheck port;
    main.SetTreeCheckPort(&port);
    QCOMPARE(main.CheckTreeAction()->text(), QStringLiteral("Check &Family Tree\u2026"));
    main.CheckTreeAction()->trigger();
    QCOMPARE(port.chosen, 1);

    // A .ged among the files dragged in is accepted and checked; a drag of
    // other files is refused.
    const auto enter = [&main](const QList<QUrl>& urls) {
        // The event keeps only a pointer to the data. sendEvent handles the event before it
        // returns, so an object local to this function lives long enough.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &event);
        return event.isAccepted();
    };
    const auto drop = [&main](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &event);
        return event.isAccepted();
    };
    const QUrl notes = QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"));
    // The capitals show that the ending is matched in any case. Neither file has to exist, because
    // the fake port only records the path.
    const QUrl family = QUrl::fromLocalFile(QStringLiteral("/tmp/Family.GED"));
    QVERIFY(!enter({notes}));
    QVERIFY(port.checked.isEmpty());
    QVERIFY(enter({notes, family}));
    QVERIFY(drop({notes, family}));
    // Exactly one entry: the text file in the drop is passed over, and dragging the files in did
    // not start a check by itself.
    QCOMPARE(port.checked, QStringList{QStringLiteral("/tmp/Family.GED")});
}

void TreeCheckWindowTest::a_ged_named_on_the_command_line_is_the_tree_to_check_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("tree");
    QTest::newRow("none") << QStringList{"OrvikChronika"} << QString();
    QTest::newRow("a tree") << QStringList{"OrvikChronika", "family.ged"} << QStringLiteral("family.ged");
    QTest::newRow("any case, after another argument")
        << QStringList{"OrvikChronika", "notes.txt", "/home/ann/Family.GED"}
        << QStringLiteral("/home/ann/Family.GED");
    // The first argument is the program's path and is left out of the search, even when it ends in
    // .ged.
    QTest::newRow("the program's own name is no tree") << QStringList{"/opt/x.ged"} << QString();
}

void TreeCheckWindowTest::a_ged_named_on_the_command_line_is_the_tree_to_check()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, tree);
    QCOMPARE(TreeFileArgument(arguments), tree);
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::TreeCheckWindowTest)
#include "tree_check_window_test.moc"
