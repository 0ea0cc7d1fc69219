// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/best_fit.h"

#include <algorithm>
#include <utility>

#include "calendar/date_shift.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// The day shifted by whole years, month ends clamped, held to the calendar.
DaySerial ShiftedYears(DaySerial day, std::int32_t years) noexcept
{
    const Ymd date = YmdFromDaySerial(day);
    const std::int64_t year = std::int64_t{date.Year} + years;
    if (year < 1) {
        return FirstDaySerial;
    }
    if (year > 9999) {
        return LastDaySerial;
    }
    const Ymd shifted = ShiftYears(date, years);
    return static_cast<DaySerial>(DaySerialOfValidYmd(shifted.Year, shifted.Month, shifted.Day));
}

// Where a record's count changes: +1 on its first day, -1 the day after
// its last.
struct Step {
    std::int64_t Day = 0;
    int Change = 0;
};

} // namespace

BirthSet WidenByYears(const BirthSet& set, std::int32_t toleranceYears) noexcept
{
    if (toleranceYears == 0 || set.IsEmpty()) {
        return set;
    }
    return BirthSet::Interval(ShiftedYears(set.First(), -toleranceYears),
                              ShiftedYears(set.Last(), toleranceYears));
}

BestFit FindBestFit(std::span<const LabelledSet> records, std::int32_t toleranceYears)
{
    if (toleranceYears < 0 || toleranceYears > MaxToleranceYears) {
        throw Failure("Tolerance Must Be 0 To 5 Years");
    }
    std::vector<BirthSet> widened;
    widened.reserve(records.size());
    std::vector<Step> steps;
    for (const LabelledSet& record : records) {
        const BirthSet& set = widened.emplace_back(WidenByYears(record.Set, toleranceYears));
        if (set.IsEmpty()) {
            continue;
        }
        if (set.IsListed()) {
            for (const DaySerial day : set.ListedDays()) {
                steps.push_back({day, 1});
                steps.push_back({std::int64_t{day} + 1, -1});
            }
        } else {
            steps.push_back({set.First(), 1});
            steps.push_back({std::int64_t{set.Last()} + 1, -1});
        }
    }
    // The first day on which the most records meet: every change of a day
    // is applied before the day is counted.
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.Day < b.Day; });
    int count = 0;
    int most = 0;
    std::int64_t firstOfMost = 0;
    for (std::size_t i = 0; i < steps.size();) {
        const std::int64_t day = steps[i].Day;
        for (; i < steps.size() && steps[i].Day == day; ++i) {
            count += steps[i].Change;
        }
        if (count > most) {
            most = count;
            firstOfMost = day;
        }
    }
    // The records holding that day fit; the days they share are the answer,
    // the earliest group's (see the header: groups never share a day).
    BestFit fit;
    bool first = true;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (most > 0 && widened[k].Contains(static_cast<DaySerial>(firstOfMost))) {
            fit.Births = first ? widened[k] : Intersect(fit.Births, widened[k]);
            first = false;
            ++fit.Fitted;
        } else {
            fit.LeftOut.push_back(records[k].Label);
        }
    }
    return fit;
}

} // namespace chronika
