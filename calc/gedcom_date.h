// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GEDCOM 5.5.1 and 7.0 date values: the intervals of whole days that
// ReadDateText reads them as (read_date_text.h), and intervals and birth
// sets written as date values.
//
//   30 MAR 1851              the day             [30 Mar 1851, 30 Mar 1851]
//   MAR 1851, 1851           partial dates       [1 Mar 1851, 31 Mar 1851]
//   ABT 1806, CAL, EST       approximated        as the date, marked
//   BEF 1851                 before              [1 Jan 0001, 31 Dec 1850]
//   AFT 30 MAR 1851          after               [31 Mar 1851, 31 Dec 9999]
//   BET 1805 AND 1806        range               [1 Jan 1805, 31 Dec 1806]
//   FROM 1805 TO 1806        period              the same days
//   FROM 1805 / TO 1806      open periods        to 31 Dec 9999 / from 1 Jan 0001
#include <optional>
#include <string>
#include <string_view>

#include "calc/birth_range.h"
#include "calc/regional_settings.h"
#include "calendar/changeover_table.h"
#include "calendar/day_serial.h"

namespace chronika {

// Interpreted: GEDCOM's INT date (phrase), a date read from the phrase.
enum class DateApproximation { None, About, Calculated, Estimated, Interpreted };

struct DateInterval {
    Ymd First;
    Ymd Last;
    DateApproximation Approximation = DateApproximation::None;

    bool IsOneDay() const noexcept { return First == Last; }
    friend bool operator==(const DateInterval&, const DateInterval&) = default;
};

// The interval as a GEDCOM date value, in its shortest form:
//   one day "30 MAR 1851"; a whole month "MAR 1851"; whole years "1851";
//   from 1 Jan 0001 "BEF <the day after>"; to 31 Dec 9999 "AFT <the day
//   before>" (each as a year or month where it is one: "BEF 1851");
//   otherwise "BET <first day> AND <last day>", as AppendGedcomPhrase.
// An approximation is written in front of a single date ("ABT 1806"); GEDCOM
// has none for a range, which is written as its bounds. An interpreted date
// is written as the date alone: INT wants the phrase it was read from.
std::string GedcomFromInterval(const DateInterval& interval);

// The edition a written value follows; they differ in the calendar escape.
enum class GedcomEdition { V551, V7 };

// How answers are written as date values: each day in the calendar in force
// on it, a Julian one behind the edition's escape. Under Britain Julian
// 1 Feb 1732 is "@#DJULIAN@ 1 FEB 1732" (5.5.1) or "JULIAN 1 FEB 1732"
// (7.0), never the Gregorian day it also is; a date without an escape is
// Gregorian to every program that reads the value.
struct GedcomWriting {
    const Changeover* Calendar = &GregorianAlways;
    GedcomEdition Edition = GedcomEdition::V551;
};

// GedcomFromInterval's forms, each date in the calendar in force on it: a
// whole month or year is one only within one calendar ("@#DJULIAN@ FEB
// 1700" under Britain; September 1752 there is "BET @#DJULIAN@ 1 SEP 1752
// AND 30 SEP 1752"). Years below 1000 have at least three digits.
std::string GedcomFromInterval(const DateInterval& interval, const GedcomWriting& writing);

// The GEDCOM word of a qualifier put in front of an answer date: the main
// window's "Abt " and "C " (circa) are both ABT (compared without case and
// trailing blanks); other texts have none.
DateApproximation ApproximationOfQualifier(std::string_view qualifier) noexcept;

// "30 MAR 1851": a day as a GEDCOM exact date; a year below 100 with three
// digits ("1 JUN 045"), which the reader above needs to tell it from a day.
std::string GedcomFromDate(const Ymd& date);

// Appends "31 MAR 1805" for a valid date (the year as it is: "1 JAN 1").
void AppendGedcomDate(std::string& out, const Ymd& date);

// Appends the one day, or BET first AND last; nothing for an empty set.
void AppendGedcomPhrase(std::string& out, const BirthSet& set);
// The same for a set whose first and last days are at hand as dates.
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last);
// The same with each day in the calendar in force on it, as GedcomWriting
// says: "BET @#DJULIAN@ 31 MAR 1731 AND @#DJULIAN@ 29 MAR 1732".
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last, const GedcomWriting& writing);

std::string GedcomPhrase(const BirthSet& set);

} // namespace chronika
