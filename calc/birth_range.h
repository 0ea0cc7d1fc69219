// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Birth dates from a recorded age: every birth day B, from 1 Jan 0001 up to
// the event E itself, whose age at E, counted by the record's rule, is the
// age written. A birth on E is age 0 by every rule (a child born on census
// day, a baptism on the day of birth); the Age at Event mode still refuses
// it, as a calculation that asks for an age wants a life before the event.
//
//   rule         counted at E from B                 matches "45" / "79y 9m 29d" when
//   exact        our own Age at Event count          years, months and days are the record's
//   years        whole years (same month and day)    years = 45
//   months       whole months, years written as 12   months = 12 * years + months
//   rounded5     whole years                         45..49 (15 and over, a multiple of 5), else 45
//   nth-year     whole years                         N - 1 ("in his 5th year": 4)
//   bracket      whole years                         from Years to UnderYears - 1, or Years and over
//   anniversary  AnniversaryAge                      years, months and days are the record's
//   thirty-day   ThirtyDayBirth                      the one day the subtraction gives
//   tombstone    either of the two above             the days of either count
//
// The interval rules give one interval of days; the exact rules a short
// list (usually one day, sometimes none or several). Bounds come from date
// shifts, candidates are checked with the count, never found by a scan, so
// a set costs the same at any age.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "calc/age_rule.h"
#include "calc/calculation.h"
#include "calendar/day_serial.h"

namespace chronika {

// UnderYears of a bracket open at the top ("45 and over"): no number, so
// that no top written as a number ("16--1") can be taken for it.
inline constexpr std::optional<std::int32_t> OpenBracket = std::nullopt;

// An age as written in a record. Years, Months and Days are never negative.
// A bracket "16 to under 26" is Years 16, UnderYears 26.
struct RecordedAge {
    std::int32_t Years = 0;
    std::int32_t Months = 0;
    std::int32_t Days = 0;
    std::optional<std::int32_t> UnderYears = OpenBracket; // bracket only
    friend bool operator==(const RecordedAge&, const RecordedAge&) = default;
};

// The birth days of a record: an interval from First to Last, or, when
// listed, only the days ListedDays names (ascending, between First and
// Last). Empty when First > Last.
class BirthSet {
public:
    // The anniversary count gives at most 4 days (a clamped month end), the
    // thirty-day count 1, a tombstone read by both their union.
    static constexpr std::size_t MaxListedDays = 5;

    BirthSet() = default; // empty
    static BirthSet Interval(DaySerial first, DaySerial last) noexcept;
    // The days given, ascending and without repeats, at most MaxListedDays.
    static BirthSet Listed(std::span<const DaySerial> days) noexcept;

    bool IsEmpty() const noexcept { return First_ > Last_; }
    bool IsListed() const noexcept { return Listed_; }
    DaySerial First() const noexcept { return First_; }
    DaySerial Last() const noexcept { return Last_; }
    std::span<const DaySerial> ListedDays() const noexcept { return {Days_.data(), Count_}; }
    // How many days belong: a list's length, or the interval's length.
    std::int64_t DayCount() const noexcept;
    bool Contains(DaySerial day) const noexcept;

    friend bool operator==(const BirthSet& a, const BirthSet& b) noexcept;

private:
    DaySerial First_ = 1;
    DaySerial Last_ = 0;
    bool Listed_ = false;
    std::size_t Count_ = 0;
    std::array<DaySerial, MaxListedDays> Days_{};
};

// The days of both sets.
BirthSet Intersect(const BirthSet& a, const BirthSet& b) noexcept;

// The fewest days from a day of one set to a day of the other: 0 when they
// share a day, 1 when one ends the day before the other begins. Both sets
// must not be empty.
std::int64_t DaysApart(const BirthSet& a, const BirthSet& b) noexcept;

// The anniversary count of tombstones: whole years forward from the birth
// date to the last anniversary on or before the event, then whole months
// forward from that anniversary, then the days left. Month ends clamp as in
// every shift: born 31 Jan, one month is complete on 28 Feb; born 29 Feb,
// a year is complete on 28 Feb. Birth before event, dates of the range.
AgeSpan AnniversaryAge(const Ymd& birth, const Ymd& event);

// The thirty-day subtraction of tombstones: the age's years, months and
// days come off the event's year, month and day, a month lent as 30 days
// and a year as 12 months; a day past its month's end carries into the
// next month (30 Feb 1901 is 2 Mar 1901). 3 Aug 1904 less 79 years 9
// months 29 days is 4 Oct 1824. Nothing when the year falls before 1.
std::optional<Ymd> ThirtyDayBirth(const Ymd& event, const AgeSpan& age) noexcept;

// A tombstone's age read by each count, for showing them side by side:
// "aged 79 years 9 months 29 days" on 3 Aug 1904 is born 5 Oct 1824 by the
// mason's (anniversary) count and 4 Oct 1824 by the clerk's (thirty-day).
// BirthSetOf under the rule tombstone gives the days of both.
struct TombstoneCounts {
    BirthSet Anniversary;
    BirthSet ThirtyDay;
};
// Throws as BirthSetOf does.
TombstoneCounts TombstoneBirths(DaySerial event, const RecordedAge& age);

// The birth days of one record of an event day of the calendar range.
// Throws Failure with the message for a record the rule cannot read: a
// negative number ("Age Cannot Be Negative"), "in his 0th year" ("Nth Year
// Starts At 1"), a bracket whose top is not above its bottom ("Bracket Top
// Must Exceed Its Bottom"), an event outside the range ("Invalid Date").
BirthSet BirthSetOf(DaySerial event, const RecordedAge& age, AgeRule rule);
// The same for an event given as a triple IsValidYmd accepts.
BirthSet BirthSetOf(const Ymd& event, const RecordedAge& age, AgeRule rule);

} // namespace chronika
