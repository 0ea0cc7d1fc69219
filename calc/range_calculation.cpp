// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/range_calculation.h"

#include <algorithm>
#include <cstdint>
#include <functional>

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
    case AgeReading::InfantMonths:
        return AgeRule::Months;
    case AgeReading::NthYear:
        return AgeRule::NthYear;
    default:
        return std::nullopt;
    }
}

BirthSet EngineBirths(std::int32_t event, const WrittenAge& written, AgeRule rule)
{
    return BirthSetOf(event, RecordedAge{written.Age.Years, written.Age.Months, written.Age.Days}, rule);
}

// The other readings as the run of ages that meet them, in (years, months,
// days) order: an exact age from itself to itself, Below from no age to
// just under, Above from just over on.
bool AtLeastLow(const AgeSpan& counted, const WrittenAge& written) noexcept
{
    switch (written.Reading) {
    case AgeReading::Exact:
        return !AgeBefore(counted, written.Age);
    case AgeReading::Above:
        return AgeBefore(written.Age, counted);
    default:
        return true;
    }
}

bool AtMostHigh(const AgeSpan& counted, const WrittenAge& written) noexcept
{
    switch (written.Reading) {
    case AgeReading::Exact:
        return !AgeBefore(written.Age, counted);
    case AgeReading::Below:
        return AgeBefore(counted, written.Age);
    default:
        return true;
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
        // The engine counts a birth on the event day as age 0; births here,
        // as for every other reading, come before the event.
        const BirthSet births = EngineBirths(event, written, *rule);
        return births.IsEmpty() ? std::nullopt : Between(births.First(), std::min(births.Last(), event - 1));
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

// Which days the interval calculations give: the births that go with
// given events, or the events that go with given births.
enum class Toward { Births, Events };

std::optional<DateInterval> RunAt(std::int32_t day, const WrittenAge& written, Toward toward)
{
    return toward == Toward::Births ? BirthsAt(day, written) : EventsAt(day, written);
}

// BirthsFor and EventsFor. The answers move with the given day (later
// events have later births, later births later events), so the earliest
// answer comes from the first given day that has one and the latest from
// the last. The given days with none lie at one end: the earliest events
// (too close to 1 Jan 0001 for the age) or the latest births (too close to
// 31 Dec 9999), so a bisection finds where they stop.
std::optional<DateInterval> RunFor(const DateInterval& given, const WrittenAge& written, Toward toward)
{
    const std::int32_t first = SerialOf(given.First);
    const std::int32_t last = SerialOf(given.Last);
    if (written.Reading == AgeReading::Exact) {
        // The single-day mode's own day at each end; the shift keeps the order.
        const auto shifted = [&](std::int32_t day) {
            return YmdFromDaySerial(toward == Toward::Births ? CalcBirthDate(day, written.Age)
                                                             : CalcEventDate(day, written.Age));
        };
        return DateInterval{shifted(first), shifted(last)};
    }
    const auto answered = [&](std::int32_t day) { return RunAt(day, written, toward).has_value(); };
    std::int32_t from = first;
    std::int32_t to = last;
    if (toward == Toward::Births) {
        from = FirstTrue(first, last, answered);
    } else {
        to = FirstTrue(first, last, std::not_fn(answered)) - 1;
    }
    if (from > to) {
        return std::nullopt;
    }
    return DateInterval{RunAt(from, written, toward)->First, RunAt(to, written, toward)->Last};
}

} // namespace

bool AgeBefore(const AgeSpan& a, const AgeSpan& b) noexcept
{
    if (a.Years != b.Years)
        return a.Years < b.Years;
    if (a.Months != b.Months)
        return a.Months < b.Months;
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
    return RunFor(event, age, Toward::Births);
}

std::optional<DateInterval> EventsFor(const DateInterval& birth, const WrittenAge& age)
{
    return RunFor(birth, age, Toward::Events);
}

} // namespace chronika
