// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc_fields.h"

#include "calc/date_text_in_force.h"

namespace chronika {

// Builds a calculation's input from field texts by handing ReadCalcFields a date reader bound to
// the caller's settings, year and calendar.
CalcInput CalcInputFromFields(const CalcFieldTexts& texts, CalcMode mode, const RegionalSettings& settings,
                              int currentYear, const CalendarOptions& calendar)
{
    CalcInput input;
    input.Calendar = calendar;
    ReadCalcFields(
        texts, mode,
        [&](std::string_view text, CalcDateField) {
            // InForce is dereferenced for each date read, so it must be set by then.
            return DateInForceFromText(text, settings, currentYear, *calendar.InForce).Date;
        },
        input);
    return input;
}

} // namespace chronika
