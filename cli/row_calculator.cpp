// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/row_calculator.h"

#include <optional>

#include "calc/age_value.h"
#include "calc/calc_fields.h"
#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/read_date_text.h"
#include "calc/integer_text.h"
#include "calc/log_line.h"
#include "calc/range_calculation.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

[[noreturn]] void FailIn(std::string_view column, std::string_view reason)
{
    throw Failure("column " + std::string(column) + ": " + std::string(reason));
}

std::int32_t AgePartFrom(std::string_view column, std::string_view text, AgeRange range)
{
    try {
        const std::int32_t value = AgeCellNumber(text);
        CheckAgePart(value, text, range);
        return value;
    } catch (const Failure& failure) {
        FailIn(column, failure.what());
    }
}

std::string AgePartText(std::int32_t part)
{
    return std::to_string(LoggedAgePart(part));
}

// "44 Years 2 Months 30 Days to 45 Years 2 Months 29 Days ", and
// "44 to 46 Years " where both ends are whole years.
std::string AgeRangeText(const AgeBounds& bounds, bool monthsOnly)
{
    const AgeSpan& least = bounds.Least.Age;
    const AgeSpan& greatest = bounds.Greatest.Age;
    if (!monthsOnly && least.Months == 0 && least.Days == 0 && greatest.Months == 0
        && greatest.Days == 0) {
        return std::to_string(least.Years) + " to " + std::to_string(greatest.Years)
            + std::string(YearsLiteral);
    }
    return bounds.Least.AnswerText + "to " + bounds.Greatest.AnswerText;
}

} // namespace

std::int32_t AgeCellNumber(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos ? 0 : IntegerFromText(text);
}

void CheckAgePart(std::int32_t value, std::string_view text, AgeRange range)
{
    if (value < range.Min || value > range.Max) {
        throw Failure("'" + std::string(text) + "' is outside the range " + std::to_string(range.Min)
                      + " to " + std::to_string(range.Max));
    }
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

RowCalculator::RowCalculator(const CalcDefaults& defaults, bool gedcomAnswers)
    : defaults_(defaults), gedcomAnswers_(gedcomAnswers)
{
}

// Every form a register is written in, in the calendar in force.
DateInterval RowCalculator::ReadDate(std::string_view column, std::string_view text,
                                     const Changeover& calendar) const
{
    try {
        return ReadDateText(text, DateContext{&defaults_.Settings, defaults_.CurrentYear, &calendar},
                            RegisterDateForms)
            .Days;
    } catch (const Failure& failure) {
        FailIn(column, failure.what());
    }
}

// The years cell, read after the days and months: a number, or a whole age
// as written ("3/12", "in his 5th year") where months and days are empty.
WrittenAge RowCalculator::ReadYears(std::string_view years, std::int32_t months,
                                    std::int32_t days) const
{
    try {
        return WrittenAge{AgeReading::Exact,
                          AgeSpan{AgePartFrom("years", years, YearsFieldRange), months, days}};
    } catch (const Failure& failure) {
        std::optional<WrittenAge> written = WrittenAgeFromText(years);
        if (!written) {
            throw;
        }
        if (months != 0 || days != 0) {
            FailIn(months != 0 ? "months" : "days",
                   "the years column's '" + std::string(years)
                       + "' is a whole age; leave months and days empty");
        }
        try {
            CheckAgePart(written->Age.Years, years, YearsFieldRange);
            CheckAgePart(written->Age.Months, years, MonthsFieldRange);
            CheckAgePart(written->Age.Days, years, DaysFieldRange);
        } catch (const Failure& range) {
            FailIn("years", range.what());
        }
        return *written;
    }
}

void RowCalculator::Calculate(const RowCells& cells, RowResult& result) const
{
    result = RowResult{};
    CalcInput input;
    try {
        input.Mode = ModeFromText(cells.Mode);
    } catch (const Failure& failure) {
        FailIn("mode", failure.what());
    }
    input.Calendar = defaults_.Calendar;
    try {
        input.Calendar.InForce = CalendarFrom(cells.Calendar, defaults_.Calendar.InForce);
    } catch (const Failure& failure) {
        FailIn("calendar", failure.what());
    }
    const Changeover& calendar = *input.Calendar.InForce;
    input.DatePattern = cells.Pattern.empty() ? defaults_.Pattern : std::string(cells.Pattern);
    input.Qualifier = cells.Qualifier.empty() ? defaults_.Qualifier : std::string(cells.Qualifier);
    if (input.Mode == ModeAgeAtEvent) {
        try {
            input.MonthsOnly = MonthsOnlyFrom(cells.MonthsOnly, defaults_.MonthsOnly);
        } catch (const Failure& failure) {
            FailIn("months_only", failure.what());
        }
    }
    DateInterval birth;
    DateInterval event;
    std::int32_t days = 0;
    std::int32_t months = 0;
    WrittenAge age;
    VisitCalcFields(
        input.Mode,
        [&](CalcDateField field) {
            if (field == CalcDateField::Birth) {
                birth = ReadDate("birth", cells.Birth, calendar);
            } else {
                event = ReadDate("event", cells.Event, calendar);
            }
        },
        [&](CalcAgeField field) {
            switch (field) {
            case CalcAgeField::Days:
                days = AgePartFrom("days", cells.Days, DaysFieldRange);
                break;
            case CalcAgeField::Months:
                months = AgePartFrom("months", cells.Months, MonthsFieldRange);
                break;
            case CalcAgeField::Years:
                age = ReadYears(cells.Years, months, days);
                break;
            }
        });
    if (input.Mode == ModeAgeAtEvent) {
        AgeAtEvent(birth, event, input.MonthsOnly, input, result);
        return;
    }
    const bool findingBirth = input.Mode == ModeBirthDate;
    const DateInterval& given = findingBirth ? event : birth;
    const std::optional<DateInterval> found =
        findingBirth ? BirthsFor(given, age) : EventsFor(given, age);
    if (!found) {
        throw Failure(findingBirth ? "no birth date gives that age at the event"
                                   : "no event date gives that age from the birth");
    }
    DateAnswer(given, *found, findingBirth, age, cells.Years, input, result);
}

void RowCalculator::AgeAtEvent(const DateInterval& birth, const DateInterval& event,
                               bool monthsOnly, const CalcInput& input, RowResult& result) const
{
    result.BirthDate = DatesText(birth, input);
    result.EventDate = DatesText(event, input);
    const AgeBounds bounds = AgeBoundsBetween(birth, event, monthsOnly);
    if (bounds.Refused) {
        result.Status = RowStatus::Refused;
        result.Answer = BirthNotBeforeEvent;
        result.AgeYears = result.Months = result.Days = "0";
        return;
    }
    if (birth.IsOneDay() && event.IsOneDay()) {
        const AgeSpan& age = bounds.Least.Age;
        result.Answer = gedcomAnswers_ ? GedcomFromAge(age) : bounds.Least.AnswerText;
        result.AgeYears = AgePartText(age.Years);
        result.Months = AgePartText(age.Months);
        result.Days = AgePartText(age.Days);
        return;
    }
    result.AgeMin = GedcomFromAge(bounds.Least.Age);
    result.AgeMax = GedcomFromAge(bounds.Greatest.Age);
    result.Answer = gedcomAnswers_ ? result.AgeMin + " to " + result.AgeMax
                                   : AgeRangeText(bounds, monthsOnly);
}

void RowCalculator::DateAnswer(const DateInterval& given, const DateInterval& found,
                               bool findingBirth, const WrittenAge& age, std::string_view ageText,
                               const CalcInput& input, RowResult& result) const
{
    DateInterval answer = found;
    answer.Approximation = given.Approximation; // "ABT 1806" in, "ABT ..." out
    result.Gedcom = GedcomFromInterval(answer);
    result.Answer = gedcomAnswers_ ? result.Gedcom : input.Qualifier + DatesText(answer, input);
    (findingBirth ? result.BirthDate : result.EventDate) = DatesText(answer, input);
    (findingBirth ? result.EventDate : result.BirthDate) = DatesText(given, input);
    if (age.Reading == AgeReading::Exact) {
        result.AgeYears = AgePartText(age.Age.Years);
        result.Months = AgePartText(age.Age.Months);
        result.Days = AgePartText(age.Age.Days);
    } else {
        result.AgeYears = ageText; // as written: "3/12", "in his 5th year"
    }
}

std::string RowCalculator::DatesText(const DateInterval& interval, const CalcInput& input) const
{
    const auto serial = [](const Ymd& day) { return DaySerialOfValidYmd(day.Year, day.Month, day.Day); };
    std::string text;
    AppendTextInForce(text, input.DatePattern, serial(interval.First), defaults_.Settings, input.Calendar);
    if (!interval.IsOneDay()) {
        text += " to ";
        AppendTextInForce(text, input.DatePattern, serial(interval.Last), defaults_.Settings,
                          input.Calendar);
    }
    return text;
}

} // namespace chronika
