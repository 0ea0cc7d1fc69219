// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window's answer: the selected person's records in the
// table, what they allow (all of them, or the best fit under Allow ± years),
// any conflict, and the timeline.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "calc/best_fit.h"
#include "calc/birth_records.h"
#include "calc/bracket_text.h"
#include "calc/calculation.h"
#include "calc/census_presets.h"
#include "calc/date_patterns.h"
#include "calc/date_text_in_force.h"
#include "calc/gedcom_date.h"
#include "calc/record_cells.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/birth_range/rule_words.h"
#include "ui/birth_range/utf8_text.h"

namespace chronika {

namespace {

// "2 years 0 months 9 days", as Age at Event counts from the one to the other.
QString SpanWords(DaySerial from, DaySerial to)
{
    const AgeSpan span = CountAgeOfDays(YmdFromDaySerial(from), YmdFromDaySerial(to));
    // Only exactly 1 takes the singular, so zero reads "0 months".
    const auto part = [](std::int32_t n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    return part(span.Years, "year", "years") + QLatin1Char(' ') + part(span.Months, "month", "months")
           + QLatin1Char(' ') + part(span.Days, "day", "days");
}

QString AgeText(const WrittenRecord& record)
{
    // A bracket age is written out as its own text; under the other rules this cell holds the
    // years alone, as months and days have columns of their own.
    return record.Rule == AgeRule::Bracket ? FromUtf8(BracketText(record.Age))
                                           : QString::number(record.Age.Years);
}

} // namespace

QString BirthRangeWindow::DateText(DaySerial day) const
{
    // The pattern, settings and calendar are read at each call, so dates already shown keep their
    // old form until Recalculate() runs again.
    return FromUtf8(TextInForce(DateFmtPatterns[static_cast<std::size_t>(PatternIndex())], day, settings_,
                                CalendarInForce()));
}

QString BirthRangeWindow::SetText(const BirthSet& set) const
{
    // Tested first, because an empty set has no first or last day to write.
    if (set.IsEmpty()) {
        return QStringLiteral("none");
    }
    // A set of one day is written as that day, not as a range from the day to itself.
    if (set.First() == set.Last()) {
        return DateText(set.First());
    }
    return DateText(set.First()) + QStringLiteral(" to ") + DateText(set.Last());
}

// A tombstone's row gives both counts side by side, "05 Oct 1824 by the
// mason's count, 04 Oct 1824 by the clerk's"; every other row its set.
QString BirthRangeWindow::BirthsText(const WrittenRecord& record, const BirthSet& set) const
{
    if (record.Rule != AgeRule::Tombstone) {
        return SetText(set);
    }
    const Ymd event = EventOf(record);
    // Both counts are worked out again from the event's day and the age, because the one set
    // passed in does not tell them apart.
    const TombstoneCounts counts = TombstoneBirths(
        static_cast<DaySerial>(DaySerialOfValidYmd(event.Year, event.Month, event.Day)), record.Age);
    return SetText(counts.Anniversary) + QStringLiteral(" by the mason's count, ") + SetText(counts.ThirtyDay)
           + QStringLiteral(" by the clerk's");
}

// "records 1 and 2 are 740 days apart, 2 years 0 months 9 days: BET 31 MAR
// 1805 AND 30 MAR 1806; BET 8 APR 1808 AND 7 APR 1809"; the span runs from
// the last day the earlier record allows over the gap.
QString BirthRangeWindow::ConflictWords(const RecordsConflict& conflict) const
{
    // One record named on both sides has no second set to measure a gap to, so the general text is
    // used.
    if (conflict.First == conflict.Second) {
        return FromUtf8(ConflictText(conflict, "record"));
    }
    // Records are numbered by row, not by date, so either may be the earlier. In the example
    // above, the smaller last day is 30 Mar 1806; adding 740 days gives 8 Apr 1808, the first day
    // of the later set, and the words become 2 years 0 months 9 days.
    const DaySerial from = std::min(conflict.FirstSet.Last(), conflict.SecondSet.Last());
    const DaySerial to = from + static_cast<DaySerial>(conflict.DaysApart);
    std::string phrases;
    AppendGedcomPhrase(phrases, conflict.FirstSet);
    phrases += "; ";
    AppendGedcomPhrase(phrases, conflict.SecondSet);
    return QStringLiteral("records %1 and %2 are %3 %4 apart, %5: %6")
        .arg(conflict.First)
        .arg(conflict.Second)
        .arg(conflict.DaysApart)
        .arg(conflict.DaysApart == 1 ? QStringLiteral("day") : QStringLiteral("days"), SpanWords(from, to),
             FromUtf8(phrases));
}

// Rebuilds the whole answer from the selected person's records: first the table and the birth
// sets, then the summary, then the fields and the timeline drawn from it. Nothing is updated
// piecemeal, so whatever changes the persons calls this afterwards, as SetPersons() and
// AddPerson() do.
void BirthRangeWindow::Recalculate()
{
    const std::vector<WrittenRecord>& records = Records();
    // A sole person can be removed only while holding records; SetPersons() then puts a new, empty
    // person in their place, so the list is never left empty.
    removePerson_->setEnabled(persons_.size() > 1 || !records.empty());
    BirthRecords combined;
    std::vector<BirthSet> sets;
    std::vector<LabelledSet> labelled;
    // Drops rows left from a longer list, so that row i is record i from here on.
    table_->setRowCount(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const WrittenRecord& record = records[i];
        sets.push_back(BirthSetOfRecord(record));
        // Labels count from 1: row 0 is record 1 in the conflict, the left-out list and the
        // timeline alike.
        combined.Add(sets.back(), i + 1);
        labelled.push_back({sets.back(), i + 1});
        // A record without a census preset gives null here, and its event cell shows the date
        // alone.
        const CensusPreset* census = CensusPresetByCode(record.Census);
        const Ymd event = EventOf(record);
        const QString eventText =
            DateText(static_cast<DaySerial>(DaySerialOfValidYmd(event.Year, event.Month, event.Day)));
        // The texts stand in the table's column order; a new column needs its text at the matching
        // place.
        const QString cells[ColumnCount] = {
            census != nullptr ? FromUtf8(census->Caption) + QStringLiteral(", ") + eventText : eventText,
            AgeText(record),
            QString::number(record.Age.Months),
            QString::number(record.Age.Days),
            RuleWords(record.Rule),
            BirthsText(record, sets.back()),
        };
        for (int column = 0; column < ColumnCount; ++column) {
            // The table owns its items and deletes the one it replaces.
            table_->setItem(static_cast<int>(i), column, new QTableWidgetItem(cells[column]));
        }
    }

    // Every value shown comes from the summary `range` writes its line from.
    PersonSummary summary;
    const GedcomWriting writing{.Calendar = CalendarInForce().InForce};
    // At 0 years every record has to be met; above 0 the best fit may leave some out, and works
    // from the labelled sets to name them.
    if (ToleranceYears() > 0) {
        SummarizeBestFit(FindBestFit(labelled, ToleranceYears()), summary, writing);
    } else {
        SummarizeRecords(combined, summary, writing);
    }
    QStringList leftOut;
    for (const std::uint64_t label : summary.LeftOut) {
        // Goes back from label to row, so label 3 reads row 2. The table must already be filled by
        // now.
        leftOut << QStringLiteral("record %1, %2")
                       .arg(label)
                       .arg(table_->item(static_cast<int>(label - 1), EventColumn)->text());
    }
    leftOut_->setText(leftOut.join(QStringLiteral("; ")));
    earliest_->setText(summary.HasAnswer() ? DateText(summary.Earliest()) : QString());
    latest_->setText(summary.HasAnswer() ? DateText(summary.Latest()) : QString());
    QStringList days;
    for (std::size_t k = 0; k < summary.CandidateCount; ++k) {
        days << DateText(summary.Candidates[k]);
    }
    // Without an answer the field is blank. Otherwise the candidate days are listed when the
    // summary holds them, and only counted when it does not: a DayCount of 365 with no candidates
    // shows "365 days".
    candidates_->setText(!summary.HasAnswer()         ? QString()
                         : summary.CandidateCount > 0 ? days.join(QStringLiteral(", "))
                                                      : QStringLiteral("%1 days").arg(summary.DayCount));
    phrase_->setText(FromUtf8(summary.Phrase));
    copy_->setEnabled(summary.HasAnswer());
    const std::optional<RecordsConflict>& conflict = summary.Conflict;
    QString conflictText;
    if (conflict) {
        conflictText = QStringLiteral("Conflict: ") + ConflictWords(*conflict);
    }
    conflict_->setText(conflictText);
    // Hidden as well as emptied, so that no earlier conflict stays on view.
    conflict_->setVisible(conflict.has_value());

    std::vector<BirthTimeline::Bar> bars;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::uint64_t label = i + 1;
        // A record the best fit leaves out is drawn as a conflicting one.
        const bool conflicting = (conflict && (conflict->First == label || conflict->Second == label))
                                 || std::ranges::find(summary.LeftOut, label) != summary.LeftOut.end();
        // The bar carries the same label as the table row, so sets must keep the order of the
        // records.
        bars.push_back({QString::number(label), sets[i], conflicting});
    }
    timeline_->SetBars(std::move(bars), summary.Common);
}

} // namespace chronika
