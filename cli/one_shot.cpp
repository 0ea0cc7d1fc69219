// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/one_shot.h"

#include "calc/calc_modes.h"
#include "calc/log_line.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// A date typed in the wrong order is the commonest one-shot failure
// ("15/3/1905" under a month-first locale): say which order was expected.
std::string WithDateOrder(std::string message, const RegionalSettings& settings)
{
    if (!message.ends_with("is not a valid date"))
        return message;
    switch (DateOrderOf(settings)) {
    case DateOrder::DayMonthYear:
        return message + " (dates are read day, month, year)";
    case DateOrder::MonthDayYear:
        return message + " (dates are read month, day, year)";
    case DateOrder::YearMonthDay:
        return message + " (dates are read year, month, day)";
    }
    return message;
}

// The operands after the mode word, each in the field the mode table
// names it by ("EVENT YEARS MONTHS DAYS").
CalcFieldTexts FieldTexts(const CalcModeRow& row, const std::vector<std::string>& operands)
{
    CalcFieldTexts texts;
    std::size_t at = 1;
    // A plain loop: clang 14 cannot instantiate libstdc++ 12's split view.
    for (std::string_view names = row.Operands; !names.empty();) {
        const std::size_t end = names.find(' ');
        const std::string_view field = names.substr(0, end);
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
        const std::string_view text = operands.at(at++);
        (field == "BIRTH"    ? texts.Birth
         : field == "EVENT"  ? texts.Event
         : field == "YEARS"  ? texts.Years
         : field == "MONTHS" ? texts.Months
                             : texts.Days) = text;
    }
    return texts;
}

} // namespace

int RunOneShot(const std::vector<std::string>& operands, const CalcDefaults& defaults, bool log,
               std::FILE* out, std::FILE* err)
{
    std::string lines;
    try {
        const CalcMode mode = ModeFromText(operands.at(0));
        const CalcFieldTexts texts = FieldTexts(CalcModeRowOf(mode), operands);
        CalcInput input =
            CalcInputFromFields(texts, mode, defaults.Settings, defaults.CurrentYear, defaults.Calendar);
        input.MonthsOnly = defaults.MonthsOnly;
        input.DatePattern = defaults.Pattern;
        input.Qualifier = defaults.Qualifier;
        const CalcOutcome outcome = RunCalculation(input, defaults.Settings);
        lines = outcome.AnswerText + '\n';
        if (log) {
            lines += FormatLogLine(outcome, input.DatePattern, defaults.Settings, input.Calendar) + '\n';
        }
    } catch (const Failure& failure) {
        std::fprintf(err, "chronika-calc: %s\n",
                     VisibleText(WithDateOrder(failure.what(), defaults.Settings)).c_str());
        return 1;
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
    return 0;
}

} // namespace chronika
