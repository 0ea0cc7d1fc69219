// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/changeover.h"

namespace chronika {

// Converts between serials and labels in the calendar in force. A serial picks its calendar by its
// place before or after the first Gregorian serial, a label by its order against the two
// changeover days. A label in the gap has no calendar, so neither branch of DaySerialInForce takes
// it: 5 September 1752 under Britain gives nothing.
DayInForce DayInForceOfSerial(const Changeover& changeover, TDateTime date) noexcept
{
    if (CalendarInForce(changeover, date) == CalendarKind::Julian) {
        return DayInForce{JulianYmdFromDaySerial(date), CalendarKind::Julian};
    }
    return DayInForce{YmdFromDaySerial(date), CalendarKind::Gregorian};
}

std::optional<TDateTime> DaySerialInForce(const Changeover& changeover, int year, int month, int day) noexcept
{
    const std::optional<CalendarKind> kind = CalendarOfLabel(changeover, Ymd{year, month, day});
    if (kind == CalendarKind::Gregorian && IsValidYmd(year, month, day)) {
        return DaySerialOfValidYmd(year, month, day);
    }
    if (kind == CalendarKind::Julian && IsValidJulianYmd(year, month, day)) {
        return JulianSerialOfValidYmd(year, month, day);
    }
    return std::nullopt;
}

} // namespace chronika
