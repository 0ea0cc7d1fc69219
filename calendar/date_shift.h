// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a date by days, months or years. Counts are extended precision
// (64-bit mantissa); sums are formed in that precision and rounded to a
// double once, on return. The same moves by whole counts on year/month/day
// triples serve calculations that take several steps on one date. The moves
// of triples and by days are constexpr; those of serials by months and years
// need std::trunc, which is not.
#include <algorithm>
#include <cstdint>

#include "calendar/day_serial.h"
#include "calendar/failure.h"

namespace chronika {

using ExtendedCount = long double;

// count + date; no calendar check, the fraction moves the time of day.
constexpr TDateTime ShiftDays(TDateTime date, ExtendedCount count) noexcept
{
    return static_cast<TDateTime>(count + date);
}

// Month ends clamp: 31 Jan + 1 month is 28/29 Feb. The count's fraction is
// added afterwards at 30 days to the month; the date keeps its time of day.
// Throws Failure("Invalid Date") when the result leaves years 1..9999 or the
// date lies before 1 Mar of year 0.
TDateTime ShiftMonths(TDateTime date, ExtendedCount count);

// 29 Feb + 1 year is 28 Feb. The count's fraction is added at 365.25 days to
// the year. Fails as ShiftMonths does.
TDateTime ShiftYears(TDateTime date, ExtendedCount count);

namespace date_shift_detail {

// Month ends clamp: a day the target month lacks becomes its last day.
constexpr Ymd ClampedYmd(std::int64_t year, int month, int day)
{
    if (year < 1 || year > 9999) {
        throw Failure("Invalid Date");
    }
    const int y = static_cast<int>(year);
    return Ymd{y, month, std::min(day, MonthLength(y, month))};
}

// |count| < 2^36: 12 * (2^31 + 9999) months at most separate an int year
// from 1..9999.
constexpr Ymd MonthsOn(const Ymd& from, std::int64_t count)
{
    const std::int64_t n = from.Month + count;
    // Carry whole years out of n and bring the month back into 1..12:
    //   January - 1 is n 0: December of the year before;
    //   January - 12 is n -11: January of the year before;
    //   December + 12 is n 24: December of the year after.
    std::int64_t year = from.Year;
    std::int64_t month = n;
    if (n > 12) {
        year += (n - 1) / 12;
        month = n % 12 == 0 ? 12 : n % 12;
    } else if (n < 1) {
        year += n / 12 - 1;
        month = 12 - (-n) % 12;
    }
    return ClampedYmd(year, static_cast<int>(month), from.Day);
}

} // namespace date_shift_detail

// ShiftMonths and ShiftYears by a whole count on the triple of a date (month
// 1..12, day 1..31, any year): the same clamped date, the same failure.
constexpr Ymd ShiftMonths(const Ymd& date, std::int32_t count)
{
    return date_shift_detail::MonthsOn(date, count);
}

constexpr Ymd ShiftYears(const Ymd& date, std::int32_t count)
{
    return date_shift_detail::ClampedYmd(std::int64_t{date.Year} + count, date.Month, date.Day);
}

} // namespace chronika
