#include "calendar/date_shift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calendar/failure.h"

namespace chronika {

namespace {

[[noreturn]] void FailInvalidDate()
{
    throw Failure("Invalid Date");
}

// Calendar date of a date to be shifted. Before 1 Mar of year 0 there is
// none; past LatestConvertibleSerial (or NaN) the year does not fit an int.
Ymd YmdToShift(TDateTime date)
{
    if (!(date > EarliestConvertibleSerial - 1.0) || date >= LatestConvertibleSerial + 1.0) {
        FailInvalidDate();
    }
    return YmdFromDaySerial(date);
}

// Whole part of a count, truncated toward zero; fails beyond `limit`, past
// which no date with an int year can land in years 1..9999 (and for NaN).
std::int64_t WholeCount(ExtendedCount count, long double limit)
{
    const long double whole = std::trunc(count);
    if (!(std::fabs(whole) < limit)) {
        FailInvalidDate();
    }
    return static_cast<std::int64_t>(whole);
}

// Month ends clamp: a day the target month lacks becomes its last day.
TDateTime ClampedSerial(std::int64_t year, int month, int day)
{
    if (year < 1 || year > 9999) {
        FailInvalidDate();
    }
    const int y = static_cast<int>(year);
    return DaySerialFromYmd(y, month, std::min(day, MonthLength(y, month)));
}

// What truncation toward zero leaves: negative for a negative date.
long double Fraction(long double value)
{
    return value - std::trunc(value);
}

} // namespace

TDateTime ShiftDays(TDateTime date, ExtendedCount count) noexcept
{
    return static_cast<TDateTime>(count + date);
}

TDateTime ShiftMonths(TDateTime date, ExtendedCount count)
{
    const Ymd from = YmdToShift(date);
    // 12 * (2^31 + 9999) months at most separate an int year from 1..9999.
    const std::int64_t n = from.Month + WholeCount(count, 0x1p36L);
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
    const TDateTime base = ClampedSerial(year, static_cast<int>(month), from.Day);
    // The fraction is days at 30 to the month: 1.5 months is a month and 15 days.
    return static_cast<TDateTime>((Fraction(count) * 30 + base) + Fraction(date));
}

TDateTime ShiftYears(TDateTime date, ExtendedCount count)
{
    const Ymd from = YmdToShift(date);
    // 2^31 + 9999 years at most separate an int year from 1..9999.
    const std::int64_t year = from.Year + WholeCount(count, 0x1p32L);
    const TDateTime base = ClampedSerial(year, from.Month, from.Day);
    // The fraction is days at 365.25 to the year.
    return static_cast<TDateTime>((Fraction(count) * 365.25L + base) + Fraction(date));
}

} // namespace chronika
