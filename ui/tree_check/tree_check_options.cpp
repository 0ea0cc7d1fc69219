// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/tree_check_options.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace chronika {

namespace {

using T = tree::CheckThresholds;

// Limits wide enough for any family, narrow enough to be numbers of days
// and years that mean something.
constexpr ThresholdField Fields[] = {
    {"MotherMinAge", "Mother at least (&years)", &T::MotherMinAge, 0, 100},
    {"MotherMaxAge", "Mother at &most (years)", &T::MotherMaxAge, 0, 100},
    {"FatherMinAge", "Father at least (y&ears)", &T::FatherMinAge, 0, 150},
    {"FatherMaxAge", "Father at m&ost (years)", &T::FatherMaxAge, 0, 150},
    {"MarriedMinAge", "Married at least (ye&ars)", &T::MarriedMinAge, 0, 100},
    {"LifespanMaxYears", "&Lifespan at most (years)", &T::LifespanMaxYears, 1, 150},
    {"FatherDeathToBirthDays", "Born after the father's &death (days)", &T::FatherDeathToBirthDays, 0, 3660},
    {"SiblingMinGapDays", "&Siblings apart at least (days)", &T::SiblingMinGapDays, 0, 3660},
    {"TwinDays", "&Twins born within (days)", &T::TwinDays, 0, 30},
};

} // namespace

// Builds the options dialog from two tables and reads the choices back out of it. The constructor
// adds one calendar entry per row of ChangeoverTable and one spin box per row of Fields, and
// Options() relies on those same positions to turn widgets back into values. The caller's options
// are only read, so a cancelled dialog changes nothing.
std::span<const ThresholdField> ThresholdFields()
{
    return Fields;
}

TreeCheckOptionsDialog::TreeCheckOptionsDialog(const TreeCheckOptions& options, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Check Options"));
    auto* form = new QFormLayout;
    calendar_ = new QComboBox(this);
    calendar_->setObjectName(QStringLiteral("CalendarBox"));
    for (const Changeover& changeover : ChangeoverTable) {
        calendar_->addItem(
            QString::fromUtf8(changeover.Caption.data(), static_cast<qsizetype>(changeover.Caption.size())));
        // The row is matched by address, not by content: a Changeover held outside the table would
        // match nothing and leave the first entry selected. The matching entry was just added, so
        // its index is count() - 1.
        if (&changeover == options.Calendar) {
            calendar_->setCurrentIndex(calendar_->count() - 1);
        }
    }
    auto* calendarLabel = new QLabel(QStringLiteral("&Calendar of the dates"), this);
    calendarLabel->setBuddy(calendar_);
    form->addRow(calendarLabel, calendar_);
    for (const ThresholdField& field : Fields) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(field.Key));
        // The range must come before the value, since a new QSpinBox stops at 99: a lifespan of
        // 120 set first would be cut to 99.
        box->setRange(field.Minimum, field.Maximum);
        box->setValue(options.Thresholds.*field.Member);
        auto* label = new QLabel(QString::fromUtf8(field.Label), this);
        label->setBuddy(box);
        form->addRow(label, box);
        // Box i belongs to Fields[i]; Options() and ThresholdBox() count on this order.
        thresholds_.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TreeCheckOptions TreeCheckOptionsDialog::Options() const
{
    TreeCheckOptions options;
    // A combo box with nothing selected gives -1, which is taken as row 0 so that the index stays
    // inside the table.
    options.Calendar = &ChangeoverTable[static_cast<std::size_t>(std::max(calendar_->currentIndex(), 0))];
    for (std::size_t i = 0; i < thresholds_.size(); ++i) {
        options.Thresholds.*Fields[i].Member = thresholds_[i]->value();
    }
    return options;
}

} // namespace chronika
