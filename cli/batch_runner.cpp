// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_runner.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

#include "calc/age_value.h"
#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/gedcom_date.h"
#include "calc/log_line.h"
#include "calendar/failure.h"
#include "cli/csv_header.h"
#include "cli/reused_string.h"

namespace chronika {

namespace {

// Turns a CSV register into a result CSV, one record at a time. The header record fixes which
// field index serves each known column, and later records are looked up through that table. A
// record first tries a quick calculation that reuses text parsed and formatted for earlier rows;
// if that returns false, it has written nothing, and a slower calculation writes the result or the
// reason for failure. In the Full layout the input fields go out before either calculation, so
// both add result columns only. Input, outcome and cached text live in members, so rows must be
// handled one after another.
constexpr std::array<std::string_view, 11> ColumnNames{"mode",        "birth",    "event",   "years",
                                                       "months",      "days",     "pattern", "qualifier",
                                                       "months_only", "calendar", "rule"};
// ReadHeader insists on the first six names. The order of ColumnNames therefore matters twice: it
// must match the Column enum, whose values index columns_, and the mandatory names must stay in
// front.
constexpr std::size_t RequiredColumns = 6;
// Rows between two reports of progress.
constexpr std::uint64_t ProgressRows = 8192;

// A blank age cell is 0, as the window's empty age field.
std::string_view AgeCell(std::string_view cell)
{
    return cell.empty() ? std::string_view("0") : cell;
}

// Both ends of each range count as inside. An age beyond them makes CalculatePlain hand the row to
// CalculateWritten.
bool WithinFields(const AgeSpan& age)
{
    const auto within = [](std::int32_t value, AgeRange range) {
        return value >= range.Min && value <= range.Max;
    };
    return within(age.Years, YearsFieldRange) && within(age.Months, MonthsFieldRange)
           && within(age.Days, DaysFieldRange);
}

} // namespace

// Keeps a reference to defaults, not a copy, so the caller's object must outlive the runner.
BatchRunner::BatchRunner(const CalcDefaults& defaults, Options options)
    : defaults_(defaults), options_(options), rowCalculator_(defaults, options.Style), fieldReader_(defaults)
{
}

BatchRunner::Totals BatchRunner::Run(CsvReader& reader, CsvWriter& writer, const Progress& progress)
{
    if (!reader.ReadRecord()) {
        throw Failure("no header line: the first line names the columns ("
                      "mode,birth,event,years,months,days)");
    }
    // Set before the first field is written, so that the titles and the rows alike use the input's
    // delimiter.
    writer.SetDelimiter(reader.Delimiter());
    ReadHeader(reader.Fields(), reader.RecordLine());
    // Comes after ReadHeader, which may throw, and before the titles, since the mark has its
    // meaning only at the very start of the output.
    if (reader.HadByteOrderMark()) {
        writer.ByteOrderMark();
    }
    if (options_.Layout == ResultLayout::Full) {
        for (const std::string_view title : reader.Fields()) {
            writer.Field(title);
        }
    }
    for (const std::string_view title : ResultTitles(options_.Layout)) {
        writer.Field(title);
    }
    writer.EndRecord();
    while (reader.ReadRecord()) {
        // Counted before the overlong test, so a row that fails is in Rows as well as in Failed.
        ++totals_.Rows;
        if (reader.RecordOverlong()) {
            // Its fields were let go unread: empty fields stand in their place.
            if (options_.Layout == ResultLayout::Full) {
                writer.EmptyFields(headerFields_);
            }
            WriteFailure("line " + std::to_string(reader.RecordLine()) + ": " + reader.OverlongReason(),
                         writer);
            continue;
        }
        CalculateRecord(reader.Fields(), reader.RecordText(), reader.RecordLine(), writer);
        // An empty Progress converts to false, so the default argument means no reports. Otherwise
        // a run of 20000 ordinary rows reports at 8192 and at 16384.
        if (progress && totals_.Rows % ProgressRows == 0) {
            progress(totals_.Rows);
        }
    }
    return totals_;
}

void BatchRunner::ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line)
{
    const std::string where = "line " + std::to_string(line) + ": ";
    headerFields_ = names.size();
    // The names are only views, while the titles are needed for messages about rows read later, so
    // they are copied into strings owned here.
    headerTitles_.assign(names.begin(), names.end());
    FindColumns(names, ColumnNames, columns_, line);
    // Indexes 6 to 10, from pattern to rule, may stay unset; Cell then gives empty text for them.
    for (std::size_t column = 0; column < RequiredColumns; ++column) {
        if (!columns_[column]) {
            throw Failure(where + "no '" + std::string(ColumnNames[column])
                          + "' column; the header line needs mode,birth,event,years,months,days"
                            " (in any order)");
        }
    }
}

// A column the header lacks and a cell left blank both come back as empty text. The index is not
// checked against fields, so a caller must first make sure that the record has as many fields as
// the header, as CalculateRecord does.
std::string_view BatchRunner::Cell(const std::vector<std::string_view>& fields, Column column) const
{
    return columns_[column] ? fields[*columns_[column]] : std::string_view{};
}

void BatchRunner::CalculateRecord(const std::vector<std::string_view>& fields, std::string_view recordText,
                                  std::uint64_t line, CsvWriter& writer)
{
    if (options_.Layout == ResultLayout::Full) {
        // The record's own fields in place: as they came when none was
        // quoted; else each written again, and a short record padded, so
        // that the result columns stand under their titles.
        if (!recordText.empty() && fields.size() == headerFields_) {
            writer.PlainField(recordText);
        } else {
            // The header decides the width: with 8 titles, a record of 6 fields gets 2 empty cells
            // at its end, and one of 10 fields loses its last 2.
            for (std::size_t field = 0; field < headerFields_; ++field) {
                writer.Field(field < fields.size() ? fields[field] : std::string_view{});
            }
        }
    }
    // Tested after the input cells are written, so that the error row still shows what was read,
    // and before any call of Cell, which relies on the count.
    if (fields.size() != headerFields_) {
        WriteFailure("line " + std::to_string(line) + ", " + FieldCountMismatch(fields.size(), headerTitles_),
                     writer);
        return;
    }
    // With the GEDCOM style on, the plain calculation is not even tried. When it is tried and
    // returns false, the result columns are still unwritten and CalculateWritten can begin them.
    if (options_.Style.Gedcom || !CalculatePlain(fields, writer)) {
        CalculateWritten(fields, line, writer);
    }
}

// Fills input_ and outcome_ step by step and gives up at the first thing it cannot handle. An
// early exit may leave input_ partly updated; the next row sets mode and calendar again, while
// pattern and qualifier have flags that tell what they hold.
bool BatchRunner::CalculatePlain(const std::vector<std::string_view>& fields, CsvWriter& writer)
{
    // These point into birthText_ and eventText_ instead of copying them. Both branches below set
    // them and the catch returns, so they are not null once the try block is passed.
    const std::string* birthText = nullptr;
    const std::string* eventText = nullptr;
    try {
        input_.Mode = ModeFromText(Cell(fields, ModeColumn));
        const bool ageMode = input_.Mode == ModeAgeAtEvent;
        // Rules and the blank age (an error) are the other road's.
        if (!Cell(fields, RuleColumn).empty()
            || (!ageMode
                && (defaults_.Rule
                    || (Cell(fields, YearsColumn).empty() && Cell(fields, MonthsColumn).empty()
                        && Cell(fields, DaysColumn).empty())))) {
            // Three blank age cells in a birth or event row must leave here, because AgeCell below
            // would turn them into an age of 0. If only one is filled, say months with 6, the
            // other two do count as 0.
            return false;
        }
        // Copied afresh for each row, so that a calendar named in one row does not carry over to
        // the next.
        input_.Calendar = defaults_.Calendar;
        if (columns_[CalendarColumn]) {
            input_.Calendar.InForce = CalendarFrom(Cell(fields, CalendarColumn), defaults_.Calendar.InForce);
        }
        // The mode and the calendar must be set by now: the reader takes both from input_.
        fieldReader_.Read({Cell(fields, BirthColumn), Cell(fields, EventColumn),
                           AgeCell(Cell(fields, YearsColumn)), AgeCell(Cell(fields, MonthsColumn)),
                           AgeCell(Cell(fields, DaysColumn))},
                          input_);
        if (input_.Mode != ModeAgeAtEvent && !WithinFields(input_.Age)) {
            return false;
        }
        if (AssignIfChanged(input_.DatePattern, patternIsDefault_, Cell(fields, PatternColumn),
                            defaults_.Pattern)) {
            // Runs only when the pattern changes. The new version makes LogDate drop its cached
            // texts, and the fixed-width form and the quoting test below are worked out again for
            // the new pattern.
            ++patternVersion_;
            fixedDates_ = FixedWidthDate::Of(EffectiveDatePattern(input_.DatePattern, defaults_.Settings),
                                             defaults_.Settings.DateSeparator);
            const auto bytes = NumericDatePatternBytes(input_.DatePattern, defaults_.Settings);
            // Stays false when the pattern yields no set of bytes, so nothing is then promised
            // about quotes.
            plainDates_ = bytes && CsvWriter::NeverQuoted(*bytes, writer.Quoting());
        }
        AssignIfChanged(input_.Qualifier, qualifierIsDefault_, Cell(fields, QualifierColumn),
                        defaults_.Qualifier);
        // Read only where it counts, as the other fields are.
        input_.MonthsOnly = input_.Mode == ModeAgeAtEvent
                            && (columns_[MonthsOnlyColumn]
                                    ? MonthsOnlyFrom(Cell(fields, MonthsOnlyColumn), defaults_.MonthsOnly)
                                    : defaults_.MonthsOnly);
        if (input_.Mode == ModeAgeAtEvent) {
            // The dates as read: no conversions back from their serials.
            const Ymd& birth = fieldReader_.BirthYmd();
            const Ymd& event = fieldReader_.EventYmd();
            RunAgeAtEvent(input_, birth, event, outcome_);
            birthText = &LogDate(birthText_, outcome_.BirthDate, &birth);
            eventText = &LogDate(eventText_, outcome_.EventDate, &event);
        } else {
            // One of the two dates is the answer here and was not read from a cell, so the field
            // reader has no triple for it and LogDate works from the serials.
            RunCalculation(input_, defaults_.Settings, outcome_);
            birthText = &LogDate(birthText_, outcome_.BirthDate, nullptr);
            eventText = &LogDate(eventText_, outcome_.EventDate, nullptr);
        }
    } catch (const Failure&) {
        return false; // the other road names the column, or reads what this one cannot
    }
    const bool ageMode = input_.Mode == ModeAgeAtEvent;
    ResultRow row{.Answer = outcome_.AnswerText,
                  .BirthDate = *birthText,
                  .EventDate = *eventText,
                  .AgeParts = outcome_.Age,
                  // An age answer is numbers and words, never empty; a date
                  // answer holds the user's qualifier and pattern.
                  .PlainAnswer = ageMode,
                  .PlainDates = plainDates_};
    if (ageMode) {
        // Birth must lie strictly before the event: two equal dates are Refused, just like a birth
        // after the event.
        row.Status = outcome_.BirthDate < outcome_.EventDate ? RowStatus::Ok : RowStatus::Refused;
    } else if (options_.Layout == ResultLayout::Full) {
        const TDateTime answer = input_.Mode == ModeBirthDate ? outcome_.BirthDate : outcome_.EventDate;
        const Ymd day = YmdFromDaySerial(answer);
        // The answer is a single day, so the interval begins and ends on it; the qualifier alone
        // can make the value approximate.
        gedcom_ = GedcomFromInterval(DateInterval{day, day, ApproximationOfQualifier(input_.Qualifier)},
                                     GedcomWriting{input_.Calendar.InForce, options_.Style.Edition});
        row.Gedcom = gedcom_;
    }
    // Written only once the whole record is calculated: never half a record.
    WriteResultRow(row, options_.Layout, writer);
    return true;
}

// Passes the cells on as raw text, blanks included, since rowCalculator_ was given the defaults
// when it was built. Each call writes either one result or one failure.
void BatchRunner::CalculateWritten(const std::vector<std::string_view>& fields, std::uint64_t line,
                                   CsvWriter& writer)
{
    const RowCells cells{.Mode = Cell(fields, ModeColumn),
                         .Birth = Cell(fields, BirthColumn),
                         .Event = Cell(fields, EventColumn),
                         .Years = Cell(fields, YearsColumn),
                         .Months = Cell(fields, MonthsColumn),
                         .Days = Cell(fields, DaysColumn),
                         .Pattern = Cell(fields, PatternColumn),
                         .Qualifier = Cell(fields, QualifierColumn),
                         .MonthsOnly = Cell(fields, MonthsOnlyColumn),
                         .Calendar = Cell(fields, CalendarColumn),
                         .Rule = Cell(fields, RuleColumn)};
    try {
        rowCalculator_.Calculate(cells, rowResult_);
    } catch (const Failure& failure) {
        // A cell's text quoted in the reason may hold control characters.
        const std::string reason = VisibleText(failure.what());
        WriteFailure("line " + std::to_string(line) + (reason.starts_with("column ") ? ", " : ": ") + reason,
                     writer);
        return;
    }
    // Kept outside the try block, so that a Failure raised while writing is not mistaken for one
    // of the calculation and followed by a second set of result columns.
    WriteResultRow(rowResult_.Row(), options_.Layout, writer);
}

// Returns the cached text when date, pattern version and changeover are those of the last call.
// The changeover is compared by address. The reference is to last.Text, so the next call with the
// same LastText may change what it shows. A given ymd must belong to date, as the two are not
// compared.
const std::string& BatchRunner::LogDate(LastText& last, TDateTime date, const Ymd* ymd) const
{
    const Changeover* calendar = input_.Calendar.InForce;
    if (!last.Filled || last.Date != date || last.PatternVersion != patternVersion_
        || last.Calendar != calendar) {
        // Cleared first and set again only at the end: if formatting throws halfway, the
        // unfinished text is not taken for a cached one on the next row.
        last.Filled = false;
        last.Text.clear();
        // A date Gregorian in force is written as without a changeover.
        const bool gregorian = IsGregorianAlways(*calendar) || date >= calendar->FirstGregorianSerial;
        if (!gregorian) {
            AppendTextInForce(last.Text, input_.DatePattern, date, defaults_.Settings, input_.Calendar);
        } else if (ymd != nullptr && fixedDates_) {
            char text[FixedWidthDate::Chars];
            last.Text.append(text, fixedDates_->Write(text, *ymd));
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

// Sets only the status and the reason in the row. In the Full layout the caller must already have
// written the input fields, or empty ones in their place, or the result columns would not stand
// under their titles.
void BatchRunner::WriteFailure(std::string_view reason, CsvWriter& writer)
{
    ++totals_.Failed;
    WriteResultRow(ResultRow{.Status = RowStatus::Error, .Error = reason}, options_.Layout, writer);
}

} // namespace chronika
