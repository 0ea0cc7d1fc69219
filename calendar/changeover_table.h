// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The changeovers from the Julian to the Gregorian calendar that the program
// knows, one row each: the batch's name, the caption, the last Julian day,
// the first Gregorian day, which followed it the next morning, and the last
// year begun on 25 March where dual years were written.
#include <array>
#include <string>
#include <string_view>

#include "calendar/changeover.h"

namespace chronika {

inline constexpr std::array<Changeover, 9> ChangeoverTable{{
    // Every date Gregorian, as everywhere in the program without Old Style
    // dates (Julian 2 Jan 0001 is the day before the calendar range).
    MakeChangeover("gregorian", "Gregorian always", {1, 1, 2}, {1, 1, 1}),
    // Every date Julian, to the end of the calendar range (Julian 19 Oct 9999);
    // dual years as in England, to 1751.
    MakeChangeover("julian", "Julian always", {9999, 12, 31}, {10000, 1, 1}, 1751),
    // The papal bull's own date: Thursday 4 October 1582 was followed by
    // Friday 15 October, in the Papal States, Spain, Portugal and
    // Poland-Lithuania and the Italian states.
    MakeChangeover("rome", "Rome and most Catholic states", {1582, 10, 4}, {1582, 10, 15}),
    // France followed in December: Sunday 9 December, then Monday 20 December 1582.
    MakeChangeover("france", "France", {1582, 12, 9}, {1582, 12, 20}),
    // The Protestant states of the Empire (and Denmark-Norway): Sunday
    // 18 February 1700, then Monday 1 March, skipping the Julian leap day.
    MakeChangeover("germany", "Protestant German states", {1700, 2, 18}, {1700, 3, 1}),
    // The Calendar Act of 1750: Wednesday 2 September 1752, then Thursday
    // 14 September, in Great Britain, Ireland and the American colonies.
    // The year had begun on 25 March until 1751 (Scotland: 1 January from
    // 1600, not modelled); 1752 began on 1 January.
    MakeChangeover("britain", "Great Britain and its colonies", {1752, 9, 2}, {1752, 9, 14}, 1751),
    // Sweden with Finland: Wednesday 17 February 1753, then Thursday
    // 1 March. Its own calendar of 1700 to 1712, a day off both, is not modelled.
    MakeChangeover("sweden", "Sweden", {1753, 2, 17}, {1753, 3, 1}),
    // Soviet decree: Wednesday 31 January 1918, then Thursday 14 February.
    MakeChangeover("russia", "Russia", {1918, 1, 31}, {1918, 2, 14}),
    // Greece, the last European state: Wednesday 15 February 1923, then
    // Thursday 1 March.
    MakeChangeover("greece", "Greece", {1923, 2, 15}, {1923, 3, 1}),
}};

// The row that leaves every date Gregorian: the default everywhere.
inline constexpr const Changeover& GregorianAlways = ChangeoverTable[0];
inline constexpr const Changeover& JulianAlways = ChangeoverTable[1];

// The row with that name (exactly, in lower case); nullptr for none.
constexpr const Changeover* ChangeoverNamed(std::string_view name) noexcept
{
    for (const Changeover& changeover : ChangeoverTable) {
        if (changeover.Name == name)
            return &changeover;
    }
    return nullptr;
}

// "gregorian, julian, rome, ..., greece": the names, for messages and help.
inline std::string ChangeoverNames()
{
    std::string names;
    for (const Changeover& changeover : ChangeoverTable) {
        if (!names.empty())
            names += ", ";
        names += changeover.Name;
    }
    return names;
}

static_assert(IsGregorianAlways(GregorianAlways) && !IsGregorianAlways(JulianAlways));
static_assert(JulianAlways.FirstGregorianSerial > LastDaySerial);

} // namespace chronika
