// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar's conversions are constexpr: these examples are checked by
// the compiler, a wrong one stops the build. The same rows run once more at
// run time, through values the compiler cannot see, so both evaluations of
// each function are held to the same answers. The exhaustive walks over
// the whole range are in the other files of this folder.
#include <gtest/gtest.h>

#include "calendar/date_count.h"
#include "calendar/date_shift.h"
#include "calendar/day_serial.h"

namespace chronika {
namespace {

struct SerialRow {
    const char* name;
    Ymd date;
    DaySerial serial;
    int dayOfWeek; // 0 = Sunday
};

constexpr SerialRow Serials[] = {
    {"day zero is Saturday 30 Dec 1899", {1899, 12, 30}, 0, 6},
    {"1900 has no 29 Feb, so 1 Mar 1900 is 61", {1900, 3, 1}, 61, 4},
    {"29 Feb 2000, a leap day of a year of 400", {2000, 2, 29}, 36585, 2},
    {"Sunday 15 June 2025", {2025, 6, 15}, 45823, 0},
    {"first day of the range, Monday 1 Jan 0001", {1, 1, 1}, FirstDaySerial, 1},
    {"last day of the range, Friday 31 Dec 9999", {9999, 12, 31}, LastDaySerial, 5},
};

constexpr bool SerialsHold()
{
    for (const SerialRow& row : Serials) {
        if (DaySerialFromYmd(row.date.Year, row.date.Month, row.date.Day) != row.serial
            || DaySerialOfValidYmd(row.date.Year, row.date.Month, row.date.Day) != row.serial
            || YmdFromDaySerial(row.serial) != row.date || DayOfWeek(row.serial) != row.dayOfWeek) {
            return false;
        }
    }
    return true;
}
static_assert(SerialsHold());

// The time of day is truncated toward zero: -1.5 falls on serial -1.
static_assert(YmdFromDaySerial(-1.5) == Ymd{1899, 12, 29});
static_assert(YmdFromDaySerial(36585.99) == Ymd{2000, 2, 29});
// Far serials, from day shifts by large counts, still have their year.
static_assert(YmdFromDaySerial(LatestConvertibleSerial) == Ymd{2147483647, 12, 31});

struct ShiftRow {
    const char* name;
    Ymd from;
    int months;
    int years;
    Ymd expected;
};

constexpr ShiftRow Shifts[] = {
    {"month ends clamp: 31 Jan + 1 month is 29 Feb in a leap year", {2024, 1, 31}, 1, 0, {2024, 2, 29}},
    {"31 Jan + 1 month is 28 Feb in a common year", {2023, 1, 31}, 1, 0, {2023, 2, 28}},
    {"January - 1 month is December of the year before", {2025, 1, 15}, -1, 0, {2024, 12, 15}},
    {"29 Feb + 1 year is 28 Feb", {2024, 2, 29}, 0, 1, {2025, 2, 28}},
    {"29 Feb + 4 years is 29 Feb", {2024, 2, 29}, 0, 4, {2028, 2, 29}},
};

constexpr bool ShiftsHold()
{
    for (const ShiftRow& row : Shifts) {
        const Ymd moved =
            row.months != 0 ? ShiftMonths(row.from, row.months) : ShiftYears(row.from, row.years);
        if (moved != row.expected) {
            return false;
        }
    }
    return true;
}
static_assert(ShiftsHold());

// A month is complete only on the same day of the month.
static_assert(WholeMonthsBetween(Ymd{2025, 1, 31}, Ymd{2025, 2, 28}) == 0);
static_assert(WholeMonthsBetween(Ymd{1901, 1, 1}, Ymd{1905, 3, 15}) == 50);
static_assert(WholeYearsBetween(Ymd{2024, 2, 29}, Ymd{2025, 2, 28}) == 0);
static_assert(WholeYearsBetween(Ymd{2024, 2, 29}, Ymd{2025, 3, 1}) == 1);
static_assert(WholeDaysBetween(DaySerialFromYmd(1901, 1, 1), DaySerialFromYmd(1905, 3, 15)) == 1534);
static_assert(WholeMonthsBetween(TDateTime{10}, TDateTime{9}) == -1);

// Keeps the compiler from evaluating a row itself.
template <typename T>
T AtRunTime(T value)
{
    volatile T kept = value;
    return kept;
}

Ymd AtRunTime(const Ymd& date)
{
    return Ymd{AtRunTime(date.Year), AtRunTime(date.Month), AtRunTime(date.Day)};
}

TEST(CompileTimeExamples, hold_at_run_time_too)
{
    for (const SerialRow& row : Serials) {
        SCOPED_TRACE(row.name);
        const Ymd date = AtRunTime(row.date);
        EXPECT_EQ(DaySerialFromYmd(date.Year, date.Month, date.Day), row.serial);
        EXPECT_EQ(YmdFromDaySerial(AtRunTime<TDateTime>(row.serial)), row.date);
        EXPECT_EQ(DayOfWeek(AtRunTime<TDateTime>(row.serial)), row.dayOfWeek);
    }
    for (const ShiftRow& row : Shifts) {
        SCOPED_TRACE(row.name);
        const Ymd from = AtRunTime(row.from);
        const Ymd moved = row.months != 0 ? ShiftMonths(from, AtRunTime(row.months))
                                          : ShiftYears(from, AtRunTime(row.years));
        EXPECT_EQ(moved, row.expected);
    }
}

} // namespace
} // namespace chronika
