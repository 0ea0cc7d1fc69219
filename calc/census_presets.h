// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Census days with the rule their ages were written under, for the Birth
// Range window and the batch calculator's `census` column. The table itself
// is calc/census_presets.cpp.
#include <optional>
#include <span>
#include <string_view>

#include "calc/age_rule.h"
#include "calc/birth_range.h"
#include "calendar/day_serial.h"

namespace chronika {

struct CensusPreset {
    std::string_view Code;    // "EW1851", "US1880": what a batch row names
    std::string_view Caption; // "England and Wales 1851": what the window lists
    Ymd Day;                  // census night or official day
    AgeRule Rule;             // how ages were written
    bool InfantMonths;        // an age under a year given in months ("3/12") reads by months
};

// Every preset, England and Wales first, each by year.
std::span<const CensusPreset> CensusPresets() noexcept;

// The preset of a code (exact, upper case as listed), or none.
const CensusPreset* CensusPresetByCode(std::string_view code) noexcept;

// The rule a record of this census reads by: the preset's, or months for an
// infant's age in months where the census wrote those.
AgeRule PresetRuleFor(const CensusPreset& preset, const RecordedAge& age) noexcept;

} // namespace chronika
