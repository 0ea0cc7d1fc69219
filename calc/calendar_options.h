// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Old Style dates options as a value: which changeover decides the
// calendar of each date, and how Julian dates are written. The default,
// Gregorian always without marks, is the program without Old Style dates.
#include <string_view>

#include "calendar/changeover.h"
#include "calendar/changeover_table.h"

namespace chronika {

// Written after a date that the calendar in force labels Julian, on request.
inline constexpr std::string_view OldStyleMark = " (O.S.)";

struct CalendarOptions {
    // A row of ChangeoverTable; never null.
    const Changeover* InForce = &GregorianAlways;
    // Julian dates from 1 January to 24 March of a year begun on 25 March
    // (to 1751 under Britain) with their dual year: "11 February 1731/32".
    bool DualYears = false;
    // OldStyleMark after each Julian date.
    bool OldStyleMarks = false;

    friend bool operator==(const CalendarOptions&, const CalendarOptions&) = default;
};

} // namespace chronika
