#pragma once
// Reading and writing date texts by the regional settings.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// The longest text TextFromDate writes, in characters (UTF-8 code points).
inline constexpr std::size_t MaxDateTextChars = 256;

// The calculate command's reading of a date field's text, in the date order
// of the settings. One- and two-digit years fall within 50 years back and 49
// ahead of currentYear; three or more digits are taken as written.
// Throws Failure("'<text>' is not a valid date").
TDateTime DateFromText(std::string_view text, const RegionalSettings& settings, int currentYear);
// The same reading as the date's year, month and day, a valid triple.
Ymd YmdFromText(std::string_view text, const RegionalSettings& settings, int currentYear);

// Writes a date by a pattern (d dd ddd dddd, m mm mmm mmmm, y yy yyyy, "/",
// quoted text); the empty pattern writes the short date format. At most 256
// characters. Never fails for dates of the calendar range; any other value
// (before 1 Jan 0001, after 31 Dec 9999, not a number) throws
// Failure("Invalid Date").
std::string TextFromDate(std::string_view pattern, TDateTime date, const RegionalSettings& settings);

// TextFromDate written onto the end of out, for callers that build a longer
// line; on failure out is left as it was.
void AppendTextFromDate(std::string& out, std::string_view pattern, TDateTime date,
                        const RegionalSettings& settings);
// The same for a date given as a triple that IsValidYmd accepts; never fails.
void AppendTextFromYmd(std::string& out, std::string_view pattern, const Ymd& ymd,
                       const RegionalSettings& settings);

// For a pattern that writes numbers only (the short date format for the
// empty one; no day or month name): the bytes other than digits its texts
// may hold, which are among the pattern's own bytes and the date
// separator's, returned as those. std::nullopt for a pattern that may write
// a name, whatever its dates.
std::optional<std::string> NumericDatePatternBytes(std::string_view pattern,
                                                   const RegionalSettings& settings);

} // namespace chronika
