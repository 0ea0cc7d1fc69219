// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Date and Event Date modes for an age recorded under a rule
// (age_rule.h) rather than counted: a census's "45" is every birth whose age
// at last birthday on census day was 45, not the one day 45 years before.
//
//   birth, event 30 Mar 1851, 45, years   31 Mar 1805 to 30 Mar 1806
//   event, birth 31 Mar 1805, 45, years   30 Mar 1851 to 30 Mar 1852
//
// Both answers run from the earliest day to the latest: under the exact
// rules (exact, anniversary, thirty-day, tombstone) a few days between them
// may not give the age.
#include <optional>

#include "calc/age_rule.h"
#include "calc/birth_range.h"
#include "calc/gedcom_date.h"

namespace chronika {

// The birth days whose age at some day of event, counted by rule, is age
// (BirthSetOf's days over every day of event). Nothing when no day does.
// Throws BirthSetOf's Failure for an age the rule cannot read.
std::optional<DateInterval> BirthsByRule(const DateInterval& event, const RecordedAge& age, AgeRule rule);

// The event days at which some birth day of birth has, counted by rule, the
// age written: the days E with a day of birth among BirthSetOf(E, age, rule).
std::optional<DateInterval> EventsByRule(const DateInterval& birth, const RecordedAge& age, AgeRule rule);

} // namespace chronika
