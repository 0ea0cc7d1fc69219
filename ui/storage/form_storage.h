// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's store: its placement, then its StoredProps, the control
// properties kept between runs, in the order the window adds them; then the
// restore reaction, which runs once the placement and properties are read.
// A property whose value cannot be applied is skipped; the next is read.
#include <functional>
#include <vector>

#include "ui/storage/form_placement_store.h"
#include "ui/storage/stored_property.h"

namespace chronika {

class FormStorage : public FormPlacementStore {
public:
    using FormPlacementStore::FormPlacementStore;

    void AddStoredProp(StoredProperty property);
    void SetRestoreReaction(std::function<void()> reaction);

protected:
    void WriteMore(ProfileFile& file) const override;
    void ReadMore(const ProfileFile& file) override;

private:
    std::vector<StoredProperty> storedProps_;
    std::function<void()> restoreReaction_;
};

} // namespace chronika
