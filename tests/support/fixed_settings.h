#pragma once
// What the window tests fix: day-first English regional settings with "/",
// and today as Sunday 15 June 2025.
#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika::testing {

inline RegionalSettings DayFirstEnglish()
{
    RegionalSettings settings;
    settings.DateSeparator = "/";
    settings.ShortDateFormat = "dd/MM/yyyy";
    return settings;
}

inline TDateTime FixedToday()
{
    return DaySerialFromYmd(2025, 6, 15);
}

} // namespace chronika::testing
