// SPDX-License-Identifier: GPL-3.0-or-later
// The best fit of records whose ages drift: widening by whole years, the
// range the most records share, ties to the earliest group, and the records
// left out. The brute-force check is in birth_range_oracle_test.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/best_fit.h"
#include "calc/birth_records.h"
#include "calc/record_cells.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

// Tables of hand-worked cases drive WidenByYears on single birth sets and FindBestFit on lists of
// labelled ones; separate tests cover its agreement with BirthRecords, the refused tolerances and
// the summary made from a fit. Census() turns a date and an age into the set of possible birth
// days. Rows where only the overlap matters use small integers directly as day serials. Records
// are known by their labels, not by their positions, and the results name those left out in the
// same way.
DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

// An age in whole years leaves one year of birth days. Age 45 on 30 Mar 1851 gives 31 Mar 1805 to
// 30 Mar 1806: a day earlier would make the person 46, a day later 44.
BirthSet Census(int year, int month, int day, std::int32_t age)
{
    return BirthSetOf(Day(year, month, day), {age}, AgeRule::Years);
}

struct WidenCase {
    const char* Name;
    BirthSet Set;
    std::int32_t Years;
    BirthSet Widened;
};

// GoogleTest finds this by the argument's namespace and prints the row's name on a failure, so it
// must stay beside the type.
void PrintTo(const WidenCase& row, std::ostream* out)
{
    *out << row.Name;
}

class WidenByYearsTable : public ::testing::TestWithParam<WidenCase> {};

// The first day moves back and the last day forward by the same number of years, so an interval
// grows on both sides.
TEST_P(WidenByYearsTable, moves_each_end_by_the_year_shift)
{
    EXPECT_EQ(WidenByYears(GetParam().Set, GetParam().Years), GetParam().Widened);
}

// Two neighbouring days given as a list, to show that a list turns into an interval only when
// there is a tolerance.
const DaySerial TombstoneDays[] = {Day(1824, 10, 4), Day(1824, 10, 5)};

// An end that would leave the calendar stops at its limit: five years before 1 Jun of year 3 gives
// FirstDaySerial, while the other end still moves in full, from year 4 to year 9.
INSTANTIATE_TEST_SUITE_P(
    Table, WidenByYearsTable,
    ::testing::Values(
        WidenCase{"a_census_by_two_years", BirthSet::Interval(Day(1805, 3, 31), Day(1806, 3, 30)), 2,
                  BirthSet::Interval(Day(1803, 3, 31), Day(1808, 3, 30))},
        // 29 Feb less or plus a year clamps to 28 Feb, as every year shift does.
        WidenCase{"leap_days_clamp_at_both_ends", BirthSet::Interval(Day(1852, 2, 29), Day(1856, 2, 29)), 1,
                  BirthSet::Interval(Day(1851, 2, 28), Day(1857, 2, 28))},
        WidenCase{"a_leap_day_four_years_on_stays", BirthSet::Interval(Day(1852, 2, 29), Day(1852, 2, 29)), 4,
                  BirthSet::Interval(Day(1848, 2, 29), Day(1856, 2, 29))},
        WidenCase{"a_listed_set_becomes_one_interval", BirthSet::Listed(TombstoneDays), 1,
                  BirthSet::Interval(Day(1823, 10, 4), Day(1825, 10, 5))},
        WidenCase{"no_tolerance_keeps_a_list", BirthSet::Listed(TombstoneDays), 0,
                  BirthSet::Listed(TombstoneDays)},
        WidenCase{"the_calendar_s_first_day_holds", BirthSet::Interval(Day(3, 6, 1), Day(4, 6, 1)), 5,
                  BirthSet::Interval(FirstDaySerial, Day(9, 6, 1))},
        WidenCase{"the_calendar_s_last_day_holds", BirthSet::Interval(Day(9996, 1, 1), Day(9997, 1, 1)), 5,
                  BirthSet::Interval(Day(9991, 1, 1), LastDaySerial)},
        WidenCase{"an_empty_set_stays_empty", BirthSet{}, 3, BirthSet{}}),
    [](const ::testing::TestParamInfo<WidenCase>& info) { return std::string(info.param.Name); });

struct FitCase {
    const char* Name;
    std::vector<LabelledSet> Records;
    std::int32_t Years;
    BirthSet Births;
    // Labels of the records that don't contain the fitted range, in the order in which the records
    // were given.
    std::vector<std::uint64_t> LeftOut;
};

void PrintTo(const FitCase& row, std::ostream* out)
{
    *out << row.Name;
}

class BestFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFitTable, fits_the_most_records_and_names_the_rest)
{
    const FitCase& row = GetParam();
    const BestFit fit = FindBestFit(row.Records, row.Years);
    EXPECT_EQ(fit.Births, row.Births);
    EXPECT_EQ(fit.LeftOut, row.LeftOut);
    // A record is either fitted or left out, so the two counts must add up to the whole list, also
    // when it is empty.
    EXPECT_EQ(fit.Fitted, row.Records.size() - row.LeftOut.size());
}

const DaySerial Five[] = {5};
// Days 1 and 9 without those between. Read as a range, they would take in day 5, which would then
// tie with days 8 and 9 and win as the earliest.
const DaySerial OneAndNine[] = {1, 9};

// With two years of tolerance the censuses give 31 Mar 1803 - 30 Mar 1808, 8 Apr 1803 - 7 Apr 1808
// and 3 Apr 1799 - 2 Apr 1804. The latest start and the earliest end leave 8 Apr 1803 - 2 Apr
// 1804, shared by all three.
INSTANTIATE_TEST_SUITE_P(
    Table, BestFitTable,
    ::testing::Values(
        // 1851 widened: 31 Mar 1804 - 30 Mar 1807; 1861: 8 Apr 1804 - 7 Apr
        // 1807; 1871 ("69"): 3 Apr 1800 - 2 Apr 1803.
        FitCase{"a_census_two_years_out_is_left_out",
                {{Census(1851, 3, 30, 45), 2}, {Census(1861, 4, 7, 55), 3}, {Census(1871, 4, 2, 69), 4}},
                1,
                BirthSet::Interval(Day(1804, 4, 8), Day(1807, 3, 30)),
                {4}},
        FitCase{"a_tolerance_wide_enough_fits_every_record",
                {{Census(1851, 3, 30, 45), 2}, {Census(1861, 4, 7, 55), 3}, {Census(1871, 4, 2, 69), 4}},
                2,
                BirthSet::Interval(Day(1803, 4, 8), Day(1804, 4, 2)),
                {}},
        // 1871 "68" widened (3 Apr 1801 - 2 Apr 1804) meets 1851's first three
        // days: that group of two comes before 1851 with 1861, and wins the tie.
        FitCase{"a_tie_goes_to_the_earliest_group",
                {{Census(1851, 3, 30, 45), 2}, {Census(1861, 4, 7, 55), 3}, {Census(1871, 4, 2, 68), 4}},
                1,
                BirthSet::Interval(Day(1804, 3, 31), Day(1804, 4, 2)),
                {3}},
        FitCase{"the_earliest_group_wins_whatever_the_order",
                {{BirthSet::Interval(50, 60), 1}, {BirthSet::Interval(10, 20), 2}},
                0,
                BirthSet::Interval(10, 20),
                {1}},
        FitCase{"records_end_to_end_are_not_joined",
                {{BirthSet::Interval(1, 5), 1}, {BirthSet::Interval(6, 10), 2}},
                0,
                BirthSet::Interval(1, 5),
                {2}},
        FitCase{
            "the_most_records_beat_the_earliest",
            {{BirthSet::Interval(1, 5), 1}, {BirthSet::Interval(20, 40), 2}, {BirthSet::Interval(30, 50), 3}},
            0,
            BirthSet::Interval(30, 40),
            {1}},
        FitCase{
            "listed_days_count_one_by_one",
            {{BirthSet::Listed(OneAndNine), 1}, {BirthSet::Listed(Five), 2}, {BirthSet::Interval(8, 12), 3}},
            0,
            BirthSet::Listed(std::span<const DaySerial>(OneAndNine).subspan(1)),
            {2}},
        FitCase{"a_record_with_no_day_is_left_out",
                {{BirthSet{}, 7}, {BirthSet::Interval(3, 4), 8}},
                0,
                BirthSet::Interval(3, 4),
                {7}},
        FitCase{"no_record_with_a_day_fits_none", {{BirthSet{}, 7}, {BirthSet{}, 8}}, 1, BirthSet{}, {7, 8}},
        FitCase{"no_records_no_answer", {}, 0, BirthSet{}, {}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

TEST(BestFit, without_tolerance_agreeing_records_give_the_common_days)
{
    const DaySerial event = Day(1904, 8, 3);
    // The tombstone age counts back to early October 1824, and both censuses allow that time, so
    // the three records agree.
    const std::vector<LabelledSet> records{
        {BirthSetOf(event, {79, 9, 29}, AgeRule::Tombstone), 2},
        {Census(1851, 3, 30, 26), 3},
        {BirthSetOf(Day(1891, 4, 5), {66}, AgeRule::Years), 4},
    };
    BirthRecords all;
    for (const LabelledSet& record : records) {
        all.Add(record.Set, record.Label);
    }
    // The comparison holds only while the records agree: with no common day, the best fit would
    // still return the largest group.
    ASSERT_FALSE(all.Common().IsEmpty());
    const BestFit fit = FindBestFit(records, 0);
    EXPECT_EQ(fit.Births, all.Common());
    // Sharing days with the census intervals must not turn the tombstone's list into an interval.
    EXPECT_TRUE(fit.Births.IsListed());
    EXPECT_TRUE(fit.LeftOut.empty());
    EXPECT_EQ(fit.Fitted, 3u);
}

TEST(BestFit, a_tolerance_outside_0_to_5_is_refused)
{
    const std::vector<LabelledSet> records{{BirthSet::Interval(1, 2), 1}};
    // The nearest values outside the range on either side. A call that returns instead of throwing
    // reaches ADD_FAILURE and is reported with its number.
    for (const std::int32_t years : {-1, 6}) {
        try {
            FindBestFit(records, years);
            ADD_FAILURE() << years << " was taken";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), "Tolerance Must Be 0 To 5 Years");
        }
    }
}

TEST(BestFit, the_summary_names_the_left_out_and_a_person_with_no_day)
{
    // One summary serves all three calls on purpose: each must replace what the call before it
    // left behind.
    PersonSummary summary;
    const std::vector<LabelledSet> drifting{
        {Census(1851, 3, 30, 45), 2}, {Census(1861, 4, 7, 55), 3}, {Census(1871, 4, 2, 69), 4}};
    SummarizeBestFit(FindBestFit(drifting, 1), summary);
    EXPECT_EQ(summary.Phrase, "BET 8 APR 1804 AND 30 MAR 1807");
    EXPECT_EQ(summary.LeftOut, std::vector<std::uint64_t>{4});
    // A record left out is not a conflict as long as some group of records was fitted.
    EXPECT_EQ(summary.Conflict, std::nullopt);

    const std::vector<LabelledSet> none{{BirthSet{}, 5}, {BirthSet{}, 6}};
    SummarizeBestFit(FindBestFit(none, 1), summary);
    EXPECT_FALSE(summary.HasAnswer());
    EXPECT_TRUE(summary.Phrase.empty());
    ASSERT_TRUE(summary.Conflict.has_value());
    // With no day in any record, the conflict names the first one, label 5; the caller supplies
    // the word put before the number.
    EXPECT_EQ(ConflictText(*summary.Conflict, "line"), "line 5 fits no birth date");

    // The summary of records alone forgets a best fit's left out.
    BirthRecords records;
    records.Add(BirthSet::Interval(1, 2), 1);
    SummarizeRecords(records, summary);
    EXPECT_TRUE(summary.LeftOut.empty());
}

} // namespace
} // namespace chronika
