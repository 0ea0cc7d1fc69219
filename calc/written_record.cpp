// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/written_record.h"

#include <array>
#include <charconv>

#include "calc/bracket_text.h"
#include "calc/census_presets.h"
#include "calc/date_words.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// Converts a WrittenRecord to its settings line and back, and passes its day, age and rule on to
// BirthSetOf. RecordLine and RecordFromLine must agree on five fields in a fixed order: census
// code or event day, years or bracket, months, days, rule name. The rule decides how the second
// field is written and read, so a change to one function needs the same change in the other.
constexpr char Separator = ';';

// The whole text must be the number: an empty field, trailing characters or a value too large for
// int give nothing. A minus sign is accepted, a plus sign or a leading blank is not.
std::optional<int> Number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Padded(int number, std::size_t width)
{
    std::string text = std::to_string(number);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

} // namespace

Ymd EventOf(const WrittenRecord& record)
{
    const CensusPreset* census = CensusPresetByCode(record.Census);
    // A known census code wins over Event; with any other code Event is used.
    return census != nullptr ? census->Day : record.Event;
}

BirthSet BirthSetOfRecord(const WrittenRecord& record)
{
    const Ymd event = EventOf(record);
    if (!IsValidYmd(event.Year, event.Month, event.Day)) {
        throw Failure("Invalid Date");
    }
    return BirthSetOf(event, record.Age, record.Rule);
}

std::string RecordLine(const WrittenRecord& record)
{
    std::string line = !record.Census.empty()
                           ? record.Census
                           : Padded(record.Event.Year, 4) + "-" + Padded(record.Event.Month, 2) + "-"
                                 + Padded(record.Event.Day, 2);
    line += Separator;
    // A bracket such as "16-26" takes the place of the years, so the line keeps five fields under
    // each rule.
    line += record.Rule == AgeRule::Bracket ? BracketText(record.Age) : std::to_string(record.Age.Years);
    line += Separator + std::to_string(record.Age.Months) + Separator + std::to_string(record.Age.Days)
            + Separator;
    line += AgeRuleName(record.Rule);
    return line;
}

std::optional<WrittenRecord> RecordFromLine(std::string_view line)
{
    std::array<std::string_view, 5> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = line.find(Separator);
        // The separator must be missing at the fifth part and only there. Four parts fail when it
        // is missing too early, six when the fifth part still has one.
        if ((end == std::string_view::npos) != (i + 1 == parts.size())) {
            return std::nullopt;
        }
        parts[i] = line.substr(0, end);
        line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    }
    WrittenRecord record;
    // The rule stands last in the line but is read before the age, because it tells whether the
    // second field is a bracket or a number.
    const std::optional<AgeRule> rule = AgeRuleFromName(parts[4]);
    const auto months = Number(parts[2]);
    const auto days = Number(parts[3]);
    if (!rule || !months || !days) {
        return std::nullopt;
    }
    record.Rule = *rule;
    record.Age.Months = *months;
    record.Age.Days = *days;
    if (CensusPresetByCode(parts[0]) != nullptr) {
        record.Census = std::string(parts[0]);
    } else if (const auto event = IsoDayFromText(parts[0])) {
        record.Event = *event;
    } else {
        return std::nullopt;
    }
    if (record.Rule == AgeRule::Bracket) {
        try {
            ReadBracket(parts[1], record.Age);
        } catch (const Failure&) {
            // ReadBracket reports bad text by throwing; here that becomes an empty result like the
            // other failures.
            return std::nullopt;
        }
    } else if (const auto years = Number(parts[1])) {
        record.Age.Years = *years;
    } else {
        return std::nullopt;
    }
    // A census infant kept under the census's rule by an earlier version
    // reads by months, as RecordFromCells reads it now.
    if (const CensusPreset* census = CensusPresetByCode(record.Census);
        census && record.Rule == census->Rule) {
        // This needs the finished age, so it comes last. A rule other than the census's own is
        // kept as stored.
        record.Rule = PresetRuleFor(*census, record.Age);
    }
    return record;
}

} // namespace chronika
