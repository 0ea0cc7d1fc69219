// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of a person against their family: born after their mother
// died or long after their father died, a parent too young or too old at
// their birth, married too young, born too close to a sibling. The limits
// are CheckThresholds; "under N" is an age at last birthday below N, "over
// N" one above N, proven over every day of both dates. An approximate date
// fires no threshold.
#include <vector>

#include "tree/check_context.h"

namespace chronika::tree {

void CheckAgainstParents(const CheckContext& context, PersonIndex person);
void CheckMarriageAges(const CheckContext& context, PersonIndex person);

// Two siblings born under SiblingMinGapDays apart and more than TwinDays.
struct SiblingsClose {
    PersonIndex Later = NoIndex; // reported at their turn
    PersonIndex Earlier = NoIndex;
};

// Every such pair of the tree, found family by family (each family's
// children with exact births in order of birth, each beside the next),
// ordered by Later.
std::vector<SiblingsClose> SiblingsTooClose(const CheckContext& context);
void ReportSiblingsClose(const CheckContext& context, const SiblingsClose& pair);

} // namespace chronika::tree
