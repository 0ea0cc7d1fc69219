#pragma once
// What the field tests share: the fixed settings and clock, a dialog that
// holds the fields with a default button and a control to leave to, and a
// catcher for the failure message box.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include "calc/today.h"
#include "tests/support/fixed_settings.h"
#include "ui/base/failure_reporter.h"

namespace chronika::testing {

// Collects the failure texts instead of showing the modal box.
class FailureCatcher {
public:
    FailureCatcher()
    {
        SetFailurePresenterForTesting([this](const QString& shown) { Messages << shown; });
    }
    ~FailureCatcher() { SetFailurePresenterForTesting({}); }
    FailureCatcher(const FailureCatcher&) = delete;
    FailureCatcher& operator=(const FailureCatcher&) = delete;

    QStringList Messages;
};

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

    template <typename Field> Field* Add(Field* field)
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

    QLineEdit* Other;
    QPushButton* DefaultButton;

private:
    QVBoxLayout* layout_;
};

} // namespace chronika::testing
