// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of the calculation log: birth date, event date, years, months,
// days joined by "," with no blanks or quoting, and no line break of its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/calculation.h"

namespace chronika {

inline constexpr std::string_view LogHeaderInitial = "BirthDate,EventDate,AgeYears,Months,Days";
inline constexpr std::string_view LogHeaderRestart = "BirthDate,EventDate,AgeInYears,Months,Days";

// An age part as the log writes it: its absolute value, so mode 1 logs a
// positive age although its shifts go backwards. Unsigned, so that the
// absolute value of -2147483648 fits.
std::uint32_t LoggedAgePart(std::int32_t part) noexcept;

// TextFromDate(datePattern, BirthDate), TextFromDate(datePattern, EventDate)
// and the three logged age parts, joined by ","; under a changeover the
// dates are written in the calendar in force on each (AppendTextInForce).
std::string FormatLogLine(const CalcOutcome& outcome, std::string_view datePattern,
                          const RegionalSettings& settings, const CalendarOptions& calendar = {});

} // namespace chronika
