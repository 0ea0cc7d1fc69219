// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one reading of a date text. Every place where user text becomes a day
// or a span of days calls ReadDateText and says which forms it takes; no
// caller reads a date text itself.
//
//   form        examples                                  calendar
//   ShortForm   30/03/1851, 30/3/51                       in force
//   MonthNames  30 March 1851, March 30, 1851, 30-Mar-1851 in force
//   DualYears   11/02/1731/32, 11 Feb 1731/32             Julian (Old Style)
//   Iso         1851-03-30                                Gregorian (ISO 8601)
//   Gedcom      30 MAR 1851, MAR 1851, 1851, ABT/CAL/EST, in force, unless
//               BEF, AFT, BET..AND, FROM..TO,             @#DJULIAN@ / JULIAN
//               @#DJULIAN@ 11 FEB 1731/32                 or @#DGREGORIAN@ /
//                                                         GREGORIAN says
//   CalendarEscapes  @#DJULIAN@ 11 FEB 1732, JULIAN ...   as the escape says
//   GedcomPhrases  INT 1851 (about the census), a family tree's values
//               (a phrase), @#DHEBREW@ 5 TSH 5600,       that name no day:
//               HEBREW, @#DFRENCH R@, FRENCH_R ...       kept, marked, unchecked
// A month, a year or a range stands for every day written so in the
// calendar in force: under Britain SEP 1752 is 1, 2 and 14 to 30
// September (Gregorian 12 to 30 September), FEB 1700 the Julian February
// of 29 days. Nothing is read twice: a day the calendar in force refuses is
// refused, with the reason where there is one (a day the changeover left out).
//
// The rules of the forms:
//   - Two-digit years are the short form's alone, completed within 50 years
//     back and 49 ahead (CalculateShortYears); beside a month name a year
//     has three or four digits ("30 March 51", "1 JAN 5" are refused).
//   - A dual year Y/YY is an Old Style date, Julian whatever is in force:
//     the historical year Y began on 25 March, so 1 January to 24 March fall
//     in Y+1 and the rest in Y (11 FEB 1731/32 is Julian 11 Feb 1732,
//     15 APR 1699/00 Julian 15 Apr 1699); FEB 1731/32 is Julian February
//     1732, 1731/32 the historical year (Julian 25 Mar 1731 to 24 Mar 1732),
//     MAR 1731/32 is refused (the year began within it). YY must end Y+1
//     with 1 to 4 digits ("1731/2", "1731/32", "1731/1732").
//   - yyyy-mm-dd is ISO 8601, Gregorian; where the short date format is
//     itself year first with "-", it is the short form.
#include <string>
#include <string_view>

#include "calc/date_text.h"
#include "calc/gedcom_date.h"
#include "calc/regional_settings.h"
#include "calendar/changeover.h"
#include "calendar/changeover_table.h"
#include "calendar/day_serial.h"

namespace chronika {

// The forms a caller takes; a text of any other form is refused.
struct DateForms {
    bool ShortForm = false;  // the short date format, in the settings' date order
    bool MonthNames = false; // a month name of the settings or English
    bool DualYears = false;  // a year begun on 25 March written with both years
    bool Iso = false;        // ISO 8601's yyyy-mm-dd
    bool Gedcom = false;     // GEDCOM 5.5.1 and 7.0 date values
    // A calendar escape before one day: @#DJULIAN@ / JULIAN, @#DGREGORIAN@ /
    // GREGORIAN (Gedcom takes them too).
    bool CalendarEscapes = false;
    // A family tree's values besides dates (Gedcom with it): INT date
    // (phrase), read as the date marked Interpreted; a phrase alone; a date
    // in a calendar other than the Julian and Gregorian (Hebrew, French
    // Republican, ...), kept as written with no days.
    bool GedcomPhrases = false;
    friend bool operator==(const DateForms&, const DateForms&) = default;
};

// The main window's date fields.
inline constexpr DateForms FieldDateForms{.ShortForm = true};
// One day written in any way a genealogist writes one (the Calendars window,
// the main window's fields under a changeover).
inline constexpr DateForms DayDateForms{
    .ShortForm = true, .MonthNames = true, .DualYears = true, .Iso = true, .CalendarEscapes = true};
// A register's cells: every form, spans of days too.
inline constexpr DateForms RegisterDateForms{
    .ShortForm = true, .MonthNames = true, .DualYears = true, .Iso = true, .Gedcom = true};

// A family tree's DATE values: GEDCOM's forms and nothing else (a tree
// carries no regional settings), with dual years and phrases.
inline constexpr DateForms TreeDateForms{.DualYears = true, .Gedcom = true, .GedcomPhrases = true};

// The calculate command's date fields (the main window's, the batch's plain
// road): the short form alone under Gregorian always, as they always read;
// any way of writing one day under a changeover.
constexpr DateForms CalculateDateForms(const Changeover& calendar) noexcept
{
    return IsGregorianAlways(calendar) ? FieldDateForms : DayDateForms;
}

// What a reading depends on besides the text.
struct DateContext {
    const RegionalSettings* Settings = nullptr;    // never null
    int CurrentYear = 0;                           // completes the short form's short years
    const Changeover* Calendar = &GregorianAlways; // the calendar in force; never null
};

// What a GedcomPhrases value names besides days: a phrase alone, or a date
// of another calendar; neither has days to check.
enum class DateValueKind { Days, Phrase, OtherCalendar };

// A text's days, and for a single day how it was written.
struct DateRead {
    DateInterval Days; // Gregorian days, first to last, with the approximation
    Ymd Label;         // a single day: its day in the calendar it was read in;
                       // a span: its first Gregorian day
    CalendarKind Kind = CalendarKind::Gregorian;
    DateValueKind Value = DateValueKind::Days; // not Days: Days and Label are unset
    bool DualYear = false;                     // written with a dual year ("11 FEB 1731/32")
    friend bool operator==(const DateRead&, const DateRead&) = default;
};

// True for a refusal of ReadDateText's about a dual year: a second year
// that is not the next ("1731/33"), or a March of a year begun on 25 March
// ("MAR 1731/32"). A family tree's check tells these apart from dates that
// never were.
bool IsDualYearRefusal(std::string_view message) noexcept;

namespace read_date_text_detail {
// ReadDateText's general path: every form, every calendar.
DateRead ReadAnyForm(std::string_view text, const DateContext& context, DateForms forms);
} // namespace read_date_text_detail

// The reason ReadDateText gives for a day the changeover left out, for
// readers that report such a day themselves (the date fields): "in Great
// Britain and its colonies 2 September 1752 was followed by 14 September 1752".
std::string ChangeoverGapReason(const Changeover& changeover, const RegionalSettings& settings);

// Throws Failure("'<text>' is not a valid date"), with the reason after a
// colon where there is one to tell.
inline DateRead ReadDateText(std::string_view text, const DateContext& context, DateForms forms)
{
    // The fast path, inline for the batch's plain road, which reads a
    // million rows: the short form alone under Gregorian always is
    // DateFromText's reading; the general path reads alike (their test).
    if (forms == FieldDateForms && IsGregorianAlways(*context.Calendar)) {
        const Ymd day = YmdFromText(text, *context.Settings, context.CurrentYear);
        return DateRead{DateInterval{day, day}, day, CalendarKind::Gregorian};
    }
    return read_date_text_detail::ReadAnyForm(text, context, forms);
}

} // namespace chronika
