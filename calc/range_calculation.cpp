// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/range_calculation.h"

#include <algorithm>
#include <cstdint>

#include "calc/age_rule.h"
#include "calc/birth_range.h"

namespace chronika {

namespace {

std::int32_t SerialOf(const Ymd& day) noexcept
{
    return static_cast<std::int32_t>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

Ymd DayOf(std::int32_t serial) noexcept
{
    return YmdFromDaySerial(serial);
}

AgeSpan Counted(std::int32_t birth, std::int32_t event, bool monthsOnly)
{
    return CalcAgeAtEvent(birth, event, monthsOnly).Age;
}

// The first day of [first, last] at which holds(day) is true, for a holds
// that is false up to some day and true from it on; last + 1 when never.
template <typename Holds>
std::int32_t FirstTrue(std::int32_t first, std::int32_t last, Holds holds)
{
    if (first <= last && holds(first)) {
        return first; // the usual case for the ends of a range
    }
    std::int64_t low = first;
    std::int64_t high = static_cast<std::int64_t>(last) + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (holds(static_cast<std::int32_t>(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<std::int32_t>(low);
}

// Infant months and the Nth year are the birth-range engine's rules.
std::optional<AgeRule> EngineRule(const WrittenAge& written) noexcept
{
    switch (written.Reading) {
    case AgeReading::InfantMonths: return AgeRule::Months;
    case AgeReading::NthYear: return AgeRule::NthYear;
    default: return std::nullopt;
    }
}

BirthSet EngineBirths(std::int32_t event, const WrittenAge& written, AgeRule rule)
{
    return BirthSetOf(event, RecordedAge{written.Age.Years, written.Age.Months, written.Age.Days},
                      rule);
}

// The other readings as the run of ages that meet them, in (years, months,
// days) order: an exact age from itself to itself, Below from no age to
// just under, Above from just over on.
bool AtLeastLow(const AgeSpan& counted, const WrittenAge& written) noexcept
{
    switch (written.Reading) {
    case AgeReading::Exact: return !AgeBefore(counted, written.Age);
    case AgeReading::Above: return AgeBefore(written.Age, counted);
    default: return true;
    }
}

bool AtMostHigh(const AgeSpan& counted, const WrittenAge& written) noexcept
{
    switch (written.Reading) {
    case AgeReading::Exact: return !AgeBefore(written.Age, counted);
    case AgeReading::Below: return AgeBefore(counted, written.Age);
    default: return true;
    }
}

std::optional<DateInterval> Between(std::int32_t first, std::int32_t last)
{
    if (first > last) {
        return std::nullopt;
    }
    return DateInterval{DayOf(first), DayOf(last)};
}

// Births before `event` whose age there meets the written one: the age
// falls as the birth moves later, so the births past the high end come
// last and those below the low end first.
std::optional<DateInterval> BirthsAt(std::int32_t event, const WrittenAge& written)
{
    if (const std::optional<AgeRule> rule = EngineRule(written)) {
        const BirthSet births = EngineBirths(event, written, *rule);
        return births.IsEmpty() ? std::nullopt : Between(births.First(), births.Last());
    }
    const std::int32_t latest = event - 1;
    const std::int32_t first = FirstTrue(FirstDaySerial, latest, [&](std::int32_t birth) {
        return AtMostHigh(Counted(birth, event, false), written);
    });
    const std::int32_t pastLast = FirstTrue(first, latest, [&](std::int32_t birth) {
        return !AtLeastLow(Counted(birth, event, false), written);
    });
    return Between(first, pastLast - 1);
}

std::optional<DateInterval> EventsAt(std::int32_t birth, const WrittenAge& written)
{
    if (const std::optional<AgeRule> rule = EngineRule(written)) {
        // The births of later events lie later: the events whose births take
        // in this one begin where their last birth reaches it and end before
        // their first passes it.
        const std::int32_t first = FirstTrue(birth + 1, LastDaySerial, [&](std::int32_t event) {
            const BirthSet births = EngineBirths(event, written, *rule);
            return !births.IsEmpty() && births.Last() >= birth;
        });
        const std::int32_t pastLast = FirstTrue(first, LastDaySerial, [&](std::int32_t event) {
            const BirthSet births = EngineBirths(event, written, *rule);
            return births.IsEmpty() || births.First() > birth;
        });
        return Between(first, pastLast - 1);
    }
    const std::int32_t first = FirstTrue(birth + 1, LastDaySerial, [&](std::int32_t event) {
        return AtLeastLow(Counted(birth, event, false), written);
    });
    const std::int32_t pastLast = FirstTrue(first, LastDaySerial, [&](std::int32_t event) {
        return !AtMostHigh(Counted(birth, event, false), written);
    });
    return Between(first, pastLast - 1);
}

} // namespace

bool AgeBefore(const AgeSpan& a, const AgeSpan& b) noexcept
{
    if (a.Years != b.Years) return a.Years < b.Years;
    if (a.Months != b.Months) return a.Months < b.Months;
    return a.Days < b.Days;
}

bool BirthMeets(std::int32_t birth, std::int32_t event, const WrittenAge& written)
{
    if (birth >= event) {
        return false;
    }
    if (const std::optional<AgeRule> rule = EngineRule(written)) {
        return EngineBirths(event, written, *rule).Contains(birth);
    }
    const AgeSpan counted = Counted(birth, event, false);
    return AtLeastLow(counted, written) && AtMostHigh(counted, written);
}

AgeBounds AgeBoundsBetween(const DateInterval& birth, const DateInterval& event, bool monthsOnly)
{
    const std::int32_t firstBirth = SerialOf(birth.First);
    const std::int32_t lastBirth = SerialOf(birth.Last);
    const std::int32_t firstEvent = SerialOf(event.First);
    const std::int32_t lastEvent = SerialOf(event.Last);
    if (firstBirth >= lastEvent) {
        return AgeBounds{{}, {}, true};
    }
    // The earliest event with a birth before it, and the latest such birth.
    const std::int32_t leastEvent = std::max(firstEvent, firstBirth + 1);
    const std::int32_t leastBirth = std::min(lastBirth, leastEvent - 1);
    return AgeBounds{CalcAgeAtEvent(leastBirth, leastEvent, monthsOnly),
                     CalcAgeAtEvent(firstBirth, lastEvent, monthsOnly), false};
}

std::optional<DateInterval> BirthsFor(const DateInterval& event, const WrittenAge& age)
{
    if (age.Reading == AgeReading::Exact) {
        // The Birth Date mode's own day at each end; the shift keeps the order.
        const TDateTime first = CalcBirthDate(SerialOf(event.First), age.Age);
        const TDateTime last = CalcBirthDate(SerialOf(event.Last), age.Age);
        return DateInterval{YmdFromDaySerial(first), YmdFromDaySerial(last)};
    }
    // Later events admit every age earlier ones do and more: an event too
    // close to 1 Jan 0001 for the age admits none.
    const std::int32_t firstEvent = SerialOf(event.First);
    const std::int32_t lastEvent = SerialOf(event.Last);
    const std::int32_t earliest = FirstTrue(firstEvent, lastEvent, [&](std::int32_t day) {
        return BirthsAt(day, age).has_value();
    });
    if (earliest > lastEvent) {
        return std::nullopt;
    }
    return DateInterval{BirthsAt(earliest, age)->First, BirthsAt(lastEvent, age)->Last};
}

std::optional<DateInterval> EventsFor(const DateInterval& birth, const WrittenAge& age)
{
    if (age.Reading == AgeReading::Exact) {
        const TDateTime first = CalcEventDate(SerialOf(birth.First), age.Age);
        const TDateTime last = CalcEventDate(SerialOf(birth.Last), age.Age);
        return DateInterval{YmdFromDaySerial(first), YmdFromDaySerial(last)};
    }
    // Earlier births admit every age later ones do: a birth too close to
    // 31 Dec 9999 for the age admits none.
    const std::int32_t firstBirth = SerialOf(birth.First);
    const std::int32_t lastBirth = SerialOf(birth.Last);
    const std::int32_t pastLatest = FirstTrue(firstBirth, lastBirth, [&](std::int32_t day) {
        return !EventsAt(day, age).has_value();
    });
    if (pastLatest == firstBirth) {
        return std::nullopt;
    }
    return DateInterval{EventsAt(firstBirth, age)->First, EventsAt(pastLatest - 1, age)->Last};
}

} // namespace chronika
