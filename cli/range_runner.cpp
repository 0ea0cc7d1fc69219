// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/range_runner.h"

#include <algorithm>
#include <cctype>

#include "calc/bracket_text.h"
#include "calc/census_presets.h"
#include "calc/date_text.h"
#include "calc/gedcom_date.h"
#include "calendar/failure.h"
#include "cli/csv_header.h"
#include "cli/reused_string.h"
#include "cli/row_calculator.h"

namespace chronika {

namespace {

constexpr std::array<std::string_view, 7> ColumnNames{
    "person", "event", "census", "years", "months", "days", "rule"};
constexpr std::array<std::string_view, 7> OutputColumns{
    "person", "earliest", "latest", "candidates", "phrase", "conflict", "error"};
// A range of at most this many days lists them in the candidates column.
constexpr std::int64_t MaxCandidates = 7;

std::string RuleNames()
{
    std::string names;
    for (const AgeRule rule : AllAgeRules) {
        names += names.empty() ? "" : ", ";
        names += AgeRuleName(rule);
    }
    return names;
}

// The dates of the pattern are digits and bytes that need no quotes.
bool DatesNeverQuoted(const CalcDefaults& defaults)
{
    const auto bytes = NumericDatePatternBytes(defaults.Pattern, defaults.Settings);
    return bytes && CsvWriter::NeverQuoted(*bytes);
}

} // namespace

RangeRunner::RangeRunner(const CalcDefaults& defaults, std::optional<AgeRule> rule)
    : defaults_(defaults), rule_(rule),
      plainDates_(DatesNeverQuoted(defaults))
{
}

RangeRunner::Totals RangeRunner::Run(CsvReader& reader, CsvWriter& writer)
{
    if (!reader.ReadRecord()) {
        throw Failure("no header line: the first line names the columns ("
                      "person,event,years,months,days,rule)");
    }
    ReadHeader(reader.Fields(), reader.RecordLine());
    for (const std::string_view title : OutputColumns) {
        writer.Field(title);
    }
    writer.EndRecord();
    while (reader.ReadRecord()) {
        const std::vector<std::string_view>& fields = reader.Fields();
        // A named person goes on while the name repeats; an unnamed row is
        // a person of its own.
        const std::string_view person =
            fields.size() == headerFields_ ? Cell(fields, PersonColumn) : std::string_view{};
        if (havePerson_ && !(personNamed_ && !person.empty() && person == person_)) {
            WritePerson(writer);
        }
        if (!havePerson_) {
            havePerson_ = true;
            personNamed_ = !person.empty();
            CopyInto(person_, person);
        }
        ReadRecord(fields, reader.RecordLine());
    }
    if (havePerson_) {
        WritePerson(writer);
    }
    return totals_;
}

void RangeRunner::ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line)
{
    const std::string where = "line " + std::to_string(line) + ": ";
    headerFields_ = names.size();
    FindColumns(names, ColumnNames, columns_, line);
    if ((!columns_[EventColumn] && !columns_[CensusColumn]) || !columns_[YearsColumn]) {
        throw Failure(where + "the header line needs years and event (or census) columns;"
                              " person, months, days and rule are optional");
    }
}

std::string_view RangeRunner::Cell(const std::vector<std::string_view>& fields, Column column) const
{
    return columns_[column] ? fields[*columns_[column]] : std::string_view{};
}

void RangeRunner::ReadRecord(const std::vector<std::string_view>& fields, std::uint64_t line)
{
    if (!error_.empty()) {
        return; // the person has failed already; the first reason stands
    }
    try {
        if (fields.size() != headerFields_) {
            throw Failure(FieldCountMismatch(fields.size(), headerFields_));
        }
        records_.Add(RecordSet(fields), line);
    } catch (const Failure& failure) {
        error_ = "line " + std::to_string(line) + ": " + failure.what();
    }
}

BirthSet RangeRunner::RecordSet(const std::vector<std::string_view>& fields)
{
    // The census cell, or an event cell naming a census, gives the day and
    // the rule a rule cell or --rule leaves open.
    std::string_view eventText = Cell(fields, CensusColumn);
    if (eventText.empty()) {
        eventText = Cell(fields, EventColumn);
    }
    const CensusPreset* census = CensusPresetByCode(eventText);
    if (eventText.empty()) {
        throw Failure("no event date or census");
    }
    const Ymd event = census != nullptr ? census->Day : EventDay(eventText);
    const std::string_view ruleText = Cell(fields, RuleColumn);
    std::optional<AgeRule> rule = ruleText.empty() ? rule_ : AgeRuleFromName(ruleText);
    if (!rule && !ruleText.empty()) {
        throw Failure("'" + std::string(ruleText) + "' is not a rule (" + RuleNames() + ")");
    }
    RecordedAge age;
    const std::string_view yearsText = Cell(fields, YearsColumn);
    age.Months = AgeCellNumber(Cell(fields, MonthsColumn));
    age.Days = AgeCellNumber(Cell(fields, DaysColumn));
    const bool bracketText = yearsText.ends_with('+') || yearsText.find('-', 1) != std::string_view::npos;
    if (rule == AgeRule::Bracket || (!rule && census != nullptr && census->Rule == AgeRule::Bracket)) {
        ReadBracket(yearsText, age);
    } else if (!bracketText) {
        age.Years = AgeCellNumber(yearsText);
    } else {
        throw Failure("'" + std::string(yearsText) + "' is a bracket: give the rule bracket");
    }
    if (!rule) {
        rule = census != nullptr ? PresetRuleFor(*census, age) : AgeRule::Years;
    }
    return BirthSetOf(event, age, *rule);
}

const Ymd& RangeRunner::EventDay(std::string_view text)
{
    if (text != lastEventText_ || lastEventText_.empty()) {
        lastEvent_ = YmdFromText(text, defaults_.Settings, defaults_.CurrentYear);
        CopyInto(lastEventText_, text);
    }
    return lastEvent_;
}

void RangeRunner::WriteDate(CsvWriter& writer, const Ymd& date)
{
    text_.clear();
    AppendTextFromYmd(text_, defaults_.Pattern, date, defaults_.Settings);
    if (plainDates_) {
        writer.PlainField(text_);
    } else {
        writer.Field(text_);
    }
}

void RangeRunner::WritePerson(CsvWriter& writer)
{
    ++totals_.Persons;
    writer.Field(person_);
    const BirthSet& common = records_.Common();
    const std::optional<RecordsConflict> conflict = records_.Conflict();
    if (!error_.empty() || conflict) {
        for (int field = 0; field < 4; ++field) {
            writer.PlainField(std::string_view{});
        }
        writer.Field(conflict && error_.empty() ? ConflictText(*conflict, "line") : std::string());
        writer.Field(error_);
        totals_.Failed += error_.empty() ? 0 : 1;
    } else {
        const Ymd first = YmdFromDaySerial(common.First());
        const Ymd last = YmdFromDaySerial(common.Last());
        WriteDate(writer, first);
        WriteDate(writer, last);
        text_.clear();
        if (common.DayCount() <= MaxCandidates) {
            const auto add = [&](DaySerial day) {
                text_ += text_.empty() ? "" : "; ";
                AppendTextFromYmd(text_, defaults_.Pattern, YmdFromDaySerial(day), defaults_.Settings);
            };
            if (common.IsListed()) {
                std::ranges::for_each(common.ListedDays(), add);
            } else {
                for (DaySerial day = common.First(); day <= common.Last(); ++day) {
                    add(day);
                }
            }
        }
        writer.Field(text_);
        text_.clear();
        AppendGedcomPhrase(text_, first, last);
        writer.PlainField(text_);
        writer.PlainField(std::string_view{});
        writer.PlainField(std::string_view{});
    }
    writer.EndRecord();
    havePerson_ = false;
    records_.Clear();
    error_.clear();
}

} // namespace chronika
