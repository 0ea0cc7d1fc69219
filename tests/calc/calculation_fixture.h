// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every calculation test fixes: day-first dates with "/", English names.
#include "calendar/day_serial.h"
#include "tests/support/fixed_settings.h"

namespace chronika::testing {

inline TDateTime Day(int year, int month, int day)
{
    return DaySerialFromYmd(year, month, day);
}

} // namespace chronika::testing
