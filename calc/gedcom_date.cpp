// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_date.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calc/date_words.h"
#include "calc/integer_text.h"

namespace chronika {

namespace {

// Writes day intervals and birth sets as GEDCOM date values along two routes. With a
// GedcomWriting, each end is first labelled in the calendar in force on it, and the labels decide
// between a single date, BEF, AFT and BET. Without one, the phrase functions put the dates as they
// are into a stack buffer and append it once. The phrase function that takes a GedcomWriting picks
// the buffer route when the calendar is always Gregorian.
constexpr std::size_t GedcomDateRoom = 2 + 1 + 3 + 1 + 11;

constexpr std::array<std::string_view, 12> GedcomMonths{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

// "31 MAR 1805" at out, which has room for GedcomDateRoom characters (day,
// blank, month, blank and a year of up to 11).
char* PutGedcomDate(char* out, const Ymd& date)
{
    out = PutDecimal(out, date.Day);
    *out++ = ' ';
    // The index is unchecked, so the month must be 1 to 12.
    const std::string_view month = GedcomMonths[static_cast<std::size_t>(date.Month - 1)];
    out = std::copy(month.begin(), month.end(), out);
    *out++ = ' ';
    return PutDecimal(out, date.Year);
}

// These two days stand for an open start and an open end: GedcomFromInterval turns them into BEF
// and AFT.
constexpr Ymd EarliestDay{1, 1, 1};
constexpr Ymd LatestDay{9999, 12, 31};

// Years below 100 with three digits, as GEDCOM 5.5.1 wants and the reader
// needs to tell a year from a day.
std::string YearText(int year)
{
    std::string text = std::to_string(year);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

// Going through the serial carries over month and year ends: 31 Dec 1850 gives 1 Jan 1851.
Ymd NextDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) + 1);
}

Ymd PreviousDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) - 1);
}

// One end of a value as the calendar in force labels it.
struct LabelInForce {
    Ymd Date;
    bool Julian = false;
};

// The day comes in as Gregorian and may leave with another date: under Britain 12 Feb 1732 becomes
// Julian 1 Feb 1732.
LabelInForce LabelOf(const Ymd& day, const Changeover& calendar) noexcept
{
    const DayInForce label = DayInForceOfSerial(calendar, DaySerialOfValidYmd(day.Year, day.Month, day.Day));
    return {label.Date, label.Kind == CalendarKind::Julian};
}

// The calendar matters in century years: February 1700 has 29 days in the Julian calendar and 28
// in the Gregorian.
int MonthLengthOf(const LabelInForce& label) noexcept
{
    return label.Julian ? JulianMonthLength(label.Date.Year, label.Date.Month)
                        : MonthLength(label.Date.Year, label.Date.Month);
}

// What a date of the value gives: its day, its month or its year.
enum class DatePart { Day, Month, Year };

void AppendDateInForce(std::string& out, const LabelInForce& label, DatePart part, GedcomEdition edition)
{
    if (label.Julian) {
        out += edition == GedcomEdition::V551 ? "@#DJULIAN@ " : "JULIAN ";
    }
    if (part == DatePart::Day) {
        out += std::to_string(label.Date.Day);
        out += ' ';
    }
    if (part != DatePart::Year) {
        out += GedcomMonths[static_cast<std::size_t>(label.Date.Month - 1)];
        out += ' ';
    }
    out += YearText(label.Date.Year);
}

// The coarsest date whose first day is label's (as a range's start).
DatePart FirstPartOf(const LabelInForce& label) noexcept
{
    // 1 Jan gives Year, 1 Mar gives Month and 2 Mar gives Day.
    if (label.Date.Day != 1) {
        return DatePart::Day;
    }
    return label.Date.Month == 1 ? DatePart::Year : DatePart::Month;
}

// The coarsest date whose last day is label's (as a range's end).
DatePart LastPartOf(const LabelInForce& label) noexcept
{
    if (label.Date.Day != MonthLengthOf(label)) {
        return DatePart::Day;
    }
    return label.Date.Month == 12 ? DatePart::Year : DatePart::Month;
}

// Each word carries its own trailing blank, so the result, even when empty, can go straight in
// front of a date.
std::string_view ApproximationWord(DateApproximation approximation)
{
    switch (approximation) {
    case DateApproximation::About:
        return "ABT ";
    case DateApproximation::Calculated:
        return "CAL ";
    case DateApproximation::Estimated:
        return "EST ";
    case DateApproximation::Interpreted: // INT wants its phrase
    case DateApproximation::None:
        break;
    }
    return {};
}

} // namespace

std::string GedcomFromDate(const Ymd& date)
{
    // AppendGedcomDate writes the year unpadded, so years that need leading zeros are put together
    // here.
    if (date.Year < 100) {
        return std::to_string(date.Day) + ' ' + std::string(GedcomMonths[date.Month - 1]) + ' '
               + YearText(date.Year);
    }
    std::string out;
    AppendGedcomDate(out, date);
    return out;
}

std::string GedcomFromInterval(const DateInterval& interval)
{
    return GedcomFromInterval(interval, GedcomWriting{});
}

std::string GedcomFromInterval(const DateInterval& interval, const GedcomWriting& writing)
{
    // The pointer is dereferenced unchecked, so writing.Calendar must not be null.
    const Changeover& calendar = *writing.Calendar;
    const LabelInForce first = LabelOf(interval.First, calendar);
    const LabelInForce last = LabelOf(interval.Last, calendar);
    std::string out;
    // One date: a day, or a whole month or year of one calendar.
    std::optional<DatePart> single;
    // Single dates are settled before the open ends, so the whole of year 1 is written as a year
    // and not as BEF.
    if (interval.IsOneDay()) {
        single = DatePart::Day;
    } else if (first.Julian == last.Julian && first.Date.Year == last.Date.Year) {
        const DatePart from = FirstPartOf(first);
        const DatePart to = LastPartOf(last);
        if (from == DatePart::Year && to == DatePart::Year) {
            single = DatePart::Year;
        } else if (from != DatePart::Day && to != DatePart::Day && first.Date.Month == last.Date.Month) {
            // An end may be coarser than needed: for 1 to 31 Jan 1851 the start gives Year and the
            // end Month, which still makes "JAN 1851". For 1 Jan to 31 Mar the months differ, and
            // the value falls through to BET.
            single = DatePart::Month;
        }
    }
    if (single) {
        out += ApproximationWord(interval.Approximation);
        AppendDateInForce(out, first, *single, writing.Edition);
        return out;
    }
    // An interval open at both ends fails this test and the next and is written as BET. Excluding
    // LatestDay also keeps NextDay within the supported days.
    if (interval.First == EarliestDay && interval.Last != LatestDay) {
        const LabelInForce after = LabelOf(NextDay(interval.Last), calendar);
        out += "BEF ";
        // The day after is shortened by its start: an interval ending 31 Dec 1850 gives "BEF
        // 1851", one ending 30 Mar 1851 gives "BEF 31 MAR 1851".
        AppendDateInForce(out, after, FirstPartOf(after), writing.Edition);
        return out;
    }
    if (interval.Last == LatestDay && interval.First != EarliestDay) {
        const LabelInForce before = LabelOf(PreviousDay(interval.First), calendar);
        out += "AFT ";
        // Here the day before is shortened by its end: a start on 1 Apr 1851 gives "AFT MAR 1851".
        AppendDateInForce(out, before, LastPartOf(before), writing.Edition);
        return out;
    }
    // GEDCOM has no approximated range: the bounds say it all.
    out += "BET ";
    AppendDateInForce(out, first, DatePart::Day, writing.Edition);
    out += " AND ";
    AppendDateInForce(out, last, DatePart::Day, writing.Edition);
    return out;
}

DateApproximation ApproximationOfQualifier(std::string_view qualifier) noexcept
{
    while (!qualifier.empty() && (qualifier.back() == ' ' || qualifier.back() == '\t')) {
        qualifier.remove_suffix(1);
    }
    return SameWordIgnoringCase(qualifier, "ABT") || SameWordIgnoringCase(qualifier, "C")
               ? DateApproximation::About
               : DateApproximation::None;
}

void AppendGedcomDate(std::string& out, const Ymd& date)
{
    // No terminator is written; the length comes from the returned end pointer.
    char buffer[GedcomDateRoom];
    out.append(buffer, static_cast<std::size_t>(PutGedcomDate(buffer, date) - buffer));
}

void AppendGedcomPhrase(std::string& out, const BirthSet& set)
{
    if (!set.IsEmpty()) {
        // Only the outer days are written, so gaps inside a set don't show in the phrase.
        AppendGedcomPhrase(out, YmdFromDaySerial(set.First()), YmdFromDaySerial(set.Last()));
    }
}

// Composed on the stack and appended once: the batch writes a phrase a row.
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last)
{
    constexpr std::string_view Between = "BET ";
    constexpr std::string_view And = " AND ";
    // Room for the longer form: 4 + 5 + 2 * 18 = 45 characters.
    char buffer[Between.size() + And.size() + 2 * GedcomDateRoom];
    char* end = buffer;
    if (first == last) {
        end = PutGedcomDate(end, first);
    } else {
        end = std::copy(Between.begin(), Between.end(), end);
        end = PutGedcomDate(end, first);
        end = std::copy(And.begin(), And.end(), end);
        end = PutGedcomDate(end, last);
    }
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last, const GedcomWriting& writing)
{
    if (IsGregorianAlways(*writing.Calendar)) {
        AppendGedcomPhrase(out, first, last);
        return;
    }
    if (first != last) {
        out += "BET ";
    }
    // Passing each end as a one-day interval keeps it a full day with its own escape, so a whole
    // year still reads as BET and two days.
    out += GedcomFromInterval(DateInterval{first, first}, writing);
    if (first != last) {
        out += " AND ";
        out += GedcomFromInterval(DateInterval{last, last}, writing);
    }
}

std::string GedcomPhrase(const BirthSet& set)
{
    std::string out;
    AppendGedcomPhrase(out, set);
    return out;
}

} // namespace chronika
