// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/julian_calendar.h"

#include "calendar/failure.h"

namespace chronika {

TDateTime DaySerialFromJulianYmd(int year, int month, int day)
{
    // The count below checks nothing: without this test, Julian 2 Jan 0001 would return -693594,
    // one before FirstDaySerial.
    if (!IsValidJulianYmd(year, month, day))
        throw Failure("Invalid Date");
    return JulianSerialOfValidYmd(year, month, day);
}

} // namespace chronika
