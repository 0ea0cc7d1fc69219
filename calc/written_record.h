// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One record of a person's age as the Birth Range window keeps it: a census
// or an event day, the age as written and the rule, and its one-line form in
// the settings file: "EW1851;45;0;0;years", "1904-08-03;79;9;29;thirty-day",
// "US1830;16-26;0;0;bracket".
#include <optional>
#include <string>
#include <string_view>

#include "calc/birth_range.h"

namespace chronika {

struct WrittenRecord {
    std::string Census; // a preset code, or empty: Event is the day
    Ymd Event;
    RecordedAge Age;
    AgeRule Rule = AgeRule::Years;
    friend bool operator==(const WrittenRecord&, const WrittenRecord&) = default;
};

// The event day: the census's, or Event.
Ymd EventOf(const WrittenRecord& record);

// The record's birth days (BirthSetOf; its failures).
BirthSet BirthSetOfRecord(const WrittenRecord& record);

std::string RecordLine(const WrittenRecord& record);

// Nothing for a line RecordLine did not write (an unknown census or rule, a
// date that is no date, a number that does not read).
std::optional<WrittenRecord> RecordFromLine(std::string_view line);

} // namespace chronika
