#pragma once
// Moving a date by days, months or years. Counts are extended precision
// (64-bit mantissa); sums are formed in that precision and rounded to a
// double once, on return. The same moves by whole counts on year/month/day
// triples serve calculations that take several steps on one date.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika {

using ExtendedCount = long double;

// count + date; no calendar check, the fraction moves the time of day.
TDateTime ShiftDays(TDateTime date, ExtendedCount count) noexcept;

// Month ends clamp: 31 Jan + 1 month is 28/29 Feb. The count's fraction is
// added afterwards at 30 days to the month; the date keeps its time of day.
// Throws Failure("Invalid Date") when the result leaves years 1..9999 or the
// date lies before 1 Mar of year 0.
TDateTime ShiftMonths(TDateTime date, ExtendedCount count);

// 29 Feb + 1 year is 28 Feb. The count's fraction is added at 365.25 days to
// the year. Fails as ShiftMonths does.
TDateTime ShiftYears(TDateTime date, ExtendedCount count);

// ShiftMonths and ShiftYears by a whole count on the triple of a date (month
// 1..12, day 1..31, any year): the same clamped date, the same failure.
Ymd ShiftMonths(const Ymd& date, std::int32_t count);
Ymd ShiftYears(const Ymd& date, std::int32_t count);

} // namespace chronika
