// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calculation.h"

#include <algorithm>
#include <stdexcept>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calc/integer_text.h"
#include "calendar/date_count.h"
#include "calendar/date_shift.h"

namespace chronika {

namespace {

// Negated in extended precision: -INT32_MIN does not fit an int32.
ExtendedCount Backwards(std::int32_t count)
{
    return -static_cast<ExtendedCount>(count);
}

// Writes number then literal at out; returns the end. Room needed: 11
// characters for "-2147483648" and the literal's. The literal is a template
// argument so that its copy has a fixed length.
template <const std::string_view& Literal>
char* PutNumberAndLiteral(char* out, std::int32_t number)
{
    out = PutDecimal(out, number);
    return std::copy(Literal.begin(), Literal.end(), out);
}

// A refused age (birth not before the event) counts as the zero span.
struct AgeCount {
    AgeSpan Age;
    bool Refused = false;
};

// A whole day of the calendar range, the dates a register holds.
bool IsWholeDayOfRange(TDateTime date) noexcept
{
    return date >= FirstDaySerial && date <= LastDaySerial
           && static_cast<TDateTime>(static_cast<std::int32_t>(date)) == date;
}

// CountAge for whole days of the calendar range before one another, birth
// being the serial of from, on year/month/day triples: the triples of the
// two dates and one conversion back instead of one or two for every step.
AgeCount CountAgeOfYmd(TDateTime birth, const Ymd& from, Ymd reached, bool monthsOnly)
{
    std::int32_t years = 0;
    if (!monthsOnly) {
        years = WholeYearsBetween(from, reached);
        reached = ShiftYears(reached, -years);
    }
    const std::int32_t months = reached < from ? -1 : WholeMonthsBetween(from, reached);
    // The shifts give a valid triple (a clamped day of years 1..9999) or fail.
    reached = ShiftMonths(reached, -months);
    const TDateTime last = DaySerialOfValidYmd(reached.Year, reached.Month, reached.Day);
    return AgeCount{AgeSpan{years, months, WholeDaysBetween(birth, last)}, false};
}

// Whole years come off the event date first, then whole months; the days
// are what is left between the birth date and the date so reached.
AgeCount CountAge(TDateTime birth, TDateTime event, bool monthsOnly)
{
    if (!(birth < event)) {
        return AgeCount{AgeSpan{}, true};
    }
    if (IsWholeDayOfRange(birth) && IsWholeDayOfRange(event)) {
        return CountAgeOfYmd(birth, YmdFromDaySerial(birth), YmdFromDaySerial(event), monthsOnly);
    }
    std::int32_t years = 0;
    TDateTime reached = event;
    if (!monthsOnly) {
        years = WholeYearsBetween(birth, event);
        reached = ShiftYears(event, Backwards(years));
    }
    const std::int32_t months = WholeMonthsBetween(birth, reached);
    reached = ShiftMonths(reached, Backwards(months));
    const std::int32_t days = WholeDaysBetween(birth, reached);
    return AgeCount{AgeSpan{years, months, days}, false};
}

// "4 Years 2 Months 14 Days " or "50 Months 14 Days ", composed on the stack
// and copied once into text, which keeps its buffer (clear and append: an
// assign goes through the general replace).
void WriteAgeAnswer(const AgeCount& count, bool monthsOnly, std::string& text)
{
    if (count.Refused) {
        text.assign(BirthNotBeforeEvent);
        return;
    }
    char buffer[3 * 11 + YearsLiteral.size() + MonthsLiteral.size() + DaysLiteral.size()];
    char* end = buffer;
    if (!monthsOnly) {
        end = PutNumberAndLiteral<YearsLiteral>(end, count.Age.Years);
    }
    end = PutNumberAndLiteral<MonthsLiteral>(end, count.Age.Months);
    end = PutNumberAndLiteral<DaysLiteral>(end, count.Age.Days);
    text.clear();
    text.append(buffer, static_cast<std::size_t>(end - buffer));
}

// Qualifier then the date by the pattern, in the calendar in force on it.
// The date is one of the calendar range (the shifts refuse any other), so
// writing it does not fail.
void WriteDateAnswer(const CalcInput& input, TDateTime date, const RegionalSettings& settings,
                     std::string& text)
{
    text.assign(input.Qualifier);
    if (IsGregorianAlways(*input.Calendar.InForce)) {
        AppendTextFromDate(text, input.DatePattern, date, settings);
    } else {
        AppendTextInForce(text, input.DatePattern, date, settings, input.Calendar);
    }
}

} // namespace

AgeAnswer CalcAgeAtEvent(TDateTime birth, TDateTime event, bool monthsOnly)
{
    const AgeCount count = CountAge(birth, event, monthsOnly);
    AgeAnswer result;
    WriteAgeAnswer(count, monthsOnly, result.AnswerText);
    result.Age = count.Age;
    return result;
}

AgeSpan CountAgeOfDays(const Ymd& birth, const Ymd& event)
{
    const TDateTime serial = DaySerialOfValidYmd(birth.Year, birth.Month, birth.Day);
    return CountAgeOfYmd(serial, birth, event, false).Age;
}

// Days first, then months, then years: 1 Mar 2001 less 1 month 1 day is
// 28 Jan 2001 (28 Feb, then a month back), not 31 Jan.
TDateTime CalcBirthDate(TDateTime event, const AgeSpan& age)
{
    TDateTime result = ShiftDays(event, Backwards(age.Days));
    result = ShiftMonths(result, Backwards(age.Months));
    return ShiftYears(result, Backwards(age.Years));
}

// The month and year shifts check the calendar range even for a zero count,
// so a day shift past 31 Dec 9999 still fails with "Invalid Date".
TDateTime CalcEventDate(TDateTime birth, const AgeSpan& age)
{
    TDateTime result = ShiftDays(birth, age.Days);
    result = ShiftMonths(result, age.Months);
    return ShiftYears(result, age.Years);
}

void RunCalculation(const CalcInput& input, const RegionalSettings& settings, CalcOutcome& outcome)
{
    switch (input.Mode) {
    case ModeAgeAtEvent: {
        const AgeCount count = CountAge(input.BirthDate, input.EventDate, input.MonthsOnly);
        WriteAgeAnswer(count, input.MonthsOnly, outcome.AnswerText);
        outcome.BirthDate = input.BirthDate;
        outcome.EventDate = input.EventDate;
        outcome.Age = count.Age;
        return;
    }
    case ModeBirthDate: {
        const TDateTime birth = CalcBirthDate(input.EventDate, input.Age);
        WriteDateAnswer(input, birth, settings, outcome.AnswerText);
        outcome.BirthDate = birth;
        outcome.EventDate = input.EventDate;
        outcome.Age = input.Age;
        return;
    }
    case ModeEventDate: {
        const TDateTime event = CalcEventDate(input.BirthDate, input.Age);
        WriteDateAnswer(input, event, settings, outcome.AnswerText);
        outcome.BirthDate = input.BirthDate;
        outcome.EventDate = event;
        outcome.Age = input.Age;
        return;
    }
    }
    throw std::invalid_argument("RunCalculation: unknown CalcMode " + std::to_string(input.Mode));
}

void RunAgeAtEvent(const CalcInput& input, const Ymd& birth, const Ymd& event, CalcOutcome& outcome)
{
    const AgeCount count = input.BirthDate < input.EventDate
                               ? CountAgeOfYmd(input.BirthDate, birth, event, input.MonthsOnly)
                               : AgeCount{AgeSpan{}, true};
    WriteAgeAnswer(count, input.MonthsOnly, outcome.AnswerText);
    outcome.BirthDate = input.BirthDate;
    outcome.EventDate = input.EventDate;
    outcome.Age = count.Age;
}

CalcOutcome RunCalculation(const CalcInput& input, const RegionalSettings& settings)
{
    CalcOutcome outcome;
    RunCalculation(input, settings, outcome);
    return outcome;
}

} // namespace chronika
