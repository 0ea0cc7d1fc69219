#include "calendar/date_count.h"

namespace chronika {

namespace {

// 1 when the later month and day come before the earlier in the year: that
// year is not complete yet (29 Feb is reached in a common year on 1 Mar).
int YearNotComplete(const Ymd& from, const Ymd& to) noexcept
{
    return to.Month < from.Month || (to.Month == from.Month && to.Day < from.Day) ? 1 : 0;
}

} // namespace

std::int32_t WholeDaysBetween(TDateTime earlier, TDateTime later) noexcept
{
    return static_cast<std::int32_t>(later) - static_cast<std::int32_t>(earlier);
}

std::int32_t WholeMonthsBetween(TDateTime earlier, TDateTime later) noexcept
{
    if (later < earlier) {
        return -1;
    }
    return WholeMonthsBetween(YmdFromDaySerial(earlier), YmdFromDaySerial(later));
}

std::int32_t WholeYearsBetween(TDateTime earlier, TDateTime later) noexcept
{
    if (later < earlier) {
        return -1;
    }
    return WholeYearsBetween(YmdFromDaySerial(earlier), YmdFromDaySerial(later));
}

std::int32_t WholeMonthsBetween(const Ymd& from, const Ymd& to) noexcept
{
    // A month is complete on the same day of the month: 31 Jan to 28 Feb is 0.
    return 12 * (to.Year - from.Year) + (to.Month - from.Month) - (to.Day < from.Day ? 1 : 0);
}

std::int32_t WholeYearsBetween(const Ymd& from, const Ymd& to) noexcept
{
    return to.Year - from.Year - YearNotComplete(from, to);
}

} // namespace chronika
