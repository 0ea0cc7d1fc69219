// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where to look next for the selected person (tree/where_to_look.h): the
// censuses of their likely lifetime with each census day and the age or
// ages it should show ("35 or 36"), and Alive on a typed day.
#include <QWidget>
#include <optional>

#include "calc/today.h"
#include "tree/finding_cells.h"
#include "tree/where_to_look.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace chronika {

class WhereToLookPanel : public QWidget {
    Q_OBJECT
public:
    WhereToLookPanel(TodayClock today, QWidget* parent = nullptr);

    // life nothing: no births known, nothing to look for.
    void SetLife(const std::optional<tree::LikelyLife>& life, std::int32_t lifespanMaxYears,
                 const tree::FindingDateWriting& dates);
    // Reads the Alive on field and answers beside it.
    void AliveOnChange();

    QTableWidget* Censuses() const { return censuses_; }
    QLineEdit* AliveOnField() const { return aliveOn_; }
    QLabel* AliveAnswer() const { return aliveAnswer_; }

private:
    QString DateText(DaySerial day) const;

    TodayClock today_;
    std::optional<tree::LikelyLife> life_;
    std::int32_t lifespanMaxYears_ = 0;
    tree::FindingDateWriting dates_;
    QLabel* lifetime_ = nullptr;
    QTableWidget* censuses_ = nullptr;
    QLineEdit* aliveOn_ = nullptr;
    QLabel* aliveAnswer_ = nullptr;
};

} // namespace chronika
