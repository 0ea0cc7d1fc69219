// SPDX-License-Identifier: GPL-3.0-or-later
// The menu shortcuts work whatever text field has the focus, and the fields
// keep their own clipboard keys.
#include <QAction>
#include <QClipboard>

#include "main_window_fixture.h"

using namespace chronika;
using namespace chronika::testing;

namespace {
// The value travels from the data rows into the test bodies, where it chooses the tab to click,
// the field to focus through FieldOf, and whether the calendar is opened before the key is
// pressed. Birth and BirthWithCalendarOpen mean the same field and differ only in that last step.
enum class Focus { Birth, BirthWithCalendarOpen, Event, Years, Months, Days, Answer2 };

QLineEdit* FieldOf(TChronikaFm& window, Focus focus)
{
    switch (focus) {
    case Focus::Birth:
    case Focus::BirthWithCalendarOpen:
        return window.Birth();
    case Focus::Event:
        return window.Event();
    case Focus::Years:
        return window.Years();
    case Focus::Months:
        return window.Months();
    case Focus::Days:
        return window.Days();
    case Focus::Answer2:
        return window.Answer2();
    }
    // A new enumerator needs its own case above, because both callers use the result without a
    // null check.
    return nullptr;
}
} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Focus)

class MainWindowShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    void option_shortcuts_flip_their_marks_from_any_field_data();
    void option_shortcuts_flip_their_marks_from_any_field();
    void f1_asks_help_for_its_contents_from_any_field_data();
    void f1_asks_help_for_its_contents_from_any_field();
    void fields_keep_their_clipboard_keys();
};

void MainWindowShortcutsTest::option_shortcuts_flip_their_marks_from_any_field_data()
{
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("option");
    // The mark expected after one press in a newly made window, so it also fixes the starting
    // state: Tool Tips must start checked to end up false, the other three must start unchecked.
    QTest::addColumn<bool>("checkedAfter");
    const struct {
        Focus focus;
        const char* name;
    } fields[] = {{Focus::Birth, "birth date field"},
                  {Focus::BirthWithCalendarOpen, "birth date field with its calendar open"},
                  {Focus::Event, "event date field"},
                  {Focus::Years, "years field"},
                  {Focus::Months, "months field"},
                  {Focus::Days, "days field"},
                  {Focus::Answer2, "answer line"}};
    // Seven focus states times four shortcuts give 28 rows. The option strings are object names,
    // which the test looks up with findChild.
    for (const auto& field : fields) {
        const QByteArray in = QByteArray(" in the ") + field.name;
        // The joined name is a temporary that lasts until the end of the statement, which is
        // enough because newRow copies it.
        QTest::newRow(("Ctrl+T clears Tool Tips" + in).constData())
            << field.focus << int(Qt::Key_T) << "TipsToggle" << false;
        QTest::newRow(("Ctrl+A sets Auto Copy" + in).constData())
            << field.focus << int(Qt::Key_A) << "AutoCopy" << true;
        QTest::newRow(("Ctrl+L sets View Log" + in).constData())
            << field.focus << int(Qt::Key_L) << "ViewLog1" << true;
        QTest::newRow(("Ctrl+M sets Ages in Months Only" + in).constData())
            << field.focus << int(Qt::Key_M) << "AgesinMonthsOnly1" << true;
    }
}

void MainWindowShortcutsTest::option_shortcuts_flip_their_marks_from_any_field()
{
    QFETCH(Focus, focus);
    QFETCH(int, key);
    QFETCH(QString, option);
    QFETCH(bool, checkedAfter);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    ClickTab(window, focus == Focus::Event ? 1 : 2); // a mode that shows the field
    QLineEdit* field = FieldOf(window, focus);
    // A line edit selects its text when focus arrives by Tab but not by mouse. Together with
    // deselect, this makes sure that a selection found after the key press was made by the key, as
    // Ctrl+A would do if the field handled it.
    field->setFocus(Qt::MouseFocusReason);
    field->deselect();
    field->setCursorPosition(0);
    if (focus == Focus::BirthWithCalendarOpen)
        window.Birth()->OpenCalendar();
    // Taken after the calendar is opened, so the comparison covers the key press alone.
    const QString textBefore = field->text();
    auto* action = window.findChild<QAction*>(option);
    QVERIFY(action);

    QTest::keyClick(field, Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(action->isChecked(), checkedAfter);
    QCOMPARE(field->text(), textBefore);
    QVERIFY(!field->hasSelectedText());
    // The calendar must be as it was before the key: still open in the one row that opened it,
    // closed in the others.
    QCOMPARE(window.Birth()->IsCalendarOpen(), focus == Focus::BirthWithCalendarOpen);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
}

void MainWindowShortcutsTest::f1_asks_help_for_its_contents_from_any_field_data()
{
    QTest::addColumn<Focus>("focus");
    QTest::newRow("F1 in the birth date field") << Focus::Birth;
    QTest::newRow("F1 in the birth date field with its calendar open") << Focus::BirthWithCalendarOpen;
    QTest::newRow("F1 in the event date field") << Focus::Event;
    QTest::newRow("F1 in the years field") << Focus::Years;
    QTest::newRow("F1 in the months field") << Focus::Months;
    QTest::newRow("F1 in the days field") << Focus::Days;
    QTest::newRow("F1 in the answer line") << Focus::Answer2;
}

void MainWindowShortcutsTest::f1_asks_help_for_its_contents_from_any_field()
{
    QFETCH(Focus, focus);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    ClickTab(window, focus == Focus::Event ? 1 : 2); // a mode that shows the field
    QLineEdit* field = FieldOf(window, focus);
    field->setFocus(Qt::MouseFocusReason);
    if (focus == Focus::BirthWithCalendarOpen)
        window.Birth()->OpenCalendar();

    QTest::keyClick(field, Qt::Key_F1);

    // Comparing the whole list requires exactly one command; an F1 handled twice would leave two
    // entries and fail.
    QCOMPARE(shown.help.commands, std::vector<HelpMenuCommand>{HelpMenuCommand::ViewHelp});
}

void MainWindowShortcutsTest::fields_keep_their_clipboard_keys()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    TypeInto(window.Answer2(), QStringLiteral("an answer"));
    // Copy takes the selected text, so without this step Ctrl+C would have nothing to put on the
    // clipboard.
    window.Answer2()->selectAll();

    QTest::keyClick(window.Answer2(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("an answer"));
}

CHRONIKA_WIDGET_TEST_MAIN(MainWindowShortcutsTest)
#include "main_window_shortcuts_test.moc"
