// SPDX-License-Identifier: GPL-3.0-or-later
// Birth sets at the edges: events in the first and last years of the
// calendar, ages up to 999 years and far past it, brackets open at the top,
// every rule. The bytes pick where the event lies, the rule and each part of
// the age (from a small value, one near 999, or any 32-bit number). What
// must hold:
//   - a record is refused exactly when it is one BirthSetOf says it refuses
//     (a negative part, "in his 0th year", a top not above its bottom, an
//     event outside the calendar), and only with a Failure;
//   - the set lies within [1 Jan 0001, event]; both overloads agree;
//   - under an exact rule each listed day counts to the age given; under an
//     interval rule both ends count to it and the days just outside do not;
//     an empty interval means even 1 Jan 0001 counts too few.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include <fuzzer/FuzzedDataProvider.h>

#include "calc/age_rule.h"
#include "calc/birth_range.h"
#include "calc/calculation.h"
#include "calendar/date_count.h"
#include "calendar/failure.h"

namespace {

using namespace chronika;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

Ymd YmdOf(DaySerial day)
{
    return YmdFromDaySerial(day);
}

// A part of an age: mostly small, often near the years field's 999, now
// and then any number at all (negative, or far past the calendar).
std::int32_t AgePart(FuzzedDataProvider& data, std::int32_t small)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return data.ConsumeIntegralInRange<std::int32_t>(0, small);
    case 1:
        return data.ConsumeIntegralInRange<std::int32_t>(990, 1010);
    case 2:
        return data.ConsumeIntegralInRange<std::int32_t>(0, 12 * 10000);
    default:
        return data.ConsumeIntegral<std::int32_t>();
    }
}

// Near 1 Jan 0001, near 31 Dec 9999, anywhere in the calendar, or any
// serial at all.
std::int64_t EventSerial(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return FirstDaySerial + data.ConsumeIntegralInRange(0, 800);
    case 1:
        return LastDaySerial - data.ConsumeIntegralInRange(0, 800);
    case 2:
        return data.ConsumeIntegralInRange(FirstDaySerial, LastDaySerial);
    default:
        return data.ConsumeIntegral<std::int32_t>();
    }
}

// The whole count an interval rule reads of a birth on or before the event.
std::int64_t WholeCount(AgeRule rule, DaySerial birth, DaySerial event)
{
    return rule == AgeRule::Months ? WholeMonthsBetween(YmdOf(birth), YmdOf(event))
                                   : WholeYearsBetween(YmdOf(birth), YmdOf(event));
}

// The counts an interval rule takes: from Least to Greatest (none: no end).
struct CountsTaken {
    std::int64_t Least = 0;
    std::optional<std::int64_t> Greatest;

    bool Take(std::int64_t count) const { return count >= Least && (!Greatest || count <= *Greatest); }
};

CountsTaken CountsOf(AgeRule rule, const RecordedAge& age)
{
    const std::int64_t years = age.Years;
    switch (rule) {
    case AgeRule::Years:
        return {years, years};
    case AgeRule::Months:
        return {12 * years + age.Months, 12 * years + age.Months};
    case AgeRule::Rounded5:
        return {years, years >= 15 && years % 5 == 0 ? years + 4 : years};
    case AgeRule::NthYear:
        return {years - 1, years - 1};
    case AgeRule::Bracket:
        return {years, age.UnderYears ? std::optional<std::int64_t>(*age.UnderYears - 1) : std::nullopt};
    default:
        break;
    }
    __builtin_trap();
}

// The thirty-day subtraction done forward, in years of twelve 30-day
// months: a day written (y, m, d) sits at 360 y + 30 m + d, and the birth
// is written at the event's place less the age's, as itself or, past its
// month's end, as a day of the month before (30 Feb for 2 Mar).
bool ThirtyDayMatches(const Ymd& birth, const Ymd& event, const AgeSpan& age)
{
    const std::int64_t target = 360LL * event.Year + 30LL * event.Month + event.Day
                                - (360LL * age.Years + 30LL * age.Months + age.Days);
    // A written 31 comes only from the event's own 31 less no days.
    const bool thirtyFirst = event.Day - static_cast<std::int64_t>(age.Days) == 31;
    const auto writtenAt = [&](std::int64_t year, std::int64_t month, std::int64_t day) {
        return (thirtyFirst ? day == 31 : day <= 30) && 360 * year + 30 * month + day == target;
    };
    if (writtenAt(birth.Year, birth.Month, birth.Day)) {
        return true;
    }
    const int month = birth.Month == 1 ? 12 : birth.Month - 1;
    const int year = birth.Month == 1 ? birth.Year - 1 : birth.Year;
    if (year < 1) {
        return false;
    }
    const int carried = MonthLength(year, month) + birth.Day;
    return carried <= 31 && writtenAt(year, month, carried);
}

// Whether an exact rule counts a birth on or before the event to the age.
bool ExactMatches(AgeRule rule, DaySerial birth, DaySerial event, const AgeSpan& age)
{
    if (birth == event) {
        return age == AgeSpan{}; // born on the day: 0 by every rule
    }
    switch (rule) {
    case AgeRule::Exact:
        return CountAgeOfDays(YmdOf(birth), YmdOf(event)) == age;
    case AgeRule::Anniversary:
        return AnniversaryAge(YmdOf(birth), YmdOf(event)) == age;
    case AgeRule::ThirtyDay:
        return ThirtyDayMatches(YmdOf(birth), YmdOf(event), age);
    case AgeRule::Tombstone:
        return AnniversaryAge(YmdOf(birth), YmdOf(event)) == age
               || ThirtyDayMatches(YmdOf(birth), YmdOf(event), age);
    default:
        break;
    }
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const AgeRule rule = AllAgeRules[data.ConsumeIntegralInRange<std::size_t>(0, AllAgeRules.size() - 1)];
    const std::int64_t eventSerial = EventSerial(data);
    RecordedAge age;
    age.Years = AgePart(data, 130);
    age.Months = data.ConsumeBool() ? AgePart(data, 24) : 0;
    age.Days = data.ConsumeBool() ? AgePart(data, 62) : 0;
    if (data.ConsumeBool()) {
        // Mostly just above the bottom, sometimes at or below it.
        const std::int64_t top = data.ConsumeBool()
                                     ? std::int64_t{age.Years} + data.ConsumeIntegralInRange(-2, 20)
                                     : data.ConsumeIntegral<std::int32_t>();
        age.UnderYears = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            top, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    const bool outside = eventSerial < FirstDaySerial || eventSerial > LastDaySerial;
    const bool refused = outside || age.Years < 0 || age.Months < 0 || age.Days < 0
                         || (rule == AgeRule::NthYear && age.Years < 1)
                         || (rule == AgeRule::Bracket && age.UnderYears && *age.UnderYears <= age.Years);
    const auto event = static_cast<DaySerial>(eventSerial);
    BirthSet set;
    try {
        set = BirthSetOf(event, age, rule);
    } catch (const Failure&) {
        Check(refused);
        return 0;
    }
    Check(!refused);
    Check(BirthSetOf(YmdOf(event), age, rule) == set);
    if (set.IsEmpty()) {
        Check(set.DayCount() == 0);
        // An interval rule's count grows a step at a time as the birth
        // moves earlier, from 0 on the event: none taken means even the
        // first day counts too few.
        if (!IsExactAgeRule(rule)) {
            Check(WholeCount(rule, FirstDaySerial, event) < CountsOf(rule, age).Least);
        }
        return 0;
    }
    Check(set.First() >= FirstDaySerial && set.First() <= set.Last() && set.Last() <= event);
    Check(set.Contains(set.First()) && set.Contains(set.Last()));

    const AgeSpan span{age.Years, age.Months, age.Days};
    if (IsExactAgeRule(rule)) {
        Check(set.IsListed());
        const auto days = set.ListedDays();
        Check(!days.empty() && days.size() <= BirthSet::MaxListedDays);
        Check(days.front() == set.First() && days.back() == set.Last());
        for (std::size_t i = 0; i < days.size(); ++i) {
            Check(i == 0 || days[i - 1] < days[i]);
            Check(ExactMatches(rule, days[i], event, span));
        }
        return 0;
    }
    Check(!set.IsListed());
    const CountsTaken taken = CountsOf(rule, age);
    Check(taken.Take(WholeCount(rule, set.First(), event)));
    Check(taken.Take(WholeCount(rule, set.Last(), event)));
    if (set.First() > FirstDaySerial) {
        Check(!taken.Take(WholeCount(rule, set.First() - 1, event)));
    }
    if (set.Last() < event) {
        Check(!taken.Take(WholeCount(rule, set.Last() + 1, event)));
    }
    return 0;
}
