// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/date_shift.h"

#include <limits>

#include <gtest/gtest.h>

#include "calendar/failure.h"

namespace chronika {
namespace {

// Checks how a date moves by a count of months, years or days that may have a fraction. For months
// and years the whole part moves on the calendar and clamps the day, then the fraction is added as
// days; a result outside years 1 to 9999 ends in a Failure. ShiftDays just adds, and can therefore
// hand the other two a date far outside the range. Rows with plain dates go through SerialOf,
// while rows with times of day or dates before year 1 carry serials.
TDateTime SerialOf(const Ymd& date)
{
    return DaySerialFromYmd(date.Year, date.Month, date.Day);
}

struct DateRow {
    const char* name;
    Ymd from;
    ExtendedCount count;
    Ymd expected;
};

// Holds serials, so a row can express a time of day or a date before 1 Jan 0001; the results are
// compared exactly, without a tolerance.
struct SerialRow {
    const char* name;
    TDateTime from;
    ExtendedCount count;
    TDateTime expected;
};

// Taking the shift as a pointer lets one helper serve months and years, and the pointer's type
// selects the overload on serials, since both functions also accept a Ymd. An exception of another
// type is not caught here and fails the calling test.
void ExpectInvalidDate(TDateTime (*shift)(TDateTime, ExtendedCount), TDateTime date, ExtendedCount count)
{
    try {
        const TDateTime result = shift(date, count);
        // Showing the result tells which wrong date came out where a failure was due.
        ADD_FAILURE() << "no failure; gave " << result;
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Invalid Date");
    }
}

TEST(ShiftMonths, clamps_the_day_to_the_end_of_the_target_month)
{
    // A day that the target month lacks becomes its last day and does not spill into the next
    // month. The clamp looks at the day alone: 28 Feb + 1 is 28 Mar, not the end of March. Leap
    // rules apply to the target year, so 29 Feb 2000 + 48 keeps its day and + 12 loses it.
    const DateRow rows[] = {
        {"31 Jan 2003 + 1 is 28 Feb", {2003, 1, 31}, 1, {2003, 2, 28}},
        {"31 Jan 2004 + 1 is 29 Feb in a leap year", {2004, 1, 31}, 1, {2004, 2, 29}},
        {"30 Jan 2003 + 1 is 28 Feb", {2003, 1, 30}, 1, {2003, 2, 28}},
        {"28 Feb 2003 + 1 stays on the 28th", {2003, 2, 28}, 1, {2003, 3, 28}},
        {"31 Mar 2003 - 1 is 28 Feb", {2003, 3, 31}, -1, {2003, 2, 28}},
        {"31 Mar 2000 - 1 is 29 Feb", {2000, 3, 31}, -1, {2000, 2, 29}},
        {"31 May 2003 - 1 is 30 Apr", {2003, 5, 31}, -1, {2003, 4, 30}},
        {"31 May 2003 + 1 is 30 Jun", {2003, 5, 31}, 1, {2003, 6, 30}},
        {"31 Aug 2003 + 1 is 30 Sep", {2003, 8, 31}, 1, {2003, 9, 30}},
        {"31 Oct 2003 - 1 is 30 Sep", {2003, 10, 31}, -1, {2003, 9, 30}},
        {"31 Oct 2003 + 1 is 30 Nov", {2003, 10, 31}, 1, {2003, 11, 30}},
        {"31 Dec 2003 + 2 is 29 Feb 2004", {2003, 12, 31}, 2, {2004, 2, 29}},
        {"31 Jan 1900 + 1 is 28 Feb, 1900 is common", {1900, 1, 31}, 1, {1900, 2, 28}},
        {"29 Feb 2000 + 12 is 28 Feb 2001", {2000, 2, 29}, 12, {2001, 2, 28}},
        {"29 Feb 2000 - 12 is 28 Feb 1999", {2000, 2, 29}, -12, {1999, 2, 28}},
        {"29 Feb 2000 + 48 is 29 Feb 2004", {2000, 2, 29}, 48, {2004, 2, 29}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftMonths(SerialOf(row.from), row.count), SerialOf(row.expected));
    }
}

TEST(ShiftMonths, carries_whole_years_out_of_the_month)
{
    // Going back needs division that rounds down. With January as month 0, -1 must become one year
    // back and month 11, and -13 two years back and month 11, but -12 exactly one year back and
    // month 0. C++ division truncates toward zero, which would give year 0 and month -1 for the
    // first. From the first month to the last it is 9998 * 12 + 11 = 119987.
    const DateRow rows[] = {
        {"15 Jan 2003 by 0 stays", {2003, 1, 15}, 0, {2003, 1, 15}},
        {"Jan - 1 is Dec of the year before", {2003, 1, 15}, -1, {2002, 12, 15}},
        {"Jan - 12 is Jan of the year before", {2003, 1, 15}, -12, {2002, 1, 15}},
        {"Jan - 13 is Dec two years before", {2003, 1, 15}, -13, {2001, 12, 15}},
        {"Jan - 24 is Jan two years before", {2003, 1, 15}, -24, {2001, 1, 15}},
        {"Jan - 25 is Dec three years before", {2003, 1, 15}, -25, {2000, 12, 15}},
        {"Dec + 1 is Jan of the year after", {2003, 12, 15}, 1, {2004, 1, 15}},
        {"Dec + 12 is Dec of the year after", {2003, 12, 15}, 12, {2004, 12, 15}},
        {"Dec + 13 is Jan two years after", {2003, 12, 15}, 13, {2005, 1, 15}},
        {"Jun - 6 is Dec of the year before", {2003, 6, 15}, -6, {2002, 12, 15}},
        {"Jun - 5 is Jan of the same year", {2003, 6, 15}, -5, {2003, 1, 15}},
        {"Jun + 6 is Dec of the same year", {2003, 6, 15}, 6, {2003, 12, 15}},
        {"Jun + 7 is Jan of the year after", {2003, 6, 15}, 7, {2004, 1, 15}},
        {"from 1 Jan 0001 to 31 Dec 9999 by months", {1, 1, 31}, 119987, {9999, 12, 31}},
        {"and back", {9999, 12, 31}, -119987, {1, 1, 31}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftMonths(SerialOf(row.from), row.count), SerialOf(row.expected));
    }
}

TEST(ShiftMonths, turns_the_fraction_into_days_at_thirty_to_the_month)
{
    // The count splits toward zero, so -1.5 is one month back and then 15 days back. The order
    // shows in 31 Mar 2003 - 1.5: the month clamps to 28 Feb, 37680, and 15 days less is 37665. A
    // fraction alone clamps nothing: 0.25 is 7.5 days, which turns 37652 into 37659.5. The start
    // may lie before year 1, back to 1 Mar of year 0, as long as the result is in the range.
    const SerialRow rows[] = {
        {"15 Jan 2003 + 1.5 is 15 Feb + 15 days, 2 Mar", 37636, 1.5L, 37682},
        {"15 Jan 2003 - 1.5 is 15 Dec - 15 days, 30 Nov 2002", 37636, -1.5L, 37590},
        {"15 Jan 2003 + 0.5 is 30 Jan", 37636, 0.5L, 37651},
        {"31 Jan 2003 + 0.25 is 7 Feb at noon, no clamping", 37652, 0.25L, 37659.5},
        {"31 Mar 2003 - 1.5 is 28 Feb - 15 days, 13 Feb", 37711, -1.5L, 37665},
        {"31 Jan 2003 at 18:00 + 1 keeps the time of day", 37652.75, 1, 37680.75},
        {"15 Jan 2003 + 4/3 is 15 Feb + 10 days", 37636, 4.0L / 3, 37677},
        {"1 Mar of year 0 + 10 is 1 Jan 0001", -693899, 10, -693593},
        {"a negative date's fraction is negative and stays", -693899.5, 10, -693593.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftMonths(row.from, row.count), row.expected);
    }
}

TEST(ShiftMonths, fails_outside_years_1_to_9999)
{
    // A count of 0 does not skip the range check, so 1 Jan 10000 fails even without moving. Serial
    // -693900 fails for its start: 12 months later would be in year 1. Counts such as 2^40 do not
    // fit 32 bits and must be refused before they are narrowed, and the same goes for infinity and
    // not-a-number.
    const struct {
        const char* name;
        TDateTime date;
        ExtendedCount count;
    } rows[] = {
        {"15 Dec 9999 + 1", 2958449, 1},
        {"15 Jan 0001 - 1", -693579, -1},
        {"1 Jan 0001 - 1.5 fails on the whole month", -693593, -1.5L},
        {"a date before 1 Mar of year 0", -693900, 12},
        {"1 Jan 10000 + 0", 2958466, 0},
        {"a count of 2^40 months", 36526, 0x1p40L},
        {"a count of -1e30 months", 36526, -1e30L},
        {"an infinite count", 36526, std::numeric_limits<ExtendedCount>::infinity()},
        {"a count that is not a number", 36526, std::numeric_limits<ExtendedCount>::quiet_NaN()},
        {"a date that is not a number", std::numeric_limits<TDateTime>::quiet_NaN(), 1},
        {"a date past the latest convertible day", 1e15, -12e9L},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectInvalidDate(ShiftMonths, row.date, row.count);
    }
}

// A day shift by a whole 32-bit count leaves the range far behind; the month
// shift after it must see the true year of that date, not a wrapped one.
TEST(ShiftMonths, sees_the_true_year_of_a_far_date)
{
    // 146097 days are 400 Gregorian years, so 10000 times that is 4000000 years on the same month
    // and day.
    const TDateTime farDate = ShiftDays(36526, 146097LL * 10000); // 1 Jan 4002000
    EXPECT_EQ(farDate, 1461006526);
    // The way back is 48000000 months, which fits 32 bits. It reaches the year 2000 only if the
    // year of the far date was computed as 4002000.
    EXPECT_EQ(ShiftMonths(farDate, -12LL * 4000000), 36526) << "back to 1 Jan 2000";
    // Without a move the result stays in year 4002000, so the refusal comes from the range check
    // on the result.
    ExpectInvalidDate(ShiftMonths, farDate, 0);
    ExpectInvalidDate(ShiftMonths, ShiftDays(36526, 2147483647), 0);
}

TEST(ShiftYears, clamps_29_february_in_common_years)
{
    // The century rows show the 400-year rule: 29 Feb survives a move to 1600 but is clamped in
    // 1900.
    const DateRow rows[] = {
        {"29 Feb 2000 + 1 is 28 Feb 2001", {2000, 2, 29}, 1, {2001, 2, 28}},
        {"29 Feb 2000 + 4 is 29 Feb 2004", {2000, 2, 29}, 4, {2004, 2, 29}},
        {"29 Feb 2000 - 100 is 28 Feb 1900", {2000, 2, 29}, -100, {1900, 2, 28}},
        {"29 Feb 2000 - 400 is 29 Feb 1600", {2000, 2, 29}, -400, {1600, 2, 29}},
        {"29 Feb 1996 + 5 is 28 Feb 2001", {1996, 2, 29}, 5, {2001, 2, 28}},
        {"28 Feb 2003 + 1 stays on the 28th", {2003, 2, 28}, 1, {2004, 2, 28}},
        {"31 Dec 2003 - 2002 is 31 Dec 0001", {2003, 12, 31}, -2002, {1, 12, 31}},
        {"1 Jan 0001 + 9998 is 1 Jan 9999", {1, 1, 1}, 9998, {9999, 1, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftYears(SerialOf(row.from), row.count), SerialOf(row.expected));
    }
}

TEST(ShiftYears, turns_the_fraction_into_days_at_365_25_to_the_year)
{
    // Half a year is 365.25 / 2 = 182.625 days. For -1.5 the whole year goes first, to 15 Jan 2002
    // at 37271, and then 182.625 days come off, giving 37088.375. These fractions are exact in
    // binary, so plain equality holds.
    const SerialRow rows[] = {
        {"29 Feb 2004 at noon - 1 keeps the time of day", 38046.5, -1, 37680.5},
        {"15 Jan 2003 + 0.5 is 182.625 days later", 37636, 0.5L, 37818.625},
        {"15 Jan 2003 - 0.5 is 182.625 days earlier", 37636, -0.5L, 37453.375},
        {"15 Jan 2003 - 1.5 is 15 Jan 2002 less 182.625 days", 37636, -1.5L, 37088.375},
        {"1 Mar of year 0 + 1 is 1 Mar 0001", -693899, 1, -693534},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftYears(row.from, row.count), row.expected);
    }
}

TEST(ShiftYears, fails_outside_years_1_to_9999)
{
    // 1 Mar of year 0 is accepted as a start, as the test above shows with + 1, but with + 0 the
    // result stays in year 0 and fails. A count of 2^32 would wrap to 0 if it were cut to 32 bits
    // first, and the date would come back unchanged instead of failing.
    const struct {
        const char* name;
        TDateTime date;
        ExtendedCount count;
    } rows[] = {
        {"1 Jan 9999 + 1", 2958101, 1},
        {"1 Jun 0001 - 1", -693442, -1},
        {"a date before 1 Mar of year 0", -693900, 1},
        {"1 Mar of year 0 + 0", -693899, 0},
        {"a count of 2^32 years", 36526, 0x1p32L},
        {"a count of -2^32 years", 36526, -0x1p32L},
        {"an infinite count", 36526, -std::numeric_limits<ExtendedCount>::infinity()},
        {"a count that is not a number", 36526, std::numeric_limits<ExtendedCount>::quiet_NaN()},
        {"an infinite date", std::numeric_limits<TDateTime>::infinity(), -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectInvalidDate(ShiftYears, row.date, row.count);
    }
}

TEST(ShiftDays, adds_the_count_without_a_calendar_check)
{
    // A result past 31 Dec 9999 or before 1 Jan 0001 is returned like any other, so a caller that
    // needs a calendar date has to check the range afterwards.
    const SerialRow rows[] = {
        {"1 Jan 2000 + 1.5", 36526, 1.5L, 36527.5},
        {"31 Dec 9999 + 1 leaves the range without failing", 2958465, 1, 2958466},
        {"1 Jan 0001 - 1000000", -693593, -1000000, -1693593},
        {"a negative count", 36526, -36526, 0},
        // 1 + 2^-53 + 2^-70 rounds to 1 + 2^-53 with a 64-bit mantissa, then
        // ties to 1.0; a sum of doubles would round up to 1 + 2^-52.
        {"summed with a 64-bit mantissa, then rounded", 1, 0x1p-53L + 0x1p-70L, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShiftDays(row.from, row.count), row.expected);
    }
}

} // namespace
} // namespace chronika
