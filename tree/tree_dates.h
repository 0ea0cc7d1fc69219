// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every event's DATE read once, by calc's one reading layer, into the days
// the checks compare; and the whole-year arithmetic of the thresholds.
// A few bytes per event: a million people's dates cost a few dozen MB and
// no allocation each.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/changeover.h"
#include "calendar/day_serial.h"
#include "tree/family_tree.h"

namespace chronika {
struct DateContext;
}

namespace chronika::tree {

enum class DateStatus : std::uint8_t {
    None,          // no DATE
    Days,          // First to Last
    Phrase,        // "(before the war)": kept, never checked
    OtherCalendar, // Hebrew, French Republican ...: kept, noted as not checked
    Invalid,       // a day that never was
    DualRefused,   // a dual year that cannot be ("1731/33", "MAR 1731/32")
};

// Eight bytes, not twelve: a day of the calendar range, -693593 (1 Jan
// 0001) to 2958465 (31 Dec 9999), fits 23 bits with its sign.
struct EventDays {
    DaySerial First : 23 = 0;
    DaySerial Last : 23 = 0;
    DateStatus Status : 3 = DateStatus::None;
    bool Approximate : 1 = false; // ABT, CAL, EST, INT: proves no error
    // A dual year on a day that takes none: after 24 March (the year was
    // already the first one) or after the changeover of the calendar in force.
    bool DualNotNeeded : 1 = false;

    bool HasDays() const noexcept { return Status == DateStatus::Days; }
    // Days that prove: read, and not approximate.
    bool IsExact() const noexcept { return HasDays() && !Approximate; }
};

static_assert(sizeof(EventDays) == 8);
static_assert(FirstDaySerial >= -(1 << 22) && LastDaySerial < (1 << 22));

class TreeDates {
public:
    TreeDates(const FamilyTree& tree, const Changeover& calendar);

    const EventDays& Of(std::uint32_t event) const noexcept { return days_[event]; }
    // The reading layer's message for an Invalid or DualRefused date.
    std::string_view Refusal(std::uint32_t event) const noexcept;

private:
    // One date's days; a refusal's message kept for `event`.
    EventDays DaysOf(std::string_view text, const DateContext& context, const Changeover& calendar,
                     std::uint32_t event);

    std::vector<EventDays> days_;                                 // one per tree.Events
    std::vector<std::pair<std::uint32_t, std::string>> refusals_; // by event, ascending
};

// The day `years` whole years after day (negative: before), a month end
// clamped as every shift clamps (29 Feb less a year is 28 Feb); the
// calendar's first or last day where it would leave the range.
DaySerial YearsAfter(DaySerial day, std::int32_t years) noexcept;
// Whole years from birth to event, counted to the last birthday (a 29 Feb
// birthday is reached on 1 Mar in a common year); negative when the
// event comes first.
std::int32_t WholeYears(DaySerial birth, DaySerial event) noexcept;

} // namespace chronika::tree
