// SPDX-License-Identifier: GPL-3.0-or-later
// The window's shortcut filter is the one owner of the menu keys: with it
// installed on the date and age fields, each menu shortcut reaches the
// window whatever the field's state, and the keys it does not list stay
// with the field.
#include <QAction>
#include <QClipboard>
#include <QTest>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/field_dialog.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/menu_shortcut_filter.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// The main window's menu keys.
const QList<QKeySequence> MenuKeys = {QKeySequence(Qt::CTRL | Qt::Key_T), QKeySequence(Qt::CTRL | Qt::Key_A),
                                      QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_M),
                                      QKeySequence(Qt::Key_F1)};

// Tells the data-driven test which field gets the key. The calendar state applies to the date
// field only, so the age field has a single value.
enum class Focus { DateField, DateFieldWithCalendarOpen, AgeField };

} // namespace

Q_DECLARE_METATYPE(Focus)

class MenuShortcutFilterTest : public QObject {
    Q_OBJECT

private:
    // A shown, active dialog with a date field and an age field, the filter
    // installed on both as the main window installs it, and one action per
    // menu key counting its triggers.
    struct Setup {
        // Must stay the first member: members are initialised in the order they are declared, and
        // the initialisers of both fields call dialog.Add.
        FieldDialog dialog;
        DateField* date;
        AgeField* age;
        // One counter for each entry of MenuKeys, at the same index. It is filled before the
        // constructor body runs, so the actions connected there can count into it.
        QList<int> triggered = QList<int>(MenuKeys.size(), 0);

        Setup()
            : date(
                dialog.Add(new DateField(DayFirstEnglish(), &FixedToday, WeekendColumns::SaturdayAndSunday))),
              age(dialog.Add(new AgeField(0, 999)))
        {
            // The dialog is the parent of the filter and of the actions below, so it deletes them.
            // One filter object serves both fields.
            auto* filter = new MenuShortcutFilter(MenuKeys, &dialog);
            date->installEventFilter(filter);
            age->installEventFilter(filter);
            for (int i = 0; i < MenuKeys.size(); ++i) {
                auto* action = new QAction(&dialog);
                action->setShortcut(MenuKeys[i]);
                // The index is captured by value, so each action keeps its own counter. The
                // captured this ties the connection to the address of this Setup.
                QObject::connect(action, &QAction::triggered, &dialog, [this, i] { ++triggered[i]; });
                // An action's shortcut takes effect once the action belongs to a widget. With the
                // default window context it then fires wherever the focus is in the dialog.
                dialog.addAction(action);
            }
        }
        // The key must be one of MenuKeys: for any other, indexOf gives -1, which is no valid
        // index into the counters.
        int Triggered(const QKeySequence& key) const { return triggered[MenuKeys.indexOf(key)]; }
        bool EnterDate(const QString& text) { return dialog.EnterDateField(date, text); }
        // Reports failure through its result, so that the calling test can stop with QVERIFY,
        // which returns only from the function it is written in.
        bool EnterAge(const QString& text)
        {
            // A widget has the focus only while its window is active, so the dialog is shown and
            // activated before setFocus.
            if (!dialog.ShowActive())
                return false;
            age->setText(text);
            age->setFocus(Qt::MouseFocusReason);
            return age->hasFocus();
        }
    };

private slots:
    void window_shortcuts_work_with_the_focus_in_the_date_field()
    {
        Setup s;
        QVERIFY(s.EnterDate(QStringLiteral("05/03/1850")));
        // A line edit normally claims Ctrl+A for Select All before a window shortcut can see it,
        // which makes this the key most likely to be lost to the field.
        QTest::keyClick(s.date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s.date, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(s.Triggered(QKeySequence(Qt::CTRL | Qt::Key_A)), 1);
        QCOMPARE(s.Triggered(QKeySequence(Qt::CTRL | Qt::Key_T)), 1);
        QCOMPARE(s.date->text(), QStringLiteral("05/03/1850"));
    }

    void ctrl_a_reaches_the_window_from_the_age_field()
    {
        Setup s;
        QVERIFY(s.EnterAge(QStringLiteral("5")));
        QTest::keyClick(s.age, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(s.Triggered(QKeySequence(Qt::CTRL | Qt::Key_A)), 1);
    }

    void every_menu_key_reaches_the_window_and_leaves_the_field_alone_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<QKeySequence>("key");
        const struct {
            Focus focus;
            const char* name;
        } fields[] = {{Focus::DateField, "in a date field"},
                      {Focus::DateFieldWithCalendarOpen, "in a date field with its calendar open"},
                      {Focus::AgeField, "in an age field"}};
        // Three field states times five menu keys give 15 rows, with names such as "Ctrl+T in a
        // date field".
        for (const auto& field : fields)
            for (const QKeySequence& key : MenuKeys)
                QTest::newRow(qPrintable(key.toString() + QLatin1Char(' ') + QLatin1String(field.name)))
                    << field.focus << key;
    }

    void every_menu_key_reaches_the_window_and_leaves_the_field_alone()
    {
        QFETCH(Focus, focus);
        QFETCH(QKeySequence, key);
        Setup s;
        QLineEdit* field = s.date;
        if (focus == Focus::AgeField) {
            QVERIFY(s.EnterAge(QStringLiteral("42")));
            field = s.age;
        } else {
            QVERIFY(s.EnterDate(QStringLiteral("05/03/1850")));
        }
        if (focus == Focus::DateFieldWithCalendarOpen)
            s.date->OpenCalendar();
        // Clears whatever selection entering the text may have left, so that one found after the
        // key press must come from the key.
        field->deselect();
        const QString textBefore = field->text();

        // Each entry of MenuKeys is a single key combination, so sending element 0 presses the
        // whole shortcut.
        QTest::keyClick(field, key[0].key(), key[0].keyboardModifiers());

        // Checks all the counters, not just the one for the pressed key. For Ctrl+T they must read
        // 1, 0, 0, 0, 0, so a shortcut that fires twice or sets off another action fails.
        for (const QKeySequence& menuKey : MenuKeys)
            QCOMPARE(s.Triggered(menuKey), menuKey == key ? 1 : 0);
        QCOMPARE(field->text(), textBefore);
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(s.date->IsCalendarOpen(), focus == Focus::DateFieldWithCalendarOpen);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    }

    void keys_the_filter_does_not_list_stay_with_the_fields()
    {
        Setup s;
        QVERIFY(s.EnterDate(QStringLiteral("05/03/1850")));
        s.date->selectAll();
        QTest::keyClick(s.date, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("05/03/1850"));

        QVERIFY(s.EnterAge(QStringLiteral("7")));
        s.age->selectAll();
        // Replaces the date copied above, so the paste has a value of its own to show. With the
        // "7" selected, Ctrl+V puts "42" in its place rather than beside it.
        QApplication::clipboard()->setText(QStringLiteral("42"));
        QTest::keyClick(s.age, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.age->text(), QStringLiteral("42"));
        // Neither Ctrl+C nor Ctrl+V is in MenuKeys, so no action may have fired during the whole
        // test.
        for (int count : s.triggered)
            QCOMPARE(count, 0);
    }
};

CHRONIKA_WIDGET_TEST_MAIN(MenuShortcutFilterTest)
#include "menu_shortcut_filter_test.moc"
