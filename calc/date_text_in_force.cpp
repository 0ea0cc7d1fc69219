// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/date_text_in_force.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <vector>

#include "calc/date_text.h"
#include "calendar/failure.h"
#include "calendar/julian_calendar.h"

namespace chronika {

namespace {

// The days a dual year marks: the year began on 25 March (Lady Day), so
// 1 January to 24 March still counted as the year before.
bool IsBeforeLadyDay(const Ymd& date) noexcept
{
    return date.Month < 3 || (date.Month == 3 && date.Day <= 24);
}

[[noreturn]] void FailDate(std::string_view text, const std::string& reason = {})
{
    std::string message = "'" + std::string(text) + "' is not a valid date";
    if (!reason.empty()) message += ": " + reason;
    throw Failure(message);
}

// An ASCII letter or a byte of a UTF-8 character beyond ASCII (month names
// of other languages); no locale call, as this runs on every date read.
bool IsWordByte(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || static_cast<unsigned char>((byte | 0x20) - 'a') < 26;
}

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// A number or a word of a date text, with what stood between it and the
// token before: SlashBefore when that was one "/" and nothing else
// (blanks aside), SeparatorBefore when it was the date separator alone.
struct Token {
    bool IsNumber = false;
    std::string_view Text;
    std::size_t Start = 0;
    int Value = 0;
    bool SlashBefore = false;
    bool SeparatorBefore = false;
};

// Cuts a text into numbers and words; between them blanks and the
// punctuation of dates ("/", ",", ".", "-" and the date separator). Nothing
// for any other character or a number of more than 9 digits.
std::optional<std::vector<Token>> Tokens(std::string_view text, std::string_view separator)
{
    std::vector<Token> tokens;
    std::string punctuation;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ' ') {
            ++pos;
        } else if (!separator.empty() && text.substr(pos).starts_with(separator)) {
            punctuation += separator;
            pos += separator.size();
        } else if (c == '/' || c == ',' || c == '.' || c == '-') {
            punctuation += c;
            ++pos;
        } else if (IsDigit(c) || IsWordByte(c)) {
            const bool number = IsDigit(c);
            const std::size_t start = pos;
            while (pos < text.size() && (number ? IsDigit(text[pos]) : IsWordByte(text[pos]))) ++pos;
            Token token{number, text.substr(start, pos - start), start};
            if (number) {
                if (token.Text.size() > 9) return std::nullopt;
                for (const char digit : token.Text) token.Value = token.Value * 10 + (digit - '0');
            }
            token.SlashBefore = punctuation == "/";
            token.SeparatorBefore = punctuation == separator;
            tokens.push_back(token);
            punctuation.clear();
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// ASCII letters compared without case; other bytes as they are.
bool SameWord(std::string_view a, std::string_view b) noexcept
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Month 1..12 named by a long or short name of the settings; 0 for none.
int MonthNamed(std::string_view word, const RegionalSettings& settings) noexcept
{
    for (std::size_t i = 0; i < 12; ++i) {
        if (SameWord(word, settings.LongMonthNames[i]) || SameWord(word, settings.ShortMonthNames[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// A year token: one or two digits complete as in DateFromText.
int YearOf(const Token& token, int currentYear) noexcept
{
    return token.Text.size() <= 2 ? CompleteShortYear(token.Value, currentYear) : token.Value;
}

// The historical year of a dual year "first/second": first + 1, which
// second must end in (1 to 4 digits: "1731/2", "1731/32", "1731/1732").
int YearOfDual(std::string_view text, const Token& first, const Token& second, int currentYear)
{
    const int year = YearOf(first, currentYear) + 1;
    int modulus = 1;
    for (std::size_t digit = 0; digit < second.Text.size() && digit < 5; ++digit) modulus *= 10;
    if (second.Text.size() > 4 || second.Value != year % modulus) {
        const std::string written(text.substr(first.Start, second.Start + second.Text.size() - first.Start));
        FailDate(text, "the second year of " + written + " must be " + std::to_string(year));
    }
    return year;
}

// The label a text writes, year as written, and whether it holds a dual
// year (then the year is the second one).
struct Label {
    Ymd Date;
    bool Dual = false;
    std::string_view DualText; // the two years as written
};

// Four numbers: a short date form whose year is a dual year.
Label NumericDualLabel(std::string_view text, const std::vector<Token>& tokens,
                       const RegionalSettings& settings, int currentYear)
{
    const bool yearFirst = DateOrderOf(settings) == DateOrder::YearMonthDay;
    const std::size_t firstYear = yearFirst ? 0 : 2;
    for (std::size_t i = 1; i < 4; ++i) {
        const bool joinsYears = i == firstYear + 1;
        if (!(joinsYears ? tokens[i].SlashBefore : tokens[i].SeparatorBefore)) FailDate(text);
    }
    const Token& a = tokens[yearFirst ? 2 : 0];
    const Token& b = tokens[yearFirst ? 3 : 1];
    const bool dayFirst = DateOrderOf(settings) == DateOrder::DayMonthYear;
    const Token& day = yearFirst || !dayFirst ? b : a;
    const Token& month = yearFirst || !dayFirst ? a : b;
    const Token& second = tokens[firstYear + 1];
    Label label;
    label.Date = Ymd{YearOfDual(text, tokens[firstYear], second, currentYear), month.Value, day.Value};
    label.Dual = true;
    label.DualText = text.substr(tokens[firstYear].Start,
                                 second.Start + second.Text.size() - tokens[firstYear].Start);
    return label;
}

// A month name with the day before or after it, then the year, perhaps dual.
Label NamedMonthLabel(std::string_view text, const std::vector<Token>& tokens,
                      const RegionalSettings& settings, int currentYear)
{
    if (tokens.size() < 3 || tokens.size() > 4) FailDate(text);
    const bool monthFirst = !tokens[0].IsNumber;
    const Token& word = tokens[monthFirst ? 0 : 1];
    const Token& day = tokens[monthFirst ? 1 : 0];
    const Token& year = tokens[2];
    const int month = MonthNamed(word.Text, settings);
    if (word.IsNumber || !day.IsNumber || !year.IsNumber || month == 0) FailDate(text);
    Label label;
    label.Date = Ymd{YearOf(year, currentYear), month, day.Value};
    if (tokens.size() == 4) {
        const Token& second = tokens[3];
        if (!second.IsNumber || !second.SlashBefore) FailDate(text);
        label.Date.Year = YearOfDual(text, year, second, currentYear);
        label.Dual = true;
        label.DualText = text.substr(year.Start, second.Start + second.Text.size() - year.Start);
    }
    return label;
}

// The label of a text that the short date form does not read.
Label OldStyleLabel(std::string_view text, const RegionalSettings& settings, int currentYear)
{
    const std::optional<std::vector<Token>> tokens = Tokens(text, settings.DateSeparator);
    if (!tokens) FailDate(text);
    const bool words = std::ranges::any_of(*tokens, [](const Token& t) { return !t.IsNumber; });
    if (words) return NamedMonthLabel(text, *tokens, settings, currentYear);
    // Three numbers or fewer, with bytes the scan took for letters (a
    // separator beyond ASCII): the short date form's own reading.
    if (tokens->size() < 4) return Label{YmdAsWritten(text, settings, currentYear), false, {}};
    if (tokens->size() != 4) FailDate(text);
    return NumericDualLabel(text, *tokens, settings, currentYear);
}

// The fixed-width forms "dd/dd/dddd" and "dddd/dd/dd" with a one-byte
// separator, the common case of a register, told without a scan.
bool IsFixedWidthShortForm(std::string_view text, std::string_view separator) noexcept
{
    if (text.size() != 10 || separator.size() != 1) return false;
    const char sep = separator.front();
    const auto digit = [text](std::size_t i) { return IsDigit(text[i]); };
    if (text[2] == sep && text[5] == sep) {
        return digit(0) && digit(1) && digit(3) && digit(4) && digit(6) && digit(7) && digit(8) && digit(9);
    }
    if (text[4] == sep && text[7] == sep) {
        return digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9);
    }
    return false;
}

// True for a text the short date form reads or refuses alone: no letter
// and at most three numbers.
bool IsShortDateForm(std::string_view text, std::string_view separator) noexcept
{
    if (IsFixedWidthShortForm(text, separator)) return true;
    int numbers = 0;
    bool inNumber = false;
    for (const char c : text) {
        if (IsWordByte(c)) return false;
        const bool digit = IsDigit(c);
        if (digit && !inNumber) ++numbers;
        inNumber = digit;
    }
    return numbers <= 3;
}

// "in Great Britain and its colonies 2 September 1752 was followed by
// 14 September 1752".
std::string GapReason(const Changeover& changeover, const RegionalSettings& settings)
{
    constexpr std::string_view pattern = "d mmmm yyyy";
    const TDateTime first = changeover.FirstGregorianSerial;
    std::string reason = "in " + std::string(changeover.Caption) + " ";
    AppendTextOfLabel(reason, pattern, changeover.LastJulianDay, first - 1, false, settings);
    reason += " was followed by ";
    AppendTextOfLabel(reason, pattern, changeover.FirstGregorianDay, first, false, settings);
    return reason;
}

} // namespace

DateInForce DateInForceFromText(std::string_view text, const RegionalSettings& settings,
                                int currentYear, const Changeover& changeover)
{
    if (IsGregorianAlways(changeover)) {
        const Ymd date = YmdFromText(text, settings, currentYear);
        return DateInForce{DaySerialOfValidYmd(date.Year, date.Month, date.Day), date,
                           CalendarKind::Gregorian};
    }
    Label label;
    if (IsShortDateForm(text, settings.DateSeparator)) {
        label.Date = YmdAsWritten(text, settings, currentYear);
    } else {
        label = OldStyleLabel(text, settings, currentYear);
    }
    const Ymd& date = label.Date;
    if (label.Dual && !IsBeforeLadyDay(date)) {
        FailDate(text, "a dual year such as " + std::string(label.DualText)
                           + " marks a date from 1 January to 24 March");
    }
    const std::optional<TDateTime> serial = DaySerialInForce(changeover, date.Year, date.Month, date.Day);
    if (!serial) {
        if (IsInChangeoverGap(changeover, date.Year, date.Month, date.Day)) {
            FailDate(text, GapReason(changeover, settings));
        }
        FailDate(text);
    }
    return DateInForce{*serial, date, CalendarInForce(changeover, *serial)};
}

bool WritesDualYear(const CalendarOptions& options, const DayInForce& day) noexcept
{
    return options.DualYears && day.Kind == CalendarKind::Julian && day.Date.Year >= 2
        && day.Date.Year <= options.InForce->LastLadyDayYear && IsBeforeLadyDay(day.Date);
}

void AppendTextInForce(std::string& out, std::string_view pattern, TDateTime date,
                       const RegionalSettings& settings, const CalendarOptions& options)
{
    // Also refuses NaN: every comparison with it is false.
    if (!(date > FirstDaySerial - 1 && date < LastDaySerial + 1)) throw Failure("Invalid Date");
    const DayInForce day = DayInForceOfSerial(*options.InForce, date);
    if (day.Kind == CalendarKind::Gregorian) {
        AppendTextFromYmd(out, pattern, day.Date, settings);
        return;
    }
    AppendTextOfLabel(out, pattern, day.Date, date, WritesDualYear(options, day), settings);
    if (options.OldStyleMarks) out += OldStyleMark;
}

std::string TextInForce(std::string_view pattern, TDateTime date, const RegionalSettings& settings,
                        const CalendarOptions& options)
{
    std::string out;
    AppendTextInForce(out, pattern, date, settings, options);
    return out;
}

} // namespace chronika
