// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog the field tests hold their fields in.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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
