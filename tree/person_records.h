// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One person of a checked tree as the check window's person panel shows
// them: each of their records with a date or an age (their own events and
// the ages recorded for them at their families' events), the births each
// age allows at its date, the births all of them allow together, and their
// parents' and children's births with the parent's age at each.
//
//   CENS  30 MAR 1851  45y   births 31 Mar 1805 - 30 Mar 1806
//   CENS  7 APR 1861   54y   births 8 Apr 1806 - 7 Apr 1807    (conflict)
//   father John Holt   born 1770     aged 35 or 36 at the birth
#include <optional>
#include <string_view>
#include <vector>

#include "calc/age_rule.h"
#include "calc/birth_range.h"
#include "calc/calculation.h"
#include "tree/family_tree.h"
#include "tree/tree_dates.h"

namespace chronika::tree {

struct PersonRecord {
    std::string_view Tag;  // "CENS": views into the tree's texts
    std::string_view Date; // as written; empty when none
    std::string_view Age;  // as written; empty when none
    LineNumber Line = 0;
    EventDays Days;
    // The births the age allows at the date's days; empty without both, or
    // for an age that does not read.
    BirthSet Births;
    // Its births share no day with another record's.
    bool Conflicting = false;
};

enum class Relation { Father, Mother, Child };

struct Relative {
    Relation Of = Relation::Child;
    PersonIndex Person = NoIndex;
    EventDays Birth; // their first BIRT's days; Status None without one
    // The parent's whole years at the child's birth, fewest and most (the
    // father or mother at this person's birth, this person at the child's);
    // nothing unless both births have days.
    std::optional<std::pair<std::int32_t, std::int32_t>> ParentAge;
};

struct PersonView {
    std::vector<PersonRecord> Records; // in the file's order, own events first
    // The days all records' births share: empty when they conflict or
    // without any record of an age.
    BirthSet Common;
    EventDays Birth;                 // their own first BIRT
    EventDays Death;                 // their first DEAT, else their first BURI
    std::vector<Relative> Relatives; // parents, then children in the file's order
};

PersonView ViewOfPerson(const FamilyTree& tree, const TreeDates& dates, PersonIndex person);

// A record as the Birth Range window takes one: an age counted by a rule
// ("45y" by years, "3m" by months, "45y 3m 10d" exact) on an event of one
// day. Nothing for a range of days, an age below or at least ("< 8y"), in
// days, or none.
struct CountedRecord {
    DaySerial Event = 0;
    AgeSpan Age;
    AgeRule Rule = AgeRule::Years;
};
std::optional<CountedRecord> CountedRecordOf(const PersonRecord& record);

} // namespace chronika::tree
