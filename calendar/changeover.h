// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the Gregorian calendar replaced the Julian, and which calendar is in
// force on a day. The changeovers themselves are data: changeover_table.h.
//
// With a changeover chosen, a date before its first Gregorian day is a
// Julian date, a date from it on a Gregorian date, and a date between (the
// days left out: 3 to 13 September 1752 in Britain) is no date. "Gregorian
// always" is the calendar of every other part of the program; "Julian
// always" labels every day of the calendar range Julian.
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/day_serial.h"
#include "calendar/julian_calendar.h"

namespace chronika {

enum class CalendarKind { Gregorian, Julian };

struct Changeover {
    std::string_view Name;    // the batch's word for it: "britain"
    std::string_view Caption; // as menus and help name it: "Great Britain and its colonies"
    Ymd LastJulianDay;        // Julian label of the day before FirstGregorianDay
    Ymd FirstGregorianDay;    // Gregorian label of the first day counted Gregorian
    // The last year that began on 25 March, whose 1 January to 24 March
    // a dual year writes ("11 February 1731/32"); 0 where years began on
    // 1 January.
    int LastLadyDayYear;
    // Serial of FirstGregorianDay: FirstDaySerial for Gregorian always,
    // past LastDaySerial for Julian always.
    std::int32_t FirstGregorianSerial;
};

// A changeover from its last Julian and first Gregorian day; the day after
// the last Julian day is the first Gregorian day.
constexpr Changeover MakeChangeover(std::string_view name, std::string_view caption, Ymd lastJulianDay,
                                    Ymd firstGregorianDay, int lastLadyDayYear = 0) noexcept
{
    return Changeover{name,
                      caption,
                      lastJulianDay,
                      firstGregorianDay,
                      lastLadyDayYear,
                      JulianSerialOfValidYmd(lastJulianDay.Year, lastJulianDay.Month, lastJulianDay.Day) + 1};
}

// True for "Gregorian always": the program's behaviour without Old Style dates.
constexpr bool IsGregorianAlways(const Changeover& changeover) noexcept
{
    return changeover.FirstGregorianSerial <= FirstDaySerial;
}

// The calendar in force on a serial of the calendar range.
constexpr CalendarKind CalendarInForce(const Changeover& changeover, TDateTime date) noexcept
{
    return static_cast<std::int32_t>(date) < changeover.FirstGregorianSerial ? CalendarKind::Julian
                                                                             : CalendarKind::Gregorian;
}

// A serial's date as the calendar in force on it labels it.
struct DayInForce {
    Ymd Date;
    CalendarKind Kind = CalendarKind::Gregorian;
    friend bool operator==(const DayInForce&, const DayInForce&) = default;
};

// The label in force of a serial of the calendar range.
DayInForce DayInForceOfSerial(const Changeover& changeover, TDateTime date) noexcept;

// The calendar a label is read in: Julian before the last Julian day and on
// it, Gregorian from the first Gregorian day on, none in the gap between
// (the triple need not be a date; only its order is compared).
constexpr std::optional<CalendarKind> CalendarOfLabel(const Changeover& changeover, const Ymd& label) noexcept
{
    if (label >= changeover.FirstGregorianDay)
        return CalendarKind::Gregorian;
    if (label <= changeover.LastJulianDay)
        return CalendarKind::Julian;
    return std::nullopt;
}

// True when year, month and day name a day of the calendar range in the
// calendar in force on it: Julian 29 Feb 1700 under Britain, not
// 5 Sep 1752 (left out) nor 29 Feb 1900 (Gregorian by then).
constexpr bool IsValidYmdInForce(const Changeover& changeover, int year, int month, int day) noexcept
{
    const std::optional<CalendarKind> kind = CalendarOfLabel(changeover, Ymd{year, month, day});
    if (!kind)
        return false;
    return *kind == CalendarKind::Gregorian ? IsValidYmd(year, month, day)
                                            : IsValidJulianYmd(year, month, day);
}

// True when a label that is a date of either calendar falls in the
// changeover's gap: the days left out (3 to 13 September 1752 under Britain,
// 19 to 29 February 1700 under the Protestant German states).
constexpr bool IsInChangeoverGap(const Changeover& changeover, int year, int month, int day) noexcept
{
    return (IsValidYmd(year, month, day) || IsValidJulianYmd(year, month, day))
           && !CalendarOfLabel(changeover, Ymd{year, month, day});
}

// Serial of a label in the calendar in force on it; nothing when
// IsValidYmdInForce refuses it.
std::optional<TDateTime> DaySerialInForce(const Changeover& changeover, int year, int month,
                                          int day) noexcept;

// Days of a month as it was, for month views: the number of days it had
// (19 for September 1752 under Britain, 29 for February 1700 under Julian
// always) and the highest day number (30 and 29). Both 0 for a month with
// no day in the calendar range; month must be 1..12.
constexpr int DaysInMonthInForce(const Changeover& changeover, int year, int month) noexcept
{
    int days = 0;
    for (int day = 1; day <= 31; ++day) {
        if (IsValidYmdInForce(changeover, year, month, day))
            ++days;
    }
    return days;
}
constexpr int LastDayOfMonthInForce(const Changeover& changeover, int year, int month) noexcept
{
    for (int day = 31; day >= 1; --day) {
        if (IsValidYmdInForce(changeover, year, month, day))
            return day;
    }
    return 0;
}

} // namespace chronika
