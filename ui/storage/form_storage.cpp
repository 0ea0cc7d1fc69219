// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/form_storage.h"

#include "settings/profile_file.h"
#include "ui/base/failure_reporter.h"

namespace chronika {

void FormStorage::AddStoredProp(StoredProperty property)
{
    storedProps_.push_back(std::move(property));
}

void FormStorage::SetRestoreReaction(std::function<void()> reaction)
{
    restoreReaction_ = std::move(reaction);
}

void FormStorage::WriteMore(ProfileFile& file) const
{
    for (const auto& property : storedProps_)
        file.WriteString(Section(), property.Key().toStdString(), property.StoredValue().toStdString());
}

void FormStorage::ReadMore(const ProfileFile& file)
{
    for (const auto& property : storedProps_) {
        // A missing key leaves the control as it is.
        try {
            if (const auto value = file.ReadString(Section(), property.Key().toStdString()))
                property.Restore(QString::fromStdString(*value));
        } catch (...) {
            // Skipped silently, as a value that does not fit its control.
        }
    }
    if (restoreReaction_)
        RunCommand(restoreReaction_);
}

} // namespace chronika
