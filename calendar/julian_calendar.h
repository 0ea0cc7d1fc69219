// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Julian calendar on our day serials: the same days as day_serial.h
// counts, labelled as Old Style registers label them.
//
// Julian leap years are every fourth year (1700 and 1900 too). Our serials
// run from Gregorian 1 Jan 0001, which is Julian 3 Jan 0001, to Gregorian
// 31 Dec 9999, which is Julian 19 Oct 9999; a Julian date outside that span
// has no serial ("Invalid Date"), as a Gregorian date outside 0001..9999.
//
// The count is the one of Reingold and Dershowitz, Calendrical Calculations
// (fixed-from-julian), with the year counted from 1 March as in
// day_serial.h so that February, whose length varies, closes it. Their
// fixed day numbers are our serials plus 693594.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika {

constexpr bool IsJulianLeapYear(int year) noexcept
{
    return year % 4 == 0;
}

// Length of a month of a Julian year; month must be 1..12.
constexpr int JulianMonthLength(int year, int month) noexcept
{
    return MonthLengthTable[IsJulianLeapYear(year) ? 1 : 0][month - 1];
}

// The Julian labels of FirstDaySerial and LastDaySerial.
inline constexpr Ymd FirstJulianYmd{1, 1, 3};
inline constexpr Ymd LastJulianYmd{9999, 10, 19};

// True when year, month and day form a Julian date whose serial lies in the
// calendar range: from 3 Jan 0001 to 19 Oct 9999.
constexpr bool IsValidJulianYmd(int year, int month, int day) noexcept
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
        || day > JulianMonthLength(year, month)) {
        return false;
    }
    const Ymd ymd{year, month, day};
    return ymd >= FirstJulianYmd && ymd <= LastJulianYmd;
}

namespace julian_detail {
// The serial of Julian 1 Mar of year 0 is 1 - MarchYearOffset.
inline constexpr std::int32_t MarchYearOffset = 693902;
} // namespace julian_detail

// Serial of a Julian date of year 0 to 9999 with a month of 1..12 and a day
// of its month; no check. Valid Julian dates (IsValidJulianYmd) give serials
// of the calendar range; Julian 1 and 2 Jan 0001 give the two days before it.
constexpr std::int32_t JulianSerialOfValidYmd(int year, int month, int day) noexcept
{
    const bool janOrFeb = month < 3;
    const std::uint32_t y = static_cast<std::uint32_t>(year) - (janOrFeb ? 1u : 0u);   // [0, 9999]
    const std::uint32_t m = static_cast<std::uint32_t>(month) + (janOrFeb ? 12u : 0u); // [3, 14]
    // Whole March-based years of 365 days and a leap day every fourth, the
    // whole months since March, the day.
    const std::uint32_t shifted =
        1461 * y / 4 + (979 * m - 2919) / 32 + static_cast<std::uint32_t>(day); // [1, 3652425]
    return static_cast<std::int32_t>(shifted) - julian_detail::MarchYearOffset;
}

// Serial of a Julian date; throws Failure("Invalid Date") unless
// IsValidJulianYmd accepts it.
TDateTime DaySerialFromJulianYmd(int year, int month, int day);

// The Julian date of a serial from FirstDaySerial - 2 (Julian 1 Jan 0001)
// to LastDaySerial; the time of day is ignored.
constexpr Ymd JulianYmdFromDaySerial(std::int32_t serial) noexcept
{
    // Days since Julian 1 Mar of year 0, four times plus three, so that one
    // division by 1461 gives the whole years (Euclidean affine functions,
    // as YmdFromDaySerial).
    const auto n = static_cast<std::uint32_t>(serial + julian_detail::MarchYearOffset - 1);
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t year = n1 / 1461;  // March-based year, [0, 9999]
    const std::uint32_t r = n1 % 1461 / 4; // [0, 365] day of that year
    const std::uint32_t n3 = 2141 * r + 197913;
    const std::uint32_t m = n3 >> 16;                   // [3, 14], 3 = March
    const std::uint32_t day = (n3 & 0xFFFF) / 2141 + 1; // [1, 31]
    const bool janOrFeb = r >= 306;
    return Ymd{static_cast<int>(year + (janOrFeb ? 1 : 0)), static_cast<int>(janOrFeb ? m - 12 : m),
               static_cast<int>(day)};
}

constexpr Ymd JulianYmdFromDaySerial(TDateTime date) noexcept
{
    return JulianYmdFromDaySerial(static_cast<std::int32_t>(date));
}

// How many days the Julian label of a serial of the calendar range lags
// behind its Gregorian one, counted as the usual conversion tables count
// it: the Julian days from the Julian label to the Gregorian label read as
// a Julian date. -2 on 1 Jan 0001 (Julian 3 Jan); 10 up to Julian
// 18 Feb 1700 (so across 1582), 11 from Julian 19 Feb 1700 (Gregorian
// 1 Mar: the next Julian day, 29 Feb, has no Gregorian twin), 12 from
// Julian 18 Feb 1800, 13 from Julian 17 Feb 1900, 14 from Julian 16 Feb 2100.
constexpr int JulianLagDays(TDateTime date) noexcept
{
    // A Gregorian century year not divisible by 400 has no 29 February, a
    // Julian one has: the lag grows by one day as the Gregorian label
    // passes 28 February of each, from -2 at the start.
    const Ymd gregorian = YmdFromDaySerial(static_cast<std::int32_t>(date));
    const int marchYear = gregorian.Year - (gregorian.Month < 3 ? 1 : 0);
    const int century = marchYear / 100;
    return century - century / 4 - 2;
}

static_assert(JulianSerialOfValidYmd(1, 1, 3) == FirstDaySerial);
static_assert(JulianSerialOfValidYmd(9999, 10, 19) == LastDaySerial);
static_assert(JulianSerialOfValidYmd(1903, 4, 6) == 1205); // Gregorian 19 Apr 1903
static_assert(JulianYmdFromDaySerial(std::int32_t{1205}) == Ymd{1903, 4, 6});
static_assert(JulianYmdFromDaySerial(FirstDaySerial - 2) == Ymd{1, 1, 1});
static_assert(JulianYmdFromDaySerial(LastDaySerial) == LastJulianYmd);

} // namespace chronika
