// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates as genealogists write them, read besides the short date format:
//   1851-03-30       ISO 8601 (four-digit year, two-digit month and day)
//   30 March 1851    day, month name, year: "30 Mar 1851", "30 MAR 1851"
//   March 30, 1851   month name, day, year (the comma may be left out)
// Month names in the regional settings' language and in English, full or
// abbreviated (a full stop after an abbreviation allowed: "févr."), in any
// case. A year is written with three or four digits and taken as written:
// "30 March 51" is no date rather than a guess at the century.
#include <optional>
#include <string_view>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// The valid date the text names, or nothing.
std::optional<Ymd> WrittenDateFromText(std::string_view text, const RegionalSettings& settings);

// 1..12 for a month name as above (GEDCOM's JAN..DEC among them); 0 for
// any other word.
int MonthFromName(std::string_view word, const RegionalSettings& settings);

// A year of three or four digits; 0 for any other word.
int YearFromWord(std::string_view word) noexcept;

// A day of one or two digits (not checked against its month); 0 otherwise.
int DayFromWord(std::string_view word) noexcept;

// The words of text between blanks (spaces and tabs), at most `capacity`;
// false when there are more.
bool SplitWords(std::string_view text, std::string_view* words, std::size_t capacity,
                std::size_t& count) noexcept;

} // namespace chronika
