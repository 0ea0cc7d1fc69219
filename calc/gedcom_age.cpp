// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_age.h"

#include <algorithm>
#include <cstdint>

#include "calc/date_words.h"
#include "calc/written_age.h"
#include "calendar/date_shift.h"

namespace chronika {

namespace {

// The units a text writes, from the letter after each number ("45y",
// "45 years", "2 mos", "6 wks"): WrittenAge keeps the parts, not whether
// "0y" or "0d" was written, and 0y (under a year) is not 0d (the day).
struct Units {
    bool Years = false;
    bool Months = false;
    bool Days = false; // days or weeks
};

Units UnitsOf(std::string_view text) noexcept
{
    Units units;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            continue;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i == text.size())
            break;
        switch (text[i] | 0x20) {
        case 'y':
            units.Years = true;
            break;
        case 'm':
            units.Months = true;
            break;
        case 'w':
        case 'd':
            units.Days = true;
            break;
        default:
            break;
        }
    }
    return units;
}

bool IsBareNumber(std::string_view text) noexcept
{
    return !text.empty() && text.size() <= 4
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The day `age` before the event, or FirstDaySerial - 1 when that falls
// before the calendar range: the years and months as one month shift
// (month ends clamp), then the days.
std::int64_t DayBefore(DaySerial event, const AgeSpan& age)
{
    const Ymd date = YmdFromDaySerial(event);
    const std::int64_t months = 12 * static_cast<std::int64_t>(age.Years) + age.Months;
    if (12 * static_cast<std::int64_t>(date.Year) + (date.Month - 1) - months < 12)
        return FirstDaySerial - 1;
    const Ymd shifted = ShiftMonths(date, static_cast<std::int32_t>(-months));
    const auto day =
        static_cast<std::int64_t>(DaySerialOfValidYmd(shifted.Year, shifted.Month, shifted.Day)) - age.Days;
    return std::max<std::int64_t>(day, FirstDaySerial - 1);
}

BirthSet Between(std::int64_t first, std::int64_t last)
{
    return BirthSet::Interval(static_cast<DaySerial>(std::max<std::int64_t>(first, FirstDaySerial)),
                              static_cast<DaySerial>(last));
}

// The birth days at one event day.
BirthSet AtDay(const GedcomAge& age, DaySerial event)
{
    switch (age.Form) {
    case GedcomAgeForm::Counted:
        return BirthSetOf(event, RecordedAge{age.Age.Years, age.Age.Months, age.Age.Days}, age.Rule);
    case GedcomAgeForm::Days:
        return Between(static_cast<std::int64_t>(event) - age.Age.Days,
                       static_cast<std::int64_t>(event) - age.Age.Days);
    case GedcomAgeForm::Below:
        return Between(DayBefore(event, age.Age) + 1, event);
    case GedcomAgeForm::AtLeast:
        return Between(FirstDaySerial, DayBefore(event, age.Age));
    }
    return {};
}

} // namespace

std::optional<GedcomAge> GedcomAgeFromText(std::string_view text)
{
    text = TrimmedBlanks(text);
    if (IsBareNumber(text)) {
        GedcomAge age;
        for (const char c : text)
            age.Age.Years = 10 * age.Age.Years + (c - '0');
        age.BareNumber = true;
        return age;
    }
    const std::optional<WrittenAge> written = WrittenAgeFromText(text);
    if (!written)
        return std::nullopt;
    GedcomAge age;
    age.Age = written->Age;
    const Units units = UnitsOf(text);
    switch (written->Reading) {
    case AgeReading::Below:
        age.Form = GedcomAgeForm::Below;
        return age;
    case AgeReading::Above:
        age.Form = GedcomAgeForm::AtLeast;
        return age;
    case AgeReading::InfantMonths:
        age.Rule = AgeRule::Months;
        return age;
    case AgeReading::NthYear:
        age.Rule = AgeRule::NthYear;
        return age;
    case AgeReading::Exact:
        break;
    }
    if (!units.Years && !units.Months) {
        // 10d, 2w, and STILLBORN (no number): whole days.
        age.Form = GedcomAgeForm::Days;
    } else if (units.Days) {
        age.Rule = AgeRule::Exact;
    } else {
        age.Rule = units.Months ? AgeRule::Months : AgeRule::Years;
    }
    return age;
}

namespace {

// The earliest event day from first to last for which gives(day) holds,
// where it holds from some day on; last + 1 when it never does.
template <typename Gives>
std::int64_t FirstGiving(DaySerial first, DaySerial last, Gives gives)
{
    if (!gives(last))
        return static_cast<std::int64_t>(last) + 1;
    if (gives(first))
        return first;
    DaySerial none = first;
    DaySerial some = last;
    while (some - none > 1) {
        const DaySerial middle = none + (some - none) / 2;
        (gives(middle) ? some : none) = middle;
    }
    return some;
}

} // namespace

BirthSet BirthDaysOfAge(const GedcomAge& age, DaySerial first, DaySerial last)
{
    if (first == last)
        return AtDay(age, first);
    if (age.Form == GedcomAgeForm::Counted && age.Rule == AgeRule::Exact) {
        // One birth day at most per event day, a later event day giving the
        // same or a later one; a day gives none where a month end leaves
        // the count out (a few days at most), or before the age's years
        // reach back into the calendar range. So: from the first event day
        // whose years and months reach the range, the first day that gives
        // one; from the last event day back, the last.
        constexpr DaySerial Scan = 64;
        const AgeSpan reach{age.Age.Years, age.Age.Months, 0};
        const std::int64_t from =
            FirstGiving(first, last, [&](DaySerial day) { return DayBefore(day, reach) >= FirstDaySerial; });
        std::optional<DaySerial> earliest;
        std::optional<DaySerial> latest;
        for (std::int64_t day = from; day <= last && day < from + Scan && !earliest; ++day) {
            const BirthSet set = AtDay(age, static_cast<DaySerial>(day));
            if (!set.IsEmpty())
                earliest = set.First();
        }
        for (std::int64_t day = last; day >= from && day > last - Scan && !latest; --day) {
            const BirthSet set = AtDay(age, static_cast<DaySerial>(day));
            if (!set.IsEmpty())
                latest = set.Last();
        }
        if (!earliest || !latest)
            return {};
        return BirthSet::Interval(*earliest, *latest);
    }
    // Every other form gives an interval at each event day whose ends move
    // later with it, by fewer days than it is long: the union runs from the
    // first day of the earliest event day that gives any to the last day of
    // the last. Whether an event day gives any changes once, from none to
    // some, as the event moves later (a birth must fall in the calendar
    // range).
    const std::int64_t from =
        FirstGiving(first, last, [&](DaySerial day) { return !AtDay(age, day).IsEmpty(); });
    if (from > last)
        return {};
    return BirthSet::Interval(AtDay(age, static_cast<DaySerial>(from)).First(), AtDay(age, last).Last());
}

} // namespace chronika
