// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/person_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/date_text_in_force.h"
#include "tree/where_to_look.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/window_ports.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/tree_check/where_to_look_panel.h"

namespace chronika {

namespace {

// Shows one person's records, relatives, birth timeline and likely life, and can pass the person's
// counted ages to the Birth Range window. ShowPerson keeps the shared result, the person's index,
// the date writing and a computed view, then fills every child widget from them; the button's
// handler later reads the same state. Clear returns the panel to its empty state and also ends the
// constructor. The date writing must be stored before any date text is made, because the text
// helpers read it from the member.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidget* NewTable(const QStringList& headers, const QString& name, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then moves on to the next widget instead of stepping through the cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The row must already exist, so callers set the row count first. The table takes ownership of
// each item and deletes the one it replaces.
void SetRow(QTableWidget* table, int row, const QStringList& cells, bool conflicting = false)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (conflicting)
            item->setForeground(Qt::red);
        table->setItem(row, column, item);
    }
}

QString YearsText(const std::pair<std::int32_t, std::int32_t>& years)
{
    // Equal ends give one number, as in "30"; otherwise the text is "30 to 31".
    return years.first == years.second ? QString::number(years.first)
                                       : QStringLiteral("%1 to %2").arg(years.first).arg(years.second);
}

} // namespace

PersonPanel::PersonPanel(TodayClock today, QWidget* parent) : QWidget(parent)
{
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("PersonHeading"));
    heading_->setTextFormat(Qt::PlainText);
    openInBirthRange_ = new QPushButton(QStringLiteral("Open in &Birth Range"), this);
    openInBirthRange_->setToolTip(QStringLiteral("Send this person's ages to the Birth Range window"));
    connect(openInBirthRange_, &QPushButton::clicked, this,
            [this] { RunCommand([this] { OpenInBirthRangeClick(); }); });
    records_ = NewTable({QStringLiteral("Event"), QStringLiteral("Date"), QStringLiteral("Age"),
                         QStringLiteral("Births it allows"), QStringLiteral("Line")},
                        QStringLiteral("Records"), this);
    timeline_ = new BirthTimeline(this);
    relatives_ = NewTable({QStringLiteral("Relation"), QStringLiteral("Name"), QStringLiteral("Born"),
                           QStringLiteral("Parent's age at the birth")},
                          QStringLiteral("Parents and children"), this);

    // The clock is moved into this panel, so the constructor must not use it below this point.
    whereToLook_ = new WhereToLookPanel(std::move(today), this);

    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(openInBirthRange_);
    // Two pages: the records with the family, and where to look next.
    pages_ = new QTabWidget(this);
    auto* recordsPage = new QWidget(pages_);
    auto* tables = new QHBoxLayout(recordsPage);
    // The stretch factors share the page's width 3 to 2 in favour of the records.
    tables->addWidget(records_, 3);
    tables->addWidget(relatives_, 2);
    pages_->addTab(recordsPage, QStringLiteral("Re&cords and family"));
    pages_->addTab(whereToLook_, QStringLiteral("Where to &look next"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    // The timeline lies outside the tabs, so it stays in sight whichever page is open.
    layout->addWidget(timeline_);
    // Must come last, since it touches the heading, both tables, the timeline, the button and the
    // where-to-look panel.
    Clear();
}

QString PersonPanel::DateText(DaySerial day) const
{
    return QString::fromStdString(TextInForce(dates_.Pattern, day, dates_.Settings, dates_.Calendar));
}

QString PersonPanel::DaysText(const tree::EventDays& days) const
{
    // No known days gives an empty cell; First and Last are read only after this test.
    if (!days.HasDays())
        return QString();
    return days.First == days.Last
               ? DateText(days.First)
               : QStringLiteral("%1 to %2").arg(DateText(days.First), DateText(days.Last));
}

QString PersonPanel::BirthsText(const BirthSet& births) const
{
    if (births.IsEmpty())
        return QString();
    // Separate days are joined with "or". This case comes before the range below, because "first
    // to last" would suggest that the days between them are possible too.
    if (births.IsListed()) {
        QStringList days;
        for (const DaySerial day : births.ListedDays())
            days << DateText(day);
        return days.join(QStringLiteral(" or "));
    }
    return births.First() == births.Last()
               ? DateText(births.First())
               : QStringLiteral("%1 to %2").arg(DateText(births.First()), DateText(births.Last()));
}

void PersonPanel::Clear()
{
    // Without a result the button's handler returns at once, so result and person are dropped
    // together. The date writing is kept and handed on below.
    result_.reset();
    person_ = tree::NoIndex;
    view_ = tree::PersonView();
    heading_->setText(QStringLiteral("Select a finding to see the person's records."));
    records_->setRowCount(0);
    relatives_->setRowCount(0);
    timeline_->SetBars({}, BirthSet());
    // With no life given, the panel gets a lifespan of 0 and the date writing last in use.
    whereToLook_->SetLife(std::nullopt, 0, dates_);
    openInBirthRange_->setEnabled(false);
}

void PersonPanel::ShowPerson(std::shared_ptr<const TreeCheckResult> result, tree::PersonIndex person,
                             const tree::FindingDateWriting& dates, std::int32_t lifespanMaxYears)
{
    // Findings about the file itself carry NoIndex and end here, as does a result without dates.
    if (person == tree::NoIndex || !result || !result->Dates) {
        Clear();
        // Has to follow Clear, which sets its own prompt in the heading.
        heading_->setText(QStringLiteral("A line of the file: no person to show."));
        return;
    }
    // The parameter is empty after this move, so everything below reads the member. Holding the
    // pointer keeps the tree and names alive for the later click.
    result_ = std::move(result);
    person_ = person;
    dates_ = dates;
    const tree::FamilyTree& tree = result_->Tree;
    view_ = tree::ViewOfPerson(tree, *result_->Dates, person);
    heading_->setText(QStringLiteral("%1 (%2), line %3")
                          .arg(result_->Names[person], Text(tree.Text(tree.People[person].Xref)))
                          .arg(tree.People[person].Line));

    // Creates the rows that SetRow fills and drops surplus ones left from the person shown before.
    records_->setRowCount(static_cast<int>(view_.Records.size()));
    std::vector<BirthTimeline::Bar> bars;
    bool counted = false;
    for (std::size_t i = 0; i < view_.Records.size(); ++i) {
        const tree::PersonRecord& record = view_.Records[i];
        SetRow(records_, static_cast<int>(i),
               {Text(record.Tag), Text(record.Date), Text(record.Age), BirthsText(record.Births),
                QString::number(record.Line)},
               record.Conflicting);
        // A record that allows no births gets no bar, but the label still follows the table row:
        // if only records 1 and 3 have births, the bars are labelled "1" and "3".
        if (!record.Births.IsEmpty())
            bars.push_back({QString::number(i + 1), record.Births, record.Conflicting});
        // True once at least one record can be counted; after that the short circuit skips further
        // calls.
        counted = counted || tree::CountedRecordOf(record).has_value();
    }
    timeline_->SetBars(std::move(bars), view_.Common);
    // Enabled only when there is something to send and a Birth Range port to receive it.
    openInBirthRange_->setEnabled(counted && birthRange_ != nullptr);

    relatives_->setRowCount(static_cast<int>(view_.Relatives.size()));
    // The order must match the values of the relation enum, which is cast to the subscript below:
    // 0 is father, 1 mother and 2 child.
    static const char* const Relations[] = {"father", "mother", "child"};
    for (std::size_t i = 0; i < view_.Relatives.size(); ++i) {
        const tree::Relative& relative = view_.Relatives[i];
        SetRow(relatives_, static_cast<int>(i),
               {QString::fromLatin1(Relations[static_cast<int>(relative.Of)]),
                result_->Names[relative.Person], DaysText(relative.Birth),
                relative.ParentAge ? YearsText(*relative.ParentAge) : QString()});
    }
    // Widths are fitted after both tables are filled, so that they take this person's texts into
    // account.
    records_->resizeColumnsToContents();
    relatives_->resizeColumnsToContents();
    // The check's last estimate of the person is the narrowest (the family's).
    const tree::Finding* estimate = nullptr;
    // The loop has no break because a later match must replace an earlier one. The pointer refers
    // into the result held by this panel, and stays null when no estimate with both ends exists.
    for (const tree::Finding& finding : result_->Findings) {
        if (finding.Person == person && finding.Rule.starts_with("estimated-birth") && finding.Earliest
            && finding.Latest)
            estimate = &finding;
    }
    whereToLook_->SetLife(tree::LikelyLifeOf(view_, estimate), lifespanMaxYears, dates_);
}

void PersonPanel::OpenInBirthRangeClick()
{
    // A held result also means a valid person, since ShowPerson sets both and Clear drops both;
    // the name lookup at the end relies on this.
    if (!birthRange_ || !result_)
        return;
    std::vector<AgeRecordTexts> records;
    for (const tree::PersonRecord& record : view_.Records) {
        // The same test that enabled the button, so records that cannot be counted are left out
        // and an enabled button has at least one to send.
        if (const auto counted = tree::CountedRecordOf(record)) {
            // The event day is written with the panel's current date pattern and calendar, so the
            // Birth Range window receives text rather than a day number.
            records.push_back({.Event = DateText(counted->Event),
                               .Years = QString::number(counted->Age.Years),
                               .Months = QString::number(counted->Age.Months),
                               .Days = QString::number(counted->Age.Days),
                               .Rule = Text(AgeRuleName(counted->Rule))});
        }
    }
    birthRange_->OpenPerson(result_->Names[person_], records);
}

} // namespace chronika
