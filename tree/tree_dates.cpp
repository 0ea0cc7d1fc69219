// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/tree_dates.h"

#include <algorithm>

#include "calc/read_date_text.h"
#include "calc/regional_settings.h"
#include "calendar/date_count.h"
#include "calendar/date_shift.h"
#include "calendar/failure.h"
#include "tree/large_pages.h"
#include "tree/short_text_memo.h"

namespace chronika::tree {

namespace {

// Reads the date text of each event into a packed interval of days, held at the event's own index,
// and does whole-year arithmetic on day numbers. The constructor walks the events in order,
// answers repeated texts from a memo and passes the others to DaysOf, which turns the reader's
// result, or the Failure it throws, into a status. Refusal messages go to a separate list,
// appended in event order because Refusal finds them by binary search.
DaySerial SerialOf(const Ymd& date) noexcept
{
    return static_cast<DaySerial>(DaySerialOfValidYmd(date.Year, date.Month, date.Day));
}

// 1 January to 24 March: the days a dual year was written for.
bool IsBeforeLadyDay(const Ymd& label) noexcept
{
    return label.Month < 3 || (label.Month == 3 && label.Day <= 24);
}

} // namespace

TreeDates::TreeDates(const FamilyTree& tree, const Changeover& calendar)
{
    // A tree carries no regional settings: GEDCOM's month names are English,
    // and TreeDateForms takes no short form.
    static const RegionalSettings English;
    const DateContext context{&English, 0, &calendar};
    // Reserved first so that PreferLargePages is given the storage before resize writes to it;
    // resize then stays within that capacity and does not move it.
    days_.reserve(tree.Events.size());
    PreferLargePages(days_);
    days_.resize(tree.Events.size());
    // A date read is remembered by its text: the same text, the same days.
    // A refused one is read each time, for its message.
    ShortTextMemo<EventDays> read(tree.Events.size() / 16);
    for (std::size_t i = 0; i < tree.Events.size(); ++i) {
        const EventText date = tree.Events[i].Date;
        // Skipped events keep the default entry, whose status is None.
        if (date.IsEmpty())
            continue;
        const std::string_view text = tree.Text(date);
        if (const EventDays* earlier = read.Find(text)) {
            days_[i] = *earlier;
            continue;
        }
        days_[i] = DaysOf(text, context, calendar, static_cast<std::uint32_t>(i));
        // Messages are filed by event, so a repeat answered from the memo would have the refused
        // status but no message to show.
        if (days_[i].Status != DateStatus::Invalid && days_[i].Status != DateStatus::DualRefused)
            read.Remember(text, days_[i]);
    }
}

EventDays TreeDates::DaysOf(std::string_view text, const DateContext& context, const Changeover& calendar,
                            std::uint32_t event)
{
    // First and Last stay 0 unless days are read, and 0 is itself a day in range, so Status must
    // be looked at before them.
    EventDays days;
    try {
        const DateRead read = ReadDateText(text, context, TreeDateForms);
        switch (read.Value) {
        case DateValueKind::Phrase:
            days.Status = DateStatus::Phrase;
            return days;
        case DateValueKind::OtherCalendar:
            days.Status = DateStatus::OtherCalendar;
            return days;
        case DateValueKind::Days:
            break;
        }
        days.Status = DateStatus::Days;
        days.First = SerialOf(read.Days.First);
        days.Last = SerialOf(read.Days.Last);
        days.Approximate = read.Days.Approximation != DateApproximation::None;
        if (read.DualYear) {
            // A label of 24 March still takes a dual year, one of 25 March does not. A range is
            // not judged by this test.
            const bool afterLadyDay = read.Days.IsOneDay() && !IsBeforeLadyDay(read.Label);
            // The last day decides, so a range that begins before the changeover and ends after it
            // counts as after. A calendar that is Gregorian throughout has no changeover to pass.
            const bool afterChangeover =
                !IsGregorianAlways(calendar) && days.Last >= calendar.FirstGregorianSerial;
            days.DualNotNeeded = afterLadyDay || afterChangeover;
        }
    } catch (const Failure& failure) {
        days.Status = IsDualYearRefusal(failure.what()) ? DateStatus::DualRefused : DateStatus::Invalid;
        refusals_.emplace_back(event, failure.what());
    }
    return days;
}

std::string_view TreeDates::Refusal(std::uint32_t event) const noexcept
{
    // The view points into refusals_ and lasts no longer than this object; an event without a
    // refusal gets an empty one.
    const auto at = std::lower_bound(refusals_.begin(), refusals_.end(), event,
                                     [](const auto& refusal, std::uint32_t e) { return refusal.first < e; });
    return at != refusals_.end() && at->first == event ? std::string_view(at->second) : std::string_view();
}

DaySerial YearsAfter(DaySerial day, std::int32_t years) noexcept
{
    const Ymd date = YmdFromDaySerial(day);
    // Widened so the sum cannot overflow, and tested before the shift: 9990 plus 110 is 10100,
    // which gives the last day instead.
    const std::int64_t year = std::int64_t{date.Year} + years;
    if (year < 1)
        return FirstDaySerial;
    if (year > 9999)
        return LastDaySerial;
    return SerialOf(ShiftYears(date, years));
}

std::int32_t WholeYears(DaySerial birth, DaySerial event) noexcept
{
    // The extra -1 keeps 0 for events on or after the birth: one day before it is -1, a year and a
    // day before it -2.
    if (event < birth)
        return -1 - WholeYearsBetween(YmdFromDaySerial(event), YmdFromDaySerial(birth));
    return WholeYearsBetween(YmdFromDaySerial(birth), YmdFromDaySerial(event));
}

} // namespace chronika::tree
