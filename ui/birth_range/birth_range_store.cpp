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

// Keys as ReadSection gives them, in lower case.
using SectionValues = std::unordered_map<std::string, std::string>;

std::string PersonKey(std::size_t person, const char* what)
{
    return "Person" + std::to_string(person) + what;
}

// A count as a limit: negative or unreadable is 0, never above the lines
// there are, nor above limit.
std::size_t CountOf(const SectionValues& values, const std::string& key, std::size_t limit)
{
    const auto found = values.find(key);
    const std::optional<int> count =
        found != values.end() ? ProfileIntegerFromText(found->second) : std::nullopt;
    return std::min({static_cast<std::size_t>(std::max(count.value_or(0), 0)), values.size(), limit});
}

// The records stored under prefix + "record1" ... ; prefix in lower case.
std::vector<WrittenRecord> ReadRecords(const SectionValues& values, const std::string& prefix)
{
    std::vector<WrittenRecord> records;
    const std::size_t wanted = CountOf(values, prefix + "records", BirthRangeStore::MaxStoredRecords);
    for (std::size_t i = 1; i <= wanted; ++i) {
        const auto line = values.find(prefix + "record" + std::to_string(i));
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
    return records;
}

} // namespace

BirthRangeStore::BirthRangeStore(BirthRangeWindow& window, const QString& settingsFilePath)
    : FormPlacementStore(window, QString::fromLatin1(SectionName), settingsFilePath), window_(window)
{
}

void BirthRangeStore::WriteMore(ProfileFile& file) const
{
    file.WriteInteger(Section(), "DatePattern", window_.PatternIndex());
    file.WriteInteger(Section(), "Tolerance", window_.ToleranceYears());
    const auto& persons = window_.Persons();
    file.WriteInteger(Section(), "Persons", static_cast<int>(persons.size()));
    file.WriteInteger(Section(), "Person", window_.CurrentPerson() + 1);
    for (std::size_t p = 0; p < persons.size(); ++p) {
        const BirthRangePerson& person = persons[p];
        file.WriteString(Section(), PersonKey(p + 1, "Name"), person.Name.toStdString());
        file.WriteInteger(Section(), PersonKey(p + 1, "Records"), static_cast<int>(person.Records.size()));
        for (std::size_t i = 0; i < person.Records.size(); ++i) {
            file.WriteString(Section(), PersonKey(p + 1, "Record") + std::to_string(i + 1),
                             RecordLine(person.Records[i]));
        }
    }
}

void BirthRangeStore::ReadMore(const ProfileFile& file)
{
    window_.SetPatternIndex(file.ReadInteger(Section(), "DatePattern", window_.PatternIndex()));
    window_.SetToleranceYears(file.ReadInteger(Section(), "Tolerance", 0));
    // The section is read once, so a hand-edited count costs no more than
    // the lines there are ("Records=2147483647" with three lines reads three).
    SectionValues values;
    for (ProfileFile::Entry& entry : file.ReadSection(Section())) {
        values.try_emplace(std::move(entry.Key), std::move(entry.Value)); // the first of a key counts
    }
    std::vector<BirthRangePerson> persons;
    if (!values.contains("persons")) {
        persons.push_back({QStringLiteral("Person 1"), ReadRecords(values, "")});
        window_.SetPersons(std::move(persons), 0);
        return;
    }
    const std::size_t count = CountOf(values, "persons", MaxStoredPersons);
    for (std::size_t p = 1; p <= count; ++p) {
        const std::string prefix = "person" + std::to_string(p);
        const auto name = values.find(prefix + "name");
        const QString text =
            name != values.end() ? QString::fromStdString(name->second).simplified() : QString();
        // A person without a name line was never written whole: skipped.
        if (text.isEmpty()) {
            continue;
        }
        persons.push_back({text, ReadRecords(values, prefix)});
    }
    window_.SetPersons(std::move(persons), file.ReadInteger(Section(), "Person", 1) - 1);
}

} // namespace chronika
