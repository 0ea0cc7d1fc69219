// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Day serials of the proleptic Gregorian calendar. The conversions are
// constexpr, so compile-time checks can use them (see the static_asserts in
// tests/calendar/day_serial_test.cpp).
//
// A TDateTime is a count of days held in a double: its whole part, truncated
// toward zero, is the day serial (0 = 30 Dec 1899, negative before it); what
// the truncation leaves is the time of day. The calendar range is
// 1 Jan 0001 (serial -693593) to 31 Dec 9999 (serial 2958465).
#include <array>
#include <compare>
#include <cstdint>

#include "calendar/failure.h"

namespace chronika {

using TDateTime = double;
// A whole day: the serial a TDateTime's whole part holds. Today's date is
// handed in as one, so nobody truncates a time of day off it.
using DaySerial = std::int32_t;

inline constexpr std::int32_t FirstDaySerial = -693593; // 1 Jan 0001
inline constexpr std::int32_t LastDaySerial = 2958465;  // 31 Dec 9999
// 1 Mar of year 0: the earliest serial YmdFromDaySerial converts.
inline constexpr std::int32_t EarliestConvertibleSerial = -693899;
// 31 Dec of year 2147483647: the latest serial whose year fits an int. A day
// shift by a whole 32-bit count leaves the calendar range by up to 2^31 days,
// and the month shift that follows must still see that date's true year.
inline constexpr std::int64_t LatestConvertibleSerial = 784351602345;

struct Ymd {
    int Year = 0;
    int Month = 0; // 1 = January
    int Day = 0;
    friend bool operator==(const Ymd&, const Ymd&) = default;
    // Year, then month, then day: the order of the dates of valid triples.
    friend auto operator<=>(const Ymd&, const Ymd&) = default;
};

// Gregorian rule, for every year alike (no Julian switch).
constexpr bool IsLeapYear(int year) noexcept
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// [leap flag][month - 1]
inline constexpr std::array<std::array<std::uint16_t, 12>, 2> MonthLengthTable{{
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// Length of a month of a year; month must be 1..12.
constexpr int MonthLength(int year, int month) noexcept
{
    return MonthLengthTable[IsLeapYear(year) ? 1 : 0][month - 1];
}

// True when year, month and day form a date of the calendar range.
constexpr bool IsValidYmd(int year, int month, int day) noexcept
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
           && day <= MonthLength(year, month);
}

namespace day_serial_detail {

// The year is counted from 1 March, so that February, whose length varies,
// closes it; every quantity is then non-negative from 1 Mar of year 0 on.
// 146097 days make 400 years, 1461 make 4 years with one leap day.
inline constexpr std::int32_t MarchYearOffset = 693900; // shifted value of serial 0

// IsLeapYear for a year from 1 to 9999: a multiple of 100 is a leap year
// when it is also one of 16 (so of 400), any other year when one of 4.
constexpr bool IsLeapYearOfRange(std::uint32_t year) noexcept
{
    return (year & (year % 100 == 0 ? 15u : 3u)) == 0;
}

// Serial of a valid date, as a count from 1 Mar of year 0 plus the offset:
// the days of the whole March-based years (a leap day every 4 years, less
// one every 100, plus one every 400), then of the whole months since March
// (an affine function of the month, 3 = March ... 14 = February), then the day.
constexpr std::int32_t SerialOfValidYmd(int year, int month, int day) noexcept
{
    const bool janOrFeb = month < 3;
    const std::uint32_t y = static_cast<std::uint32_t>(year) - (janOrFeb ? 1u : 0u);   // [0, 9999]
    const std::uint32_t m = static_cast<std::uint32_t>(month) + (janOrFeb ? 12u : 0u); // [3, 14]
    const std::uint32_t c = y / 100;                                                   // [0, 99]
    const std::uint32_t shifted =
        1461 * y / 4 - c + c / 4 + (979 * m - 2919) / 32 + static_cast<std::uint32_t>(day); // [307, 3652365]
    return static_cast<std::int32_t>(shifted) - MarchYearOffset;
}

// Inverse of SerialOfValidYmd, for shifted = serial + MarchYearOffset >= 1,
// in 64 bits for the far dates whose 4 * shifted does not fit 32.
constexpr Ymd YmdOfShiftedSerial64(std::uint64_t shifted) noexcept
{
    using U = std::uint64_t;
    const U j = 4 * shifted - 1;
    const U c = j / 146097;                  // whole centuries since 1 Mar of year 0
    U r = (j - 146097 * c) / 4;              // [0, 36524] day of the century
    const U a = (4 * r + 3) / 1461;          // [0, 99] year of the century
    r = (4 * r + 7 - 1461 * a) / 4;          // [1, 366] day of the March-based year
    const U m = (5 * r - 3) / 153;           // [0, 11], 0 = March
    const U day = (5 * r + 2 - 153 * m) / 5; // [1, 31]
    const bool janOrFeb = m >= 10;
    return Ymd{static_cast<int>(100 * c + a + (janOrFeb ? 1 : 0)), static_cast<int>(janOrFeb ? m - 9 : m + 3),
               static_cast<int>(day)};
}

// 4 * shifted - 1 fits 32 bits up to here (about year 2.9 million).
inline constexpr std::int32_t LatestSerialOf32Bits = (1 << 30) - MarchYearOffset;

// The same in 32 bits, for shifted from 1 to 2^30, with fewer and
// cheaper steps (Neri and Schneider's Euclidean affine functions): the
// century by one division; the year of the century and the day of the year
// from one 64-bit product; the month and the day from one affine function
// of the day of the year.
constexpr Ymd YmdOfShiftedSerial32(std::uint32_t shifted) noexcept
{
    const std::uint32_t n1 = 4 * shifted - 1;   // 4 * (days since 1 Mar of year 0) + 3
    const std::uint32_t c = n1 / 146097;        // whole centuries
    const std::uint32_t n2 = (n1 % 146097) | 3; // 4 * (day of the century) + 3
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const auto a = static_cast<std::uint32_t>(p2 >> 32);                  // [0, 99] year of the century
    const std::uint32_t r = static_cast<std::uint32_t>(p2) / 2939745 / 4; // [0, 365] day of the year
    const std::uint32_t n3 = 2141 * r + 197913;
    const std::uint32_t m = n3 >> 16;                   // [3, 14], 3 = March
    const std::uint32_t day = (n3 & 0xFFFF) / 2141 + 1; // [1, 31]
    const bool janOrFeb = r >= 306;
    return Ymd{static_cast<int>(100 * c + a + (janOrFeb ? 1 : 0)), static_cast<int>(janOrFeb ? m - 12 : m),
               static_cast<int>(day)};
}

static_assert(YmdOfShiftedSerial32(EarliestConvertibleSerial + MarchYearOffset) == Ymd{0, 3, 1});
static_assert(YmdOfShiftedSerial32(LatestSerialOf32Bits + MarchYearOffset)
              == YmdOfShiftedSerial64(LatestSerialOf32Bits + MarchYearOffset));
static_assert(YmdOfShiftedSerial64(LatestConvertibleSerial + MarchYearOffset) == Ymd{2147483647, 12, 31});

} // namespace day_serial_detail

// Serial of a valid date; throws Failure("Invalid Date") for any other.
constexpr TDateTime DaySerialFromYmd(int year, int month, int day)
{
    // IsValidYmd, in unsigned arithmetic and without branches on the year.
    const auto y = static_cast<std::uint32_t>(year);
    const auto m = static_cast<std::uint32_t>(month);
    const auto d = static_cast<std::uint32_t>(day);
    if (y - 1 >= 9999 || m - 1 >= 12
        || d - 1 >= MonthLengthTable[day_serial_detail::IsLeapYearOfRange(y) ? 1 : 0][m - 1]) {
        throw Failure("Invalid Date");
    }
    return day_serial_detail::SerialOfValidYmd(year, month, day);
}

// The same for a date already checked by IsValidYmd, without the check.
constexpr TDateTime DaySerialOfValidYmd(int year, int month, int day) noexcept
{
    return day_serial_detail::SerialOfValidYmd(year, month, day);
}

// Date on which a TDateTime falls; the time of day is ignored.
// Defined for every serial from EarliestConvertibleSerial to
// LatestConvertibleSerial; a date outside (or NaN) is first clamped to them.
constexpr Ymd YmdFromDaySerial(TDateTime date) noexcept
{
    using namespace day_serial_detail;
    // The whole part is truncated toward zero: -1.5 falls on serial -1.
    if (date > EarliestConvertibleSerial - 1.0 && date < LatestSerialOf32Bits + 1.0) {
        const auto serial = static_cast<std::int32_t>(date);
        return YmdOfShiftedSerial32(static_cast<std::uint32_t>(serial + MarchYearOffset));
    }
    // Far dates come from day shifts by large counts; clamp what has no date.
    std::int64_t serial = EarliestConvertibleSerial;
    if (date >= LatestConvertibleSerial + 1.0) {
        serial = LatestConvertibleSerial;
    } else if (date > EarliestConvertibleSerial - 1.0) {
        serial = static_cast<std::int64_t>(date);
    }
    return YmdOfShiftedSerial64(static_cast<std::uint64_t>(serial + MarchYearOffset));
}

// Day of the week, 0 = Sunday ... 6 = Saturday, for a serial of the range.
constexpr int DayOfWeek(TDateTime date) noexcept
{
    // 1 Jan 0001 was a Monday.
    const auto serial = static_cast<std::int32_t>(date);
    return static_cast<int>(static_cast<std::uint32_t>(serial - FirstDaySerial + 1) % 7);
}

} // namespace chronika
