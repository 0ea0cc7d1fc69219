#pragma once
// One line of the calculation log: birth date, event date, years, months,
// days joined by "," with no blanks or quoting, and no line break of its own.
#include <string>
#include <string_view>

#include "calc/calculation.h"

namespace chronika {

inline constexpr std::string_view LogHeaderInitial = "BirthDate,EventDate,AgeYears,Months,Days";
inline constexpr std::string_view LogHeaderRestart = "BirthDate,EventDate,AgeInYears,Months,Days";

// Ages are written as absolute values: mode 1 logs a positive age although
// its shifts go backwards.
std::string FormatLogLine(const CalcOutcome& outcome, std::string_view datePattern,
                          const RegionalSettings& settings);

} // namespace chronika
