// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/log_line.h"

#include <charconv>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"

namespace chronika {

// Builds a log line from the two dates, written in the calendar in force, and the three age parts,
// which this function reduces to magnitudes by unsigned negation, where -2147483648 wraps to
// 2147483648 instead of overflowing.
std::uint32_t LoggedAgePart(std::int32_t part) noexcept
{
    return part < 0 ? 0U - static_cast<std::uint32_t>(part) : static_cast<std::uint32_t>(part);
}

std::string FormatLogLine(const CalcOutcome& outcome, std::string_view datePattern,
                          const RegionalSettings& settings, const CalendarOptions& calendar)
{
    std::string line;
    AppendTextInForce(line, datePattern, outcome.BirthDate, settings, calendar);
    line += ',';
    AppendTextInForce(line, datePattern, outcome.EventDate, settings, calendar);
    for (const std::int32_t part : {outcome.Age.Years, outcome.Age.Months, outcome.Age.Days}) {
        // The comma and at most ten digits fill the 11 characters exactly, so to_chars can't run
        // out of room.
        char digits[11] = {','};
        const auto result = std::to_chars(digits + 1, digits + sizeof digits, LoggedAgePart(part));
        line.append(digits, result.ptr);
    }
    return line;
}

} // namespace chronika
