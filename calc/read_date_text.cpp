// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/read_date_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/date_text.h"
#include "calc/date_words.h"
#include "calendar/failure.h"
#include "calendar/julian_calendar.h"

namespace chronika {

namespace {

// The calendar a date is read in: the one in force on it, unless an escape
// or a dual year says which.
enum class Reading { InForce, Julian, Gregorian };

// A date as written: its first and last labels in the calendar it is read
// in ({1752, 9, 1} to {1752, 9, 31} for SEP 1752: labels that are no day
// are passed over).
struct LabelSpan {
    Ymd First;
    Ymd Last;
    Reading In = Reading::InForce;
    bool OneDay = false;
};

// Serials of the calendar range, first to last.
struct SerialSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

Ymd NextLabel(Ymd label) noexcept
{
    if (label.Day < 31)
        return Ymd{label.Year, label.Month, label.Day + 1};
    return label.Month < 12 ? Ymd{label.Year, label.Month + 1, 1} : Ymd{label.Year + 1, 1, 1};
}

Ymd PreviousLabel(Ymd label) noexcept
{
    if (label.Day > 1)
        return Ymd{label.Year, label.Month, label.Day - 1};
    return label.Month > 1 ? Ymd{label.Year, label.Month - 1, 31} : Ymd{label.Year - 1, 12, 31};
}

// The year 1731/32 began on 25 March 1731 (Lady Day) and ran to 24 March 1732.
bool IsBeforeLadyDay(int month, int day) noexcept
{
    return month < 3 || (month == 3 && day <= 24);
}

// The reasons of the refusals of a dual year, which IsDualYearRefusal tells.
constexpr std::string_view DualSecondYearReason = "the second year of ";
constexpr std::string_view DualMarchReason = " began on 25 March, within its March; write the day";

// A calendar escape other than the Julian and Gregorian: 5.5.1's
// "@#DHEBREW@", "@#DFRENCH R@", "@#DROMAN@", "@#DUNKNOWN@", 7.0's HEBREW
// and FRENCH_R words.
bool HasOtherCalendar(std::string_view text) noexcept
{
    for (std::size_t at = text.find("@#"); at != std::string_view::npos; at = text.find("@#", at + 2)) {
        const std::size_t end = text.find('@', at + 2);
        if (end == std::string_view::npos)
            return false;
        const std::string_view name = text.substr(at + 2, end - at - 2);
        if (!SameWordIgnoringCase(name, "DJULIAN") && !SameWordIgnoringCase(name, "DGREGORIAN"))
            return true;
    }
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \t", from), text.size());
        const std::string_view word = text.substr(from, end - from);
        if (SameWordIgnoringCase(word, "HEBREW") || SameWordIgnoringCase(word, "FRENCH_R"))
            return true;
        from = end + 1;
    }
    return false;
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

// The fixed-width forms "dd/dd/dddd" and "dddd/dd/dd" with a one-byte
// separator, the common case of a register, told without a scan.
bool IsFixedWidthShortForm(std::string_view text, std::string_view separator) noexcept
{
    if (text.size() != 10 || separator.size() != 1)
        return false;
    const char sep = separator.front();
    const auto digit = [text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text[2] == sep && text[5] == sep) {
        return digit(0) && digit(1) && digit(3) && digit(4) && digit(6) && digit(7) && digit(8) && digit(9);
    }
    if (text[4] == sep && text[7] == sep) {
        return digit(0) && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9);
    }
    return false;
}

// ISO 8601's form, unless the short date format writes the same shape: a
// year-first format with "-" reads it as the short form.
bool IsIsoForm(std::string_view text, DateForms forms, const RegionalSettings& settings) noexcept
{
    if (!forms.Iso || !HasIsoShape(text))
        return false;
    return !(forms.ShortForm && settings.DateSeparator == "-"
             && DateOrderOf(settings) == DateOrder::YearMonthDay);
}

class DateTextReader {
public:
    DateTextReader(std::string_view text, const DateContext& context, DateForms forms) noexcept
        : text_(text), settings_(*context.Settings), currentYear_(context.CurrentYear),
          calendar_(*context.Calendar), forms_(forms)
    {
    }

    DateRead Read()
    {
        DateRead read = ReadForms();
        read.DualYear = dual_;
        return read;
    }

private:
    DateRead ReadForms()
    {
        const std::string_view separator = settings_.DateSeparator;
        if (forms_.Iso && IsIsoText(TrimmedBlanks(text_)))
            return IsoRead(TrimmedBlanks(text_));
        // Numbers alone, three at most: the short date form, read as
        // DateFromText reads it, unless GEDCOM's year or dual year.
        if (forms_.ShortForm && ShortFormNumbers() <= 3) {
            const bool gedcomYear = forms_.Gedcom
                                    && (ShortFormNumbers() == 1
                                        || (forms_.DualYears && DateTokensOf(text_, separator, tokens_)
                                            && tokens_.Count == 2 && IsDualSuffix(1)));
            if (!gedcomYear)
                return DayRead(ShortFormDay());
        }
        if (!DateTokensOf(text_, separator, tokens_) || tokens_.Count == 0)
            Fail();
        bool words = false;
        for (std::size_t i = 0; i < tokens_.Count; ++i)
            words = words || !tokens_[i].IsNumber;
        if (!words)
            return NumbersRead();
        if (IsGedcomKeyword(tokens_[0].Text)) {
            if (!forms_.Gedcom)
                Fail();
            return GedcomValueRead();
        }
        if (tokens_[0].Before.size() != 0 || tokens_.Trailing.size() != 0)
            Fail();
        return SpanRead(DatePart(0, tokens_.Count), DateApproximation::None);
    }

    [[noreturn]] void Fail(const std::string& reason = {}) const
    {
        std::string message = "'" + std::string(text_) + "' is not a valid date";
        if (!reason.empty())
            message += ": " + reason;
        throw Failure(message);
    }

    bool IsIsoText(std::string_view text) const noexcept { return IsIsoForm(text, forms_, settings_); }

    bool IsGedcomKeyword(std::string_view word) const noexcept
    {
        for (const std::string_view keyword : {"ABT", "CAL", "EST", "BEF", "AFT", "BET", "FROM", "TO"}) {
            if (SameWordIgnoringCase(word, keyword))
                return true;
        }
        return false;
    }

    std::optional<std::int32_t> SerialOf(const Ymd& label, Reading in) const noexcept
    {
        switch (in) {
        case Reading::Julian:
            if (!IsValidJulianYmd(label.Year, label.Month, label.Day))
                return std::nullopt;
            return JulianSerialOfValidYmd(label.Year, label.Month, label.Day);
        case Reading::Gregorian:
            if (!IsValidYmd(label.Year, label.Month, label.Day))
                return std::nullopt;
            return static_cast<std::int32_t>(DaySerialOfValidYmd(label.Year, label.Month, label.Day));
        case Reading::InForce:
            break;
        }
        const std::optional<TDateTime> serial =
            DaySerialInForce(calendar_, label.Year, label.Month, label.Day);
        if (!serial)
            return std::nullopt;
        return static_cast<std::int32_t>(*serial);
    }

    // A single day's serial; refused with the reason where it is a day the
    // changeover left out.
    std::int32_t DaySerial(const LabelSpan& day) const
    {
        if (const std::optional<std::int32_t> serial = SerialOf(day.First, day.In))
            return *serial;
        FailDay(day);
    }

    // Apart from DaySerial, which a batch calls for every date.
    [[noreturn]] void FailDay(const LabelSpan& day) const
    {
        const Ymd& label = day.First;
        if (day.In == Reading::InForce && IsInChangeoverGap(calendar_, label.Year, label.Month, label.Day)) {
            Fail(GapReason(calendar_, settings_));
        }
        Fail();
    }

    // Every day written as the span's labels: from the first label that is
    // a day to the last.
    SerialSpan Serials(const LabelSpan& span) const
    {
        if (span.OneDay) {
            const std::int32_t serial = DaySerial(span);
            return SerialSpan{serial, serial};
        }
        std::optional<std::int32_t> first;
        for (Ymd label = span.First; !(span.Last < label) && !first; label = NextLabel(label)) {
            first = SerialOf(label, span.In);
        }
        std::optional<std::int32_t> last;
        for (Ymd label = span.Last; !(label < span.First) && !last; label = PreviousLabel(label)) {
            last = SerialOf(label, span.In);
        }
        if (!first || !last)
            Fail(); // no day of the calendar range is written so
        return SerialSpan{*first, *last};
    }

    DateRead DayRead(const LabelSpan& day) const
    {
        const std::int32_t serial = DaySerial(day);
        DateRead read;
        read.Label = day.First;
        read.Kind = day.In == Reading::Julian      ? CalendarKind::Julian
                    : day.In == Reading::Gregorian ? CalendarKind::Gregorian
                                                   : CalendarInForce(calendar_, serial);
        // A Gregorian label is its own day: no conversion on the batch's road.
        const Ymd gregorian = read.Kind == CalendarKind::Gregorian ? day.First : YmdFromDaySerial(serial);
        read.Days = DateInterval{gregorian, gregorian};
        return read;
    }

    DateRead SpanRead(const LabelSpan& span, DateApproximation approximation) const
    {
        if (span.OneDay) {
            DateRead read = DayRead(span);
            read.Days.Approximation = approximation;
            return read;
        }
        return SerialsRead(Serials(span), approximation);
    }

    static DateRead SerialsRead(const SerialSpan& span,
                                DateApproximation approximation = DateApproximation::None)
    {
        DateRead read;
        read.Days = DateInterval{YmdFromDaySerial(span.First), YmdFromDaySerial(span.Last), approximation};
        read.Label = read.Days.First;
        return read;
    }

    DateRead IsoRead(std::string_view text) const
    {
        const std::optional<Ymd> day = IsoDayFromText(text);
        if (!day)
            Fail();
        return DayRead(LabelSpan{*day, *day, Reading::Gregorian, true});
    }

    // The whole text in the short date form, read as DateFromText reads it.
    LabelSpan ShortFormDay() const
    {
        const Ymd label = YmdAsWritten(text_, settings_, currentYear_);
        return LabelSpan{label, label, Reading::InForce, true};
    }

    // A part of the text in the short date form ("BEF 30/03/1851"), in `in`;
    // a refusal names the whole text.
    LabelSpan ShortFormPart(std::string_view part, Reading in) const
    {
        Ymd label;
        try {
            label = YmdAsWritten(part, settings_, currentYear_);
        } catch (const Failure&) {
            Fail();
        }
        return LabelSpan{label, label, in, true};
    }

    // The text from token `first` to the end of token `last`.
    std::string_view TextOf(std::size_t first, std::size_t last) const noexcept
    {
        const std::string_view a = tokens_[first].Text;
        const std::string_view b = tokens_[last].Text;
        return std::string_view(a.data(), static_cast<std::size_t>(b.data() + b.size() - a.data()));
    }

    // The runs of digits of a text without a word byte (4 for any more, or
    // for a word byte): the short date form has three at most.
    int ShortFormNumbers() const noexcept
    {
        const std::string_view separator = settings_.DateSeparator;
        int numbers = 0;
        bool inNumber = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (!separator.empty() && text_.substr(i).starts_with(separator)) {
                i += separator.size() - 1; // a separator beyond ASCII ("·") is no word
                inNumber = false;
                continue;
            }
            const char c = text_[i];
            if (IsDateWordByte(c))
                return 4;
            const bool digit = c >= '0' && c <= '9';
            if (digit && !inNumber)
                ++numbers;
            inNumber = digit;
        }
        return numbers < 4 ? numbers : 4;
    }

    // A text of numbers alone that is not the short date form: a short form
    // with a dual year, or GEDCOM's year and dual year.
    DateRead NumbersRead()
    {
        const std::size_t count = tokens_.Count;
        if (forms_.ShortForm && forms_.DualYears && count == 4)
            return DayRead(NumericDualDay());
        if (!forms_.Gedcom || tokens_[0].Before.size() != 0 || tokens_.Trailing.size() != 0)
            Fail();
        return SpanRead(DatePart(0, count), DateApproximation::None);
    }

    // Token i is the second year of a dual year: a number after a number
    // of three or four digits and "/" alone.
    bool IsDualSuffix(std::size_t i) const noexcept
    {
        return i > 0 && tokens_[i].IsNumber && tokens_[i].SlashBefore() && tokens_[i - 1].IsNumber
               && tokens_[i - 1].Text.size() >= 3 && tokens_[i - 1].Text.size() <= 4;
    }

    // The modern year of the historical year `year` whose second year is
    // written as `second` (1 to 4 of the last digits of year + 1:
    // "1731/2", "1731/32", "1731/1732").
    int CheckedDualYear(int year, const DateToken& first, const DateToken& second) const
    {
        const int next = year + 1;
        int modulus = 1;
        for (std::size_t digit = 0; digit < second.Text.size() && digit < 5; ++digit)
            modulus *= 10;
        if (second.Text.size() > 4 || second.Value != next % modulus) {
            const std::string written(
                first.Text.data(),
                static_cast<std::size_t>(second.Text.data() + second.Text.size() - first.Text.data()));
            Fail(std::string(DualSecondYearReason) + written + " must be " + std::to_string(next));
        }
        dual_ = true;
        return next;
    }

    // "11/02/1731/32": the short form's numbers in the settings' order,
    // parted by the date separator, the year's two parted by "/".
    LabelSpan NumericDualDay() const
    {
        const DateOrder order = DateOrderOf(settings_);
        const bool yearFirst = order == DateOrder::YearMonthDay;
        const std::size_t firstYear = yearFirst ? 0 : 2;
        if (tokens_[0].Before.size() != 0 || tokens_.Trailing.size() != 0)
            Fail();
        for (std::size_t i = 1; i < 4; ++i) {
            const bool joinsYears = i == firstYear + 1;
            if (!(joinsYears ? tokens_[i].SlashBefore() : tokens_[i].Before == settings_.DateSeparator))
                Fail();
        }
        const DateToken& a = tokens_[yearFirst ? 2 : 0];
        const DateToken& b = tokens_[yearFirst ? 3 : 1];
        const bool dayFirst = order == DateOrder::DayMonthYear;
        const DateToken& day = yearFirst || !dayFirst ? b : a;
        const DateToken& month = yearFirst || !dayFirst ? a : b;
        const DateToken& year = tokens_[firstYear];
        // The short form's own rule for its years: "11/02/31/32" as the writer's dd/mm/yy writes it.
        const int written = year.Text.size() <= 2
                                ? CompleteShortYear(year.Value, currentYear_, CalculateShortYears)
                                : year.Value;
        return DualDay(written, year, tokens_[firstYear + 1], month.Value, day.Value);
    }

    // A day of a dual year, read in the Julian calendar whatever is in
    // force: 1 January to 24 March in the second year, the rest in the first.
    LabelSpan DualDay(int year, const DateToken& first, const DateToken& second, int month, int day) const
    {
        const int next = CheckedDualYear(year, first, second);
        const Ymd label{IsBeforeLadyDay(month, day) ? next : year, month, day};
        return LabelSpan{label, label, Reading::Julian, true};
    }

    // A year of a written form: three or four digits.
    int WrittenYear(const DateToken& token) const
    {
        if (!token.IsNumber || token.Text.size() > 4)
            Fail();
        if (token.Text.size() < 3)
            Fail("a year written with a month name has three or four digits");
        return token.Value;
    }

    // One date: [calendar escape] then a day, a month or a year written in
    // any of the forms taken; tokens [from, to).
    LabelSpan DatePart(std::size_t from, std::size_t to) const
    {
        Reading in = Reading::InForce;
        if (from < to && !tokens_[from].IsNumber) {
            const std::string_view word = tokens_[from].Text;
            const bool julian =
                SameWordIgnoringCase(word, "@#DJULIAN@") || SameWordIgnoringCase(word, "JULIAN");
            if (julian || SameWordIgnoringCase(word, "@#DGREGORIAN@")
                || SameWordIgnoringCase(word, "GREGORIAN")) {
                if (!forms_.Gedcom && !forms_.CalendarEscapes)
                    Fail();
                in = julian ? Reading::Julian : Reading::Gregorian;
                ++from;
            }
        }
        if (from == to)
            Fail();
        const std::size_t count = to - from;
        bool words = false;
        for (std::size_t i = from; i < to; ++i)
            words = words || !tokens_[i].IsNumber;
        if (!words)
            return NumbersPart(from, to, in);

        if (!forms_.MonthNames && !forms_.Gedcom)
            Fail();
        const bool dual = count >= 3 && IsDualSuffix(to - 1);
        const std::size_t yearAt = dual ? to - 2 : to - 1;
        const DateToken& yearToken = tokens_[yearAt];
        if (dual && !forms_.DualYears)
            Fail();
        const std::size_t body = yearAt - from; // tokens before the year
        const std::size_t wordAt = body == 2 && tokens_[from].IsNumber ? from + 1 : from;
        if (body < 1 || body > 2 || tokens_[wordAt].IsNumber)
            Fail();
        const int month = MonthFromName(tokens_[wordAt].Text, settings_);
        if (month == 0)
            Fail();
        const int year = WrittenYear(yearToken);
        if (body == 1) {
            // MAR 1851: GEDCOM's partial date.
            if (!forms_.Gedcom)
                Fail();
            if (!dual)
                return LabelSpan{{year, month, 1}, {year, month, 31}, in, false};
            const int next = CheckedDualYear(year, yearToken, tokens_[to - 1]);
            if (month == 3) {
                Fail("the year " + std::string(TextOf(yearAt, to - 1)) + std::string(DualMarchReason));
            }
            const int modern = month < 3 ? next : year;
            return LabelSpan{{modern, month, 1}, {modern, month, 31}, Reading::Julian, false};
        }
        // 30 March 1851, March 30, 1851.
        const DateToken& dayToken = tokens_[wordAt == from ? from + 1 : from];
        if (!dayToken.IsNumber || dayToken.Text.size() > 2)
            Fail();
        if (dual)
            return DualDay(year, yearToken, tokens_[to - 1], month, dayToken.Value);
        const Ymd label{year, month, dayToken.Value};
        return LabelSpan{label, label, in, true};
    }

    // A date of numbers alone inside a GEDCOM value, or GEDCOM's year.
    LabelSpan NumbersPart(std::size_t from, std::size_t to, Reading in) const
    {
        const std::size_t count = to - from;
        if (count == 1) {
            if (!forms_.Gedcom)
                Fail();
            const int year = WrittenYear(tokens_[from]);
            return LabelSpan{{year, 1, 1}, {year, 12, 31}, in, false};
        }
        if (count == 2 && forms_.Gedcom && forms_.DualYears && IsDualSuffix(from + 1)) {
            // 1731/32: the historical year, 25 March 1731 to 24 March 1732.
            const int year = tokens_[from].Value;
            const int next = CheckedDualYear(year, tokens_[from], tokens_[from + 1]);
            return LabelSpan{{year, 3, 25}, {next, 3, 24}, Reading::Julian, false};
        }
        const std::string_view text = TextOf(from, to - 1);
        if (in != Reading::Julian && IsIsoText(text)) {
            const std::optional<Ymd> day = IsoDayFromText(text);
            if (!day)
                Fail();
            return LabelSpan{*day, *day, Reading::Gregorian, true};
        }
        if (count <= 3 && forms_.ShortForm)
            return ShortFormPart(text, in);
        Fail();
    }

    // ABT/CAL/EST date, BEF date, AFT date, BET date AND date, FROM date
    // [TO date], TO date.
    DateRead GedcomValueRead() const
    {
        if (tokens_[0].Before.size() != 0 || tokens_.Trailing.size() != 0)
            Fail();
        const std::string_view keyword = tokens_[0].Text;
        const std::size_t count = tokens_.Count;
        const auto same = [keyword](std::string_view upper) { return SameWordIgnoringCase(keyword, upper); };
        for (const auto& [word, approximation] :
             {std::pair{"ABT", DateApproximation::About}, std::pair{"CAL", DateApproximation::Calculated},
              std::pair{"EST", DateApproximation::Estimated}}) {
            if (same(word))
                return SpanRead(DatePart(1, count), approximation);
        }
        if (same("BEF")) {
            const SerialSpan date = Serials(DatePart(1, count));
            if (date.First == FirstDaySerial)
                Fail("no day of the calendar range lies before it");
            return SerialsRead({FirstDaySerial, date.First - 1});
        }
        if (same("AFT")) {
            const SerialSpan date = Serials(DatePart(1, count));
            if (date.Last == LastDaySerial)
                Fail("no day of the calendar range lies after it");
            return SerialsRead({date.Last + 1, LastDaySerial});
        }
        const bool between = same("BET");
        if (between || same("FROM")) {
            std::size_t split = 1;
            while (split < count && !SameWordIgnoringCase(tokens_[split].Text, between ? "AND" : "TO"))
                ++split;
            const SerialSpan start = Serials(DatePart(1, split));
            if (split == count) {
                if (between)
                    Fail();                                       // BET wants its AND
                return SerialsRead({start.First, LastDaySerial}); // FROM 1805: still so
            }
            const SerialSpan end = Serials(DatePart(split + 1, count));
            if (end.Last < start.First)
                Fail("its end lies before its start");
            return SerialsRead({start.First, end.Last});
        }
        // TO 1805: so until then.
        return SerialsRead({FirstDaySerial, Serials(DatePart(1, count)).Last});
    }

    std::string_view text_;
    const RegionalSettings& settings_;
    int currentYear_;
    const Changeover& calendar_;
    DateForms forms_;
    DateTokens tokens_;         // the fast path of ReadAnyForm reads without them
    mutable bool dual_ = false; // a dual year was read
};

// The fast path of a family tree: "30 MAR 1851", GEDCOM's usual day, read
// as the general path reads it (their test), without its tokens; nothing
// for any other text, or a day the calendar in force refuses (the general
// path gives the reason).
std::optional<DateRead> GedcomDayRead(std::string_view text, const DateContext& context) noexcept
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    int day = 0;
    while (at < text.size() && at < 2 && digit(text[at]))
        day = 10 * day + (text[at++] - '0');
    if (at == 0 || at + 5 > text.size() || text[at] != ' ' || text[at + 4] != ' ')
        return std::nullopt;
    const std::string_view word = text.substr(at + 1, 3);
    const std::string_view digits = text.substr(at + 5);
    if (digits.size() < 3 || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), digit))
        return std::nullopt;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return std::nullopt;
    const int month = MonthFromName(word, *context.Settings);
    if (month == 0)
        return std::nullopt;
    int year = 0;
    for (const char c : digits)
        year = 10 * year + (c - '0');
    const Changeover& calendar = *context.Calendar;
    const std::optional<TDateTime> serial = DaySerialInForce(calendar, year, month, day);
    if (!serial)
        return std::nullopt;
    const Ymd label{year, month, day};
    const CalendarKind kind = CalendarInForce(calendar, *serial);
    const Ymd gregorian = kind == CalendarKind::Gregorian ? label : YmdFromDaySerial(*serial);
    return DateRead{DateInterval{gregorian, gregorian}, label, kind};
}

// A family tree's values that are no plain date: INT date (phrase), a
// phrase alone, another calendar's date; nothing for any other text.
std::optional<DateRead> GedcomPhraseRead(std::string_view text, const DateContext& context, DateForms forms)
{
    const std::string_view trimmed = TrimmedBlanks(text);
    DateRead read;
    if (trimmed.starts_with('(') && trimmed.ends_with(')')) {
        read.Value = DateValueKind::Phrase;
        return read;
    }
    if (HasOtherCalendar(trimmed)) {
        read.Value = DateValueKind::OtherCalendar;
        return read;
    }
    // INT 30 MAR 1851 (the census says so): the date, as interpreted.
    if (trimmed.size() > 4 && SameWordIgnoringCase(trimmed.substr(0, 3), "INT")
        && (trimmed[3] == ' ' || trimmed[3] == '\t')) {
        const std::size_t phrase = trimmed.find('(');
        if (phrase != std::string_view::npos && !trimmed.ends_with(')')) {
            throw Failure("'" + std::string(text)
                          + "' is not a valid date: its phrase has no closing bracket");
        }
        const std::string_view date =
            TrimmedBlanks(trimmed.substr(4, phrase == std::string_view::npos ? phrase : phrase - 4));
        forms.GedcomPhrases = false;
        read = DateTextReader(date, context, forms).Read();
        read.Days.Approximation = DateApproximation::Interpreted;
        return read;
    }
    return std::nullopt;
}

} // namespace

namespace read_date_text_detail {

DateRead ReadAnyForm(std::string_view text, const DateContext& context, DateForms forms)
{
    // The fast path of a changeover: the fixed-width short form, a
    // register's usual form, read as the general path reads it (their test),
    // without its tokens. A day it refuses goes there for the reason.
    const RegionalSettings& settings = *context.Settings;
    if (forms.ShortForm && IsFixedWidthShortForm(text, settings.DateSeparator)
        && !IsIsoForm(text, forms, settings)) {
        const Ymd label = YmdAsWritten(text, settings, context.CurrentYear);
        const Changeover& calendar = *context.Calendar;
        if (const std::optional<TDateTime> serial =
                DaySerialInForce(calendar, label.Year, label.Month, label.Day)) {
            const CalendarKind kind = CalendarInForce(calendar, *serial);
            const Ymd day = kind == CalendarKind::Gregorian ? label : YmdFromDaySerial(*serial);
            return DateRead{DateInterval{day, day}, label, kind};
        }
    }
    if (forms.GedcomPhrases && forms.Gedcom) {
        if (std::optional<DateRead> read = GedcomDayRead(text, context))
            return *read;
        if (std::optional<DateRead> read = GedcomPhraseRead(text, context, forms))
            return *read;
    }
    return DateTextReader(text, context, forms).Read();
}

} // namespace read_date_text_detail

std::string ChangeoverGapReason(const Changeover& changeover, const RegionalSettings& settings)
{
    return GapReason(changeover, settings);
}

bool IsDualYearRefusal(std::string_view message) noexcept
{
    const std::size_t reason = message.find("' is not a valid date: ");
    if (reason == std::string_view::npos)
        return false;
    const std::string_view why = message.substr(reason + 23);
    return why.starts_with(DualSecondYearReason)
           || (why.starts_with("the year ") && why.ends_with(DualMarchReason));
}

} // namespace chronika
