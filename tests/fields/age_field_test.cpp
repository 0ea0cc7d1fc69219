// SPDX-License-Identifier: GPL-3.0-or-later
// The age field driven as a user drives it: typing, arrow keys, the
// diagonal spin button and its repeat timer, leaving, Enter.
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/field_dialog.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/fields/age_field.h"
#include "ui/fields/diagonal_spin_button.h"

using namespace chronika;
using namespace chronika::testing;

// Puts an AgeField into a real dialog and sends it key and mouse events, then compares its text,
// its Value and where the focus went. Setup builds the dialog and the field afresh for a test;
// Enter shows the dialog and focuses the field, and Leave tabs out of it. The order matters, since
// keys need an active window and a focused field, and the range is applied to typed text on
// leaving. The slots ending in _data fill the tables for the slots of the same name, which Qt Test
// runs once for each row. The held button is tested by firing its timer by hand, without waiting.
class AgeFieldTest : public QObject {
    Q_OBJECT

private:
    // dialog has to be declared before field: members are initialised in the order of declaration,
    // and field's initialiser already calls dialog.Add.
    struct Setup {
        FieldDialog dialog;
        AgeField* field;
        explicit Setup(int maxValue = 999) : field(dialog.Add(new AgeField(0, maxValue))) {}
        // False if the window can't be made active or the field doesn't get the focus, so callers
        // wrap it in QVERIFY and stop before sending keys to nowhere. The focus comes with the
        // mouse reason because entry by Tab selects the whole text, and the first key typed would
        // then replace it.
        bool Enter(const QString& text)
        {
            if (!dialog.ShowActive())
                return false;
            field->setText(text);
            field->setFocus(Qt::MouseFocusReason);
            return field->hasFocus();
        }
        void Leave() { QTest::keyClick(field, Qt::Key_Tab); }
    };

    static QPoint UpperLeft(QWidget*) { return QPoint(2, 2); }
    // Mirrors UpperLeft: pixels run from 0 to width - 1, so width - 3 lies two pixels in from the
    // far edge, as 2 does from the near one.
    static QPoint LowerRight(QWidget* button) { return QPoint(button->width() - 3, button->height() - 3); }

private slots:
    void starts_at_zero()
    {
        AgeField field(0, 999);
        QCOMPARE(field.text(), QStringLiteral("0"));
        QCOMPARE(field.Value(), 0);
    }

    void digits_and_signs_are_typed_other_characters_refused()
    {
        Setup s;
        QVERIFY(s.Enter(QString()));
        // The a, the space, the dot and the x are dropped one by one and the rest stays in order.
        // A sign is accepted in the middle as well, so what is typed needn't be a number yet.
        QTest::keyClicks(s.field, QStringLiteral("+1a2 -3.x"));
        QCOMPARE(s.field->text(), QStringLiteral("+12-3"));
    }

    // The column names and types here must match the QFETCH lines of the test below, which looks
    // them up by name.
    void leaving_applies_the_range_to_whole_numbers_only_data()
    {
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("Years 1000 to 999") << 999 << "1000"
                                           << "999";
        QTest::newRow("Days 400 to 365") << 365 << "400"
                                         << "365";
        QTest::newRow("-5 to 0") << 999 << "-5"
                                 << "0";
        // A number within the range keeps its spelling: neither the plus sign nor leading zeros
        // are tidied away on leaving. Text that is no whole number is left alone too.
        QTest::newRow("+7 stays") << 999 << "+7"
                                  << "+7";
        QTest::newRow("007 stays") << 999 << "007"
                                   << "007";
        QTest::newRow("empty stays") << 999 << ""
                                     << "";
        QTest::newRow("lone minus stays") << 999 << "-"
                                          << "-";
    }

    void leaving_applies_the_range_to_whole_numbers_only()
    {
        QFETCH(int, maxValue);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        Setup s(maxValue);
        QVERIFY(s.Enter(QString()));
        QTest::keyClicks(s.field, typed);
        s.Leave();
        // Makes sure the Tab really moved the focus on; otherwise the text would be compared
        // before the range had been applied.
        QVERIFY(s.dialog.Other->hasFocus());
        QCOMPARE(s.field->text(), left);
    }

    void pasted_text_is_taken_unchecked()
    {
        Setup s;
        QVERIFY(s.Enter(QString()));
        QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
        QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
        s.Leave();
        // Pasting skips the filter that typing goes through, and leaving corrects whole numbers
        // alone, so the letter survives both. Value then reads the text as 0.
        QCOMPARE(s.field->text(), QStringLiteral("12a"));
        QCOMPARE(s.field->Value(), 0);
    }

    void arrow_keys_step_within_the_range_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("up to the top") << "998" << int(Qt::Key_Up) << "999";
        QTest::newRow("up stays at the top") << "999" << int(Qt::Key_Up) << "999";
        QTest::newRow("down stays at the bottom") << "0" << int(Qt::Key_Down) << "0";
        // Text that is no number counts as 0 for a step: up gives 1, and down would give -1, which
        // is held at 0.
        QTest::newRow("not a number steps up to 1") << "12a" << int(Qt::Key_Up) << "1";
        QTest::newRow("not a number steps down to 0") << "12a" << int(Qt::Key_Down) << "0";
        // A step writes the new number plainly, so 007 is read as 7 and becomes 8, not 008.
        QTest::newRow("leading zeros dropped") << "007" << int(Qt::Key_Up) << "8";
    }

    void arrow_keys_step_within_the_range()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, result);
        Setup s;
        QVERIFY(s.Enter(start));
        QTest::keyClick(s.field, Qt::Key(key));
        QCOMPARE(s.field->text(), result);
    }

    void spin_button_halves_step_and_focus_the_field()
    {
        Setup s;
        QVERIFY(s.dialog.ShowActive());
        s.field->setText(QStringLiteral("5"));
        // The focus starts on another widget so that the click on the spin button has to bring it
        // to the field.
        s.dialog.Other->setFocus();
        DiagonalSpinButton* spin = s.field->SpinButton();
        QCOMPARE(spin->width(), spin->height());
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, UpperLeft(spin));
        QCOMPARE(s.field->text(), QStringLiteral("6"));
        QVERIFY(s.field->hasFocus());
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, LowerRight(spin));
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, LowerRight(spin));
        QCOMPARE(s.field->text(), QStringLiteral("4"));
        // Just above and just below the diagonal near its middle.
        const int w = spin->width();
        // The diagonal runs from the lower left to the upper right corner, where x + y equals w.
        // On a button 20 wide, (9, 9) adds up to 18 and lies in the upper half, (11, 11) to 22 and
        // lies in the lower. This relies on the button being square, as checked above.
        QCOMPARE(spin->HalfAt(QPointF(w / 2.0 - 1, w / 2.0 - 1)), 1);
        QCOMPARE(spin->HalfAt(QPointF(w / 2.0 + 1, w / 2.0 + 1)), -1);
    }

    void held_spin_button_repeats_after_400_then_every_100_ms()
    {
        Setup s;
        QVERIFY(s.Enter(QStringLiteral("10")));
        DiagonalSpinButton* spin = s.field->SpinButton();
        QTimer* timer = spin->RepeatTimer();
        QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, UpperLeft(spin));
        QCOMPARE(s.field->text(), QStringLiteral("11")); // the first step comes with the press
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 400);
        // Emits the timer's signal directly, so the test doesn't depend on real time. The interval
        // checks before and after show that the first tick switches from 400 to 100 ms.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(s.field->text(), QStringLiteral("12"));
        QCOMPARE(timer->interval(), 100);
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(s.field->text(), QStringLiteral("13"));
        // Moved onto the other half: no steps until back.
        QTest::mouseMove(spin, LowerRight(spin));
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(s.field->text(), QStringLiteral("13"));
        QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, LowerRight(spin));
        // Letting go ends the repeat even with the pointer on the half that wasn't pressed.
        QVERIFY(!timer->isActive());
    }

    void enter_reaches_the_window_with_the_text_as_typed()
    {
        Setup s;
        QStringList seen;
        connect(s.dialog.DefaultButton, &QPushButton::clicked, &s.dialog, [&] { seen << s.field->text(); });
        QVERIFY(s.Enter(QString()));
        QTest::keyClicks(s.field, QStringLiteral("1000"));
        QTest::keyClick(s.field, Qt::Key_Return);
        // 1000 is above the field's 999 and still arrives as typed, because Enter doesn't leave
        // the field and so doesn't apply the range. The list having one entry also shows that the
        // button was clicked once.
        QCOMPARE(seen, QStringList{QStringLiteral("1000")});
        QVERIFY(s.field->hasFocus());
    }

    void escape_reaches_the_window()
    {
        Setup s;
        QSignalSpy rejected(&s.dialog, &QDialog::rejected);
        QVERIFY(s.Enter(QStringLiteral("5")));
        QTest::keyClick(s.field, Qt::Key_Escape);
        // QDialog turns Escape into rejected, so the signal shows that the field let the key
        // through.
        QCOMPARE(rejected.count(), 1);
    }

    void keyboard_entry_selects_all()
    {
        Setup s;
        QVERIFY(s.dialog.ShowActive());
        s.field->setText(QStringLiteral("42"));
        s.field->setFocus(Qt::TabFocusReason);
        QCOMPARE(s.field->selectedText(), QStringLiteral("42"));
    }

    // Unlike typed text, a value set by the program is held to the range at once, with no focus or
    // leaving needed: 400 becomes 365 and -2 becomes 0. A fraction is rounded, so 12.4 is shown
    // and read back as 12.
    void program_set_value_is_held_and_rounded()
    {
        AgeField days(0, 365);
        days.SetValue(400);
        QCOMPARE(days.text(), QStringLiteral("365"));
        days.SetValue(-2);
        QCOMPARE(days.text(), QStringLiteral("0"));
        days.SetValue(12.4);
        QCOMPARE(days.text(), QStringLiteral("12"));
        QCOMPARE(days.Value(), 12);
    }
};

// The class is declared in a .cpp file, so the .moc include below must stay: it brings in the
// meta-object code that Q_OBJECT asks for and that Qt Test uses to find the slots.
CHRONIKA_WIDGET_TEST_MAIN(AgeFieldTest)
#include "age_field_test.moc"
