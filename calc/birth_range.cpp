// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/birth_range.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "calendar/date_shift.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

DaySerial SerialOf(const Ymd& date) noexcept
{
    return static_cast<DaySerial>(DaySerialOfValidYmd(date.Year, date.Month, date.Day));
}

Ymd YmdOf(DaySerial day) noexcept
{
    return YmdFromDaySerial(static_cast<TDateTime>(day));
}

// Months from January of year 0: the index whose year a month shift lands
// in is index / 12, so a shift stays in the calendar when it is 12 or more.
std::int64_t MonthIndex(const Ymd& date) noexcept
{
    return 12 * static_cast<std::int64_t>(date.Year) + (date.Month - 1);
}

// date less count months, or nothing when that falls before year 1.
std::optional<Ymd> MonthsBack(const Ymd& date, std::int64_t count)
{
    if (MonthIndex(date) - count < 12) {
        return std::nullopt;
    }
    return ShiftMonths(date, static_cast<std::int32_t>(-count));
}

// The event as a serial and as a date, converted once.
struct EventDay {
    DaySerial Serial;
    Ymd Date;
};

// The whole count an interval rule reads: years, or months for infants.
enum class WholeCount { Years, Months };

// The latest birth day whose count at the event reaches n (the count falls
// as the birth day moves later), or FirstDaySerial - 1 when none of the
// calendar does: the event shifted back by n years or months. A clamped
// month end is that day too: born 28 Feb 1805 is 47 on 29 Feb 1852, born
// 1 Mar 1805 is 46; born 28 Feb is one month old on 31 Mar, born 1 Mar is
// not.
DaySerial LatestReaching(WholeCount kind, const Ymd& event, std::int64_t n)
{
    const std::int64_t months = kind == WholeCount::Years ? 12 * n : n;
    const std::optional<Ymd> shifted = MonthsBack(event, months);
    return shifted ? SerialOf(*shifted) : FirstDaySerial - 1;
}

// Births whose count at the event lies from low to high (high absent: no
// upper end), on or before the event: a count of 0 takes the event's own
// day (a child born on census day is 0 at the census).
BirthSet CountedFromTo(WholeCount kind, const EventDay& event, std::int64_t low,
                       std::optional<std::int64_t> high)
{
    const DaySerial last =
        low <= 0 ? event.Serial : std::min(event.Serial, LatestReaching(kind, event.Date, low));
    const DaySerial first =
        high ? std::max(FirstDaySerial, LatestReaching(kind, event.Date, *high + 1) + 1) : FirstDaySerial;
    return BirthSet::Interval(first, last);
}

// The days from `around` to `around + 3`, up to the event, whose count by
// ageOf equals the record: the birth days a clamped month end can send to
// the same age (28 to 31 Jan, all one month old on 28 Feb; 29 Feb beside
// 28 Feb) lie in that window.
template <typename AgeOf>
BirthSet ListedAround(DaySerial around, const EventDay& event, const AgeSpan& record, AgeOf ageOf)
{
    std::array<DaySerial, BirthSet::MaxListedDays> days{};
    std::size_t count = 0;
    const DaySerial from = std::max(FirstDaySerial, around);
    const DaySerial to = std::min(event.Serial, around + 3);
    for (DaySerial day = from; day <= to; ++day) {
        if (ageOf(YmdOf(day), event.Date) == record) {
            days[count++] = day;
        }
    }
    return BirthSet::Listed({days.data(), count});
}

// Our own count: the years come off the event, then the months, and the
// days are what is left, so at most one birth day has this age.
BirthSet ExactBirths(const EventDay& event, const AgeSpan& age)
{
    // A year shift is a shift by 12 months: 29 Feb less a year is 28 Feb.
    const std::optional<Ymd> reachedYears = MonthsBack(event.Date, 12 * static_cast<std::int64_t>(age.Years));
    const std::optional<Ymd> reached = reachedYears ? MonthsBack(*reachedYears, age.Months) : std::nullopt;
    if (!reached) {
        return {};
    }
    const std::int64_t day = static_cast<std::int64_t>(SerialOf(*reached)) - age.Days;
    if (day < FirstDaySerial || day > event.Serial) {
        return {};
    }
    // Only an age of 0 lands on the event itself, which the count (birth
    // before event) leaves to us.
    const auto birth = static_cast<DaySerial>(day);
    if (birth < event.Serial && CountAgeOfDays(YmdOf(birth), event.Date) != age) {
        return {};
    }
    return BirthSet::Listed({&birth, 1});
}

// The anniversary count reaches the event from the birth by a month shift
// of 12 * years + months and then the days: a birth lies where the event
// less the days, shifted back by those months, lands, or up to three days
// after (a clamped month end).
BirthSet AnniversaryBirths(const EventDay& event, const AgeSpan& age)
{
    const std::int64_t beforeDays = static_cast<std::int64_t>(event.Serial) - age.Days;
    if (beforeDays < FirstDaySerial) {
        return {};
    }
    const std::optional<Ymd> around = MonthsBack(YmdOf(static_cast<DaySerial>(beforeDays)),
                                                 12 * static_cast<std::int64_t>(age.Years) + age.Months);
    if (!around) {
        return {};
    }
    return ListedAround(SerialOf(*around), event, age, AnniversaryAge);
}

BirthSet ThirtyDayBirths(const EventDay& event, const AgeSpan& age)
{
    const std::optional<Ymd> birth = ThirtyDayBirth(event.Date, age);
    if (!birth) {
        return {};
    }
    const DaySerial day = SerialOf(*birth);
    // Only an age of 0 is born on the event itself: 2 Mar 1901 less 2 days
    // is "30 Feb", carried to 2 Mar, a day no one was 2 days old on.
    if (day > event.Serial || (day == event.Serial && age != AgeSpan{})) {
        return {};
    }
    return BirthSet::Listed({&day, 1});
}

// The days of both lists, ascending without repeats: the two counts of a
// tombstone fall a day or two apart, or on the same day.
static_assert(BirthSet::MaxListedDays >= 4 + 1,
              "a tombstone lists the anniversary count's 4 days and the clerk's 1");
BirthSet ListedUnion(const BirthSet& a, const BirthSet& b) noexcept
{
    std::array<DaySerial, BirthSet::MaxListedDays> days{};
    const auto aDays = a.ListedDays();
    const auto bDays = b.ListedDays();
    const auto end = std::set_union(aDays.begin(), aDays.end(), bDays.begin(), bDays.end(), days.begin());
    return BirthSet::Listed({days.data(), static_cast<std::size_t>(end - days.begin())});
}

void CheckRecord(const RecordedAge& age, AgeRule rule)
{
    if (age.Years < 0 || age.Months < 0 || age.Days < 0) {
        throw Failure("Age Cannot Be Negative");
    }
    if (rule == AgeRule::NthYear && age.Years < 1) {
        throw Failure("Nth Year Starts At 1");
    }
    if (rule == AgeRule::Bracket && age.UnderYears && *age.UnderYears <= age.Years) {
        throw Failure("Bracket Top Must Exceed Its Bottom");
    }
}

} // namespace

BirthSet BirthSet::Interval(DaySerial first, DaySerial last) noexcept
{
    BirthSet set;
    set.First_ = first;
    set.Last_ = last;
    return set;
}

BirthSet BirthSet::Listed(std::span<const DaySerial> days) noexcept
{
    BirthSet set;
    if (days.empty()) {
        return set;
    }
    set.Listed_ = true;
    set.Count_ = std::min(days.size(), MaxListedDays);
    std::copy_n(days.begin(), set.Count_, set.Days_.begin());
    set.First_ = set.Days_[0];
    set.Last_ = set.Days_[set.Count_ - 1];
    return set;
}

std::int64_t BirthSet::DayCount() const noexcept
{
    if (IsEmpty()) {
        return 0;
    }
    return Listed_ ? static_cast<std::int64_t>(Count_) : static_cast<std::int64_t>(Last_) - First_ + 1;
}

bool BirthSet::Contains(DaySerial day) const noexcept
{
    if (day < First_ || day > Last_) {
        return false;
    }
    const auto days = ListedDays();
    return !Listed_ || std::find(days.begin(), days.end(), day) != days.end();
}

bool operator==(const BirthSet& a, const BirthSet& b) noexcept
{
    if (a.IsEmpty() || b.IsEmpty()) {
        return a.IsEmpty() == b.IsEmpty();
    }
    const auto aDays = a.ListedDays();
    const auto bDays = b.ListedDays();
    return a.First_ == b.First_ && a.Last_ == b.Last_ && a.Listed_ == b.Listed_
           && std::equal(aDays.begin(), aDays.end(), bDays.begin(), bDays.end());
}

BirthSet Intersect(const BirthSet& a, const BirthSet& b) noexcept
{
    if (!a.IsListed() && !b.IsListed()) {
        return BirthSet::Interval(std::max(a.First(), b.First()), std::min(a.Last(), b.Last()));
    }
    const BirthSet& listed = a.IsListed() ? a : b;
    const BirthSet& other = a.IsListed() ? b : a;
    std::array<DaySerial, BirthSet::MaxListedDays> days{};
    std::size_t count = 0;
    for (const DaySerial day : listed.ListedDays()) {
        if (other.Contains(day)) {
            days[count++] = day;
        }
    }
    return BirthSet::Listed({days.data(), count});
}

namespace {

std::int64_t DaysFromSet(DaySerial day, const BirthSet& set) noexcept
{
    if (!set.IsListed()) {
        return std::max<std::int64_t>(
            {0, static_cast<std::int64_t>(set.First()) - day, static_cast<std::int64_t>(day) - set.Last()});
    }
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (const DaySerial other : set.ListedDays()) {
        fewest = std::min(fewest, std::abs(static_cast<std::int64_t>(other) - day));
    }
    return fewest;
}

} // namespace

std::int64_t DaysApart(const BirthSet& a, const BirthSet& b) noexcept
{
    if (!a.IsListed() && !b.IsListed()) {
        return std::max<std::int64_t>({0, static_cast<std::int64_t>(b.First()) - a.Last(),
                                       static_cast<std::int64_t>(a.First()) - b.Last()});
    }
    const BirthSet& listed = a.IsListed() ? a : b;
    const BirthSet& other = a.IsListed() ? b : a;
    std::int64_t fewest = std::numeric_limits<std::int64_t>::max();
    for (const DaySerial day : listed.ListedDays()) {
        fewest = std::min(fewest, DaysFromSet(day, other));
    }
    return fewest;
}

// Counted from the birth date by whole months (12 to the year), so that a
// 29 Feb birth keeps its day: its anniversary is 28 Feb in common years
// and 29 Feb again in leap years.
AgeSpan AnniversaryAge(const Ymd& birth, const Ymd& event)
{
    std::int32_t years = event.Year - birth.Year;
    if (ShiftYears(birth, years) > event) {
        --years;
    }
    const std::int32_t yearMonths = 12 * years;
    std::int32_t months = 12 * (event.Year - birth.Year) + (event.Month - birth.Month) - yearMonths;
    Ymd reached = ShiftMonths(birth, yearMonths + months);
    if (reached > event) {
        --months;
        reached = ShiftMonths(birth, yearMonths + months);
    }
    return AgeSpan{years, months, SerialOf(event) - SerialOf(reached)};
}

std::optional<Ymd> ThirtyDayBirth(const Ymd& event, const AgeSpan& age) noexcept
{
    // Borrow as many 30-day months and 12-month years as the columns need.
    std::int64_t day = static_cast<std::int64_t>(event.Day) - age.Days;
    std::int64_t month = static_cast<std::int64_t>(event.Month) - age.Months;
    if (day < 1) {
        const std::int64_t lent = (30 - day) / 30; // months lent, day + 30 * lent in 1..30
        day += 30 * lent;
        month -= lent;
    }
    std::int64_t year = static_cast<std::int64_t>(event.Year) - age.Years;
    if (month < 1) {
        const std::int64_t lent = (12 - month) / 12;
        month += 12 * lent;
        year -= lent;
    }
    if (year < 1) {
        return std::nullopt;
    }
    Ymd birth{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    const int length = MonthLength(birth.Year, birth.Month);
    if (birth.Day > length) {
        birth.Day -= length;
        if (++birth.Month > 12) {
            birth.Month = 1;
            ++birth.Year;
        }
    }
    return birth;
}

BirthSet BirthSetOf(DaySerial event, const RecordedAge& age, AgeRule rule)
{
    if (event < FirstDaySerial || event > LastDaySerial) {
        throw Failure("Invalid Date");
    }
    return BirthSetOf(YmdOf(event), age, rule);
}

TombstoneCounts TombstoneBirths(DaySerial event, const RecordedAge& age)
{
    return TombstoneCounts{.Anniversary = BirthSetOf(event, age, AgeRule::Anniversary),
                           .ThirtyDay = BirthSetOf(event, age, AgeRule::ThirtyDay)};
}

BirthSet BirthSetOf(const Ymd& eventDate, const RecordedAge& age, AgeRule rule)
{
    CheckRecord(age, rule);
    const EventDay event{SerialOf(eventDate), eventDate};
    const AgeSpan span{age.Years, age.Months, age.Days};
    const std::int64_t years = age.Years;
    switch (rule) {
    case AgeRule::Exact:
        return ExactBirths(event, span);
    case AgeRule::Years:
        return CountedFromTo(WholeCount::Years, event, years, years);
    case AgeRule::Months: {
        const std::int64_t months = 12 * years + age.Months;
        return CountedFromTo(WholeCount::Months, event, months, months);
    }
    case AgeRule::Rounded5:
        // Only a multiple of 5 from 15 up can have been rounded.
        return CountedFromTo(WholeCount::Years, event, years,
                             years >= 15 && years % 5 == 0 ? years + 4 : years);
    case AgeRule::NthYear:
        return CountedFromTo(WholeCount::Years, event, years - 1, years - 1);
    case AgeRule::Bracket:
        return CountedFromTo(WholeCount::Years, event, years,
                             age.UnderYears ? std::optional<std::int64_t>(*age.UnderYears - 1)
                                            : std::nullopt);
    case AgeRule::Anniversary:
        return AnniversaryBirths(event, span);
    case AgeRule::ThirtyDay:
        return ThirtyDayBirths(event, span);
    case AgeRule::Tombstone:
        // At most 4 days and 1, so the union fits MaxListedDays.
        return ListedUnion(AnniversaryBirths(event, span), ThirtyDayBirths(event, span));
    }
    throw Failure("Unknown Age Rule");
}

} // namespace chronika
