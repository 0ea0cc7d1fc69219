// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/date_shift.h"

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

// A count's whole part, truncated toward zero, and the fraction that leaves.
struct SplitCount {
    std::int64_t Whole = 0;
    long double Fraction = 0;
};

// Fails beyond `limit`, past which no date with an int year can land in
// years 1..9999 (and for NaN). A whole count of the int range, the count of
// every calculation, is recognised without truncating in extended precision,
// which switches the x87 rounding mode there and back on every call; its
// fraction is +0 either way.
SplitCount SplitWholeCount(ExtendedCount count, long double limit)
{
    const double nearest = static_cast<double>(count);
    if (std::fabs(nearest) < 0x1p31) {
        const auto whole = static_cast<std::int32_t>(nearest);
        if (static_cast<ExtendedCount>(whole) == count) {
            return SplitCount{whole, 0.0L};
        }
    }
    const long double whole = std::trunc(count);
    if (!(std::fabs(whole) < limit)) {
        FailInvalidDate();
    }
    return SplitCount{static_cast<std::int64_t>(whole), count - whole};
}

// What truncation toward zero leaves: negative for a negative date. Exact
// in double precision, so no extended truncation is needed for it either.
TDateTime DateFraction(TDateTime date)
{
    return date - std::trunc(date);
}

TDateTime SerialOf(const Ymd& date)
{
    return DaySerialFromYmd(date.Year, date.Month, date.Day);
}

} // namespace

TDateTime ShiftMonths(TDateTime date, ExtendedCount count)
{
    const Ymd from = YmdToShift(date);
    const SplitCount split = SplitWholeCount(count, 0x1p36L);
    const TDateTime base = SerialOf(date_shift_detail::MonthsOn(from, split.Whole));
    // The fraction is days at 30 to the month: 1.5 months is a month and 15 days.
    return static_cast<TDateTime>((split.Fraction * 30 + base) + DateFraction(date));
}

TDateTime ShiftYears(TDateTime date, ExtendedCount count)
{
    const Ymd from = YmdToShift(date);
    // 2^31 + 9999 years at most separate an int year from 1..9999.
    const SplitCount split = SplitWholeCount(count, 0x1p32L);
    const TDateTime base =
        SerialOf(date_shift_detail::ClampedYmd(from.Year + split.Whole, from.Month, from.Day));
    // The fraction is days at 365.25 to the year.
    return static_cast<TDateTime>((split.Fraction * 365.25L + base) + DateFraction(date));
}

} // namespace chronika
