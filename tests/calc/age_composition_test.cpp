// SPDX-License-Identifier: GPL-3.0-or-later
// The age at an event is counted on year/month/day triples when both dates
// are whole days of the calendar range. It must equal the plain composition
// of the calendar operations on day serials for every pair of dates.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation.h"
#include "calculation_fixture.h"
#include "calendar/date_count.h"
#include "calendar/date_shift.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

using testing::Day;

// Whole years off the event date, then whole months; the days are what is
// left: each step one calendar operation on serials.
AgeAnswer Composed(TDateTime birth, TDateTime event, bool monthsOnly)
{
    if (!(birth < event)) {
        return AgeAnswer{"Birth On Or Before Event", AgeSpan{}};
    }
    std::int32_t years = 0;
    TDateTime reached = event;
    if (!monthsOnly) {
        years = WholeYearsBetween(birth, event);
        reached = ShiftYears(event, -static_cast<ExtendedCount>(years));
    }
    const std::int32_t months = WholeMonthsBetween(birth, reached);
    reached = ShiftMonths(reached, -static_cast<ExtendedCount>(months));
    const std::int32_t days = WholeDaysBetween(birth, reached);
    std::string text = monthsOnly ? "" : std::to_string(years) + " Years ";
    text += std::to_string(months) + " Months " + std::to_string(days) + " Days ";
    return AgeAnswer{text, AgeSpan{years, months, days}};
}

// The answer text and the three counts, or the failure's message.
template <typename Count>
std::string Outcome(Count count)
{
    try {
        const AgeAnswer answer = count();
        return answer.AnswerText + "|" + std::to_string(answer.Age.Years) + " "
               + std::to_string(answer.Age.Months) + " " + std::to_string(answer.Age.Days);
    } catch (const Failure& failure) {
        return failure.what();
    }
}

void ExpectComposed(TDateTime birth, TDateTime event)
{
    for (const bool monthsOnly : {false, true}) {
        ASSERT_EQ(Outcome([&] { return CalcAgeAtEvent(birth, event, monthsOnly); }),
                  Outcome([&] { return Composed(birth, event, monthsOnly); }))
            << birth << " to " << event << " monthsOnly " << monthsOnly;
    }
}

// Every pair of days from late November 1999 to early March 2001, either
// way round and equal: month ends of every length, 29 February 2000 and its
// absence in 2001.
TEST(AgeComposition, every_pair_of_days_around_a_leap_year)
{
    const int first = static_cast<int>(Day(1999, 11, 25));
    const int last = static_cast<int>(Day(2001, 3, 5));
    for (int birth = first; birth <= last; ++birth) {
        for (int event = first; event <= last; ++event) {
            ExpectComposed(birth, event);
        }
    }
}

// Century years (1900 common, 2000 leap), the first and last years of the
// range, and long ages.
TEST(AgeComposition, pairs_across_centuries_and_the_range_ends)
{
    const std::vector<TDateTime> dates{
        Day(1, 1, 1),     Day(1, 2, 28),    Day(1, 3, 1),      Day(4, 2, 29),     Day(1896, 2, 29),
        Day(1900, 2, 28), Day(1900, 3, 1),  Day(1899, 12, 30), Day(1899, 12, 31), Day(1904, 2, 29),
        Day(2000, 2, 29), Day(2000, 3, 31), Day(2004, 2, 29),  Day(2100, 2, 28),  Day(2100, 3, 1),
        Day(9996, 2, 29), Day(9999, 2, 28), Day(9999, 12, 1),  Day(9999, 12, 31), Day(1850, 8, 20),
        Day(1901, 3, 31), Day(1600, 2, 29), Day(1700, 2, 28),  Day(1752, 9, 2)};
    for (const TDateTime birth : dates) {
        for (const TDateTime event : dates) {
            ExpectComposed(birth, event);
        }
    }
}

// Dates with a time of day, before serial 0, and outside the calendar range
// take the composition itself; the answers (or failures) must not change
// either.
TEST(AgeComposition, dates_that_are_not_whole_days_of_the_range)
{
    const std::vector<TDateTime> dates{0.0,
                                       -0.0,
                                       0.25,
                                       -0.25,
                                       -1.5,
                                       1.75,
                                       365.5,
                                       -365.5,
                                       Day(2000, 2, 29) + 0.5,
                                       Day(2001, 2, 28) + 0.75,
                                       Day(1, 1, 1) - 0.5,
                                       Day(9999, 12, 31) + 0.5,
                                       Day(1, 1, 1) - 1.0,
                                       Day(1, 1, 1) - 200.0};
    for (const TDateTime birth : dates) {
        for (const TDateTime event : dates) {
            ExpectComposed(birth, event);
        }
    }
}

} // namespace
} // namespace chronika
