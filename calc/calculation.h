// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three calculations: age at an event, birth date from an age, event
// date from an age. Stateless; failures are Failure exceptions.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/calendar_options.h"
#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// Numbered as the main window's tabs.
enum CalcMode : int { ModeAgeAtEvent = 0, ModeBirthDate = 1, ModeEventDate = 2 };

struct AgeSpan {
    std::int32_t Years = 0;
    std::int32_t Months = 0;
    std::int32_t Days = 0;
    friend bool operator==(const AgeSpan&, const AgeSpan&) = default;
};

struct CalcInput {
    CalcMode Mode = ModeAgeAtEvent;
    TDateTime BirthDate = 0; // modes 0 and 2
    TDateTime EventDate = 0; // modes 0 and 1
    AgeSpan Age;             // modes 1 and 2
    bool MonthsOnly = false; // mode 0
    std::string DatePattern; // answer date (modes 1, 2) and both log dates
    std::string Qualifier;   // "", "Abt " or "C " in front of the answer date
    // The calendar the answer date is written in (its dual year and mark);
    // the calculation itself counts on the serials whatever the calendar.
    CalendarOptions Calendar;
};

struct CalcOutcome {
    std::string AnswerText;
    TDateTime BirthDate = 0; // as entered, or computed in mode 1
    TDateTime EventDate = 0; // as entered, or computed in mode 2
    AgeSpan Age;             // computed in mode 0, as entered in modes 1 and 2
};

inline constexpr std::string_view YearsLiteral = " Years ";
inline constexpr std::string_view MonthsLiteral = " Months ";
inline constexpr std::string_view DaysLiteral = " Days ";
inline constexpr std::string_view BirthNotBeforeEvent = "Birth On Or Before Event";

struct AgeAnswer {
    std::string AnswerText;
    AgeSpan Age;
};

// "4 Years 2 Months 14 Days " (or "50 Months 14 Days " with monthsOnly);
// "Birth On Or Before Event" with a zero age when birth >= event.
AgeAnswer CalcAgeAtEvent(TDateTime birth, TDateTime event, bool monthsOnly);
// The age mode's count of years, months and days between two dates of the
// calendar range given as triples, birth before event; the same span
// CalcAgeAtEvent answers.
AgeSpan CountAgeOfDays(const Ymd& birth, const Ymd& event);
// Days back first, then months, then years.
TDateTime CalcBirthDate(TDateTime event, const AgeSpan& age);
// Days on first, then months, then years.
TDateTime CalcEventDate(TDateTime birth, const AgeSpan& age);

CalcOutcome RunCalculation(const CalcInput& input, const RegionalSettings& settings);

// The same into an outcome kept by the caller, whose answer text keeps its
// buffer from call to call (the batch calculator runs a million rows). Every
// failure comes before outcome is touched: on a failure it is unchanged.
void RunCalculation(const CalcInput& input, const RegionalSettings& settings, CalcOutcome& outcome);

// RunCalculation in the age mode for an input whose two dates are also at
// hand as the triples birth and event (read from a date text, so of the
// calendar range and whole days): spares converting them back.
void RunAgeAtEvent(const CalcInput& input, const Ymd& birth, const Ymd& event, CalcOutcome& outcome);

} // namespace chronika
