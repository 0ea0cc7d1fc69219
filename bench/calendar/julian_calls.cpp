// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/calendar/julian_calls.h"

#include "calendar/julian_calendar.h"

namespace chronika::bench {

// Forwards the serial to JulianYmdFromDaySerial and hands back its Julian date unchanged.
Ymd JulianYmdOf(std::int32_t serial) noexcept
{
    return JulianYmdFromDaySerial(serial);
}

} // namespace chronika::bench
