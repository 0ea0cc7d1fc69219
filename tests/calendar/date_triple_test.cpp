// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-count moves and counts on year/month/day triples, and the whole
// counts given to the moves on day serials.
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calendar/date_count.h"
#include "calendar/date_shift.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

// Checks that moving a year/month/day triple by whole months or years, and counting them between
// two triples, gives what the same operations give on day serials. Tables of fixed dates pin down
// clamping and year crossing; a sweep then runs both forms over the same days and compares them as
// serials, or by message where they fail. The last two tests stay on serials, with counts that are
// nearly whole or near the int limits.
TDateTime SerialOf(const Ymd& date)
{
    return DaySerialFromYmd(date.Year, date.Month, date.Day);
}

// The serial a move gives, or its failure's message.
template <typename Move>
std::string Outcome(Move move)
{
    // Only Failure becomes text; another exception escapes and fails the test. A serial never
    // matches a failure's message, and two failures must carry the same one. to_string prints six
    // decimals, so serials are compared to that precision.
    try {
        return std::to_string(move());
    } catch (const Failure& failure) {
        return failure.what();
    }
}

struct TripleRow {
    const char* name;
    Ymd from;
    std::int32_t count;
    Ymd expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TripleRow.
void PrintTo(const TripleRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShiftTripleMonths : public ::testing::TestWithParam<TripleRow> {};

TEST_P(ShiftTripleMonths, moves_and_clamps)
{
    EXPECT_EQ(ShiftMonths(GetParam().from, GetParam().count), GetParam().expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. In the last row March plus 10 is month 13, January of year 1: a start in year 0
// passes when the result lies in the range.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftTripleMonths,
    ::testing::Values(TripleRow{"month_end_clamps_in_a_leap_year", {2000, 1, 31}, 1, {2000, 2, 29}},
                      TripleRow{"month_end_clamps_in_a_common_year", {2001, 1, 31}, 1, {2001, 2, 28}},
                      TripleRow{"january_less_one_is_december_before", {2001, 1, 15}, -1, {2000, 12, 15}},
                      TripleRow{"january_less_twelve_is_january_before", {2001, 1, 15}, -12, {2000, 1, 15}},
                      TripleRow{"december_plus_twelve_is_december_after", {2001, 12, 31}, 12, {2002, 12, 31}},
                      TripleRow{"zero_keeps_the_date", {1, 1, 1}, 0, {1, 1, 1}},
                      TripleRow{"year_0_march_reaches_year_1", {0, 3, 1}, 10, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class ShiftTripleYears : public ::testing::TestWithParam<TripleRow> {};

TEST_P(ShiftTripleYears, moves_and_clamps)
{
    EXPECT_EQ(ShiftYears(GetParam().from, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShiftTripleYears,
    ::testing::Values(TripleRow{"leap_day_to_a_common_year_is_28_february", {2000, 2, 29}, 1, {2001, 2, 28}},
                      TripleRow{"leap_day_to_a_leap_year_stays", {2000, 2, 29}, 4, {2004, 2, 29}},
                      TripleRow{"leap_day_to_1900_is_28_february", {2000, 2, 29}, -100, {1900, 2, 28}},
                      TripleRow{"to_the_last_year", {1, 12, 31}, 9998, {9999, 12, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftTriple, fails_outside_years_1_to_9999)
{
    EXPECT_THROW(ShiftMonths(Ymd{9999, 12, 1}, 1), Failure);
    EXPECT_THROW(ShiftMonths(Ymd{1, 1, 1}, -1), Failure);
    EXPECT_THROW(ShiftMonths(Ymd{2000, 1, 1}, INT32_MIN), Failure);
    EXPECT_THROW(ShiftYears(Ymd{9999, 1, 1}, 1), Failure);
    EXPECT_THROW(ShiftYears(Ymd{1, 1, 1}, -1), Failure);
    // 2000 + INT32_MAX does not fit 32 bits, so a plain int sum would overflow before a range
    // check could see it.
    EXPECT_THROW(ShiftYears(Ymd{2000, 1, 1}, INT32_MAX), Failure);
}

TEST(WholeCountsOfTriples, count_as_the_serial_counts_do)
{
    // Moving 31 January by one month clamps to 28 February, yet the count here is 0, because day
    // 31 has not been reached.
    EXPECT_EQ(WholeMonthsBetween(Ymd{2001, 1, 31}, Ymd{2001, 2, 28}), 0);
    EXPECT_EQ(WholeMonthsBetween(Ymd{2001, 1, 31}, Ymd{2001, 3, 31}), 2);
    EXPECT_EQ(WholeYearsBetween(Ymd{2000, 2, 29}, Ymd{2001, 2, 28}), 0);
    EXPECT_EQ(WholeYearsBetween(Ymd{2000, 2, 29}, Ymd{2001, 3, 1}), 1);
}

// Every date from December 1999 to March 2001 (month ends, 29 February),
// moved by counts that cross years and clamp, and past years 1 and 9999:
// the triple moves give the dates of the serial moves, and fail where they
// fail.
TEST(ShiftTriple, agrees_with_the_serial_shifts)
{
    const int first = static_cast<int>(SerialOf({1999, 12, 1}));
    const int last = static_cast<int>(SerialOf({2001, 3, 31}));
    for (int serial = first; serial <= last; ++serial) {
        const Ymd date = YmdFromDaySerial(serial);
        // As years, -1999 takes 2000 to year 1 but 1999 to year 0, and 7999 takes 2000 to 9999 but
        // 2001 to 10000, so the sweep crosses both limits.
        for (const std::int32_t count : {-25, -13, -12, -11, -1, 0, 1, 11, 12, 13, 25, 48, -1999, 7999}) {
            EXPECT_EQ(Outcome([&] { return SerialOf(ShiftMonths(date, count)); }),
                      Outcome([&] { return ShiftMonths(serial, count); }))
                << serial << " " << count;
            EXPECT_EQ(Outcome([&] { return SerialOf(ShiftYears(date, count)); }),
                      Outcome([&] { return ShiftYears(serial, count); }))
                << serial << " " << count;
        }
        // Steps of three days thin out the pairs; since they start at first and not at serial, the
        // gaps still vary from one serial to the next.
        for (int other = first; other <= last; other += 3) {
            if (other < serial)
                continue;
            const Ymd later = YmdFromDaySerial(other);
            EXPECT_EQ(WholeMonthsBetween(date, later), WholeMonthsBetween(serial, other));
            EXPECT_EQ(WholeYearsBetween(date, later), WholeYearsBetween(serial, other));
        }
    }
}

// A whole count is taken without extended truncation; a count that is not
// quite whole must still move by its fraction, and whole counts past the
// int range must still fail.
TEST(ShiftWholeCount, keeps_the_fraction_of_a_nearly_whole_count)
{
    const TDateTime date = SerialOf({2000, 1, 31});
    EXPECT_EQ(ShiftMonths(date, 1), SerialOf({2000, 2, 29}));
    EXPECT_GT(ShiftMonths(date, 1 + 0x1p-40L), ShiftMonths(date, 1));
    EXPECT_LT(ShiftMonths(date, -1 - 0x1p-40L), ShiftMonths(date, -1));
    EXPECT_GT(ShiftYears(date, 1 + 0x1p-40L), ShiftYears(date, 1));
    EXPECT_EQ(ShiftYears(date, -0.0L), date);
}

TEST(ShiftWholeCount, fails_for_whole_counts_past_the_int_range)
{
    const TDateTime date = SerialOf({2000, 1, 31});
    EXPECT_THROW(ShiftMonths(date, 0x1p31L), Failure);
    // This value still fits a 32-bit int, unlike the ones above and below it; here the move fails
    // because its result lies far before year 1.
    EXPECT_THROW(ShiftMonths(date, -0x1p31L), Failure);
    EXPECT_THROW(ShiftMonths(date, -0x1p31L - 1), Failure);
    EXPECT_THROW(ShiftYears(date, 2147483647.0L), Failure);
    EXPECT_THROW(ShiftYears(date, -2147483648.0L), Failure);
}

} // namespace
} // namespace chronika
