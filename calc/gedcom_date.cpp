// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_date.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calc/integer_text.h"

namespace chronika {

namespace {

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
    const std::string_view month = GedcomMonths[static_cast<std::size_t>(date.Month - 1)];
    out = std::copy(month.begin(), month.end(), out);
    *out++ = ' ';
    return PutDecimal(out, date.Year);
}


constexpr Ymd EarliestDay{1, 1, 1};
constexpr Ymd LatestDay{9999, 12, 31};

// Years below 100 with three digits, as GEDCOM 5.5.1 wants and the reader
// needs to tell a year from a day.
std::string YearText(int year)
{
    std::string text = std::to_string(year);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

Ymd NextDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) + 1);
}

Ymd PreviousDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) - 1);
}

// The coarsest GEDCOM date whose first day is `day` (as a range's start).
std::string FirstOf(const Ymd& day)
{
    if (day.Month == 1 && day.Day == 1) {
        return YearText(day.Year);
    }
    if (day.Day == 1) {
        return std::string(GedcomMonths[day.Month - 1]) + ' ' + YearText(day.Year);
    }
    return GedcomFromDate(day);
}

// The coarsest GEDCOM date whose last day is `day` (as a range's end).
std::string LastOf(const Ymd& day)
{
    if (day.Month == 12 && day.Day == 31) {
        return YearText(day.Year);
    }
    if (day.Day == MonthLength(day.Year, day.Month)) {
        return std::string(GedcomMonths[day.Month - 1]) + ' ' + YearText(day.Year);
    }
    return GedcomFromDate(day);
}

std::string_view ApproximationWord(DateApproximation approximation)
{
    switch (approximation) {
    case DateApproximation::About: return "ABT ";
    case DateApproximation::Calculated: return "CAL ";
    case DateApproximation::Estimated: return "EST ";
    case DateApproximation::None: break;
    }
    return {};
}

} // namespace

std::string GedcomFromDate(const Ymd& date)
{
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
    const Ymd& first = interval.First;
    const Ymd& last = interval.Last;
    std::string single;
    if (first == last) {
        single = GedcomFromDate(first);
    } else if (first.Year == last.Year && first.Month == 1 && first.Day == 1 && last.Month == 12
               && last.Day == 31) {
        single = YearText(first.Year);
    } else if (first.Year == last.Year && first.Month == last.Month && first.Day == 1
               && last.Day == MonthLength(last.Year, last.Month)) {
        single = std::string(GedcomMonths[first.Month - 1]) + ' ' + YearText(first.Year);
    }
    if (!single.empty()) {
        return std::string(ApproximationWord(interval.Approximation)) + single;
    }
    if (first == EarliestDay && last != LatestDay) {
        return "BEF " + FirstOf(NextDay(last));
    }
    if (last == LatestDay && first != EarliestDay) {
        return "AFT " + LastOf(PreviousDay(first));
    }
    std::string phrase;
    AppendGedcomPhrase(phrase, first, last);
    return phrase;
}


void AppendGedcomDate(std::string& out, const Ymd& date)
{
    char buffer[GedcomDateRoom];
    out.append(buffer, static_cast<std::size_t>(PutGedcomDate(buffer, date) - buffer));
}

void AppendGedcomPhrase(std::string& out, const BirthSet& set)
{
    if (!set.IsEmpty()) {
        AppendGedcomPhrase(out, YmdFromDaySerial(set.First()), YmdFromDaySerial(set.Last()));
    }
}

// Composed on the stack and appended once: the batch writes a phrase a row.
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last)
{
    constexpr std::string_view Between = "BET ";
    constexpr std::string_view And = " AND ";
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

std::string GedcomPhrase(const BirthSet& set)
{
    std::string out;
    AppendGedcomPhrase(out, set);
    return out;
}

} // namespace chronika
