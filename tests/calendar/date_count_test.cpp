// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/date_count.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "calendar/date_shift.h"

namespace chronika {
namespace {

// Checks how many whole days, months and years separate two dates, where a month or year counts
// once its day has been reached. Rows written as calendar dates pass through SerialOf, because the
// counts work on serials; rows about times of day give serials directly. The last test chains the
// counts with ShiftYears and ShiftMonths to break an age into years, months and days.
TDateTime SerialOf(const Ymd& date)
{
    return DaySerialFromYmd(date.Year, date.Month, date.Day);
}

struct CountRow {
    const char* name;
    Ymd earlier;
    Ymd later;
    std::int32_t expected;
};

TEST(WholeDaysBetween, subtracts_whole_parts)
{
    // Both serials lose their fraction before the subtraction. From 36526.9 to 36527.1 is a fifth
    // of a day but counts 1, and -1.9 to -0.1 becomes -1 to 0, also 1.
    const struct {
        const char* name;
        TDateTime earlier;
        TDateTime later;
        std::int32_t expected;
    } rows[] = {
        {"1 Jan 2000 to 1 Mar 2000", 36526, 36586, 60},
        {"reversed dates give a negative count", 36586, 36526, -60},
        {"times of day play no part", 36526.9, 36527.1, 1},
        {"negative dates truncate toward zero", -1.9, -0.1, 1},
        {"the whole range", -693593, 2958465, 3652058},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WholeDaysBetween(row.earlier, row.later), row.expected);
    }
}

TEST(WholeYearsBetween, completes_a_year_on_the_same_month_and_day)
{
    // The difference of the years drops by one while the later month and day are still short of
    // the earlier ones: 1996 to 2001 is 5, but 28 Feb is before 29 Feb, so 4.
    const CountRow rows[] = {
        {"a day short of a year", {2000, 3, 15}, {2001, 3, 14}, 0},
        {"exactly a year", {2000, 3, 15}, {2001, 3, 15}, 1},
        {"an earlier month of the later year", {2000, 3, 15}, {2001, 2, 20}, 0},
        {"29 Feb is not reached on 28 Feb", {1996, 2, 29}, {2001, 2, 28}, 4},
        {"29 Feb is reached in a common year on 1 Mar", {1996, 2, 29}, {2001, 3, 1}, 5},
        {"29 Feb to 29 Feb", {1996, 2, 29}, {2000, 2, 29}, 4},
        {"a date to itself", {2000, 3, 15}, {2000, 3, 15}, 0},
        {"reversed dates give -1", {2001, 3, 15}, {2000, 3, 15}, -1},
        {"the whole range", {1, 1, 1}, {9999, 12, 31}, 9998},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WholeYearsBetween(SerialOf(row.earlier), SerialOf(row.later)), row.expected);
    }
}

TEST(WholeMonthsBetween, completes_a_month_on_the_same_day)
{
    // The end of a short month does not complete a month, although ShiftMonths would clamp 31 Jan
    // to 28 Feb. In the reversed row the dates are less than a month apart, yet the result is -1
    // and not 0. The whole range is 9998 * 12 + 11 = 119987.
    const CountRow rows[] = {
        {"31 Jan to 28 Feb is not a month", {2003, 1, 31}, {2003, 2, 28}, 0},
        {"30 Jan to 28 Feb is not a month", {2003, 1, 30}, {2003, 2, 28}, 0},
        {"28 Jan to 28 Feb is a month", {2003, 1, 28}, {2003, 2, 28}, 1},
        {"a day short of a month", {2000, 3, 15}, {2000, 4, 14}, 0},
        {"across a year, day short", {2000, 3, 15}, {2001, 2, 10}, 10},
        {"day short in the later year", {2000, 3, 15}, {2001, 3, 10}, 11},
        {"a day short of 13 months", {2000, 3, 15}, {2001, 4, 10}, 12},
        {"past the day", {2000, 3, 15}, {2001, 4, 20}, 13},
        {"29 Feb 1996 to 28 Feb 2001", {1996, 2, 29}, {2001, 2, 28}, 59},
        {"a date to itself", {2000, 3, 15}, {2000, 3, 15}, 0},
        {"reversed dates give -1", {2000, 4, 14}, {2000, 3, 15}, -1},
        {"the whole range", {1, 1, 1}, {9999, 12, 31}, 119987},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WholeMonthsBetween(SerialOf(row.earlier), SerialOf(row.later)), row.expected);
    }
}

TEST(WholeCounts, compare_the_times_of_day_on_one_day)
{
    // Both serials fall on day 37636. Unlike WholeDaysBetween, these counts see the time of day,
    // so going back six hours already counts as reversed.
    const TDateTime noon = 37636.5;
    const TDateTime morning = 37636.25;
    EXPECT_EQ(WholeYearsBetween(noon, morning), -1);
    EXPECT_EQ(WholeMonthsBetween(noon, morning), -1);
    EXPECT_EQ(WholeYearsBetween(morning, noon), 0);
    EXPECT_EQ(WholeMonthsBetween(morning, noon), 0);
}

// The walk of an age at an event: whole years off the later date, then whole
// months, and the days that remain.
TEST(WholeCounts, count_an_age_from_1_march_2000_to_29_february_2004)
{
    const TDateTime birth = SerialOf({2000, 3, 1});
    const TDateTime event = SerialOf({2004, 2, 29});

    const std::int32_t years = WholeYearsBetween(birth, event);
    EXPECT_EQ(years, 3);
    // Taking the years off the later date clamps 29 Feb to 28 Feb 2001, and the later steps build
    // on that day. Counting forward from the birth instead would reach 1 Feb 2004 and leave 28
    // days, not 27, so the direction of the walk matters.
    const TDateTime lessYears = ShiftYears(event, -years);
    EXPECT_EQ(lessYears, SerialOf({2001, 2, 28}));
    const std::int32_t months = WholeMonthsBetween(birth, lessYears);
    EXPECT_EQ(months, 11);
    const TDateTime lessMonths = ShiftMonths(lessYears, -months);
    EXPECT_EQ(lessMonths, SerialOf({2000, 3, 28}));
    EXPECT_EQ(WholeDaysBetween(birth, lessMonths), 27);
}

} // namespace
} // namespace chronika
