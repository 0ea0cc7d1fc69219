// SPDX-License-Identifier: GPL-3.0-or-later
// Several records of one person: the common days, and the conflict named by
// the two records furthest apart.
#include <gtest/gtest.h>

#include "calc/birth_records.h"

namespace chronika {
namespace {

DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

TEST(BirthRecords, censuses_that_agree_narrow_the_range)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years)); // 31 Mar 1805 .. 30 Mar 1806
    records.Add(BirthSetOf(Day(1861, 4, 7), {55}, AgeRule::Years));  // 8 Apr 1805 .. 7 Apr 1806
    records.Add(BirthSetOf(Day(1841, 6, 6), {35}, AgeRule::Rounded5));
    EXPECT_EQ(records.Count(), 3u);
    EXPECT_EQ(records.Common(), BirthSet::Interval(Day(1805, 4, 8), Day(1806, 3, 30)));
    EXPECT_EQ(records.Conflict(), std::nullopt);
}

TEST(BirthRecords, the_pair_furthest_apart_is_the_conflict)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years)); // 31 Mar 1805 .. 30 Mar 1806
    records.Add(BirthSetOf(Day(1861, 4, 7), {52}, AgeRule::Years));  // 8 Apr 1808 .. 7 Apr 1809
    records.Add(BirthSetOf(Day(1871, 4, 2), {63}, AgeRule::Years));  // 3 Apr 1807 .. 2 Apr 1808
    ASSERT_TRUE(records.Common().IsEmpty());
    const RecordsConflict expected{0, 1, Day(1808, 4, 8) - Day(1806, 3, 30)};
    EXPECT_EQ(records.Conflict(), expected);
    EXPECT_EQ(expected.DaysApart, 740);
}

TEST(BirthRecords, a_record_that_fits_no_day_is_named_alone)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years));
    records.Add(BirthSetOf(Day(1901, 3, 1), {0, 0, 30}, AgeRule::Exact));
    const RecordsConflict expected{1, 1, 0};
    EXPECT_EQ(records.Conflict(), expected);
}

TEST(BirthRecords, interleaved_listed_days_name_the_record_that_left_none)
{
    const DaySerial five[] = {5};
    const DaySerial oneAndNine[] = {1, 9};
    BirthRecords records;
    records.Add(BirthSet::Listed(oneAndNine));
    records.Add(BirthSet::Listed(five));
    const RecordsConflict expected{0, 1, 4};
    EXPECT_EQ(records.Conflict(), expected);
}

TEST(BirthRecords, clear_forgets_every_record)
{
    BirthRecords records;
    records.Add(BirthSet{});
    records.Clear();
    EXPECT_EQ(records.Count(), 0u);
    EXPECT_EQ(records.Conflict(), std::nullopt);
    records.Add(BirthSet::Interval(1, 2));
    EXPECT_EQ(records.Conflict(), std::nullopt);
}

} // namespace
} // namespace chronika
