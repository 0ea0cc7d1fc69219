// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/birth_range_store.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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
    // The section is read once, so a hand-edited count costs no more than
    // the lines there are ("Records=2147483647" with three lines reads three).
    std::unordered_map<std::string, std::string> values;
    for (ProfileFile::Entry& entry : file.ReadSection(Section())) {
        values.try_emplace(std::move(entry.Key), std::move(entry.Value)); // the first of a key counts
    }
    const std::size_t count = static_cast<std::size_t>(std::max(file.ReadInteger(Section(), "Records", 0), 0));
    const std::size_t wanted = std::min({count, values.size(), MaxStoredRecords});
    std::vector<WrittenRecord> records;
    for (std::size_t i = 1; i <= wanted; ++i) {
        const auto line = values.find("record" + std::to_string(i));
        if (line == values.end()) {
            continue;
        }
        auto record = RecordFromLine(line->second);
        try {
            if (record) {
                (void)BirthSetOfRecord(*record); // a rule that cannot read it: skipped too
                records.push_back(std::move(*record));
            }
        } catch (const Failure&) {
        }
    }
    window_.SetRecords(std::move(records));
}

} // namespace chronika
