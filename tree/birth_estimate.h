// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The birth of a person with no BIRT date, estimated:
//   estimated-birth         from their own records: every AGE intersected,
//                           and on or before the last day of each of their
//                           dated events (their own, and their families')
//   estimated-birth-family  the same narrowed by the thresholds from their
//                           parents' births and deaths, their marriages and
//                           their children's births, each bound named
#include "tree/check_context.h"
#include "tree/person_checks.h"

namespace chronika::tree {

// Reports nothing for a person with a BIRT date, or whose records give no
// bound, or no day at all (their ages disagree: ages-disagree says so).
void EstimateBirth(const CheckContext& context, PersonIndex person, const PersonScratch& scratch);

} // namespace chronika::tree
