#pragma once
// The settings most cases run under: day-first "dd/MM/yyyy", separator "/",
// English names.
#include <string>

#include "calc/regional_settings.h"

namespace chronika::testing {

inline RegionalSettings Settings(std::string shortDateFormat = "dd/MM/yyyy", std::string separator = "/")
{
    RegionalSettings settings;
    settings.ShortDateFormat = std::move(shortDateFormat);
    settings.DateSeparator = std::move(separator);
    return settings;
}

inline constexpr int CurrentYear = 2025;

} // namespace chronika::testing
