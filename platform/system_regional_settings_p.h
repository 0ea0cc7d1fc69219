// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a POSIX date format (nl_langinfo's D_FMT) as a short date format;
// apart from system_regional_settings.cpp only its tests need this.
#include <optional>
#include <string>
#include <string_view>

namespace chronika {

struct ShortDateSettings {
    std::string ShortDateFormat; // "/" for the separator, as in "dd/MM/yyyy"
    std::string DateSeparator;   // one character, UTF-8
    friend bool operator==(const ShortDateSettings&, const ShortDateSettings&) = default;
};

// "%d.%m.%Y" gives "dd/MM/yyyy" with ".", "%m/%d/%y" "MM/dd/yy" with "/",
// "%Y. %m. %d." "yyyy/ MM/ dd/" with ".". Nothing when the format is not a
// numeric date of one day, one month and one year field whose first two
// fields one character (blanks aside) separates: month names, era years,
// "%Y%m%d".
std::optional<ShortDateSettings> ShortDateSettingsFromStrftime(std::string_view format);

} // namespace chronika
