// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The century is never lost from a short date format the system supplies:
// Debian's en_GB, en_AU, en_NZ, en_IE and C formats carry a two-digit year
// ("%d/%m/%y"), which would write 1806 as "06".
#include <string>
#include <string_view>

namespace chronika {

// The format with every year token of one or two letters made four letters of
// the same case: "dd/MM/yy" gives "dd/MM/yyyy", "m/d/y" "m/d/yyyy", "yyyy/MM/dd"
// stays. Quoted text is copied untouched, as the date writer copies it
// (an unclosed quote runs to the end).
std::string WithFourDigitYear(std::string_view shortDateFormat);

} // namespace chronika
