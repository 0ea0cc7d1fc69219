// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The person of the selected finding: their records (event, date, age as
// written, the births each age allows), the timeline the Birth Range window
// draws (each record's births a bar, conflicts in red, the births all
// allow shaded), their parents' and children's births with the parent's
// age at each, where to look next for them, and Open in Birth Range for
// their counted ages.
#include <QWidget>
#include <memory>

#include "calc/today.h"
#include "tree/finding_cells.h"
#include "tree/person_records.h"
#include "ui/tree_check/tree_check_job.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace chronika {

class BirthRangePort;
class BirthTimeline;
class WhereToLookPanel;

class PersonPanel : public QWidget {
    Q_OBJECT
public:
    explicit PersonPanel(TodayClock today, QWidget* parent = nullptr);

    void SetBirthRangePort(BirthRangePort* port) { birthRange_ = port; }
    // person NoIndex: a notice of the file, no one to show.
    // lifespanMaxYears: the check's threshold, where a life without a death ends.
    void ShowPerson(std::shared_ptr<const TreeCheckResult> result, tree::PersonIndex person,
                    const tree::FindingDateWriting& dates, std::int32_t lifespanMaxYears);
    void Clear();
    // Sends the counted age records to the Birth Range window.
    void OpenInBirthRangeClick();

    QLabel* Heading() const { return heading_; }
    QTableWidget* Records() const { return records_; }
    BirthTimeline* Timeline() const { return timeline_; }
    QTableWidget* Relatives() const { return relatives_; }
    QTabWidget* Pages() const { return pages_; }
    WhereToLookPanel* WhereToLook() const { return whereToLook_; }
    QPushButton* OpenInBirthRangeButton() const { return openInBirthRange_; }

private:
    QString DateText(DaySerial day) const;
    QString DaysText(const tree::EventDays& days) const;
    QString BirthsText(const BirthSet& births) const;

    std::shared_ptr<const TreeCheckResult> result_;
    tree::PersonIndex person_ = tree::NoIndex;
    tree::PersonView view_;
    tree::FindingDateWriting dates_;
    BirthRangePort* birthRange_ = nullptr;

    QLabel* heading_ = nullptr;
    QTableWidget* records_ = nullptr;
    BirthTimeline* timeline_ = nullptr;
    QTableWidget* relatives_ = nullptr;
    QTabWidget* pages_ = nullptr;
    WhereToLookPanel* whereToLook_ = nullptr;
    QPushButton* openInBirthRange_ = nullptr;
};

} // namespace chronika
