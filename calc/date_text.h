// SPDX-License-Identifier: GPL-3.0-or-later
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
// ahead of currentYear (CalculateShortYears); three or more digits are taken
// as written. The primitive of ReadDateText's short form.
// Throws Failure("'<text>' is not a valid date").
TDateTime DateFromText(std::string_view text, const RegionalSettings& settings, int currentYear);

// The same reading as the date's year, month and day, a valid triple.
Ymd YmdFromText(std::string_view text, const RegionalSettings& settings, int currentYear);
// The same reading without the check that the triple is a Gregorian date:
// the numbers as written, in the date order, the year completed ("29/02/1700"
// gives {1700, 2, 29}), for readers of other calendars. Throws
// Failure("'<text>' is not a valid date") for a text not of that shape.
Ymd YmdAsWritten(std::string_view text, const RegionalSettings& settings, int currentYear);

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

// The pattern a date is written by: the short date format for the empty
// pattern, and "m/d/yy" when that is empty too.
std::string_view EffectiveDatePattern(std::string_view pattern, const RegionalSettings& settings) noexcept;

// A pattern of the two fixed-width forms a register is written in,
// "yyyy-MM-dd" and "dd-MM-yyyy" (each run of letters of one case; each joint
// "/" for a one-byte date separator, or another plain character), read once
// so that a column of dates is written by it without reading the pattern
// for each. The general writer takes this road itself for these patterns.
class FixedWidthDate {
public:
    static constexpr std::size_t Chars = 10;

    // std::nullopt for a pattern of any other form; pattern as it stands
    // (see EffectiveDatePattern).
    static std::optional<FixedWidthDate> Of(std::string_view pattern, std::string_view separator) noexcept;

    // The Chars characters of ymd (years 1..9999) at out; returns the end.
    char* Write(char* out, const Ymd& ymd) const noexcept;

private:
    FixedWidthDate(bool yearFirst, char firstJoint, char secondJoint) noexcept
        : yearFirst_(yearFirst), firstJoint_(firstJoint), secondJoint_(secondJoint)
    {
    }

    bool yearFirst_;
    char firstJoint_;
    char secondJoint_;
};

// Writes a day by a pattern from its label in some calendar (the Julian
// 29 February 1700 too), with the day names of its serial date. label is a
// triple of years 1..9999, months 1..12 and days 1..31; never fails. With
// dualYear, a year token writes the year before label.Year, "/" and the
// last two digits of label.Year: "11/02/1731/32" (dd/mm/yyyy), "31/32" (yy).
void AppendTextOfLabel(std::string& out, std::string_view pattern, const Ymd& label, TDateTime date,
                       bool dualYear, const RegionalSettings& settings);

// For a pattern that writes numbers only (the short date format for the
// empty one; no day or month name): the bytes other than digits its texts
// may hold, which are among the pattern's own bytes and the date
// separator's, returned as those. std::nullopt for a pattern that may write
// a name, whatever its dates.
std::optional<std::string> NumericDatePatternBytes(std::string_view pattern,
                                                   const RegionalSettings& settings);

} // namespace chronika
