// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/sectioned_form_storage.h"

#include <algorithm>

#include "settings/profile_file.h"

namespace chronika {

// Keeps extra settings sections in a list that both the save and the load walk in the order added.
// Each property gives its key and text to the save and takes its text back on the load, so a
// section must be added before the load for its stored values to be restored.
void SectionedFormStorage::AddOwnSection(const QString& section, std::vector<StoredProperty> properties,
                                         std::function<bool()> isDefault)
{
    ownSections_.push_back({section.toStdString(), std::move(properties), std::move(isDefault)});
}

void SectionedFormStorage::WriteMore(ProfileFile& file) const
{
    FormStorage::WriteMore(file);
    for (const OwnSection& section : ownSections_) {
        // One key found is enough: options set back to their defaults must still overwrite the
        // older values in the file, or the next load would bring those back.
        const bool inFile =
            std::any_of(section.Properties.begin(), section.Properties.end(), [&](const StoredProperty& p) {
                return file.ReadString(section.Name, p.Key().toStdString()).has_value();
            });
        if (!inFile && section.IsDefault())
            continue;
        // The section is written whole, so one changed option puts the others' defaults in the
        // file too.
        for (const StoredProperty& property : section.Properties)
            file.WriteString(section.Name, property.Key().toStdString(),
                             property.StoredValue().toStdString());
    }
}

void SectionedFormStorage::ReadMore(const ProfileFile& file)
{
    for (const OwnSection& section : ownSections_)
        for (const StoredProperty& property : section.Properties) {
            // As in the window's section: a missing key or a value that does
            // not fit leaves the control as it is.
            try {
                if (const auto value = file.ReadString(section.Name, property.Key().toStdString()))
                    property.Restore(QString::fromStdString(*value));
            } catch (...) {
            }
        }
    FormStorage::ReadMore(file);
}

} // namespace chronika
