// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/regional_settings.h"

namespace chronika {

// Works out the date order in a single scan that stops at the first deciding letter: the default
// "m/d/yy" stops at once on its m, while separators are passed over.
DateOrder DateOrderOf(const RegionalSettings& settings) noexcept
{
    for (char c : settings.ShortDateFormat) {
        switch (c) {
        case 'D':
        case 'd':
            return DateOrder::DayMonthYear;
        case 'M':
        case 'm':
            return DateOrder::MonthDayYear;
        case 'Y':
        case 'y':
        case 'E':
        case 'e':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

} // namespace chronika
