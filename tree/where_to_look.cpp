// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/where_to_look.h"

#include "tree/tree_dates.h"

namespace chronika::tree {

namespace {

// The last day they can have lived.
DaySerial LifeEnd(const LikelyLife& life, std::int32_t lifespanMaxYears)
{
    // Counted from the latest birth, so the life is never cut short: born by 30 Mar 1806 with 110
    // years, it ends on 30 Mar 1916.
    return life.Death ? life.Death->Last : YearsAfter(life.BirthLast, lifespanMaxYears);
}

// As the 1841 census wrote an age: 15 and over rounded down to 5s.
std::int32_t AsWritten(std::int32_t years, AgeRule rule)
{
    // So 19 is written 15, while 14 stays 14.
    return rule == AgeRule::Rounded5 && years >= 15 ? years - years % 5 : years;
}

} // namespace

std::optional<LikelyLife> LikelyLifeOf(const PersonView& view, const Finding* estimate)
{
    LikelyLife life;
    // An approximate date is enough here, since HasDays does not ask for exactness.
    if (view.Birth.HasDays()) {
        life.BirthFirst = view.Birth.First;
        life.BirthLast = view.Birth.Last;
    } else if (estimate != nullptr && estimate->Earliest && estimate->Latest) {
        life.BirthFirst = static_cast<DaySerial>(
            DaySerialFromYmd(estimate->Earliest->Year, estimate->Earliest->Month, estimate->Earliest->Day));
        life.BirthLast = static_cast<DaySerial>(
            DaySerialFromYmd(estimate->Latest->Year, estimate->Latest->Month, estimate->Latest->Day));
    } else if (!view.Common.IsEmpty()) {
        life.BirthFirst = view.Common.First();
        life.BirthLast = view.Common.Last();
    } else {
        return std::nullopt;
    }
    // Set only with days, which lets LifeEnd and AliveOn use its First and Last unchecked. A death
    // known only as a phrase leaves the lifespan limit in force.
    if (view.Death.HasDays()) {
        life.Death = view.Death;
    }
    return life;
}

std::vector<CensusToSearch> CensusesToSearch(const LikelyLife& life, std::int32_t lifespanMaxYears)
{
    std::vector<CensusToSearch> censuses;
    const DaySerial end = LifeEnd(life, lifespanMaxYears);
    for (const CensusPreset& census : CensusPresets()) {
        const auto day =
            static_cast<DaySerial>(DaySerialFromYmd(census.Day.Year, census.Day.Month, census.Day.Day));
        // Past this test only the age from the latest birth can be negative, hence the max below:
        // births from 1 Jan 1850 to 31 Dec 1852 and a census on 30 Mar 1851 give -2, taken as 0,
        // and 1.
        if (day < life.BirthFirst || day > end) {
            continue;
        }
        // Born on the latest day: the fewest years; on the earliest: the most.
        censuses.push_back({&census, AsWritten(std::max(WholeYears(life.BirthLast, day), 0), census.Rule),
                            AsWritten(WholeYears(life.BirthFirst, day), census.Rule)});
    }
    return censuses;
}

Alive AliveOn(const LikelyLife& life, DaySerial day, std::int32_t lifespanMaxYears)
{
    if (day < life.BirthFirst || day > LifeEnd(life, lifespanMaxYears)) {
        return Alive::CertainlyNot;
    }
    // Strictly before the first possible day of death: for a death between 3 and 9 May, 2 May is
    // certain and the 3rd to the 9th only possible. Without a death the answer is never Certainly.
    if (day >= life.BirthLast && life.Death && day < life.Death->First) {
        return Alive::Certainly;
    }
    return Alive::Possibly;
}

} // namespace chronika::tree
