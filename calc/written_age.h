// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ages as genealogists write them in a register's age column, besides a
// plain whole number:
//   45y 2m 3d, 45y, 2m 3d, 10d, 2w   a GEDCOM age: that many years, months,
//                                    days (7.0's weeks as 7 days each)
//   45 years, 2 yrs 3 mos, 6 weeks,  a register's words for the same parts:
//   6 wks, 10 days                   year(s), yr(s), month(s), mo(s),
//                                    week(s), wk(s), day(s), d; any may end
//                                    in a full stop
//   < 1y, > 45y                      a GEDCOM age below or above that age
//   CHILD, INFANT, STILLBORN         GEDCOM 5.5.1's words: < 8y, < 1y, 0d
//   3/12, 3 mo, 3 mos, 3 months      an infant's age in whole months
//   in his 5th year (her, the)       four whole years: in the Nth year
// Letters in any case; blanks between the parts optional ("45y2m").
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation.h"

namespace chronika {

enum class AgeReading {
    Exact,        // Age as counted
    Below,        // younger than Age
    Above,        // older than Age
    InfantMonths, // Age.Months whole months, counted in months alone
    NthYear,      // in the Age.Years-th year: Age.Years - 1 whole years
};

struct WrittenAge {
    AgeReading Reading = AgeReading::Exact;
    AgeSpan Age;
    friend bool operator==(const WrittenAge&, const WrittenAge&) = default;
};

// The age the text names, or nothing. Parts are whole numbers of at most
// four digits (no age reaches 10000 years); an Nth year is at least the first.
std::optional<WrittenAge> WrittenAgeFromText(std::string_view text);

// "45y 2m 3d" with the zero parts left out; "0d" for no age at all.
std::string GedcomFromAge(const AgeSpan& age);

// The same written at out, which has room for MaxGedcomAgeChars; returns
// the end. Parts are taken as their absolute values, as the log writes them.
inline constexpr std::size_t MaxGedcomAgeChars = 3 * 11 + 2;
char* PutGedcomAge(char* out, const AgeSpan& age) noexcept;

} // namespace chronika
