#include "calc/log_line.h"

#include <charconv>

#include "calc/date_text.h"

namespace chronika {

std::uint32_t LoggedAgePart(std::int32_t part) noexcept
{
    return part < 0 ? 0U - static_cast<std::uint32_t>(part) : static_cast<std::uint32_t>(part);
}

std::string FormatLogLine(const CalcOutcome& outcome, std::string_view datePattern,
                          const RegionalSettings& settings)
{
    std::string line;
    AppendTextFromDate(line, datePattern, outcome.BirthDate, settings);
    line += ',';
    AppendTextFromDate(line, datePattern, outcome.EventDate, settings);
    for (const std::int32_t part : {outcome.Age.Years, outcome.Age.Months, outcome.Age.Days}) {
        char digits[11] = {','};
        const auto result = std::to_chars(digits + 1, digits + sizeof digits, LoggedAgePart(part));
        line.append(digits, result.ptr);
    }
    return line;
}

} // namespace chronika
