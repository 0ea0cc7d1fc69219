// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window's persons: the list beside the records, and the
// port by which another window hands a person over.
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "calc/record_cells.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/birth_range/utf8_text.h"

namespace chronika {

namespace {

// "Person 3": the first "Person N" no person is called yet.
QString UnusedPersonName(const std::vector<BirthRangePerson>& persons)
{
    for (std::size_t n = persons.size() + 1;; ++n) {
        const QString name = QStringLiteral("Person %1").arg(n);
        if (std::none_of(persons.begin(), persons.end(),
                         [&name](const BirthRangePerson& p) { return p.Name == name; })) {
            return name;
        }
    }
}

} // namespace

void BirthRangeWindow::SetPersons(std::vector<BirthRangePerson> persons, int current)
{
    if (persons.empty()) {
        persons.push_back({UnusedPersonName({}), {}});
    }
    persons_ = std::move(persons);
    current_ = current >= 0 && current < static_cast<int>(persons_.size()) ? current : 0;
    ShowPersons();
    Recalculate();
}

// The list is written anew from persons_, its signals held back meanwhile.
void BirthRangeWindow::ShowPersons()
{
    const QSignalBlocker quiet(personsList_);
    personsList_->clear();
    for (const BirthRangePerson& person : persons_) {
        auto* item = new QListWidgetItem(person.Name, personsList_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    personsList_->setCurrentRow(current_);
}

void BirthRangeWindow::AddPerson(BirthRangePerson person)
{
    persons_.push_back(std::move(person));
    current_ = static_cast<int>(persons_.size()) - 1;
    ShowPersons();
    Recalculate();
}

void BirthRangeWindow::NewPersonClick()
{
    AddPerson({UnusedPersonName(persons_), {}});
    RenamePersonClick();
}

void BirthRangeWindow::RenamePersonClick()
{
    QListWidgetItem* item = personsList_->item(current_);
    personsList_->setFocus(Qt::OtherFocusReason);
    personsList_->scrollToItem(item);
    personsList_->editItem(item);
}

void BirthRangeWindow::RemovePersonClick()
{
    persons_.erase(persons_.begin() + current_);
    // The one below takes its place, or the one above when it was the last.
    const int next = std::min(current_, static_cast<int>(persons_.size()) - 1);
    SetPersons(std::move(persons_), next);
}

void BirthRangeWindow::OpenPerson(const QString& name, const std::vector<AgeRecordTexts>& records)
{
    BirthRangePerson person{name.simplified().isEmpty() ? UnusedPersonName(persons_) : name.simplified(), {}};
    const DateContext context{.Settings = &settings_,
                              .CurrentYear = YmdFromDaySerial(today_()).Year,
                              .Calendar = CalendarInForce().InForce};
    QStringList refused;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const AgeRecordTexts& texts = records[i];
        const std::string event = texts.Event.toStdString();
        const std::string years = texts.Years.toStdString();
        const std::string months = texts.Months.toStdString();
        const std::string days = texts.Days.toStdString();
        const std::string rule = texts.Rule.toStdString();
        try {
            person.Records.push_back(
                RecordFromCells(
                    {.Event = event, .Years = years, .Months = months, .Days = days, .Rule = rule}, context)
                    .Record);
        } catch (const RecordCellFailure& failure) {
            refused << QStringLiteral("record %1 (%2): %3")
                           .arg(i + 1)
                           .arg(FromUtf8(RecordCellName(failure.Cell())), QString::fromUtf8(failure.what()));
        }
    }
    // Shown first: a first showing reads the stored persons, which would
    // otherwise take the new one's place.
    ShowTool();
    AddPerson(std::move(person));
    // The person is kept with what did read; what did not is said, not lost silently.
    if (!refused.isEmpty()) {
        throw Failure(QStringLiteral("%1: left out %2")
                          .arg(persons_.back().Name, refused.join(QStringLiteral("; ")))
                          .toStdString());
    }
}

} // namespace chronika
