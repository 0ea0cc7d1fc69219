// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of a family tree's dates and ages, and the estimated births of
// the people without a birth date. Every date and age is read by calc's one
// reading layer; a finding is an error only when the dates prove it (every
// day of one interval against every day of the other).
#include <cstdint>
#include <functional>

#include "calendar/changeover.h"
#include "calendar/changeover_table.h"
#include "tree/family_tree.h"
#include "tree/finding.h"

namespace chronika::tree {

// The warnings' limits, which options change.
struct CheckThresholds {
    std::int32_t FatherDeathToBirthDays = 294; // born more than this after the father died
    std::int32_t MotherMinAge = 13;
    std::int32_t MotherMaxAge = 55;
    std::int32_t FatherMinAge = 14;
    std::int32_t FatherMaxAge = 90;
    std::int32_t MarriedMinAge = 13;
    std::int32_t LifespanMaxYears = 110;
    std::int32_t SiblingMinGapDays = 250; // unless twins
    std::int32_t TwinDays = 2;            // siblings born within this many days
};

struct CheckOptions {
    // The calendar dates without an escape are read in (GEDCOM: Gregorian).
    const Changeover* Calendar = &GregorianAlways;
    CheckThresholds Thresholds;
};

// Reports each finding, person by person in the file's order, the reader's
// notices first and last the dates of families with neither spouse (as the
// file's, Person NoIndex).
//
// Rules beyond the thresholds' names: not-checked (notice: a date in a
// calendar other than the Julian and Gregorian) and age-without-unit
// (notice: an AGE of a bare number, read as years).
void CheckTree(const FamilyTree& tree, const CheckOptions& options,
               const std::function<void(const Finding&)>& report);

} // namespace chronika::tree
