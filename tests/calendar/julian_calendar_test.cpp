// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/julian_calendar.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "calendar/failure.h"

namespace chronika {
namespace {

// Reingold and Dershowitz, Calendrical Calculations (3rd ed., 2008),
// Appendix C "Sample Data": the sample dates with their fixed day number
// (R.D.), day of the week (0 = Sunday), Gregorian and Julian dates; the 31
// rows from R.D. 1 on (the first two lie before 1 Jan 0001). Transcribed
// as in the public test data of dzucconi/calendrical,
// test/spec/data/data1.js. Our serial is the fixed day number - 693594.
struct SampleDate {
    std::int32_t FixedDay;
    int Weekday;
    Ymd Gregorian;
    Ymd Julian;
};

constexpr SampleDate SampleDates[] = {
    {25469, 3, {70, 9, 24}, {70, 9, 26}},      {49217, 0, {135, 10, 2}, {135, 10, 3}},
    {171307, 3, {470, 1, 8}, {470, 1, 7}},     {210155, 1, {576, 5, 20}, {576, 5, 18}},
    {253427, 6, {694, 11, 10}, {694, 11, 7}},  {369740, 0, {1013, 4, 25}, {1013, 4, 19}},
    {400085, 0, {1096, 5, 24}, {1096, 5, 18}}, {434355, 5, {1190, 3, 23}, {1190, 3, 16}},
    {452605, 6, {1240, 3, 10}, {1240, 3, 3}},  {470160, 5, {1288, 4, 2}, {1288, 3, 26}},
    {473837, 0, {1298, 4, 27}, {1298, 4, 20}}, {507850, 0, {1391, 6, 12}, {1391, 6, 4}},
    {524156, 3, {1436, 2, 3}, {1436, 1, 25}},  {544676, 6, {1492, 4, 9}, {1492, 3, 31}},
    {567118, 6, {1553, 9, 19}, {1553, 9, 9}},  {569477, 6, {1560, 3, 5}, {1560, 2, 24}},
    {601716, 3, {1648, 6, 10}, {1648, 5, 31}}, {613424, 0, {1680, 6, 30}, {1680, 6, 20}},
    {626596, 5, {1716, 7, 24}, {1716, 7, 13}}, {645554, 0, {1768, 6, 19}, {1768, 6, 8}},
    {664224, 1, {1819, 8, 2}, {1819, 7, 21}},  {671401, 3, {1839, 3, 27}, {1839, 3, 15}},
    {694799, 0, {1903, 4, 19}, {1903, 4, 6}},  {704424, 0, {1929, 8, 25}, {1929, 8, 12}},
    {708842, 1, {1941, 9, 29}, {1941, 9, 16}}, {709409, 1, {1943, 4, 19}, {1943, 4, 6}},
    {709580, 4, {1943, 10, 7}, {1943, 9, 24}}, {727274, 2, {1992, 3, 17}, {1992, 3, 4}},
    {728714, 0, {1996, 2, 25}, {1996, 2, 12}}, {744313, 3, {2038, 11, 10}, {2038, 10, 28}},
    {764652, 0, {2094, 7, 18}, {2094, 7, 5}},
};

constexpr std::int32_t FixedDayOfSerialZero = 693594;

TEST(JulianCalendar, matches_every_published_sample_date)
{
    for (const SampleDate& row : SampleDates) {
        SCOPED_TRACE(row.FixedDay);
        const std::int32_t serial = row.FixedDay - FixedDayOfSerialZero;
        EXPECT_EQ(JulianSerialOfValidYmd(row.Julian.Year, row.Julian.Month, row.Julian.Day), serial);
        EXPECT_EQ(DaySerialFromJulianYmd(row.Julian.Year, row.Julian.Month, row.Julian.Day), serial);
        EXPECT_EQ(JulianYmdFromDaySerial(serial), row.Julian);
        EXPECT_EQ(DaySerialFromYmd(row.Gregorian.Year, row.Gregorian.Month, row.Gregorian.Day), serial);
        EXPECT_EQ(YmdFromDaySerial(serial), row.Gregorian);
        EXPECT_EQ(DayOfWeek(serial), row.Weekday);
    }
}

TEST(JulianCalendar, names_the_worked_example_of_19_April_1903)
{
    EXPECT_EQ(DaySerialFromJulianYmd(1903, 4, 6), 1205);
    EXPECT_EQ(DaySerialFromYmd(1903, 4, 19), 1205);
    EXPECT_EQ(DayOfWeek(1205), 0); // Sunday
}

// Every serial of the calendar range, from Julian 3 Jan 0001 to 19 Oct 9999:
// each date converts back to its serial, and is the day after the date of
// the serial before, by a plain walk through the Julian months.
TEST(JulianCalendar, round_trips_every_serial_and_walks_day_by_day)
{
    Ymd expected = FirstJulianYmd;
    int mismatches = 0;
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
        const Ymd date = JulianYmdFromDaySerial(serial);
        if (date != expected || JulianSerialOfValidYmd(date.Year, date.Month, date.Day) != serial
            || !IsValidJulianYmd(date.Year, date.Month, date.Day)) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "serial " << serial;
        }
        // The next day: day + 1, or the 1st of the next month, or 1 January.
        if (expected.Day < JulianMonthLength(expected.Year, expected.Month)) {
            ++expected.Day;
        } else if (expected.Month < 12) {
            expected = Ymd{expected.Year, expected.Month + 1, 1};
        } else {
            expected = Ymd{expected.Year + 1, 1, 1};
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(JulianYmdFromDaySerial(LastDaySerial), LastJulianYmd);
}

TEST(JulianCalendar, keeps_a_leap_day_every_fourth_year)
{
    const struct {
        const char* name;
        int year;
        bool leap;
    } rows[] = {
        {"1700, no Gregorian leap year", 1700, true},
        {"1900, no Gregorian leap year", 1900, true},
        {"2000", 2000, true},
        {"1732", 1732, true},
        {"1731", 1731, false},
        {"1753", 1753, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsJulianLeapYear(row.year), row.leap);
        EXPECT_EQ(JulianMonthLength(row.year, 2), row.leap ? 29 : 28);
        EXPECT_EQ(IsValidJulianYmd(row.year, 2, 29), row.leap);
    }
    // Julian 29 Feb 1700 is Gregorian 11 Mar 1700, a Thursday.
    const TDateTime leapDay = DaySerialFromJulianYmd(1700, 2, 29);
    EXPECT_EQ(YmdFromDaySerial(leapDay), (Ymd{1700, 3, 11}));
    EXPECT_EQ(DayOfWeek(leapDay), 4);
}

TEST(JulianCalendar, refuses_dates_outside_the_serial_range_with_Invalid_Date)
{
    const struct {
        const char* name;
        int year, month, day;
    } rows[] = {
        {"1 Jan 0001, two days before Gregorian 1 Jan 0001", 1, 1, 1},
        {"2 Jan 0001, the day before", 1, 1, 2},
        {"20 Oct 9999, the day after Gregorian 31 Dec 9999", 9999, 10, 20},
        {"31 Dec 9999", 9999, 12, 31},
        {"year 0", 0, 6, 1},
        {"29 Feb 1701, common year", 1701, 2, 29},
        {"31 Apr 1700", 1700, 4, 31},
        {"month 13", 1700, 13, 1},
        {"day 0", 1700, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(IsValidJulianYmd(row.year, row.month, row.day));
        try {
            DaySerialFromJulianYmd(row.year, row.month, row.day);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), "Invalid Date");
        }
    }
    EXPECT_EQ(DaySerialFromJulianYmd(1, 1, 3), FirstDaySerial);
    EXPECT_EQ(DaySerialFromJulianYmd(9999, 10, 19), LastDaySerial);
}

TEST(JulianCalendar, lags_the_Gregorian_labels_by_the_days_of_its_extra_leap_days)
{
    const struct {
        const char* name;
        Ymd julian;
        int lag;
    } rows[] = {
        {"Julian 3 Jan 0001 is Gregorian 1 Jan 0001", {1, 1, 3}, -2},
        {"Julian 4 Oct 1582 is Gregorian 14 Oct", {1582, 10, 4}, 10},
        {"Julian 18 Feb 1700 is Gregorian 28 Feb", {1700, 2, 18}, 10},
        {"Julian 19 Feb 1700 is Gregorian 1 Mar", {1700, 2, 19}, 11},
        {"Julian 29 Feb 1700 is Gregorian 11 Mar", {1700, 2, 29}, 11},
        {"Julian 2 Sep 1752 is Gregorian 13 Sep", {1752, 9, 2}, 11},
        {"Julian 17 Feb 1800 is Gregorian 28 Feb", {1800, 2, 17}, 11},
        {"Julian 18 Feb 1800 is Gregorian 1 Mar", {1800, 2, 18}, 12},
        {"Julian 16 Feb 1900 is Gregorian 28 Feb", {1900, 2, 16}, 12},
        {"Julian 17 Feb 1900 is Gregorian 1 Mar", {1900, 2, 17}, 13},
        {"Julian 31 Jan 1918 is Gregorian 13 Feb", {1918, 1, 31}, 13},
        {"Julian 29 Feb 2000 is Gregorian 13 Mar", {2000, 2, 29}, 13},
        {"Julian 15 Feb 2100 is Gregorian 28 Feb", {2100, 2, 15}, 13},
        {"Julian 16 Feb 2100 is Gregorian 1 Mar", {2100, 2, 16}, 14},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TDateTime serial = DaySerialFromJulianYmd(row.julian.Year, row.julian.Month, row.julian.Day);
        EXPECT_EQ(JulianLagDays(serial), row.lag);
    }
    // Against a brute-force count on every day: the Julian day carrying the
    // day's Gregorian label lies lag days later (every Gregorian label is
    // also a Julian date).
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
        const Ymd gregorian = YmdFromDaySerial(serial);
        const std::int32_t asJulian = JulianSerialOfValidYmd(gregorian.Year, gregorian.Month, gregorian.Day);
        ASSERT_EQ(JulianLagDays(serial), asJulian - serial) << serial;
    }
}

} // namespace
} // namespace chronika
