// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole days, months and years from an earlier date to a later one. A month
// is complete only when the same day of the month is reached again, a year
// only on the same month and day: a clamped month end does not count.
// All three take dates of the calendar range.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika {

// Whole part of later minus whole part of earlier; negative when reversed.
constexpr std::int32_t WholeDaysBetween(TDateTime earlier, TDateTime later) noexcept
{
    return static_cast<std::int32_t>(later) - static_cast<std::int32_t>(earlier);
}

// The same on the triples of whole days, for later on or after earlier.
constexpr std::int32_t WholeMonthsBetween(const Ymd& from, const Ymd& to) noexcept
{
    // A month is complete on the same day of the month: 31 Jan to 28 Feb is 0.
    return 12 * (to.Year - from.Year) + (to.Month - from.Month) - (to.Day < from.Day ? 1 : 0);
}

constexpr std::int32_t WholeYearsBetween(const Ymd& from, const Ymd& to) noexcept
{
    // The year is not complete while the later month and day come before the
    // earlier ones (29 Feb is reached in a common year on 1 Mar).
    const bool notComplete = to.Month < from.Month || (to.Month == from.Month && to.Day < from.Day);
    return to.Year - from.Year - (notComplete ? 1 : 0);
}

// -1 when later < earlier (times of day compared too).
constexpr std::int32_t WholeMonthsBetween(TDateTime earlier, TDateTime later) noexcept
{
    if (later < earlier) {
        return -1;
    }
    return WholeMonthsBetween(YmdFromDaySerial(earlier), YmdFromDaySerial(later));
}

// -1 when later < earlier (times of day compared too).
constexpr std::int32_t WholeYearsBetween(TDateTime earlier, TDateTime later) noexcept
{
    if (later < earlier) {
        return -1;
    }
    return WholeYearsBetween(YmdFromDaySerial(earlier), YmdFromDaySerial(later));
}

} // namespace chronika
