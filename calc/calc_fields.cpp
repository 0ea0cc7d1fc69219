// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc_fields.h"

#include "calc/date_text.h"

namespace chronika {

CalcInput CalcInputFromFields(const CalcFieldTexts& texts, CalcMode mode,
                              const RegionalSettings& settings, int currentYear)
{
    CalcInput input;
    ReadCalcFields(
        texts, mode,
        [&](std::string_view text, CalcDateField) { return DateFromText(text, settings, currentYear); },
        input);
    return input;
}

} // namespace chronika
