// SPDX-License-Identifier: GPL-3.0-or-later
// Several records of one person: the common days, and the conflict named by
// the two records furthest apart.
#include <gtest/gtest.h>

#include "calc/birth_records.h"

namespace chronika {
namespace {

// Serials count days: by the texts expected below, 1 is 31 December 1899 and 5 is 4 January 1900.
DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

TEST(BirthRecords, censuses_that_agree_narrow_the_range)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years), 1); // 31 Mar 1805 .. 30 Mar 1806
    records.Add(BirthSetOf(Day(1861, 4, 7), {55}, AgeRule::Years), 2);  // 8 Apr 1805 .. 7 Apr 1806
    // A birth in the common range makes the person 35 or 36 on 6 June 1841, and 36 written to the
    // lower five is also 35. This record therefore agrees without narrowing the range.
    records.Add(BirthSetOf(Day(1841, 6, 6), {35}, AgeRule::Rounded5), 3);
    EXPECT_EQ(records.Count(), 3u);
    EXPECT_EQ(records.Common(), BirthSet::Interval(Day(1805, 4, 8), Day(1806, 3, 30)));
    EXPECT_EQ(records.Conflict(), std::nullopt);
}

TEST(BirthRecords, the_pair_furthest_apart_is_the_conflict)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years), 1); // 31 Mar 1805 .. 30 Mar 1806
    records.Add(BirthSetOf(Day(1861, 4, 7), {52}, AgeRule::Years), 2);  // 8 Apr 1808 .. 7 Apr 1809
    // This set lies between the other two, 369 days after the first and 6 days before the second,
    // so neither of its pairs is the widest.
    records.Add(BirthSetOf(Day(1871, 4, 2), {63}, AgeRule::Years), 3);  // 3 Apr 1807 .. 2 Apr 1808
    ASSERT_TRUE(records.Common().IsEmpty());
    const auto conflict = records.Conflict();
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->First, 1u);
    EXPECT_EQ(conflict->Second, 2u);
    // Subtracts the last day of the earlier set from the first day of the later one: 30 March 1806
    // to 30 March 1808 is 731 days, and 9 more reach 8 April.
    EXPECT_EQ(conflict->DaysApart, 740);
    EXPECT_EQ(conflict->FirstSet, BirthSet::Interval(Day(1805, 3, 31), Day(1806, 3, 30)));
    EXPECT_EQ(conflict->SecondSet, BirthSet::Interval(Day(1808, 4, 8), Day(1809, 4, 7)));
    EXPECT_EQ(
        ConflictText(*conflict, "record"),
        "records 1 and 2 are 740 days apart: BET 31 MAR 1805 AND 30 MAR 1806; BET 8 APR 1808 AND 7 APR 1809");
}

TEST(BirthRecords, a_record_that_fits_no_day_is_named_alone)
{
    BirthRecords records;
    records.Add(BirthSetOf(Day(1851, 3, 30), {45}, AgeRule::Years), 1);
    // Thirty days before 1 March 1901 is 30 January, but by then a whole month has passed, because
    // February had 28 days. No birth gives 0 months and 30 days, so the set is empty and needs no
    // second record to conflict with.
    records.Add(BirthSetOf(Day(1901, 3, 1), {0, 0, 30}, AgeRule::Exact), 2);
    const auto conflict = records.Conflict();
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->First, 2u);
    EXPECT_EQ(conflict->Second, 2u);
    EXPECT_EQ(conflict->DaysApart, 0);
    EXPECT_TRUE(conflict->FirstSet.IsEmpty());
    EXPECT_EQ(ConflictText(*conflict, "line"), "line 2 fits no birth date");
}

TEST(BirthRecords, interleaved_listed_days_name_the_record_that_left_none)
{
    const DaySerial five[] = {5};
    const DaySerial oneAndNine[] = {1, 9};
    BirthRecords records;
    records.Add(BirthSet::Listed(oneAndNine), 1);
    records.Add(BirthSet::Listed(five), 2);
    const auto conflict = records.Conflict();
    ASSERT_TRUE(conflict.has_value());
    EXPECT_EQ(conflict->First, 1u);
    EXPECT_EQ(conflict->Second, 2u);
    // The spans overlap, so there is no gap between their ends. The distance is between listed
    // days: 5 lies 4 from both 1 and 9.
    EXPECT_EQ(conflict->DaysApart, 4);
    EXPECT_EQ(ConflictText(*conflict, "record"),
              "records 1 and 2 are 4 days apart: BET 31 DEC 1899 AND 8 JAN 1900; 4 JAN 1900");
}

TEST(BirthRecords, clear_forgets_every_record)
{
    BirthRecords records;
    // An empty set is a conflict by itself, so anything left over after Clear would show in the
    // checks below.
    records.Add(BirthSet{}, 1);
    records.Clear();
    EXPECT_EQ(records.Count(), 0u);
    EXPECT_EQ(records.Conflict(), std::nullopt);
    records.Add(BirthSet::Interval(1, 2), 2);
    EXPECT_EQ(records.Conflict(), std::nullopt);
}

} // namespace
} // namespace chronika
