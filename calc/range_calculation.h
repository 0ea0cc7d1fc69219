// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculations when an input is an interval of days (a partial date, a
// GEDCOM range) or an age as written that stands for several ages ("< 1y",
// "3/12", "in his 5th year"): the answer is the set of all the answers over
// every day of the interval, given by its ends.
//
// Everything rests on one property of the age count: the age (years, months,
// days, compared in that order) never falls as the event moves later and
// never rises as the birth moves later. So the least age is that of the
// latest birth at the earliest event, the greatest that of the earliest birth
// at the latest event, and an age condition holds on one run of days, whose
// ends a bisection finds (the rules of infant months and of the Nth year
// are the birth-range engine's). The tests check this against every day.
#include <optional>

#include "calc/calculation.h"
#include "calc/gedcom_date.h"
#include "calc/written_age.h"

namespace chronika {

struct AgeBounds {
    AgeAnswer Least; // the age and its answer text
    AgeAnswer Greatest;
    bool Refused = false; // no birth day lies before an event day
};

// The least and greatest age over every pair of a birth day and an event day
// with the birth before the event, counted as CalcAgeAtEvent counts
// (in months and days with monthsOnly).
AgeBounds AgeBoundsBetween(const DateInterval& birth, const DateInterval& event, bool monthsOnly);

// (years, months, days) in that order: the order of the ages of one birth.
bool AgeBefore(const AgeSpan& a, const AgeSpan& b) noexcept;

// Whether a birth day, before an event day, has an age there that meets the
// age as written: Exact, Below and Above compare the age as CalcAgeAtEvent
// counts it; InfantMonths and NthYear are the birth-range engine's rules
// months and nth-year (birth_range.h).
bool BirthMeets(std::int32_t birth, std::int32_t event, const WrittenAge& written);

// The birth days whose age at some day of event meets the written age, from
// the earliest to the latest; nothing when no day does. An Exact age gives
// the Birth Date mode's day for each event day (the age shifted off it).
// Throws Failure("Invalid Date") where that shift leaves the calendar.
std::optional<DateInterval> BirthsFor(const DateInterval& event, const WrittenAge& age);

// The event days at which some birth day of birth has an age meeting the
// written one; for an Exact age the Event Date mode's day for each birth day.
std::optional<DateInterval> EventsFor(const DateInterval& birth, const WrittenAge& age);

} // namespace chronika
