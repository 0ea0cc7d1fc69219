// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check's options as the window keeps them: the calendar the tree's
// dates are read in and the warnings' thresholds, with the dialog that
// changes them. One table names each threshold for the dialog, the
// settings file and `chronika-calc check`'s option alike.
#include <QDialog>
#include <cstdint>
#include <span>
#include <vector>

#include "calendar/changeover.h"
#include "calendar/changeover_table.h"
#include "tree/tree_check.h"

class QComboBox;
class QSpinBox;

namespace chronika {

struct ThresholdField {
    const char* Key;   // the settings key: "MotherMaxAge"
    const char* Label; // the dialog's: "Mother at most (years)"
    std::int32_t tree::CheckThresholds::*Member;
    int Minimum;
    int Maximum;
};

std::span<const ThresholdField> ThresholdFields();

struct TreeCheckOptions {
    const Changeover* Calendar = &GregorianAlways; // a row of ChangeoverTable
    tree::CheckThresholds Thresholds;
};

class TreeCheckOptionsDialog : public QDialog {
    Q_OBJECT
public:
    TreeCheckOptionsDialog(const TreeCheckOptions& options, QWidget* parent = nullptr);

    TreeCheckOptions Options() const;
    QComboBox* CalendarBox() const { return calendar_; }
    QSpinBox* ThresholdBox(std::size_t field) const { return thresholds_[field]; }

private:
    QComboBox* calendar_ = nullptr;
    std::vector<QSpinBox*> thresholds_; // one per ThresholdFields()
};

} // namespace chronika
