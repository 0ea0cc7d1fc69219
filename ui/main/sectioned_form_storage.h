// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's store with sections of its own beside the window's: new
// options keep their keys there, so the window's section keeps exactly its
// designed keys. An own section is read with the window's section, before
// the restore reaction, and written with it in the one save. It is written
// only when it is already in the file or holds something other than its
// defaults, so a user who never touches the option finds the file as it was.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "ui/storage/form_storage.h"

namespace chronika {

class SectionedFormStorage : public FormStorage {
public:
    using FormStorage::FormStorage;

    // isDefault: true while every property holds its value at start.
    void AddOwnSection(const QString& section, std::vector<StoredProperty> properties,
                       std::function<bool()> isDefault);

protected:
    void WriteMore(ProfileFile& file) const override;
    void ReadMore(const ProfileFile& file) override;

private:
    struct OwnSection {
        std::string Name;
        std::vector<StoredProperty> Properties;
        std::function<bool()> IsDefault;
    };
    std::vector<OwnSection> ownSections_;
};

} // namespace chronika
