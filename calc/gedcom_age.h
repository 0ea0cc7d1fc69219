// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A GEDCOM AGE at an event, read as the birth days it allows.
//
//   written        read as                       birth days B at an event day E
//   45y            age at last birthday          whole years at E are 45 (rule years)
//   45y 3m, 3m     whole years and months        whole months at E are 543, 3 (rule months)
//   10d, 2w        whole days                    B = E - 10, E - 14
//   45y 3m 10d     exact (any of y, m with d, w) our own count at E (rule exact)
//   < 8y           under that age                B after E less 8 years
//   > 45y          that age or more              B on or before E less 45 years
//   CHILD, INFANT  < 8y, < 1y
//   STILLBORN      the day itself                B = E
//   45             a bare number: years (noted)  as 45y
// On a dated range (BET, FROM, a month, a year, ABT ...) the age holds on
// some day of it: the birth days are the union over its days.
#include <optional>
#include <string_view>

#include "calc/age_rule.h"
#include "calc/birth_range.h"
#include "calc/calculation.h"
#include "calendar/day_serial.h"

namespace chronika {

enum class GedcomAgeForm {
    Counted, // by Rule: years, months, exact, nth-year
    Days,    // whole days
    Below,   // under Age
    AtLeast, // Age or more
};

struct GedcomAge {
    GedcomAgeForm Form = GedcomAgeForm::Counted;
    AgeRule Rule = AgeRule::Years; // Counted only
    AgeSpan Age;                   // Days: Age.Days
    bool BareNumber = false;       // "45", read as years
    friend bool operator==(const GedcomAge&, const GedcomAge&) = default;
};

// The age an AGE value names, or nothing for a text that is no age.
std::optional<GedcomAge> GedcomAgeFromText(std::string_view text);

// The birth days of the age at some day from first to last (serials of the
// calendar range, first <= last): every B for which some event day E of
// them gives the age. Empty when none does. An interval unless the rule is
// exact, whose days are listed when the event is one day, and otherwise
// given as the interval from the first to the last birth day some event day
// gives (a birth day in between some month end leaves out is kept).
BirthSet BirthDaysOfAge(const GedcomAge& age, DaySerial first, DaySerial last);

} // namespace chronika
