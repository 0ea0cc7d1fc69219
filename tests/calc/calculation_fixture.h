#pragma once
// What every calculation test fixes: day-first dates with "/", English names.
#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika::testing {

inline RegionalSettings DayFirstEnglish()
{
    RegionalSettings settings;
    settings.ShortDateFormat = "dd/MM/yyyy";
    settings.DateSeparator = "/";
    return settings;
}

inline TDateTime Day(int year, int month, int day)
{
    return DaySerialFromYmd(year, month, day);
}

} // namespace chronika::testing
