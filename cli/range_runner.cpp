// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/range_runner.h"

#include <utility>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calendar/failure.h"
#include "cli/csv_header.h"
#include "cli/reused_string.h"

namespace chronika {

namespace {

// Turns CSV rows of recorded ages into one line per person, holding one person at a time. Run
// takes the header first, which fixes the column places, then adds each row's birth dates to the
// current person through ReadRecord; a change of name, an unnamed row or the end of input makes
// WritePerson summarise, write and reset that state. A row that cannot be read leaves its reason
// in error_, and its person still gets a line, with the error in place of dates. ColumnNames keeps
// the order of the Column enum, whose values index columns_.
constexpr std::array<std::string_view, 7> ColumnNames{"person", "event", "census", "years",
                                                      "months", "days",  "rule"};
// WritePerson fills these by position, so a title added or moved here needs the same change in
// both of its branches.
constexpr std::array<std::string_view, 7> OutputColumns{"person", "earliest", "latest", "candidates",
                                                        "phrase", "conflict", "error"};

// The dates of the pattern are digits and bytes that need no quotes.
bool DatesNeverQuoted(const CalcDefaults& defaults)
{
    // A pattern for which no byte set comes back counts as possibly quoted, and its dates go
    // through the writer's checking Field.
    const auto bytes = NumericDatePatternBytes(defaults.Pattern, defaults.Settings);
    return bytes && CsvWriter::NeverQuoted(*bytes);
}

} // namespace

// The runner keeps a reference to defaults, and dates_ a pointer into it, so defaults must outlive
// the runner. Calendar.InForce is dereferenced here and must be set.
RangeRunner::RangeRunner(const CalcDefaults& defaults, std::optional<AgeRule> rule,
                         std::optional<std::int32_t> tolerance)
    : defaults_(defaults), dates_{.Settings = &defaults.Settings,
                                  .CurrentYear = defaults.CurrentYear,
                                  .Calendar = defaults.Calendar.InForce},
      gregorianAlways_(IsGregorianAlways(*defaults.Calendar.InForce)), rule_(rule), tolerance_(tolerance),
      plainDates_(DatesNeverQuoted(defaults))
{
}

RangeRunner::Totals RangeRunner::Run(CsvReader& reader, CsvWriter& writer)
{
    if (!reader.ReadRecord()) {
        throw Failure("no header line: the first line names the columns ("
                      "person,event,years,months,days,rule)");
    }
    // The delimiter has to be set before the first field is written. The header is also checked
    // before any output, so a refused header leaves no half-written answer.
    writer.SetDelimiter(reader.Delimiter());
    ReadHeader(reader.Fields(), reader.RecordLine());
    // A spreadsheet that marked its file as UTF-8 gets its answers marked so.
    if (reader.HadByteOrderMark()) {
        // The mark belongs at the very start of the output, hence before the titles.
        writer.ByteOrderMark();
    }
    for (const std::string_view title : OutputColumns) {
        writer.Field(title);
    }
    // Only under --tolerance, so that the output without it stays as it was.
    if (tolerance_) {
        writer.Field("left_out");
    }
    writer.EndRecord();
    while (reader.ReadRecord()) {
        // A row of the wrong width counts as unnamed, since its person cell cannot be relied on;
        // Cell would also index past the end of a short one.
        const std::vector<std::string_view>& fields = reader.Fields();
        // A named person goes on while the name repeats; an unnamed row is
        // a person of its own.
        const std::string_view person =
            fields.size() == headerFields_ ? Cell(fields, PersonColumn) : std::string_view{};
        // Rows Ann, Ann, blank, blank, Ann make four persons: the two first rows together, each
        // blank row alone, and Ann again, as only neighbouring rows are joined.
        if (havePerson_ && !(personNamed_ && !person.empty() && person == person_)) {
            WritePerson(writer);
        }
        if (!havePerson_) {
            havePerson_ = true;
            personNamed_ = !person.empty();
            CopyInto(person_, person);
        }
        if (reader.RecordOverlong()) {
            // A person of its own, as an unnamed row: its name went unread.
            error_ = "line " + std::to_string(reader.RecordLine()) + ": " + reader.OverlongReason();
        } else {
            ReadRecord(fields, reader.RecordLine());
        }
    }
    // The last person has no following row to set off the writing. Input with only a header has no
    // person, and gets just the titles.
    if (havePerson_) {
        WritePerson(writer);
    }
    return totals_;
}

void RangeRunner::ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line)
{
    const std::string where = "line " + std::to_string(line) + ": ";
    headerFields_ = names.size();
    headerTitles_.assign(names.begin(), names.end());
    FindColumns(names, ColumnNames, columns_, line);
    if ((!columns_[EventColumn] && !columns_[CensusColumn]) || !columns_[YearsColumn]) {
        throw Failure(where
                      + "the header line needs years and event (or census) columns;"
                        " person, months, days and rule are optional");
    }
}

// A column the header lacks reads as an empty cell. The index is not checked, so the row must have
// headerFields_ fields; both callers test that first.
std::string_view RangeRunner::Cell(const std::vector<std::string_view>& fields, Column column) const
{
    return columns_[column] ? fields[*columns_[column]] : std::string_view{};
}

void RangeRunner::ReadRecord(const std::vector<std::string_view>& fields, std::uint64_t line)
{
    if (!error_.empty()) {
        return; // the person has failed already; the first reason stands
    }
    if (fields.size() != headerFields_) {
        error_ = "line " + std::to_string(line) + ", " + FieldCountMismatch(fields.size(), headerTitles_);
        return;
    }
    try {
        const RecordCells cells{
            .Event = Cell(fields, EventColumn),
            .Census = Cell(fields, CensusColumn),
            .Years = Cell(fields, YearsColumn),
            .Months = Cell(fields, MonthsColumn),
            .Days = Cell(fields, DaysColumn),
            .Rule = Cell(fields, RuleColumn),
        };
        const BirthSet births = RecordFromCells(cells, dates_, rule_).Births;
        // Just one of the two stores is filled in a run, and WritePerson picks its summary by the
        // same test.
        if (tolerance_) {
            fitRecords_.push_back({births, line});
        } else {
            records_.Add(births, line);
        }
    } catch (const RecordCellFailure& failure) {
        error_ = "line " + std::to_string(line) + ", column " + std::string(RecordCellName(failure.Cell()))
                 + ": " + VisibleText(failure.what());
    }
}

// The day by the pattern, in the calendar in force on it; under Gregorian
// always straight from its date, which the summary has converted already.
void RangeRunner::AppendDate(DaySerial day, const Ymd& date)
{
    if (gregorianAlways_) {
        AppendTextFromYmd(text_, defaults_.Pattern, date, defaults_.Settings);
    } else {
        AppendTextInForce(text_, defaults_.Pattern, day, defaults_.Settings, defaults_.Calendar);
    }
}

void RangeRunner::WritePerson(CsvWriter& writer)
{
    ++totals_.Persons;
    writer.Field(person_);
    const GedcomWriting writing{.Calendar = dates_.Calendar};
    if (tolerance_) {
        SummarizeBestFit(FindBestFit(fitRecords_, *tolerance_), summary_, writing);
    } else {
        SummarizeRecords(records_, summary_, writing);
    }
    if (!error_.empty() || !summary_.HasAnswer()) {
        // Blanks for earliest, latest, candidates and phrase, so that conflict and error stay
        // under their titles.
        for (int field = 0; field < 4; ++field) {
            writer.PlainField(std::string_view{});
        }
        // A person with an error shows no conflict, since the summary then lacks at least one row.
        // A conflict alone is an answer and is not counted in Failed.
        writer.Field(summary_.Conflict && error_.empty() ? ConflictText(*summary_.Conflict, "line")
                                                         : std::string());
        writer.Field(error_);
        totals_.Failed += error_.empty() ? 0 : 1;
    } else {
        for (const auto& [day, date] : {std::pair{summary_.Earliest(), summary_.EarliestDate},
                                        std::pair{summary_.Latest(), summary_.LatestDate}}) {
            text_.clear();
            AppendDate(day, date);
            if (plainDates_) {
                writer.PlainField(text_);
            } else {
                writer.Field(text_);
            }
        }
        text_.clear();
        for (std::size_t k = 0; k < summary_.CandidateCount; ++k) {
            text_ += k == 0 ? "" : "; ";
            // Candidates are held as day serials only, so the date AppendDate wants under
            // Gregorian is worked out here.
            AppendDate(summary_.Candidates[k], YmdFromDaySerial(summary_.Candidates[k]));
        }
        writer.Field(text_);
        writer.PlainField(summary_.Phrase);
        writer.PlainField(std::string_view{});
        writer.PlainField(std::string_view{});
    }
    if (tolerance_) {
        // A person whose row failed has no fit to leave lines out of.
        text_.clear();
        // The test of error_ stands in the loop condition, so a failed person still writes the
        // column, but empty, and the line keeps its width.
        for (std::size_t k = 0; error_.empty() && k < summary_.LeftOut.size(); ++k) {
            text_ += k == 0 ? "" : "; ";
            text_ += std::to_string(summary_.LeftOut[k]);
        }
        writer.PlainField(text_);
    }
    writer.EndRecord();
    // Everything gathered for the person is dropped here; an error_ left standing would fail the
    // next person too. The name need not be cleared, as Run overwrites it when the next person
    // starts.
    havePerson_ = false;
    records_.Clear();
    fitRecords_.clear();
    error_.clear();
}

} // namespace chronika
