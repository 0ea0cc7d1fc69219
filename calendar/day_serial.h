#pragma once
// Day serials of the proleptic Gregorian calendar.
//
// A TDateTime is a count of days held in a double: its whole part, truncated
// toward zero, is the day serial (0 = 30 Dec 1899, negative before it); what
// the truncation leaves is the time of day. The calendar range is
// 1 Jan 0001 (serial -693593) to 31 Dec 9999 (serial 2958465).
#include <array>
#include <compare>
#include <cstdint>

namespace chronika {

using TDateTime = double;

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

// Serial of a valid date; throws Failure("Invalid Date") for any other.
TDateTime DaySerialFromYmd(int year, int month, int day);

// The same for a date already checked by IsValidYmd, without the check.
TDateTime DaySerialOfValidYmd(int year, int month, int day) noexcept;
// Date on which a TDateTime falls; the time of day is ignored.
// Defined for every serial from EarliestConvertibleSerial to
// LatestConvertibleSerial; a date outside (or NaN) is first clamped to them.
Ymd YmdFromDaySerial(TDateTime date) noexcept;

// Day of the week, 0 = Sunday ... 6 = Saturday, for a serial of the range.
int DayOfWeek(TDateTime date) noexcept;

} // namespace chronika
