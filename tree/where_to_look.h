// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where to look next for a person: the censuses of the presets (England and
// Wales 1841-1921, United States 1790-1950) taken in their likely lifetime,
// with the age or ages each should show, and whether they were alive on a
// day. Their life runs from their births (a birth date's days, or the days
// their records allow) to their death's days, or without one to the
// lifespan threshold after the latest birth.
//
//   births 31 Mar 1805 - 30 Mar 1806, no death, lifespan 110 years
//   EW1841  6 Jun 1841   35 or 36, written 35 (rounded down to 5s)
//   EW1851  30 Mar 1851  45             EW1861  7 Apr 1861  55 or 56
//   alive on 1 Jan 1800: certainly not; on 1 Jan 1850: possibly (no death)
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/census_presets.h"
#include "calendar/day_serial.h"
#include "tree/finding.h"
#include "tree/person_records.h"

namespace chronika::tree {

struct LikelyLife {
    DaySerial BirthFirst = 0;
    DaySerial BirthLast = 0;
    std::optional<EventDays> Death; // with days
};

// From a person's view: their birth date, else the check's estimate of it
// (an estimated-birth finding's first and last day, which also weighs their
// dated events and their family), else the births their ages all allow;
// nothing when none gives a day.
std::optional<LikelyLife> LikelyLifeOf(const PersonView& view, const Finding* estimate);

struct CensusToSearch {
    const CensusPreset* Census = nullptr;
    // The ages the census should show, fewest and most, as it wrote them
    // (1841's rounded down to a multiple of 5 from 15).
    std::int32_t Youngest = 0;
    std::int32_t Oldest = 0;
};

std::vector<CensusToSearch> CensusesToSearch(const LikelyLife& life, std::int32_t lifespanMaxYears);

enum class Alive { Certainly, Possibly, CertainlyNot };

// Certainly: born by the day on every reading and a death after it;
// certainly not: before the earliest birth, after the death's last day or
// past the lifespan threshold from the latest birth; otherwise possibly.
Alive AliveOn(const LikelyLife& life, DaySerial day, std::int32_t lifespanMaxYears);

} // namespace chronika::tree
