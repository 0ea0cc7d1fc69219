// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks of one person's own records: dates and ages that cannot be
// read, their events against their birth and death, their ages against
// their birth and against each other, their lifespan.
#include <cstdint>
#include <string_view>
#include <vector>

#include "calc/birth_range.h"
#include "tree/check_context.h"
#include "tree/short_text_memo.h"

namespace chronika::tree {

// An AGE of the person's (on their own event, or theirs as a spouse on a
// family event), read at its event's days.
struct AgeRecord {
    BirthSet Births;
    LineNumber Line = 0;
    std::uint32_t Event = NoEvent;
    std::string_view Text;    // as written, in the tree's pool
    bool Approximate = false; // its event's date is
};

// Kept from person to person, so that the check allocates once.
struct PersonScratch {
    std::vector<AgeRecord> Ages;
    // The births an AGE of up to 8 bytes gives on its event's days, by the
    // two together: a census gives thousands of people one day and a few
    // dozen ages.
    ShortTextMemo<BirthSet> AgeBirths{4096};
};

// The date and age findings of the events the person answers for: their
// own, and the events of the families they head (their first spouse).
void CheckRecordsRead(const CheckContext& context, PersonIndex person);
// The same for the events of a family with neither husband nor wife,
// reported as the file's (Person NoIndex).
void CheckUnheadedFamilyRead(const CheckContext& context, const Family& family);

// Reads the person's ages into scratch.Ages (an AGE that cannot be read or
// placed is left out) and checks them and the events against the birth
// and death.
void CheckPersonDates(const CheckContext& context, PersonIndex person, PersonScratch& scratch);

} // namespace chronika::tree
