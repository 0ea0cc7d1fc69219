// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dates_by_rule.h"

#include <algorithm>
#include <cmath>

namespace chronika {

namespace {

DaySerial SerialOf(const Ymd& day) noexcept
{
    return static_cast<DaySerial>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

DateInterval IntervalOf(DaySerial first, DaySerial last)
{
    return DateInterval{YmdFromDaySerial(first), YmdFromDaySerial(last)};
}

// Whether a birth day from first to last is among set's days.
bool Shares(const BirthSet& set, DaySerial first, DaySerial last) noexcept
{
    if (set.IsEmpty() || set.First() > last || set.Last() < first) {
        return false;
    }
    if (!set.IsListed()) {
        return true;
    }
    return std::ranges::any_of(set.ListedDays(), [&](DaySerial day) { return day >= first && day <= last; });
}

// The event day about age after birth: mean lengths of years and months
// miss the count by a few days at most, whatever the age.
DaySerial EventNear(DaySerial birth, const RecordedAge& age) noexcept
{
    const double days = age.Years * 365.2425 + age.Months * (365.2425 / 12) + age.Days;
    return static_cast<DaySerial>(
        std::clamp<double>(birth + std::floor(days), FirstDaySerial, LastDaySerial));
}

// How far EventNear may miss, with room to spare.
constexpr DaySerial NearDays = 40;

// The first day from `from` on, up to `to`, for which holds(day); the
// predicate false then true (once true, true to `to`).
template <typename Holds>
std::optional<DaySerial> FirstHolding(DaySerial from, DaySerial to, Holds holds)
{
    if (from > to || !holds(to)) {
        return std::nullopt;
    }
    while (from < to) {
        const DaySerial middle = from + (to - from) / 2;
        if (holds(middle)) {
            to = middle;
        } else {
            from = middle + 1;
        }
    }
    return from;
}

} // namespace

std::optional<DateInterval> BirthsByRule(const DateInterval& event, const RecordedAge& age, AgeRule rule)
{
    // The earliest births come with the earliest event day whose set has a
    // day, the latest with the latest such day; the sets move with the event.
    const DaySerial first = SerialOf(event.First);
    const DaySerial last = SerialOf(event.Last);
    std::optional<BirthSet> earliest;
    for (DaySerial day = first; day <= last && !earliest; ++day) {
        if (BirthSet set = BirthSetOf(day, age, rule); !set.IsEmpty()) {
            earliest = set;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    for (DaySerial day = last;; --day) {
        if (const BirthSet set = BirthSetOf(day, age, rule); !set.IsEmpty()) {
            return IntervalOf(earliest->First(), set.Last());
        }
    }
}

std::optional<DateInterval> EventsByRule(const DateInterval& birth, const RecordedAge& age, AgeRule rule)
{
    const DaySerial first = SerialOf(birth.First);
    const DaySerial last = SerialOf(birth.Last);
    const auto gives = [&](DaySerial event) { return Shares(BirthSetOf(event, age, rule), first, last); };
    if (IsExactAgeRule(rule)) {
        // A few days give the age, near the age's length after the birth:
        // look from both ends of the span they may lie in.
        const DaySerial from = std::max(EventNear(first, age) - NearDays, FirstDaySerial);
        const DaySerial to = std::min(EventNear(last, age) + NearDays, LastDaySerial);
        DaySerial low = from;
        while (low <= to && !gives(low)) {
            ++low;
        }
        if (low > to) {
            return std::nullopt;
        }
        DaySerial high = to;
        while (!gives(high)) {
            --high;
        }
        return IntervalOf(low, high);
    }
    // The interval rules give each event day one run of births, which moves
    // on as the event does: the event days run from the first whose births
    // reach the first birth day to the last whose births start by the last.
    const std::optional<DaySerial> low = FirstHolding(FirstDaySerial, LastDaySerial, [&](DaySerial event) {
        const BirthSet set = BirthSetOf(event, age, rule);
        return !set.IsEmpty() && set.Last() >= first;
    });
    if (!low || !gives(*low)) {
        return std::nullopt;
    }
    const std::optional<DaySerial> beyond = FirstHolding(
        *low, LastDaySerial, [&](DaySerial event) { return BirthSetOf(event, age, rule).First() > last; });
    return IntervalOf(*low, beyond ? *beyond - 1 : LastDaySerial);
}

} // namespace chronika
