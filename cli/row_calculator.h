// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One register row read cell by cell, for the rows the batch's plain path
// does not take: dates as genealogists write them (read_date_text.h,
// gedcom_date.h), ages as written (written_age.h), blank age cells, ages
// recorded under a rule (dates_by_rule.h), answers as ranges and as GEDCOM
// values, and every failure named by its column.
#include <string>
#include <string_view>

#include <optional>

#include "calc/age_rule.h"
#include "calc/age_value.h"
#include "calc/birth_range.h"
#include "calc/gedcom_date.h"
#include "calc/written_age.h"
#include "cli/calc_request.h"
#include "cli/result_row.h"

namespace chronika {

// The cells of one row; Pattern, Qualifier and MonthsOnly as the row
// leaves them (empty when the row has no such column).
struct RowCells {
    std::string_view Mode;
    std::string_view Birth;
    std::string_view Event;
    std::string_view Years;
    std::string_view Months;
    std::string_view Days;
    std::string_view Pattern;
    std::string_view Qualifier;
    std::string_view MonthsOnly;
    std::string_view Calendar;
    std::string_view Rule;
};

struct RowResult {
    std::string Answer;
    std::string BirthDate;
    std::string EventDate;
    std::string AgeYears;
    std::string Months;
    std::string Days;
    std::string AgeMin;
    std::string AgeMax;
    std::string Gedcom;
    RowStatus Status = RowStatus::Ok;
    // A refused age's reason where the answer must be a GEDCOM value.
    std::string Error;

    // The row as written, its fields viewing these.
    ResultRow Row() const;
};

// A cell empty or of blanks alone.
bool IsBlankCell(std::string_view text) noexcept;

// An age cell's whole number; a blank cell (empty, or blanks alone) counts
// as 0, as the window's empty field does. Throws IntegerFromText's Failure.
std::int32_t AgeCellNumber(std::string_view text);

// "'<text>' is outside the range 0 to 999": an age part beyond its field.
void CheckAgePart(std::int32_t value, std::string_view text, AgeRange range);

// "1" or "0"; an empty cell gives fallback.
bool MonthsOnlyFrom(std::string_view text, bool fallback);

// The changeover a calendar cell names; an empty cell gives fallback.
const Changeover* CalendarFrom(std::string_view text, const Changeover* fallback);

// The rule a rule cell names; an empty cell gives fallback.
std::optional<AgeRule> RuleFrom(std::string_view text, std::optional<AgeRule> fallback);

// How the answers of a row are written.
struct AnswerStyle {
    // The answer as a GEDCOM date value or age (--gedcom), not as the main
    // window words it.
    bool Gedcom = false;
    // Of the answer and the gedcom column.
    GedcomEdition Edition = GedcomEdition::V551;
};

class RowCalculator {
public:
    RowCalculator(const CalcDefaults& defaults, AnswerStyle style);

    // Throws Failure("column <name>: <reason>") for the first cell, in the
    // main window's reading order, that cannot be read or calculated.
    void Calculate(const RowCells& cells, RowResult& result) const;

private:
    void AgeAtEvent(const DateInterval& birth, const DateInterval& event, bool monthsOnly,
                    const CalcInput& input, RowResult& result) const;
    void DateAnswer(const DateInterval& given, const DateInterval& found, bool findingBirth,
                    const CalcInput& input, RowResult& result) const;
    // The age of a row under a rule, its cells already read as numbers.
    RecordedAge ReadRecordedAge(const RowCells& cells, AgeRule rule, std::int32_t months,
                                std::int32_t days) const;
    std::string DatesText(const DateInterval& interval, const CalcInput& input) const;
    DateInterval ReadDate(std::string_view column, std::string_view text, const Changeover& calendar) const;
    WrittenAge ReadYears(std::string_view years, std::int32_t months, std::int32_t days) const;

    const CalcDefaults& defaults_;
    AnswerStyle style_;
};

} // namespace chronika
