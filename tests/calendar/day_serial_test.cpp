// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/day_serial.h"

#include <chrono>
#include <cstdint>

#include <gtest/gtest.h>

#include "calendar/failure.h"

namespace chronika {
namespace {

// Checks the conversion between dates and day serials in both directions, together with the leap
// year rule and the weekday. One table of known pairs drives both conversions, and smaller tables
// cover refused dates, times of day and days beyond the calendar range. Two long walks then go day
// by day, comparing each date with the successor of the one before; within the range the standard
// library serves as a second witness.
struct YmdSerialRow {
    const char* name;
    Ymd date;
    std::int64_t serial;
};

// The rows around 1900 follow from each other: 1 January is 2, so 31 January is 32 and 28 February
// is 32 + 28 = 60. With no 29 February that year, 1 March must be 61.
const YmdSerialRow KnownSerials[] = {
    {"day zero is 30 Dec 1899", {1899, 12, 30}, 0},
    {"31 Dec 1899 is 1", {1899, 12, 31}, 1},
    {"1 Jan 1900 is 2", {1900, 1, 1}, 2},
    {"28 Feb 1900 is 60", {1900, 2, 28}, 60},
    {"1900 has no 29 Feb, so 1 Mar 1900 is 61", {1900, 3, 1}, 61},
    {"29 Feb 2000", {2000, 2, 29}, 36585},
    {"1 Mar 2000", {2000, 3, 1}, 36586},
    {"29 Feb 2004", {2004, 2, 29}, 38046},
    {"29 Feb 1600 before day zero", {1600, 2, 29}, -109512},
    {"first day of the range, 1 Jan 0001", {1, 1, 1}, -693593},
    {"last day of the range, 31 Dec 9999", {9999, 12, 31}, 2958465},
};

TEST(DaySerialFromYmd, gives_the_serial_of_each_known_date)
{
    for (const auto& row : KnownSerials) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DaySerialFromYmd(row.date.Year, row.date.Month, row.date.Day), row.serial);
    }
}

TEST(YmdFromDaySerial, gives_the_date_of_each_known_serial)
{
    for (const auto& row : KnownSerials) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(YmdFromDaySerial(static_cast<TDateTime>(row.serial)), row.date);
    }
}

TEST(DaySerialFromYmd, refuses_every_invalid_date)
{
    const struct {
        const char* name;
        int year, month, day;
    } rows[] = {
        {"29 Feb 1900, century not divisible by 400", 1900, 2, 29},
        {"29 Feb 2100", 2100, 2, 29},
        {"29 Feb 2001, common year", 2001, 2, 29},
        {"30 Feb 2000", 2000, 2, 30},
        {"31 Apr 2003", 2003, 4, 31},
        {"day 0 of Jan 2003", 2003, 1, 0},
        {"negative day", 2003, 1, -1},
        {"month 0", 2003, 0, 1},
        {"month 13", 2003, 13, 1},
        {"negative month", 2003, -1, 1},
        {"year 0", 0, 1, 1},
        {"year 10000", 10000, 1, 1},
        {"negative year", -1, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT_THROW would not look at the message, so the exception is caught by hand.
        // ADD_FAILURE records a missing failure and lets the remaining rows run.
        try {
            DaySerialFromYmd(row.year, row.month, row.day);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), "Invalid Date");
        }
    }
}

TEST(YmdFromDaySerial, truncates_the_time_of_day_toward_zero)
{
    // Truncation and rounding down differ only before day zero: -1.5 truncates to -1, 29 December
    // 1899, where rounding down would give -2, the 28th. Day zero therefore takes in fractions on
    // both sides, from just above -1 to just below 1.
    const struct {
        const char* name;
        TDateTime date;
        Ymd expected;
    } rows[] = {
        {"-0.5 is still day zero", -0.5, {1899, 12, 30}},
        {"-1", -1.0, {1899, 12, 29}},
        {"-1.5 falls on day -1", -1.5, {1899, 12, 29}},
        {"-1.9999 falls on day -1", -1.9999, {1899, 12, 29}},
        {"evening of 29 Feb 2000", 36585.75, {2000, 2, 29}},
        {"first day of the range at noon", -693593.5, {1, 1, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(YmdFromDaySerial(row.date), row.expected);
    }
}

TEST(YmdFromDaySerial, converts_days_outside_the_calendar_range)
{
    // Unlike DaySerialFromYmd, this direction does not fail outside years 1 to 9999: it keeps
    // converting and clamps at its own ends. The latest year is the largest 32-bit int. A value
    // such as 1e300 fits no 64-bit integer, so it has to be clamped before it is converted to one.
    // The row for 4002000 is 10000 cycles of 146097 days after serial 36526, 1 January 2000.
    const struct {
        const char* name;
        TDateTime date;
        Ymd expected;
    } rows[] = {
        {"the day after 31 Dec 9999", 2958466.0, {10000, 1, 1}},
        {"the earliest convertible day, 1 Mar of year 0", -693899.0, {0, 3, 1}},
        {"the day before 1 Jan 0001", -693594.0, {0, 12, 31}},
        {"last day of 32-bit arithmetic", 1073047924.0, {2939805, 6, 5}},
        {"first day of 64-bit arithmetic", 1073047925.0, {2939805, 6, 6}},
        {"1 Jan 4002000, 4 million years after 1 Jan 2000", 1461006526.0, {4002000, 1, 1}},
        {"latest convertible day", 784351602345.0, {2147483647, 12, 31}},
        {"later days clamp to the latest", 1e300, {2147483647, 12, 31}},
        {"earlier days clamp to the earliest", -693900.0, {0, 3, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(YmdFromDaySerial(row.date), row.expected);
    }
}

TEST(IsLeapYear, follows_the_gregorian_rule)
{
    const struct {
        int year;
        bool leap;
    } rows[] = {
        {1600, true},  {1996, true},  {2000, true},  {2004, true},
        {1900, false}, {2001, false}, {2100, false}, {2003, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.year);
        EXPECT_EQ(IsLeapYear(row.year), row.leap);
    }
}

TEST(DayOfWeek, counts_from_sunday)
{
    const struct {
        const char* name;
        Ymd date;
        int weekday;
    } rows[] = {
        {"30 Dec 1899 was a Saturday", {1899, 12, 30}, 6}, {"1 Jan 1900 was a Monday", {1900, 1, 1}, 1},
        {"5 Mar 850 was a Saturday", {850, 3, 5}, 6},      {"1 Jan 0001 was a Monday", {1, 1, 1}, 1},
        {"29 Feb 2004 was a Sunday", {2004, 2, 29}, 0},    {"31 Dec 9999 is a Friday", {9999, 12, 31}, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Dates before day zero have negative serials, where a plain C++ remainder is negative
        // too. For 1 January 0001, (-693593 + 6) % 7 is -6 and needs another 7 to give 1, Monday.
        EXPECT_EQ(DayOfWeek(DaySerialFromYmd(row.date.Year, row.date.Month, row.date.Day)), row.weekday);
    }
    EXPECT_EQ(DayOfWeek(-0.5), 6) << "the time of day does not move the weekday";
}

// Every day of the range: its date is the successor of the day before's, the
// date converts back to the same serial, and the standard library agrees on
// the date and the weekday (sys_days counts from 1 Jan 1970, serial 25569).
TEST(DaySerial, every_day_of_the_range_round_trips)
{
    using namespace std::chrono;
    constexpr std::int32_t UnixEpochSerial = 25569;
    int failures = 0;
    // The day before FirstDaySerial, so that the first date of the loop is checked as a successor
    // as well.
    Ymd previous{0, 12, 31};
    // Stopping at ten failures keeps a broken conversion from printing a message for millions of
    // days.
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial && failures < 10; ++serial) {
        const Ymd date = YmdFromDaySerial(serial);

        Ymd successor{previous.Year, previous.Month, previous.Day + 1};
        if (successor.Day > MonthLength(previous.Year, previous.Month)) {
            successor.Day = 1;
            if (++successor.Month > 12) {
                successor.Month = 1;
                ++successor.Year;
            }
        }
        const sys_days day{days{serial - UnixEpochSerial}};
        const year_month_day expected{day};
        // All checks go into one flag, so a bad day gives one message however many of them it
        // misses.
        const bool ok = date == successor && DaySerialFromYmd(date.Year, date.Month, date.Day) == serial
                        && date.Year == static_cast<int>(expected.year())
                        && date.Month == static_cast<int>(static_cast<unsigned>(expected.month()))
                        && date.Day == static_cast<int>(static_cast<unsigned>(expected.day()))
                        && DayOfWeek(serial) == static_cast<int>(weekday{day}.c_encoding());
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "serial " << serial << " gives " << date.Year << '-' << date.Month << '-'
                          << date.Day;
        }
        // The walk goes on from the date actually returned, not from the expected one, so a single
        // wrong day does not make all later days fail.
        previous = date;
    }
    EXPECT_EQ(previous, (Ymd{9999, 12, 31}));
}

// The date after a date by the calendar's rule.
Ymd NextDay(const Ymd& date)
{
    // The date must be valid, as only one carry is made. 31 December becomes day 32, then day 1 of
    // month 13, then 1 January of the next year; 28 February 2000 becomes the 29th and needs no
    // carry.
    Ymd next{date.Year, date.Month, date.Day + 1};
    if (next.Day > MonthLength(date.Year, date.Month)) {
        next.Day = 1;
        if (++next.Month > 12) {
            next.Month = 1;
            ++next.Year;
        }
    }
    return next;
}

// Every day of a span of serials beyond the range follows the one before:
// the conversion repeats itself every 400 years, and these spans hold 250 of
// its cycles from its first day and the last cycle before it changes to
// 64-bit arithmetic (1073047925 is 6 Jun 2939805), across that change.
TEST(YmdFromDaySerial, every_day_beyond_the_range_follows_the_day_before)
{
    const struct {
        const char* name;
        std::int64_t first;
        std::int64_t last;
    } spans[] = {
        {"1 Mar of year 0 to 31 Dec 100000", EarliestConvertibleSerial, 35830656},
        {"the last 400 years of 32-bit arithmetic and a day of 64-bit", 1073047925 - 146097, 1073047925},
    };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.name);
        int failures = 0;
        // The first date of a span only starts the walk and is not checked here; comparison begins
        // with the day after it.
        Ymd previous = YmdFromDaySerial(static_cast<TDateTime>(span.first));
        for (std::int64_t serial = span.first + 1; serial <= span.last && failures < 10; ++serial) {
            const Ymd date = YmdFromDaySerial(static_cast<TDateTime>(serial));
            if (date != NextDay(previous)) {
                ++failures;
                ADD_FAILURE() << "serial " << serial << " gives " << date.Year << '-' << date.Month << '-'
                              << date.Day;
            }
            previous = date;
        }
    }
    // Successor checks alone would accept a walk shifted by whole days, so the end of the first
    // span is also held to a fixed date.
    EXPECT_EQ(YmdFromDaySerial(35830656.0), (Ymd{100000, 12, 31}));
}

} // namespace
} // namespace chronika
