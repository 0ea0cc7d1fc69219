// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/date_text.h"

#include <algorithm>
#include <array>

#include "calc/date_words.h"
#include "calc/utf8.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

[[noreturn]] void FailDate(std::string_view text)
{
    throw Failure("'" + std::string(text) + "' is not a valid date");
}

// Left-to-right reader of a date text; "blanks" are spaces only.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) noexcept : text_(text) {}

    void SkipBlanks() noexcept
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    // Blanks, then at least one digit. Reading stops before a digit once the
    // value has reached 1000, so "19011" reads as 1901 with "1" left over.
    bool Number(int& value, int& digits) noexcept
    {
        SkipBlanks();
        const std::size_t start = pos_;
        int number = 0;
        while (pos_ < text_.size() && number < 1000) {
            const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(text_[pos_])) - '0';
            if (digit > 9)
                break;
            number = number * 10 + static_cast<int>(digit);
            ++pos_;
        }
        value = number;
        digits = static_cast<int>(pos_ - start);
        return digits > 0;
    }

    // Blanks, then the separator (one character, possibly several bytes;
    // compared byte by byte, as it is a byte or two).
    bool Separator(std::string_view separator) noexcept
    {
        SkipBlanks();
        if (text_.size() - pos_ < separator.size())
            return false;
        for (std::size_t k = 0; k < separator.size(); ++k) {
            if (text_[pos_ + k] != separator[k])
                return false;
        }
        pos_ += separator.size();
        return true;
    }

    bool AtEnd() const noexcept { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// "00" to "99": two digits a look-up.
constexpr std::array<std::array<char, 2>, 100> DigitPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (int value = 0; value < 100; ++value) {
        pairs[static_cast<std::size_t>(value)] = {static_cast<char>('0' + value / 10),
                                                  static_cast<char>('0' + value % 10)};
    }
    return pairs;
}();

// The last two decimal digits of value (>= 0), or the last one when `one`.
char* PutTwoDigits(char* out, int value, bool one) noexcept
{
    const std::array<char, 2>& pair = DigitPairs[static_cast<std::size_t>(value % 100)];
    if (one) {
        *out = pair[1];
        return out + 1;
    }
    out[0] = pair[0];
    out[1] = pair[1];
    return out + 2;
}

// PutTwoDigits onto the end of out.
void AppendTwoDigits(std::string& out, int value, bool one)
{
    char digits[2];
    out.append(digits, PutTwoDigits(digits, value, one));
}

// Cuts what was appended after start to MaxDateTextChars characters, on a
// character boundary.
void CutToMaxChars(std::string& out, std::size_t start)
{
    if (out.size() - start <= MaxDateTextChars)
        return; // bytes bound characters
    std::size_t chars = 0;
    for (std::size_t i = start; i < out.size(); ++i) {
        if (!IsUtf8ContinuationByte(out[i]) && ++chars > MaxDateTextChars) {
            out.resize(i);
            return;
        }
    }
}

// With dualYear, a year token writes the year before ymd.Year, "/" and the
// last two digits of ymd.Year: "1731/32" (yyyy), "31/32" (yy).
void WritePattern(std::string& out, std::string_view pattern, const Ymd& ymd, TDateTime date, bool dualYear,
                  const RegionalSettings& settings)
{
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            // Quoted text; an unclosed quote runs to the end of the pattern.
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t stop = close == std::string_view::npos ? n : close;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = stop == n ? n : stop + 1;
            continue;
        }
        // A token is a run of one and the same character: "dd" is one token,
        // "dD" two tokens of one letter each.
        std::size_t j = i + 1;
        while (j < n && pattern[j] == c)
            ++j;
        const std::size_t run = j - i;
        switch (c) {
        case 'd':
        case 'D':
            if (run <= 2)
                AppendTwoDigits(out, ymd.Day, run == 1 && ymd.Day < 10);
            else if (run == 3)
                out += settings.ShortDayNames[static_cast<std::size_t>(DayOfWeek(date))];
            else
                out += settings.LongDayNames[static_cast<std::size_t>(DayOfWeek(date))];
            break;
        case 'm':
        case 'M':
            if (run <= 2)
                AppendTwoDigits(out, ymd.Month, run == 1 && ymd.Month < 10);
            else if (run == 3)
                out += settings.ShortMonthNames[static_cast<std::size_t>(ymd.Month - 1)];
            else
                out += settings.LongMonthNames[static_cast<std::size_t>(ymd.Month - 1)];
            break;
        case 'y':
        case 'Y': {
            const int year = dualYear ? ymd.Year - 1 : ymd.Year;
            if (run > 2)
                AppendTwoDigits(out, year / 100, false);
            AppendTwoDigits(out, year, false);
            if (dualYear) {
                out += '/';
                AppendTwoDigits(out, ymd.Year, false);
            }
            break;
        }
        case '/':
            for (std::size_t k = 0; k < run; ++k)
                out += settings.DateSeparator;
            break;
        default:
            out.append(run, c);
            break;
        }
        i = j;
    }
}

// The fixed-width patterns, written without reading the pattern run by run:
// the date writer's one fast path. False, with nothing written, for any
// other pattern.
bool WriteFixedWidthPattern(std::string& out, std::string_view pattern, const Ymd& ymd,
                            std::string_view separator)
{
    const std::optional<FixedWidthDate> form = FixedWidthDate::Of(pattern, separator);
    if (!form)
        return false;
    char buffer[FixedWidthDate::Chars];
    out.append(buffer, form->Write(buffer, ymd));
    return true;
}

// The two fixed-width forms of three numbers, "dddd-dd-dd" and "dd-dd-dddd"
// with any one-byte separator that is neither a digit nor a blank, read in
// one pass. The scanner reads the same numbers from them: it stops a number
// only at a non-digit or once the number has reached 1000, which takes four
// digits. False, for the scanner to read the text, for any other text.
bool ReadFixedWidthForm(std::string_view text, std::string_view separator, std::array<int, 3>& numbers,
                        std::array<int, 3>& digits) noexcept
{
    if (text.size() != 10 || separator.size() != 1)
        return false;
    const char sep = separator.front();
    if (sep == ' ' || (sep >= '0' && sep <= '9'))
        return false;
    const auto digit = [&text](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
    };
    // The value of the digits from first to last, or -1 at a non-digit.
    const auto number = [&digit](std::size_t first, std::size_t last) {
        int value = 0;
        for (std::size_t i = first; i <= last; ++i) {
            const unsigned d = digit(i);
            if (d > 9)
                return -1;
            value = value * 10 + static_cast<int>(d);
        }
        return value;
    };
    if (text[4] == sep && text[7] == sep) {
        numbers = {number(0, 3), number(5, 6), number(8, 9)};
        digits = {4, 2, 2};
    } else if (text[2] == sep && text[5] == sep) {
        numbers = {number(0, 1), number(3, 4), number(6, 9)};
        digits = {2, 2, 4};
    } else {
        return false;
    }
    return numbers[0] >= 0 && numbers[1] >= 0 && numbers[2] >= 0;
}

// The date writer behind AppendTextFromYmd and AppendTextOfLabel: the
// fixed-width fast path first (it never needs the serial, nor a dual year),
// else the general writer with the serial for the day names, which dateOf
// gives only then.
template <typename DateOf>
void AppendLabel(std::string& out, std::string_view pattern, const Ymd& label, bool dualYear,
                 const RegionalSettings& settings, DateOf dateOf)
{
    pattern = EffectiveDatePattern(pattern, settings);
    if (!dualYear && WriteFixedWidthPattern(out, pattern, label, settings.DateSeparator)) {
        return; // far below the cut
    }
    const std::size_t start = out.size();
    WritePattern(out, pattern, label, dateOf(), dualYear, settings);
    CutToMaxChars(out, start);
}

} // namespace

std::string_view EffectiveDatePattern(std::string_view pattern, const RegionalSettings& settings) noexcept
{
    if (!pattern.empty())
        return pattern;
    return settings.ShortDateFormat.empty() ? DefaultShortDateFormat
                                            : std::string_view(settings.ShortDateFormat);
}

std::optional<FixedWidthDate> FixedWidthDate::Of(std::string_view pattern,
                                                 std::string_view separator) noexcept
{
    if (pattern.size() != Chars || separator.size() != 1)
        return std::nullopt;
    // pattern[first, last] is one run of `letter` in either case.
    const auto run = [pattern](std::size_t first, std::size_t last, char letter) {
        const char c = pattern[first];
        if (c != letter && c != letter - ('a' - 'A'))
            return false;
        for (std::size_t i = first + 1; i <= last; ++i) {
            if (pattern[i] != c)
                return false;
        }
        return true;
    };
    // The text of a joint; 0 for a character with a meaning of its own (and
    // for a zero byte, left to the general writer).
    const auto joint = [pattern, separator](std::size_t i) -> char {
        switch (pattern[i]) {
        case 'd':
        case 'D':
        case 'm':
        case 'M':
        case 'y':
        case 'Y':
        case '\'':
        case '"':
            return 0;
        case '/':
            return separator.front();
        default:
            return pattern[i];
        }
    };
    const bool yearFirst = run(0, 3, 'y') && run(5, 6, 'm') && run(8, 9, 'd');
    if (!yearFirst && !(run(0, 1, 'd') && run(3, 4, 'm') && run(6, 9, 'y')))
        return std::nullopt;
    const char first = joint(yearFirst ? 4 : 2);
    const char second = joint(yearFirst ? 7 : 5);
    if (first == 0 || second == 0)
        return std::nullopt;
    return FixedWidthDate(yearFirst, first, second);
}

char* FixedWidthDate::Write(char* out, const Ymd& ymd) const noexcept
{
    if (yearFirst_) {
        out = PutTwoDigits(PutTwoDigits(out, ymd.Year / 100, false), ymd.Year, false);
        *out++ = firstJoint_;
        out = PutTwoDigits(out, ymd.Month, false);
        *out++ = secondJoint_;
        return PutTwoDigits(out, ymd.Day, false);
    }
    out = PutTwoDigits(out, ymd.Day, false);
    *out++ = firstJoint_;
    out = PutTwoDigits(out, ymd.Month, false);
    *out++ = secondJoint_;
    return PutTwoDigits(PutTwoDigits(out, ymd.Year / 100, false), ymd.Year, false);
}

Ymd YmdAsWritten(std::string_view text, const RegionalSettings& settings, int currentYear)
{
    const std::string_view separator = settings.DateSeparator;
    const DateOrder order = DateOrderOf(settings);
    std::array<int, 3> n{};
    std::array<int, 3> l{};
    bool threeNumbers = ReadFixedWidthForm(text, separator, n, l);
    if (!threeNumbers) {
        DateScanner scan(text);
        if (!scan.Number(n[0], l[0]) || !scan.Separator(separator) || !scan.Number(n[1], l[1])) {
            FailDate(text);
        }
        threeNumbers = scan.Separator(separator);
        if (threeNumbers) {
            if (!scan.Number(n[2], l[2]))
                FailDate(text);
            scan.Separator(separator); // one closing separator may stand
        }
        scan.SkipBlanks();
        if (!scan.AtEnd())
            FailDate(text);
    }

    int year = currentYear, month = 0, day = 0;
    if (threeNumbers) {
        int yearDigits = l[2];
        switch (order) {
        case DateOrder::DayMonthYear:
            day = n[0];
            month = n[1];
            year = n[2];
            break;
        case DateOrder::MonthDayYear:
            month = n[0];
            day = n[1];
            year = n[2];
            break;
        case DateOrder::YearMonthDay:
            year = n[0];
            yearDigits = l[0];
            month = n[1];
            day = n[2];
            break;
        }
        if (yearDigits <= 2)
            year = CompleteShortYear(year, currentYear, CalculateShortYears);
    } else if (order == DateOrder::DayMonthYear) {
        day = n[0];
        month = n[1];
    } else {
        month = n[0];
        day = n[1];
    }
    return Ymd{year, month, day};
}

Ymd YmdFromText(std::string_view text, const RegionalSettings& settings, int currentYear)
{
    const Ymd ymd = YmdAsWritten(text, settings, currentYear);
    if (!IsValidYmd(ymd.Year, ymd.Month, ymd.Day))
        FailDate(text);
    return ymd;
}

TDateTime DateFromText(std::string_view text, const RegionalSettings& settings, int currentYear)
{
    const Ymd ymd = YmdFromText(text, settings, currentYear);
    return DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day);
}

void AppendTextFromDate(std::string& out, std::string_view pattern, TDateTime date,
                        const RegionalSettings& settings)
{
    // Also refuses NaN: every comparison with it is false.
    if (!(date > FirstDaySerial - 1 && date < LastDaySerial + 1))
        throw Failure("Invalid Date");
    AppendTextFromYmd(out, pattern, YmdFromDaySerial(date), settings);
}

void AppendTextFromYmd(std::string& out, std::string_view pattern, const Ymd& ymd,
                       const RegionalSettings& settings)
{
    AppendLabel(out, pattern, ymd, false, settings,
                [&ymd] { return DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day); });
}

void AppendTextOfLabel(std::string& out, std::string_view pattern, const Ymd& label, TDateTime date,
                       bool dualYear, const RegionalSettings& settings)
{
    AppendLabel(out, pattern, label, dualYear, settings, [date] { return date; });
}

std::optional<std::string> NumericDatePatternBytes(std::string_view pattern, const RegionalSettings& settings)
{
    pattern = EffectiveDatePattern(pattern, settings);
    // Three letters of d and m in a row may be a run of three (a name);
    // refusing every such pattern is on the safe side.
    const auto dayOrMonth = [](char c) { return c == 'd' || c == 'D' || c == 'm' || c == 'M'; };
    for (std::size_t i = 2; i < pattern.size(); ++i) {
        if (dayOrMonth(pattern[i]) && dayOrMonth(pattern[i - 1]) && dayOrMonth(pattern[i - 2])) {
            return std::nullopt;
        }
    }
    return std::string(pattern) + settings.DateSeparator;
}

std::string TextFromDate(std::string_view pattern, TDateTime date, const RegionalSettings& settings)
{
    std::string out;
    out.reserve(64); // one allocation for every pattern of the DateFmt list
    AppendTextFromDate(out, pattern, date, settings);
    return out;
}

} // namespace chronika
