// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tree check window's section of the settings file: its placement, as
// every window keeps it, and after that
//   LastFolder=/home/ann/trees   where the file dialogs open
//   Calendar=britain             the dates' calendar (a --calendar word)
//   MotherMinAge=13 ...          each threshold (ThresholdFields' keys)
// A value that does not read, or is out of its field's range, keeps the
// window's own.
#include "ui/storage/form_placement_store.h"

namespace chronika {

class TreeCheckWindow;

class TreeCheckStore : public FormPlacementStore {
public:
    static constexpr const char* SectionName = "TreeCheck";

    TreeCheckStore(TreeCheckWindow& window, const QString& settingsFilePath);

protected:
    void WriteMore(ProfileFile& file) const override;
    void ReadMore(const ProfileFile& file) override;

private:
    TreeCheckWindow& window_;
};

} // namespace chronika
