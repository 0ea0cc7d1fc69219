// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/form_storage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "calendar/failure.h"
#include "settings_test_home.h"

namespace chronika {

// The main window's controls on a plain window, registered in StoredProps
// order; designed with values a restore can be told apart from.
class MainTestWindow : public StoredWindow {
public:
    // Gives the controls their designed values, then ties each to a key in the file. The controls
    // exist already, since their initialisers run before this body.
    explicit MainTestWindow(const SettingsTestHome& home)
    {
        // Values a fresh control would not have, such as 7 days and list entry 2, show whether a
        // restore changed a control or left it alone.
        birth->setText("01/01/1901");
        event->setText("01/01/1901");
        dateFmt->addItems({"dd/mm/yyyy", "d mmm yyyy", "dddd d mmmm yyyy"});
        dateFmt->setCurrentIndex(2);
        // Two entries end in a blank. The file holds them trimmed, which is why the text of a list
        // is compared trimmed below.
        dateExt->addItems({"", "Abt ", "C "});
        days->setRange(0, 365);
        days->setValue(7);
        months->setRange(0, 999);
        years->setRange(0, 999);
        // A QAction takes a check mark only once it is checkable, so this comes before setChecked.
        for (QAction* option : {autoCopy, viewLog1, agesInMonthsOnly1, tipsToggle})
            option->setCheckable(true);
        tipsToggle->setChecked(true);

        auto storage = std::make_unique<FormStorage>(*this, "TChronikaFm", home.Path(),
                                                     FormPlacementStore::Role::MainWindow);
        // Builds the key from the object name, so Birth is stored as Birth_Text. The functions
        // keep a copy of the pointer and are called long after this lambda has returned; the
        // control is a child of the window and lives as long as it does.
        const auto text = [](QLineEdit* edit) {
            return StoredProperty::Text(
                edit->objectName() + "_Text", [edit] { return edit->text(); },
                [edit](const QString& value) { edit->setText(value); });
        };
        const auto listText = [](QComboBox* list) {
            return StoredProperty::Text(
                list->objectName() + "_Text", [list] { return list->currentText(); },
                [list](const QString& value) {
                    // Finds the entry whose trimmed text equals the stored one: Abt selects "Abt
                    // ". Without a match the selection stays, and if several match the last one
                    // wins.
                    for (int i = 0; i < list->count(); ++i)
                        if (list->itemText(i).trimmed() == value)
                            list->setCurrentIndex(i);
                });
        };
        const auto itemIndex = [](QComboBox* list) {
            return StoredProperty::ItemIndex(
                list->objectName() + "_ItemIndex", [list] { return list->currentIndex(); },
                [list](int index) { list->setCurrentIndex(index); });
        };
        // As the age fields do: held within the range, rounded to a whole number.
        const auto value = [](QSpinBox* age) {
            return StoredProperty::Number(
                age->objectName() + "_Value", [age] { return double(age->value()); },
                [age](double number) {
                    // Held in the range before rounding, so a huge number never reaches the
                    // conversion to int. For Days, -5 becomes 0 and 12.6 becomes 13; for Years,
                    // 1500 becomes 999.
                    age->setValue(
                        int(std::lround(std::clamp(number, double(age->minimum()), double(age->maximum())))));
                });
        };
        const auto checked = [](QAction* option) {
            return StoredProperty::Checked(
                option->objectName() + "_Checked", [option] { return option->isChecked(); },
                [option](bool on) { option->setChecked(on); });
        };
        // The order of these calls is the order of the lines in the file and of the restore. Each
        // list has two keys and the one read later decides: the text for DateFmt, the index for
        // DateExt. Changing the order changes both the written bytes and the selection that wins.
        storage->AddStoredProp(text(birth));
        storage->AddStoredProp(itemIndex(dateFmt));
        storage->AddStoredProp(listText(dateExt));
        storage->AddStoredProp(value(days));
        storage->AddStoredProp(value(months));
        storage->AddStoredProp(value(years));
        storage->AddStoredProp(text(event));
        storage->AddStoredProp(checked(autoCopy));
        storage->AddStoredProp(checked(viewLog1));
        storage->AddStoredProp(checked(agesInMonthsOnly1));
        storage->AddStoredProp(checked(tipsToggle));
        storage->AddStoredProp(listText(dateFmt));
        storage->AddStoredProp(itemIndex(dateExt));
        // Runs after a restore, when the check marks already have their stored values, and shows
        // the log if ViewLog1 is checked. It also runs when there is no file, but not when the
        // form version is below zero.
        storage->SetRestoreReaction([this] {
            ++reactions;
            if (viewLog1->isChecked() && log)
                log->show();
        });
        // Comes last, since storage is empty once it has been moved into the window.
        store = std::move(storage);
    }

    // A control's state as text, to compare in tables.
    QString Describe(const QString& name) const
    {
        // The type is tried together with the name, so each kind of control gets its own form of
        // text: a list gives its index and an action its check mark.
        if (const auto* edit = findChild<QLineEdit*>(name))
            return edit->text();
        if (const auto* age = findChild<QSpinBox*>(name))
            return age->text();
        if (const auto* list = findChild<QComboBox*>(name))
            return QString::number(list->currentIndex());
        if (const auto* option = findChild<QAction*>(name))
            return option->isChecked() ? "checked" : "unchecked";
        // Matches no expected value, so a misspelt name in a table fails instead of passing
        // unnoticed.
        return "no such control";
    }

    // Creates a control as a child of the window, which deletes it. The object name matters twice:
    // the storage keys are built from it and Describe looks controls up by it.
    template <typename Control>
    Control* Make(const char* name)
    {
        auto* control = new Control(this);
        control->setObjectName(name);
        return control;
    }

    QLineEdit* birth = Make<QLineEdit>("Birth");
    QComboBox* dateFmt = Make<QComboBox>("DateFmt");
    QComboBox* dateExt = Make<QComboBox>("DateExt");
    QSpinBox* days = Make<QSpinBox>("Days");
    QSpinBox* months = Make<QSpinBox>("Months");
    QSpinBox* years = Make<QSpinBox>("Years");
    QLineEdit* event = Make<QLineEdit>("Event");
    QAction* autoCopy = Make<QAction>("AutoCopy");
    QAction* viewLog1 = Make<QAction>("ViewLog1");
    QAction* agesInMonthsOnly1 = Make<QAction>("AgesinMonthsOnly1");
    QAction* tipsToggle = Make<QAction>("TipsToggle");
    // Set by a test before the window is shown, because the reaction looks at it during showing.
    // Null means there is no log window to open.
    QWidget* log = nullptr;
    int reactions = 0;
};

// Covers the control values stored next to the placement in a window's section. Reading tests put
// lines in the file, show a MainTestWindow and ask Describe what each control holds; writing tests
// change controls after showing, close, and compare the bytes. Two tests at the end run a main and
// a log window through two sessions on one file.
class FormStorageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { home = std::make_unique<SettingsTestHome>(); }
    void cleanup() { home.reset(); }

    void known_session_writes_exactly_these_bytes()
    {
        {
            MainTestWindow main(*home);
            // Showing comes before the changes: it is what reads the section and makes the window
            // due for writing when it closes.
            main.show();
            main.birth->setText("05/03/1850");
            main.dateFmt->setCurrentIndex(1);
            main.dateExt->setCurrentIndex(1);
            main.days->setValue(14);
            main.months->setValue(2);
            main.years->setValue(4);
            // An empty date as the field displays it. The blanks around it are trimmed in the
            // file, leaving only the two inside.
            main.event->setText("  /  /    ");
            main.autoCopy->setChecked(true);
            main.close();
        }
        // The placement lines come first, then the properties in the order they were registered.
        // "Abt " has lost its trailing blank, and check marks are written as True and False.
        QCOMPARE(home->Contents(), QByteArray("[TChronikaFm]\n"
                                              "FormVersion=0\n"
                                              "Flags=0\n"
                                              "ShowCmd=1\n"
                                              "PixelsPerInch=96\n"
                                              "MinMaxPos(800x800)=-1,-1,-1,-1\n"
                                              "MinMaxPos=-1,-1,-1,-1\n"
                                              "NormPos(800x800)=224,98,463,356\n"
                                              "NormPos=224,98,463,356\n"
                                              "Visible=0\n"
                                              "Birth_Text=05/03/1850\n"
                                              "DateFmt_ItemIndex=1\n"
                                              "DateExt_Text=Abt\n"
                                              "Days_Value=14\n"
                                              "Months_Value=2\n"
                                              "Years_Value=4\n"
                                              "Event_Text=/  /\n"
                                              "AutoCopy_Checked=True\n"
                                              "ViewLog1_Checked=False\n"
                                              "AgesinMonthsOnly1_Checked=False\n"
                                              "TipsToggle_Checked=True\n"
                                              "DateFmt_Text=d mmm yyyy\n"
                                              "DateExt_ItemIndex=1\n"));
        QVERIFY(home->Messages().isEmpty());
    }

    void the_same_bytes_read_back_the_same_session()
    {
        home->Put("[TChronikaFm]\nBirth_Text=05/03/1850\nDateFmt_ItemIndex=1\nDateExt_Text=Abt\n"
                  "Days_Value=14\nMonths_Value=2\nYears_Value=4\nEvent_Text=/  /\nAutoCopy_Checked=True\n"
                  "ViewLog1_Checked=False\nAgesinMonthsOnly1_Checked=True\nTipsToggle_Checked=False\n"
                  "DateFmt_Text=d mmm yyyy\nDateExt_ItemIndex=1\n");
        MainTestWindow main(*home);
        main.show();
        // Goes with controls below entry by entry. The empty date comes back without its outer
        // blanks, because the file does not hold them.
        const QStringList expected{"05/03/1850", "1",       "1",         "14",      "2",        "4",
                                   "/  /",       "checked", "unchecked", "checked", "unchecked"};
        const QStringList controls{"Birth",     "DateFmt", "DateExt",  "Days",     "Months",
                                   "Years",     "Event",   "AutoCopy", "ViewLog1", "AgesinMonthsOnly1",
                                   "TipsToggle"};
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(main.Describe(controls[i]), expected[i]);
    }

    void first_run_without_a_file_keeps_the_design()
    {
        StoredWindow log(*home, "TViewLogFm");
        MainTestWindow main(*home);
        main.log = &log;
        main.show();
        QCOMPARE(main.Describe("Birth"), QString("01/01/1901"));
        QCOMPARE(main.Describe("DateFmt"), QString("2"));
        QCOMPARE(main.Describe("Days"), QString("7"));
        QCOMPARE(main.Describe("TipsToggle"), QString("checked"));
        QCOMPARE(main.pos(), QPoint(224, 98));
        // The reaction runs once even though there was nothing to read; the log stays hidden
        // because ViewLog1 is unchecked by design.
        QCOMPARE(main.reactions, 1);
        QVERIFY(!log.isVisible());
    }

    void each_stored_key_is_read_as_its_control_takes_it_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        // These rows rest on the designed values: 7 days, list entry 2, TipsToggle checked,
        // AutoCopy unchecked. An ignored value leaves them in place, so each expectation shows
        // whether the stored text was taken.
        QTest::newRow("years past the range are held at 999") << QByteArray("Years_Value=1500") << "Years"
                                                              << "999";
        QTest::newRow("negative days are held at 0") << QByteArray("Days_Value=-5") << "Days"
                                                     << "0";
        QTest::newRow("a fraction is rounded") << QByteArray("Days_Value=12.6") << "Days"
                                               << "13";
        QTest::newRow("an exponent is a number") << QByteArray("Months_Value=1e2") << "Months"
                                                 << "100";
        QTest::newRow("days not a number stay as designed") << QByteArray("Days_Value=abc") << "Days"
                                                            << "7";
        // The whole text is refused; reading up to the comma would have given 3.
        QTest::newRow("a comma is no decimal separator") << QByteArray("Days_Value=3,5") << "Days"
                                                         << "7";
        // Must be refused as text, since holding it in a range does not turn it into a usable
        // number.
        QTest::newRow("nan is no number") << QByteArray("Days_Value=nan") << "Days"
                                          << "7";
        QTest::newRow("empty number stays as designed") << QByteArray("Days_Value=") << "Days"
                                                        << "7";
        // Unlike a malformed number, a malformed index is not ignored: it selects entry 0 where
        // the design has 2.
        QTest::newRow("index not an integer reads as 0") << QByteArray("DateFmt_ItemIndex=x") << "DateFmt"
                                                         << "0";
        QTest::newRow("index in hexadecimal") << QByteArray("DateFmt_ItemIndex=0x1") << "DateFmt"
                                              << "1";
        // The 0 comes from DateFmt_Text, which selects the first entry. The missing index must not
        // undo that.
        QTest::newRow("missing index stays as designed")
            << QByteArray("DateFmt_Text=dd/mm/yyyy\nDays_Value=1") << "DateFmt"
            << "0";
        QTest::newRow("check mark true in any case") << QByteArray("AutoCopy_Checked=true") << "AutoCopy"
                                                     << "checked";
        // Only the words true and false count, in any case, so 1 does not set the mark.
        QTest::newRow("check mark 1 leaves it as designed") << QByteArray("AutoCopy_Checked=1") << "AutoCopy"
                                                            << "unchecked";
        QTest::newRow("check mark FALSE clears it") << QByteArray("TipsToggle_Checked=FALSE") << "TipsToggle"
                                                    << "unchecked";
        QTest::newRow("check mark no leaves it as designed")
            << QByteArray("TipsToggle_Checked=no") << "TipsToggle"
            << "checked";
        QTest::newRow("text is trimmed") << QByteArray("Birth_Text=  05/03/1850\t") << "Birth"
                                         << "05/03/1850";
        // An empty text is a value and replaces the designed date, whereas an empty number is
        // passed over.
        QTest::newRow("empty text is set") << QByteArray("Birth_Text=") << "Birth"
                                           << "";
        // Just the outer pair of quotes is removed, so the text set is x within one pair.
        QTest::newRow("quoted text loses its quotes") << QByteArray("Birth_Text=\"\"x\"\"") << "Birth"
                                                      << "\"x\"";
        // The text C first selects entry 2, then the index, registered after it, moves the
        // selection to 1.
        QTest::newRow("selection comes from the index read after the text")
            << QByteArray("DateExt_Text=C\nDateExt_ItemIndex=1") << "DateExt"
            << "1";
        QTest::newRow("key names match in any case") << QByteArray("years_value=12") << "Years"
                                                     << "12";
    }
    void each_stored_key_is_read_as_its_control_takes_it()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        home->Put("[TChronikaFm]\n" + lines + "\n");
        MainTestWindow main(*home);
        main.show();
        QCOMPARE(main.Describe(control), expected);
    }

    void form_version_below_zero_restores_nothing_and_is_written_afresh()
    {
        home->Put("[TChronikaFm]\nFormVersion=-1\nNormPos=10,20,310,220\nYears_Value=5\n"
                  "ViewLog1_Checked=True\n");
        StoredWindow log(*home, "TViewLogFm");
        MainTestWindow main(*home);
        main.log = &log;
        main.show();
        QCOMPARE(main.pos(), QPoint(224, 98));
        QCOMPARE(main.Describe("Years"), QString("0"));
        QCOMPARE(main.Describe("ViewLog1"), QString("unchecked"));
        // The reaction is left out with the rest, so the stored ViewLog1 mark cannot open the log
        // either.
        QCOMPARE(main.reactions, 0);
        QVERIFY(!log.isVisible());
        main.close();
        // Keys already in the file keep their places and get new values, so NormPos still follows
        // FormVersion directly, unlike in a section written from nothing.
        QVERIFY(home->Contents().startsWith("[TChronikaFm]\nFormVersion=0\nNormPos=224,98,463,356\n"));
        QVERIFY(home->Contents().contains("\nYears_Value=0\n"));
    }

    void other_pixels_per_inch_restores_state_and_properties_but_not_the_place()
    {
        home->Put("[TChronikaFm]\nPixelsPerInch=120\nNormPos=10,20,310,220\nShowCmd=3\nYears_Value=5\n");
        MainTestWindow main(*home);
        // Reads without showing, so the position and size can be compared before the maximised
        // state takes effect on screen.
        main.store->BeforeShow();
        QCOMPARE(QRect(main.pos(), main.size()), QRect(224, 98, 239, 258));
        QVERIFY(main.isMaximized());
        QCOMPARE(main.Describe("Years"), QString("5"));
    }

    void property_that_fails_is_skipped_silently()
    {
        home->Put("[TChronikaFm]\nA=1\nB=2\nC=3\n");
        QWidget window;
        QStringList applied;
        // Declared after window and applied, and so destroyed before them, because it refers to
        // the window and its functions write to the list.
        FormStorage storage(window, "TChronikaFm", home->Path());
        // Notes the key together with the value it was given, so A=1 is recorded as A1.
        const auto record = [&applied](const QString& key) {
            return StoredProperty::Text(
                key, [] { return QString(); }, [&applied, key](const QString& v) { applied << key + v; });
        };
        storage.AddStoredProp(record("A"));
        // Stands between two working properties to show that the failure ends only its own step: C
        // is still applied, and no message appears.
        storage.AddStoredProp(StoredProperty::Text(
            "B", [] { return QString(); }, [](const QString&) { throw Failure("Invalid Date"); }));
        storage.AddStoredProp(record("C"));
        storage.BeforeShow();
        QCOMPARE(applied, QStringList({"A1", "C3"}));
        QVERIFY(home->Messages().isEmpty());
    }

    void log_window_open_at_exit_opens_again_where_it_was()
    {
        {
            MainTestWindow main(*home);
            StoredWindow log(*home, "TViewLogFm"); // destroyed first, as at shut-down
            main.log = &log;
            main.show();
            main.viewLog1->setChecked(true);
            log.show();
            log.move(300, 40);
            // Writes the main window's section while the log is still open, with ViewLog1 checked.
            // The log's section follows when the log is destroyed, and so ends the file.
            main.close();
        }
        const QByteArray contents = home->Contents();
        QVERIFY(contents.contains("\nViewLog1_Checked=True\n"));
        // The edges are 300 + 239 = 539 and 40 + 258 = 298. Visible is 1 because the log was never
        // closed by itself.
        QVERIFY(contents.endsWith("[TViewLogFm]\nFormVersion=0\nFlags=0\nShowCmd=1\nPixelsPerInch=96\n"
                                  "MinMaxPos(800x800)=-1,-1,-1,-1\nMinMaxPos=-1,-1,-1,-1\n"
                                  "NormPos(800x800)=300,40,539,298\nNormPos=300,40,539,298\nVisible=1\n"));
        MainTestWindow main(*home);
        StoredWindow log(*home, "TViewLogFm");
        // Must be set before the main window is shown: the restored ViewLog1 mark makes the
        // reaction show the log at once, and that showing reads the log's own place.
        main.log = &log;
        main.show();
        QVERIFY(log.isVisible());
        QCOMPARE(log.pos(), QPoint(300, 40));
    }

    void log_window_closed_before_exit_starts_hidden()
    {
        {
            MainTestWindow main(*home);
            StoredWindow log(*home, "TViewLogFm");
            main.log = &log;
            main.show();
            main.viewLog1->setChecked(true);
            log.show();
            log.move(300, 40);
            // Writes the log's section with Visible=0, and destruction does not write it again.
            log.close();
            // The two test windows have no link of their own for this, so the mark is cleared by
            // hand before the main window writes it.
            main.viewLog1->setChecked(false); // as the log window's closing does
            main.close();
        }
        // The place is kept although the log starts hidden, so it can reopen there when it is next
        // shown.
        QVERIFY(home->Contents().contains("\nNormPos=300,40,539,298\nVisible=0\n"));
        MainTestWindow main(*home);
        StoredWindow log(*home, "TViewLogFm");
        main.log = &log;
        main.show();
        QVERIFY(!log.isVisible());
    }

private:
    std::unique_ptr<SettingsTestHome> home;
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::FormStorageTest)
#include "form_storage_test.moc"
