// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window's section of the settings file: its placement, as
// every window keeps it, and after that
//   DatePattern=1            index of the date pattern
//   Tolerance=0              Allow ± years, 0 to 5 (held to that range)
//   Persons=2                how many persons follow
//   Person=2                 the one selected, counted from 1
//   Person1Name=Mary Holt
//   Person1Records=2         how many records of that person follow
//   Person1Record1=EW1851;45;0;0;years
//   Person1Record2=1904-08-03;79;9;29;thirty-day
//   Person2Name=...
// A section without Persons= is one written before the window kept several:
// its Records=N and Record1=... lines are read as the first person.
// A record line that does not read, or whose rule cannot read it, is skipped;
// at most MaxStoredPersons persons and MaxStoredRecords records of each are
// read back, whatever the counts say.
#include <cstddef>

#include "ui/storage/form_placement_store.h"

namespace chronika {

class BirthRangeWindow;

class BirthRangeStore : public FormPlacementStore {
public:
    static constexpr const char* SectionName = "BirthRange";
    // A person's records are a few dozen; a thousand is far beyond any.
    static constexpr std::size_t MaxStoredRecords = 1000;
    // A family's persons for the window, not a whole tree.
    static constexpr std::size_t MaxStoredPersons = 1000;

    BirthRangeStore(BirthRangeWindow& window, const QString& settingsFilePath);

protected:
    void WriteMore(ProfileFile& file) const override;
    void ReadMore(const ProfileFile& file) override;

private:
    BirthRangeWindow& window_;
};

} // namespace chronika
