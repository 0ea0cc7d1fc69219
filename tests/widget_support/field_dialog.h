// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog the field tests hold their fields in, and the steps they share.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include "tests/widget_support/widget_test_fixture.h"

namespace chronika::testing {

// A window as the main window uses the fields: the fields first, then a
// plain edit to leave to, and the default button that Enter presses.
class FieldDialog : public QDialog {
public:
    FieldDialog()
    {
        layout_ = new QVBoxLayout(this);
        Other = new QLineEdit(this);
        DefaultButton = new QPushButton(QStringLiteral("Calculate"), this);
        DefaultButton->setDefault(true);
        DefaultButton->setAutoDefault(false);
        DefaultButton->setFocusPolicy(Qt::NoFocus);
    }

    template <typename Field>
    Field* Add(Field* field)
    {
        field->setParent(this);
        layout_->insertWidget(layout_->count(), field);
        return field;
    }

    // Lays out, shows and activates; the focus moves with Tab from here on.
    bool ShowActive()
    {
        layout_->addWidget(Other);
        layout_->addWidget(DefaultButton);
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }

    // Shows the dialog active and enters a date field (DateField) holding
    // text, the cursor at its start. False when the field has no focus.
    template <typename Field>
    bool EnterDateField(Field* field, const QString& text)
    {
        if (!ShowActive())
            return false;
        field->SetFieldText(text);
        field->setFocus(Qt::MouseFocusReason);
        field->setCursorPosition(0);
        return field->hasFocus();
    }

    QLineEdit* Other;
    QPushButton* DefaultButton;

private:
    QVBoxLayout* layout_;
};

// A shown, active dialog holding one date field, as a test builds it: the
// field given (DateField; a template, so that this folder needs no widget's
// header), entered with a text and the focus in it, then left with Tab.
template <typename Field>
struct OneFieldDialog {
    explicit OneFieldDialog(Field* newField) : field(dialog.Add(newField)) {}

    bool Enter(const QString& text) { return dialog.EnterDateField(field, text); }

    void Leave() { QTest::keyClick(field, Qt::Key_Tab); }

    // Leaves the field and checks what the user sees: the text it is left
    // with, then either the focus gone on to the next control and no message
    // (message empty), or the focus kept and exactly that message shown.
    void LeaveAndCheck(const WidgetTestFixture& fixture, const QString& left, const QString& message)
    {
        Leave();
        QCOMPARE(field->text(), left);
        if (message.isEmpty()) {
            QVERIFY(dialog.Other->hasFocus());
            QTest::qWait(0);
            QVERIFY(fixture.Failures().isEmpty());
        } else {
            QVERIFY(field->hasFocus());
            QTRY_COMPARE(fixture.Failures(), QStringList{message});
        }
    }

    FieldDialog dialog;
    Field* field;
};

} // namespace chronika::testing
