// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The regional settings the date text fuzz targets read under: each date
// order, a two-byte separator, and the form a date is written back in.
#include <array>

#include "calc/regional_settings.h"

namespace chronika::fuzz {

inline RegionalSettings Settings(const char* shortDateFormat, const char* separator)
{
    RegionalSettings settings;
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = separator;
    return settings;
}

struct Variant {
    RegionalSettings settings;
    const char* writtenForm; // the settings' order, four-digit year
};

inline const std::array<Variant, 4> Variants{{
    {Settings("dd/MM/yyyy", "/"), "dd/mm/yyyy"},
    {Settings("m/d/yy", "/"), "mm/dd/yyyy"},
    {Settings("yyyy-MM-dd", "-"), "yyyy/mm/dd"},
    {Settings("dd.MM.yyyy", "\xC2\xB7"), "dd/mm/yyyy"},
}};

} // namespace chronika::fuzz
