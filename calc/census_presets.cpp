// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/census_presets.h"

#include <algorithm>
#include <array>

namespace chronika {

namespace {

constexpr AgeRule Y = AgeRule::Years;
constexpr AgeRule R5 = AgeRule::Rounded5;
constexpr AgeRule Br = AgeRule::Bracket;

// Scotland counted on the same days as England and Wales. The 1939 Register
// is left out: it wrote birth dates, not ages.
constexpr std::array Presets{
    // England and Wales 1841: 15 and over rounded down to a multiple of 5
    CensusPreset{"EW1841", "England and Wales 1841", {1841, 6, 6}, R5, false},
    // England and Wales 1851: age at last birthday, infants in months
    CensusPreset{"EW1851", "England and Wales 1851", {1851, 3, 30}, Y, true},
    // England and Wales 1861
    CensusPreset{"EW1861", "England and Wales 1861", {1861, 4, 7}, Y, true},
    // England and Wales 1871
    CensusPreset{"EW1871", "England and Wales 1871", {1871, 4, 2}, Y, true},
    // England and Wales 1881
    CensusPreset{"EW1881", "England and Wales 1881", {1881, 4, 3}, Y, true},
    // England and Wales 1891
    CensusPreset{"EW1891", "England and Wales 1891", {1891, 4, 5}, Y, true},
    // England and Wales 1901
    CensusPreset{"EW1901", "England and Wales 1901", {1901, 3, 31}, Y, true},
    // England and Wales 1911
    CensusPreset{"EW1911", "England and Wales 1911", {1911, 4, 2}, Y, true},
    // England and Wales 1921 (held back from 24 April by the coal strike)
    CensusPreset{"EW1921", "England and Wales 1921", {1921, 6, 19}, Y, true},
    // United States 1790: free white males in columns "16 and upward", "under 16"
    CensusPreset{"US1790", "United States 1790", {1790, 8, 2}, Br, false},
    // United States 1800: age columns under 10, 10 to under 16, 16 to under 26, ...
    CensusPreset{"US1800", "United States 1800", {1800, 8, 4}, Br, false},
    // United States 1810: the same columns as 1800
    CensusPreset{"US1810", "United States 1810", {1810, 8, 6}, Br, false},
    // United States 1820: the 1800 columns and 16 to under 18
    CensusPreset{"US1820", "United States 1820", {1820, 8, 7}, Br, false},
    // United States 1830: five-year columns under 20, ten-year ones after
    CensusPreset{"US1830", "United States 1830", {1830, 6, 1}, Br, false},
    // United States 1840: the 1830 columns
    CensusPreset{"US1840", "United States 1840", {1840, 6, 1}, Br, false},
    // United States 1850: every person named, age at last birthday
    CensusPreset{"US1850", "United States 1850", {1850, 6, 1}, Y, true},
    // United States 1860
    CensusPreset{"US1860", "United States 1860", {1860, 6, 1}, Y, true},
    // United States 1870
    CensusPreset{"US1870", "United States 1870", {1870, 6, 1}, Y, true},
    // United States 1880: infants as "3/12"
    CensusPreset{"US1880", "United States 1880", {1880, 6, 1}, Y, true},
    // United States 1890 (mostly lost in the 1921 fire)
    CensusPreset{"US1890", "United States 1890", {1890, 6, 2}, Y, true},
    // United States 1900: also month and year of birth
    CensusPreset{"US1900", "United States 1900", {1900, 6, 1}, Y, true},
    // United States 1910
    CensusPreset{"US1910", "United States 1910", {1910, 4, 15}, Y, true},
    // United States 1920
    CensusPreset{"US1920", "United States 1920", {1920, 1, 1}, Y, true},
    // United States 1930
    CensusPreset{"US1930", "United States 1930", {1930, 4, 1}, Y, true},
    // United States 1940
    CensusPreset{"US1940", "United States 1940", {1940, 4, 1}, Y, true},
    // United States 1950
    CensusPreset{"US1950", "United States 1950", {1950, 4, 1}, Y, true},
};

} // namespace

std::span<const CensusPreset> CensusPresets() noexcept
{
    return Presets;
}

// Every code is two letters and a year; a date text seldom has six bytes.
constexpr std::size_t CodeLength = 6;
static_assert(std::ranges::all_of(Presets, [](const CensusPreset& preset) {
    return preset.Code.size() == CodeLength;
}));

const CensusPreset* CensusPresetByCode(std::string_view code) noexcept
{
    if (code.size() != CodeLength) {
        return nullptr;
    }
    for (const CensusPreset& preset : Presets) {
        if (preset.Code == code) {
            return &preset;
        }
    }
    return nullptr;
}

AgeRule PresetRuleFor(const CensusPreset& preset, const RecordedAge& age) noexcept
{
    const bool infant = age.Years == 0 && age.Months > 0;
    return preset.InfantMonths && infant ? AgeRule::Months : preset.Rule;
}

} // namespace chronika
