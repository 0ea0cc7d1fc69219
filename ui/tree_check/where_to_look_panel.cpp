// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/where_to_look_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/date_text_in_force.h"
#include "calendar/failure.h"
#include "ui/base/failure_reporter.h"

namespace chronika {

namespace {

// Shows one person's likely lifetime as a sentence, a table of the censuses to search and an
// answer to whether they were alive on a typed day. SetLife fills the sentence and table and
// stores the life, lifespan limit and date writing. AliveOnChange later reads those stored values,
// so its answer rests on the same person and calendar as the table. The constructor ends in
// SetLife with no life, which gives the panel its empty state.
QString Text(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "35", "35 or 36", "35 to 40"; 1841's 5s are one step apart.
QString AgesText(const tree::CensusToSearch& census)
{
    // With Rounded5, ages from 15 up move in fives, so 35 and 40 differ by one step and read "35
    // or 40", while 35 and 45 read "35 to 45". Below 15 the step is 1, so 10 and 15 read "10 to
    // 15".
    const int step = census.Census->Rule == AgeRule::Rounded5 && census.Youngest >= 15 ? 5 : 1;
    if (census.Youngest == census.Oldest)
        return QString::number(census.Youngest);
    return QString::fromLatin1(census.Oldest - census.Youngest <= step ? "%1 or %2" : "%1 to %2")
        .arg(census.Youngest)
        .arg(census.Oldest);
}

} // namespace

WhereToLookPanel::WhereToLookPanel(TodayClock today, QWidget* parent)
    : QWidget(parent), today_(std::move(today))
{
    lifetime_ = new QLabel(this);
    censuses_ = new QTableWidget(0, 3, this);
    censuses_->setObjectName(QStringLiteral("Censuses"));
    censuses_->setAccessibleName(QStringLiteral("Censuses"));
    censuses_->setHorizontalHeaderLabels(
        {QStringLiteral("Census"), QStringLiteral("Day"), QStringLiteral("Age to look for")});
    censuses_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    censuses_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next field instead of walking through its cells.
    censuses_->setTabKeyNavigation(false);
    censuses_->verticalHeader()->hide();
    censuses_->horizontalHeader()->setStretchLastSection(true);
    auto* aliveLabel = new QLabel(QStringLiteral("Alive &on:"), this);
    aliveOn_ = new QLineEdit(this);
    aliveOn_->setAccessibleName(QStringLiteral("Alive on"));
    aliveLabel->setBuddy(aliveOn_);
    aliveAnswer_ = new QLabel(this);
    connect(aliveOn_, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { AliveOnChange(); }); });
    auto* alive = new QHBoxLayout;
    alive->addWidget(aliveLabel);
    alive->addWidget(aliveOn_);
    alive->addWidget(aliveAnswer_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lifetime_);
    layout->addWidget(censuses_, 1);
    layout->addLayout(alive);
    // Must come after the widgets are created, since SetLife writes to them.
    SetLife(std::nullopt, 0, {});
}

QString WhereToLookPanel::DateText(DaySerial day) const
{
    return QString::fromStdString(TextInForce(dates_.Pattern, day, dates_.Settings, dates_.Calendar));
}

void WhereToLookPanel::SetLife(const std::optional<tree::LikelyLife>& life, std::int32_t lifespanMaxYears,
                               const tree::FindingDateWriting& dates)
{
    life_ = life;
    lifespanMaxYears_ = lifespanMaxYears;
    dates_ = dates;
    // The old answer was about the previous life. The typed day stays, and Enter answers it for
    // the new one.
    aliveAnswer_->clear();
    aliveOn_->setEnabled(life.has_value());
    if (!life) {
        lifetime_->setText(QStringLiteral("No birth date, and no ages that give one: nothing to look for."));
        censuses_->setRowCount(0);
        return;
    }
    const QString births =
        life->BirthFirst == life->BirthLast
            ? DateText(life->BirthFirst)
            : QStringLiteral("%1 to %2").arg(DateText(life->BirthFirst), DateText(life->BirthLast));
    lifetime_->setText(
        life->Death
            ? QStringLiteral("Born %1, died by %2.").arg(births, DateText(life->Death->Last))
            : QStringLiteral("Born %1; no death: up to %2 years after.").arg(births).arg(lifespanMaxYears));
    const std::vector<tree::CensusToSearch> censuses = tree::CensusesToSearch(*life, lifespanMaxYears);
    // Rows must exist before setItem fills them. The table owns its items and deletes those that
    // are replaced or cut off.
    censuses_->setRowCount(static_cast<int>(censuses.size()));
    for (std::size_t i = 0; i < censuses.size(); ++i) {
        const CensusPreset& census = *censuses[i].Census;
        const int row = static_cast<int>(i);
        censuses_->setItem(row, 0, new QTableWidgetItem(Text(census.Caption)));
        censuses_->setItem(row, 1,
                           new QTableWidgetItem(DateText(static_cast<DaySerial>(
                               DaySerialFromYmd(census.Day.Year, census.Day.Month, census.Day.Day)))));
        censuses_->setItem(row, 2, new QTableWidgetItem(AgesText(censuses[i])));
    }
    censuses_->resizeColumnsToContents();
}

void WhereToLookPanel::AliveOnChange()
{
    // Cleared first, so that leaving early shows no answer from an earlier day.
    aliveAnswer_->clear();
    if (!life_ || aliveOn_->text().trimmed().isEmpty())
        return;
    // The clock is read on each call, so a window left open over New Year uses the new year.
    const int currentYear = YmdFromDaySerial(today_()).Year;
    const DateInForce day = DateInForceFromText(aliveOn_->text().toStdString(), dates_.Settings, currentYear,
                                                *dates_.Calendar.InForce);
    // Indexed by the value of AliveOn's result, so the order must match that enumeration: 0 gives
    // "certainly alive".
    static const char* const Answers[] = {"certainly alive", "possibly alive", "certainly not alive"};
    aliveAnswer_->setText(QString::fromLatin1(Answers[static_cast<int>(
        tree::AliveOn(*life_, static_cast<DaySerial>(day.Date), lifespanMaxYears_))]));
}

} // namespace chronika
