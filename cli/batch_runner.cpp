#include "cli/batch_runner.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/log_line.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

constexpr std::array<std::string_view, 10> ColumnNames{
    "mode", "birth", "event", "years", "months", "days", "pattern", "qualifier", "months_only",
    "calendar"};
constexpr std::size_t RequiredColumns = 6;
constexpr std::array<std::string_view, 7> OutputColumns{
    "answer", "BirthDate", "EventDate", "AgeYears", "Months", "Days", "error"};

// Header names match whatever their case and surrounding blanks.
bool NamesColumn(std::string_view text, std::string_view name)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::ranges::equal(text, name, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool MonthsOnlyFrom(std::string_view text, bool fallback)
{
    if (text.empty()) {
        return fallback;
    }
    if (text == "0" || text == "1") {
        return text == "1";
    }
    throw Failure("'" + std::string(text) + "' is not a valid months_only value (0 or 1)");
}

// The row's changeover: fallback for an empty cell.
const Changeover* CalendarFrom(std::string_view text, const Changeover* fallback)
{
    if (text.empty()) {
        return fallback;
    }
    const Changeover* changeover = ChangeoverNamed(text);
    if (changeover == nullptr) {
        throw Failure("'" + std::string(text) + "' is not a valid calendar (" + ChangeoverNames() + ")");
    }
    return changeover;
}

// target = cell, or fallback for an empty cell; true when it was assigned.
// holdsFallback spares comparing on every row of a register whose rows
// leave the cell empty, and comparing first spares a copy on every row of
// one whose rows share the same text.
bool AssignIfChanged(std::string& target, bool& holdsFallback, std::string_view cell,
                     std::string_view fallback)
{
    if (cell.empty()) {
        if (holdsFallback) {
            return false;
        }
        holdsFallback = true;
        target.assign(fallback);
        return true;
    }
    holdsFallback = false;
    if (target == cell) {
        return false;
    }
    target.assign(cell);
    return true;
}

} // namespace

BatchRunner::BatchRunner(const CalcDefaults& defaults)
    : defaults_(defaults), fieldReader_(defaults)
{
}

BatchRunner::Totals BatchRunner::Run(CsvReader& reader, CsvWriter& writer)
{
    if (!reader.ReadRecord()) {
        throw Failure("no header line: the first line names the columns ("
                      "mode,birth,event,years,months,days)");
    }
    ReadHeader(reader.Fields(), reader.RecordLine());
    for (const std::string_view title : OutputColumns) {
        writer.Field(title);
    }
    writer.EndRecord();
    while (reader.ReadRecord()) {
        ++totals_.Rows;
        CalculateRecord(reader.Fields(), writer);
    }
    return totals_;
}

void BatchRunner::ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line)
{
    const std::string where = "line " + std::to_string(line) + ": ";
    headerFields_ = names.size();
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        for (std::size_t field = 0; field < names.size(); ++field) {
            if (!NamesColumn(names[field], ColumnNames[column])) {
                continue;
            }
            if (columns_[column]) {
                throw Failure(where + "column '" + std::string(ColumnNames[column])
                              + "' is named twice");
            }
            columns_[column] = field;
        }
        if (column < RequiredColumns && !columns_[column]) {
            throw Failure(where + "no '" + std::string(ColumnNames[column])
                          + "' column; the header line needs mode,birth,event,years,months,days"
                            " (in any order)");
        }
    }
}

std::string_view BatchRunner::Cell(const std::vector<std::string_view>& fields,
                                   Column column) const
{
    return columns_[column] ? fields[*columns_[column]] : std::string_view{};
}

void BatchRunner::CalculateRecord(const std::vector<std::string_view>& fields, CsvWriter& writer)
{
    if (fields.size() != headerFields_) {
        WriteFailure("the record has " + std::to_string(fields.size())
                         + " fields where the header line has " + std::to_string(headerFields_),
                     writer);
        return;
    }
    const std::string* birthText = nullptr;
    const std::string* eventText = nullptr;
    try {
        input_.Mode = ModeFromText(Cell(fields, ModeColumn));
        input_.Calendar = defaults_.Calendar;
        if (columns_[CalendarColumn]) {
            input_.Calendar.InForce = CalendarFrom(Cell(fields, CalendarColumn), defaults_.Calendar.InForce);
        }
        fieldReader_.Read({Cell(fields, BirthColumn), Cell(fields, EventColumn),
                           Cell(fields, YearsColumn), Cell(fields, MonthsColumn),
                           Cell(fields, DaysColumn)},
                          input_);
        if (AssignIfChanged(input_.DatePattern, patternIsDefault_, Cell(fields, PatternColumn),
                            defaults_.Pattern)) {
            ++patternVersion_;
            plainDates_ = DateTextAvoids(input_.DatePattern, defaults_.Settings,
                                         CsvWriter::QuotingBytes);
        }
        AssignIfChanged(input_.Qualifier, qualifierIsDefault_, Cell(fields, QualifierColumn),
                        defaults_.Qualifier);
        // Read only where it counts, as the other fields are.
        input_.MonthsOnly = input_.Mode == ModeAgeAtEvent
            && MonthsOnlyFrom(Cell(fields, MonthsOnlyColumn), defaults_.MonthsOnly);
        if (input_.Mode == ModeAgeAtEvent) {
            // The dates as read: no conversions back from their serials.
            const Ymd& birth = fieldReader_.BirthYmd();
            const Ymd& event = fieldReader_.EventYmd();
            RunAgeAtEvent(input_, birth, event, outcome_);
            birthText = &LogDate(birthText_, outcome_.BirthDate, &birth);
            eventText = &LogDate(eventText_, outcome_.EventDate, &event);
        } else {
            RunCalculation(input_, defaults_.Settings, outcome_);
            birthText = &LogDate(birthText_, outcome_.BirthDate, nullptr);
            eventText = &LogDate(eventText_, outcome_.EventDate, nullptr);
        }
    } catch (const Failure& failure) {
        WriteFailure(failure.what(), writer);
        return;
    }
    // Written only once the whole record is calculated: never half a record.
    if (input_.Mode == ModeAgeAtEvent) {
        writer.PlainField(outcome_.AnswerText); // numbers and words, never empty
    } else {
        writer.Field(outcome_.AnswerText); // the qualifier and pattern are the user's
    }
    if (plainDates_) {
        writer.PlainField(*birthText);
        writer.PlainField(*eventText);
    } else {
        writer.Field(*birthText);
        writer.Field(*eventText);
    }
    writer.Field(LoggedAgePart(outcome_.Age.Years));
    writer.Field(LoggedAgePart(outcome_.Age.Months));
    writer.Field(LoggedAgePart(outcome_.Age.Days));
    writer.PlainField(std::string_view{}); // the empty error column
    writer.EndRecord();
}

const std::string& BatchRunner::LogDate(LastText& last, TDateTime date, const Ymd* ymd) const
{
    const Changeover* calendar = input_.Calendar.InForce;
    if (!last.Filled || last.Date != date || last.PatternVersion != patternVersion_
        || last.Calendar != calendar) {
        last.Filled = false;
        last.Text.clear();
        // A date Gregorian in force is written as without a changeover.
        const bool gregorian = IsGregorianAlways(*calendar) || date >= calendar->FirstGregorianSerial;
        if (!gregorian) {
            AppendTextInForce(last.Text, input_.DatePattern, date, defaults_.Settings, input_.Calendar);
        } else if (ymd != nullptr) {
            AppendTextFromYmd(last.Text, input_.DatePattern, *ymd, defaults_.Settings);
        } else {
            AppendTextFromDate(last.Text, input_.DatePattern, date, defaults_.Settings);
        }
        last.Date = date;
        last.PatternVersion = patternVersion_;
        last.Calendar = calendar;
        last.Filled = true;
    }
    return last.Text;
}

void BatchRunner::WriteFailure(std::string_view reason, CsvWriter& writer)
{
    ++totals_.Failed;
    for (int field = 0; field < 6; ++field) {
        writer.Field(std::string_view{});
    }
    writer.Field(reason);
    writer.EndRecord();
}

} // namespace chronika
