// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the date-pattern list (DateFmt) and the qualifier list
// (DateExt). Neither list takes free text; position -1 is "nothing selected",
// whose text is empty.
#include <array>
#include <string_view>

namespace chronika {

inline constexpr std::array<std::string_view, 10> DateFmtPatterns{
    "dd mmmm yyyyy",      // 01 January 1901
    "dd mmm yyyyy",       // 01 Jan 1901
    "mmmm dd yyyyy",      // January 01 1901
    "mmm dd yyyyy",       // Jan 01 1901
    "ddd dd mmmm yyyy",   // Tue 01 January 1901
    "ddd dd mmm yyyy",    // Tue 01 Jan 1901
    "dddd mmmm dd yyyyy", // Tuesday January 01 1901
    "dddd mmm dd yyyyy",  // Tuesday Jan 01 1901
    "mmm yyyy",           // Jan 1901
    "mmmm yyyy",          // January 1901
};

// Each qualifier but the empty one ends in one blank: "Abt " + date.
inline constexpr std::array<std::string_view, 3> DateExtQualifiers{"", "Abt ", "C "};

} // namespace chronika
