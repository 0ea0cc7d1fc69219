#pragma once
// Whole days, months and years from an earlier date to a later one. A month
// is complete only when the same day of the month is reached again, a year
// only on the same month and day: a clamped month end does not count.
// All three take dates of the calendar range.
#include <cstdint>

#include "calendar/day_serial.h"

namespace chronika {

// Whole part of later minus whole part of earlier; negative when reversed.
std::int32_t WholeDaysBetween(TDateTime earlier, TDateTime later) noexcept;

// -1 when later < earlier (times of day compared too).
std::int32_t WholeMonthsBetween(TDateTime earlier, TDateTime later) noexcept;

// -1 when later < earlier (times of day compared too).
std::int32_t WholeYearsBetween(TDateTime earlier, TDateTime later) noexcept;

// The same on the triples of whole days, for later on or after earlier.
std::int32_t WholeMonthsBetween(const Ymd& earlier, const Ymd& later) noexcept;
std::int32_t WholeYearsBetween(const Ymd& earlier, const Ymd& later) noexcept;

} // namespace chronika
