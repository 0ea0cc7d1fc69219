// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window's section of the settings file: its placement, as
// every window keeps it, and after that
//   DatePattern=1            index of the date pattern
//   Records=2                how many records follow
//   Record1=EW1851;45;0;0;years
//   Record2=1904-08-03;79;9;29;thirty-day
// A record line that does not read, or whose rule cannot read it, is skipped;
// at most MaxStoredRecords records are read back, whatever Records says.
#include <cstddef>

#include "ui/storage/form_placement_store.h"

namespace chronika {

class BirthRangeWindow;

class BirthRangeStore : public FormPlacementStore {
public:
    static constexpr const char* SectionName = "BirthRange";
    // A person's records are a few dozen; a thousand is far beyond any.
    static constexpr std::size_t MaxStoredRecords = 1000;

    BirthRangeStore(BirthRangeWindow& window, const QString& settingsFilePath);

protected:
    void WriteMore(ProfileFile& file) const override;
    void ReadMore(const ProfileFile& file) override;

private:
    BirthRangeWindow& window_;
};

} // namespace chronika
