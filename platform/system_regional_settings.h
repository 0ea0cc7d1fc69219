// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seam: where the user's regional settings and today's date come from. This
// build reads the POSIX locale (LC_TIME) and the local clock; a Windows build
// would swap in its own locale and clock calls behind the same two functions.
#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// Reads the user's settings once; English defaults for what the system does
// not supply (the "C" and "POSIX" locales supply nothing). The short date
// format always has a four-digit year (WithFourDigitYear): "dd/MM/yy" from
// en_GB arrives as "dd/MM/yyyy", the defaults' "m/d/yy" as "m/d/yyyy".
RegionalSettings ReadSystemRegionalSettings();

// Today's date from the system clock in local time, as a whole day.
DaySerial TodayFromSystemClock();

} // namespace chronika
