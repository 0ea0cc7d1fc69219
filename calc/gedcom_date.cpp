// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_date.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calc/integer_text.h"
#include "calc/written_date.h"
#include "calendar/julian_calendar.h"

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
constexpr std::size_t MaxWords = 12;

// Years below 100 with three digits, as GEDCOM 5.5.1 wants and the reader
// needs to tell a year from a day.
std::string YearText(int year)
{
    std::string text = std::to_string(year);
    return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

bool IsKeyword(std::string_view word, std::string_view upper) noexcept
{
    if (word.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 32) : word[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

Ymd NextDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) + 1);
}

Ymd PreviousDay(const Ymd& day) noexcept
{
    return YmdFromDaySerial(DaySerialOfValidYmd(day.Year, day.Month, day.Day) - 1);
}

// A day of the Julian calendar as our (Gregorian) triple; nothing before
// the calendar's first day.
std::optional<Ymd> FromJulian(int year, int month, int day)
{
    const std::int32_t serial = JulianSerialOfValidYmd(year, month, day);
    if (serial < FirstDaySerial || serial > LastDaySerial) {
        return std::nullopt;
    }
    return YmdFromDaySerial(serial);
}

// A Julian [[day] month] year: its days, converted.
std::optional<DateInterval> JulianDateOf(const std::string_view* words, std::size_t count,
                                         const RegionalSettings& settings)
{
    const int year = count > 0 ? YearFromWord(words[count - 1]) : 0;
    const int month = count > 1 ? MonthFromName(words[count - 2], settings) : 0;
    const int day = count > 2 ? DayFromWord(words[0]) : 0;
    if (year == 0 || (count > 1 && month == 0) || count > 3
        || (count == 3 && !IsValidJulianYmd(year, month, day))) {
        return std::nullopt;
    }
    const std::optional<Ymd> first = FromJulian(year, count > 1 ? month : 1, count > 2 ? day : 1);
    const int lastMonth = count > 1 ? month : 12;
    const std::optional<Ymd> last =
        FromJulian(year, lastMonth, count > 2 ? day : JulianMonthLength(year, lastMonth));
    if (!first || !last) {
        return std::nullopt;
    }
    return DateInterval{*first, *last};
}

// One date of the value: [calendar escape] [[day] month] year, or a written
// date. Its days, first to last; a Julian date's as the Gregorian days they are.
std::optional<DateInterval> DateOf(const std::string_view* words, std::size_t count,
                                   const RegionalSettings& settings)
{
    if (count > 0 && (IsKeyword(words[0], "@#DJULIAN@") || IsKeyword(words[0], "JULIAN"))) {
        return JulianDateOf(words + 1, count - 1, settings);
    }
    if (count > 0 && (IsKeyword(words[0], "@#DGREGORIAN@") || IsKeyword(words[0], "GREGORIAN"))) {
        ++words;
        --count;
    }
    if (count == 0) {
        return std::nullopt;
    }
    if (const int year = YearFromWord(words[count - 1]); year != 0) {
        if (count == 1) {
            return DateInterval{{year, 1, 1}, {year, 12, 31}};
        }
        const int month = MonthFromName(words[count - 2], settings);
        if (month != 0 && count == 2) {
            return DateInterval{{year, month, 1}, {year, month, MonthLength(year, month)}};
        }
        const int day = DayFromWord(words[0]);
        if (month != 0 && count == 3 && IsValidYmd(year, month, day)) {
            return DateInterval{{year, month, day}, {year, month, day}};
        }
    }
    // A written date: its words joined again by the blanks between them.
    if (count <= 3) {
        const std::string_view whole(words[0].data(),
                                     static_cast<std::size_t>(words[count - 1].data()
                                                              + words[count - 1].size()
                                                              - words[0].data()));
        if (const std::optional<Ymd> day = WrittenDateFromText(whole, settings)) {
            return DateInterval{*day, *day};
        }
    }
    return std::nullopt;
}

std::size_t FindKeyword(const std::string_view* words, std::size_t count, std::string_view keyword)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (IsKeyword(words[i], keyword)) {
            return i;
        }
    }
    return count;
}

// One end of a value as the calendar in force labels it.
struct LabelInForce {
    Ymd Date;
    bool Julian = false;
};

LabelInForce LabelOf(const Ymd& day, const Changeover& calendar) noexcept
{
    const DayInForce label = DayInForceOfSerial(calendar, DaySerialOfValidYmd(day.Year, day.Month, day.Day));
    return {label.Date, label.Kind == CalendarKind::Julian};
}

int MonthLengthOf(const LabelInForce& label) noexcept
{
    return label.Julian ? JulianMonthLength(label.Date.Year, label.Date.Month)
                        : MonthLength(label.Date.Year, label.Date.Month);
}

// What a date of the value gives: its day, its month or its year.
enum class DatePart { Day, Month, Year };

void AppendDateInForce(std::string& out, const LabelInForce& label, DatePart part,
                       GedcomEdition edition)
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

std::optional<DateInterval> GedcomDateFromText(std::string_view text,
                                               const RegionalSettings& settings)
{
    std::array<std::string_view, MaxWords> words;
    std::size_t count = 0;
    if (!SplitWords(text, words.data(), words.size(), count) || count == 0) {
        return std::nullopt;
    }
    const std::string_view* rest = words.data() + 1;
    const std::size_t restCount = count - 1;
    const std::string_view first = words[0];
    for (const auto& [keyword, approximation] :
         {std::pair{"ABT", DateApproximation::About}, std::pair{"CAL", DateApproximation::Calculated},
          std::pair{"EST", DateApproximation::Estimated}}) {
        if (IsKeyword(first, keyword)) {
            std::optional<DateInterval> date = DateOf(rest, restCount, settings);
            if (date) {
                date->Approximation = approximation;
            }
            return date;
        }
    }
    if (IsKeyword(first, "BEF")) {
        const std::optional<DateInterval> date = DateOf(rest, restCount, settings);
        if (!date || date->First == EarliestDay) {
            return std::nullopt;
        }
        return DateInterval{EarliestDay, PreviousDay(date->First)};
    }
    if (IsKeyword(first, "AFT")) {
        const std::optional<DateInterval> date = DateOf(rest, restCount, settings);
        if (!date || date->Last == LatestDay) {
            return std::nullopt;
        }
        return DateInterval{NextDay(date->Last), LatestDay};
    }
    const bool range = IsKeyword(first, "BET");
    const bool period = IsKeyword(first, "FROM");
    if (range || period) {
        const std::size_t split = FindKeyword(rest, restCount, range ? "AND" : "TO");
        const std::optional<DateInterval> start = DateOf(rest, split, settings);
        if (!start) {
            return std::nullopt;
        }
        if (split == restCount) {
            // "FROM 1805": open towards the end; BET wants its AND.
            return period ? std::optional(DateInterval{start->First, LatestDay}) : std::nullopt;
        }
        const std::optional<DateInterval> end = DateOf(rest + split + 1, restCount - split - 1, settings);
        if (!end || end->Last < start->First) {
            return std::nullopt;
        }
        return DateInterval{start->First, end->Last};
    }
    if (IsKeyword(first, "TO")) {
        const std::optional<DateInterval> end = DateOf(rest, restCount, settings);
        return end ? std::optional(DateInterval{EarliestDay, end->Last}) : std::nullopt;
    }
    return DateOf(words.data(), count, settings);
}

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
    return GedcomFromInterval(interval, GedcomWriting{});
}

std::string GedcomFromInterval(const DateInterval& interval, const GedcomWriting& writing)
{
    const Changeover& calendar = *writing.Calendar;
    const LabelInForce first = LabelOf(interval.First, calendar);
    const LabelInForce last = LabelOf(interval.Last, calendar);
    std::string out;
    // One date: a day, or a whole month or year of one calendar.
    std::optional<DatePart> single;
    if (interval.IsOneDay()) {
        single = DatePart::Day;
    } else if (first.Julian == last.Julian && first.Date.Year == last.Date.Year) {
        const DatePart from = FirstPartOf(first);
        const DatePart to = LastPartOf(last);
        if (from == DatePart::Year && to == DatePart::Year) {
            single = DatePart::Year;
        } else if (from != DatePart::Day && to != DatePart::Day
                   && first.Date.Month == last.Date.Month) {
            single = DatePart::Month;
        }
    }
    if (single) {
        out += ApproximationWord(interval.Approximation);
        AppendDateInForce(out, first, *single, writing.Edition);
        return out;
    }
    if (interval.First == EarliestDay && interval.Last != LatestDay) {
        const LabelInForce after = LabelOf(NextDay(interval.Last), calendar);
        out += "BEF ";
        AppendDateInForce(out, after, FirstPartOf(after), writing.Edition);
        return out;
    }
    if (interval.Last == LatestDay && interval.First != EarliestDay) {
        const LabelInForce before = LabelOf(PreviousDay(interval.First), calendar);
        out += "AFT ";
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
    return IsKeyword(qualifier, "ABT") || IsKeyword(qualifier, "C") ? DateApproximation::About
                                                                     : DateApproximation::None;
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

void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last,
                        const GedcomWriting& writing)
{
    if (IsGregorianAlways(*writing.Calendar)) {
        AppendGedcomPhrase(out, first, last);
        return;
    }
    if (first != last) {
        out += "BET ";
    }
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
