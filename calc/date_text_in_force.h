// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing date texts in the calendar in force on each date,
// under a changeover (Old Style dates). Under Gregorian always they read and
// write exactly as DateFromText and AppendTextFromDate.
#include <string>
#include <string_view>

#include "calc/calendar_options.h"
#include "calc/regional_settings.h"
#include "calendar/changeover.h"
#include "calendar/day_serial.h"

namespace chronika {

// A date as read: its serial, and its label in the calendar in force.
struct DateInForce {
    TDateTime Date = 0;
    Ymd Label;
    CalendarKind Kind = CalendarKind::Gregorian;
    friend bool operator==(const DateInForce&, const DateInForce&) = default;
};

// The calculate command's reading of one date field's text: ReadDateText
// with CalculateDateForms, wanting one day. Under Gregorian always the short
// date form alone, exactly as DateFromText; under a changeover any way of
// writing one day: "29/02/1700", "11/02/1731/32", "11 Feb 1731/2",
// "February 11, 1732", "1740-01-03" (ISO, Gregorian), "@#DJULIAN@ 11 FEB
// 1732" (see read_date_text.h for the rules).
// Throws Failure("'<text>' is not a valid date"), with the reason after a
// colon where there is one to tell: a second year that does not follow the
// first, a day left out by the changeover.
DateInForce DateInForceFromText(std::string_view text, const RegionalSettings& settings, int currentYear,
                                const Changeover& changeover);

// True when options write the dual year of a day labelled so: a Julian date
// from 1 January to 24 March that still counted to the year before, up to
// 24 March 1751 (1750/51) under Britain and Julian always; never under the
// other changeovers, whose years began on 1 January.
bool WritesDualYear(const CalendarOptions& options, const DayInForce& day) noexcept;

// Writes a date by the pattern (as AppendTextFromDate) in the calendar in
// force on it under options.InForce, with the dual year and the mark
// " (O.S.)" where the options ask for them. Throws Failure("Invalid Date")
// for a date outside the calendar range; on failure out is left as it was.
void AppendTextInForce(std::string& out, std::string_view pattern, TDateTime date,
                       const RegionalSettings& settings, const CalendarOptions& options);
std::string TextInForce(std::string_view pattern, TDateTime date, const RegionalSettings& settings,
                        const CalendarOptions& options);

} // namespace chronika
