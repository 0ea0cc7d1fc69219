// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests fix: day-first English regional settings with "/" (or
// another short date format and separator where a case needs one), the
// current year 2025, and today as Sunday 15 June 2025.
#include <string>
#include <utility>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika::testing {

inline RegionalSettings Settings(std::string shortDateFormat = "dd/MM/yyyy", std::string separator = "/")
{
    RegionalSettings settings;
    settings.ShortDateFormat = std::move(shortDateFormat);
    settings.DateSeparator = std::move(separator);
    return settings;
}

inline RegionalSettings DayFirstEnglish()
{
    return Settings();
}

inline constexpr int CurrentYear = 2025;

inline DaySerial FixedToday()
{
    return static_cast<DaySerial>(DaySerialFromYmd(CurrentYear, 6, 15));
}

} // namespace chronika::testing
