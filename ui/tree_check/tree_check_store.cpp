// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/tree_check_store.h"

#include "settings/profile_file.h"
#include "ui/tree_check/tree_check_window.h"

namespace chronika {

// Carries the window's folder, calendar and thresholds to and from its section of the settings
// file. Writing and reading both walk ThresholdFields(), so a threshold added to that table is
// stored without a change here. Reading alters a copy of the window's options and hands it back
// once, at the end.
TreeCheckStore::TreeCheckStore(TreeCheckWindow& window, const QString& settingsFilePath)
    : FormPlacementStore(window, QString::fromLatin1(SectionName), settingsFilePath), window_(window)
{
}

void TreeCheckStore::WriteMore(ProfileFile& file) const
{
    file.WriteString(Section(), "LastFolder", window_.LastFolder().toStdString());
    const TreeCheckOptions& options = window_.Options();
    file.WriteString(Section(), "Calendar", options.Calendar->Name);
    for (const ThresholdField& field : ThresholdFields()) {
        file.WriteInteger(Section(), field.Key, options.Thresholds.*field.Member);
    }
}

void TreeCheckStore::ReadMore(const ProfileFile& file)
{
    if (const auto folder = file.ReadString(Section(), "LastFolder")) {
        window_.SetLastFolder(QString::fromStdString(*folder));
    }
    TreeCheckOptions options = window_.Options();
    if (const auto name = file.ReadString(Section(), "Calendar")) {
        // An unknown calendar word gives null and leaves the calendar as it was.
        if (const Changeover* calendar = ChangeoverNamed(*name)) {
            options.Calendar = calendar;
        }
    }
    for (const ThresholdField& field : ThresholdFields()) {
        const int value = file.ReadInteger(Section(), field.Key, options.Thresholds.*field.Member);
        // A value out of range is dropped, not clamped: MotherMaxAge=200 against 0 to 100 keeps
        // the window's present age.
        if (value >= field.Minimum && value <= field.Maximum) {
            options.Thresholds.*field.Member = value;
        }
    }
    window_.SetOptions(options);
}

} // namespace chronika
