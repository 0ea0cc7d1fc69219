// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/birth_range_store.h"

#include <string>

#include "calendar/failure.h"
#include "settings/profile_file.h"
#include "ui/birth_range/birth_range_window.h"

namespace chronika {

namespace {

std::string RecordKey(std::size_t number)
{
    return "Record" + std::to_string(number);
}

} // namespace

BirthRangeStore::BirthRangeStore(BirthRangeWindow& window, const QString& settingsFilePath)
    : FormPlacementStore(window, QString::fromLatin1(SectionName), settingsFilePath), window_(window)
{
}

void BirthRangeStore::WriteMore(ProfileFile& file) const
{
    file.WriteInteger(Section(), "DatePattern", window_.PatternIndex());
    const auto& records = window_.Records();
    file.WriteInteger(Section(), "Records", static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        file.WriteString(Section(), RecordKey(i + 1), RecordLine(records[i]));
    }
}

void BirthRangeStore::ReadMore(const ProfileFile& file)
{
    window_.SetPatternIndex(file.ReadInteger(Section(), "DatePattern", window_.PatternIndex()));
    const int count = file.ReadInteger(Section(), "Records", 0);
    std::vector<WrittenRecord> records;
    for (int i = 1; i <= count; ++i) {
        if (const auto line = file.ReadString(Section(), RecordKey(static_cast<std::size_t>(i)))) {
            auto record = RecordFromLine(*line);
            try {
                if (record) {
                    (void)BirthSetOfRecord(*record); // a rule that cannot read it: skipped too
                    records.push_back(std::move(*record));
                }
            } catch (const Failure&) {
            }
        }
    }
    window_.SetRecords(std::move(records));
}

} // namespace chronika
