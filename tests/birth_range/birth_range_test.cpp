// SPDX-License-Identifier: GPL-3.0-or-later
// Worked examples of each rule: the records a family historian meets, with
// the first and last birth day spelled out.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "calc/birth_range.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

// Checks the birth-day sets that BirthSetOf computes against answers worked out by hand. Each
// table row reaches its test through GetParam, its event date is turned into a day serial, and the
// resulting set is compared by its ends and its size. Other tables hold records that must be
// refused with an exact message and forward counts of an age from birth to event. The plain tests
// cover a tombstone's two readings, rule names, events outside the calendar and the arithmetic of
// the sets themselves. Rows are independent and share no state, so one can be added or moved
// freely.
DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

// The age is filled in the order years, months, days, top of the bracket, so {16, 0, 0, 26} reads
// as 16 to under 26 and {45} leaves the rest at their defaults. Days is stated beside the two ends
// because a listed set may have gaps that its ends don't show.
struct RangeCase {
    const char* Name;
    Ymd Event;
    RecordedAge Age;
    AgeRule Rule;
    Ymd First; // {0, 0, 0} with Last: no birth day fits
    Ymd Last;
    std::int64_t Days;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const RangeCase& row, std::ostream* out)
{
    *out << row.Name;
}

class BirthRangeExamples : public ::testing::TestWithParam<RangeCase> {};

// Takes one of two paths: a row without a first day expects an empty set and ends there, while the
// others compare both ends and then the count.
TEST_P(BirthRangeExamples, give_the_stated_first_and_last_day)
{
    const RangeCase& c = GetParam();
    const BirthSet set = BirthSetOf(Day(c.Event.Year, c.Event.Month, c.Event.Day), c.Age, c.Rule);
    // Year 0 can serve as the mark for no answer because the calendar starts at year 1. Last and
    // Days aren't read for such a row.
    if (c.First.Year == 0) {
        EXPECT_TRUE(set.IsEmpty());
        return;
    }
    // A fatal assertion, so that First and Last are not asked of an empty set.
    ASSERT_FALSE(set.IsEmpty());
    EXPECT_EQ(YmdFromDaySerial(set.First()), c.First);
    EXPECT_EQ(YmdFromDaySerial(set.Last()), c.Last);
    // Both ends count: 31 March 1805 to 30 March 1806 is 365 days.
    EXPECT_EQ(set.DayCount(), c.Days);
}

// Aged 45 on 30 March 1851, the latest birth is 30 March 1806, turning 45 that day, and the
// earliest is the day after 30 March 1805, who would be 46. The gravestone rows subtract 79y 9m
// 29d from 3 August 1904: by thirty-day months, 33 - 29 leaves day 4, 19 - 9 leaves month 10 and
// 1903 - 79 leaves 1824. The anniversary count gives 5 October instead. Births on 28 to 31 January
// 1901 all complete a month on 28 February, so they share the age 1 month 1 day on 1 March.
INSTANTIATE_TEST_SUITE_P(
    Table, BirthRangeExamples,
    ::testing::Values(
        RangeCase{
            "census_1851_aged_45", {1851, 3, 30}, {45}, AgeRule::Years, {1805, 3, 31}, {1806, 3, 30}, 365},
        RangeCase{"aged_0_is_the_year_to_the_event_day_itself",
                  {1881, 4, 3},
                  {0},
                  AgeRule::Years,
                  {1880, 4, 4},
                  {1881, 4, 3},
                  365},
        RangeCase{"born_on_census_day_by_our_own_count",
                  {1851, 3, 30},
                  {0, 0, 0},
                  AgeRule::Exact,
                  {1851, 3, 30},
                  {1851, 3, 30},
                  1},
        RangeCase{"same_day_baptism_by_the_mason_s_count",
                  {1851, 3, 30},
                  {0, 0, 0},
                  AgeRule::Anniversary,
                  {1851, 3, 30},
                  {1851, 3, 30},
                  1},
        RangeCase{"same_day_baptism_by_the_clerk_s_count",
                  {1851, 3, 30},
                  {0, 0, 0},
                  AgeRule::ThirtyDay,
                  {1851, 3, 30},
                  {1851, 3, 30},
                  1},
        RangeCase{"infant_0_months_ends_on_the_event",
                  {1880, 6, 1},
                  {0, 0},
                  AgeRule::Months,
                  {1880, 5, 2},
                  {1880, 6, 1},
                  31},
        RangeCase{"under_10_takes_the_event_day",
                  {1800, 8, 4},
                  {0, 0, 0, 10},
                  AgeRule::Bracket,
                  {1790, 8, 5},
                  {1800, 8, 4},
                  3652},
        RangeCase{"a_year_to_a_leap_day_event",
                  {1904, 2, 29},
                  {1},
                  AgeRule::Years,
                  {1902, 3, 1},
                  {1903, 2, 28},
                  365},
        RangeCase{"gravestone_own_count",
                  {1904, 8, 3},
                  {79, 9, 29},
                  AgeRule::Exact,
                  {1824, 10, 5},
                  {1824, 10, 5},
                  1},
        RangeCase{"gravestone_thirty_day",
                  {1904, 8, 3},
                  {79, 9, 29},
                  AgeRule::ThirtyDay,
                  {1824, 10, 4},
                  {1824, 10, 4},
                  1},
        RangeCase{"gravestone_anniversary",
                  {1904, 8, 3},
                  {79, 9, 29},
                  AgeRule::Anniversary,
                  {1824, 10, 5},
                  {1824, 10, 5},
                  1},
        RangeCase{"gravestone_by_both_counts_is_either_day",
                  {1904, 8, 3},
                  {79, 9, 29},
                  AgeRule::Tombstone,
                  {1824, 10, 4},
                  {1824, 10, 5},
                  2},
        RangeCase{"both_counts_on_one_day_list_it_once",
                  {1851, 3, 30},
                  {0, 0, 0},
                  AgeRule::Tombstone,
                  {1851, 3, 30},
                  {1851, 3, 30},
                  1},
        RangeCase{"both_counts_take_the_mason_s_month_end_days",
                  {1901, 3, 1},
                  {0, 1, 1},
                  AgeRule::Tombstone,
                  {1901, 1, 28},
                  {1901, 1, 31},
                  4},
        RangeCase{"thirty_day_carries_30_february_into_march",
                  {1901, 3, 5},
                  {0, 0, 5},
                  AgeRule::ThirtyDay,
                  {1901, 3, 2},
                  {1901, 3, 2},
                  1},
        RangeCase{"thirty_day_landing_on_the_event_fits_no_day",
                  {1901, 3, 1},
                  {0, 0, 1},
                  AgeRule::ThirtyDay,
                  {0, 0, 0},
                  {0, 0, 0},
                  0},
        RangeCase{"thirty_day_carried_onto_the_event_day_fits_no_day",
                  {1901, 3, 2},
                  {0, 0, 2},
                  AgeRule::ThirtyDay,
                  {0, 0, 0},
                  {0, 0, 0},
                  0},
        RangeCase{"anniversary_month_end_births_share_an_age",
                  {1901, 3, 1},
                  {0, 1, 1},
                  AgeRule::Anniversary,
                  {1901, 1, 28},
                  {1901, 1, 31},
                  4},
        RangeCase{"own_count_no_birth_gives_this_age",
                  {1901, 3, 1},
                  {0, 0, 30},
                  AgeRule::Exact,
                  {0, 0, 0},
                  {0, 0, 0},
                  0},
        RangeCase{"infant_3_of_12", {1880, 6, 1}, {0, 3}, AgeRule::Months, {1880, 2, 2}, {1880, 3, 1}, 29},
        RangeCase{"infant_1_year_3_months_is_15_months",
                  {1880, 6, 1},
                  {1, 3},
                  AgeRule::Months,
                  {1879, 2, 2},
                  {1879, 3, 1},
                  28},
        RangeCase{"census_1841_aged_45_is_45_to_49",
                  {1841, 6, 6},
                  {45},
                  AgeRule::Rounded5,
                  {1791, 6, 7},
                  {1796, 6, 6},
                  1827},
        RangeCase{"census_1841_aged_12_is_exact",
                  {1841, 6, 6},
                  {12},
                  AgeRule::Rounded5,
                  {1828, 6, 7},
                  {1829, 6, 6},
                  365},
        RangeCase{"census_1841_aged_47_was_not_rounded",
                  {1841, 6, 6},
                  {47},
                  AgeRule::Rounded5,
                  {1793, 6, 7},
                  {1794, 6, 6},
                  365},
        RangeCase{"in_his_5th_year", {1760, 5, 1}, {5}, AgeRule::NthYear, {1755, 5, 2}, {1756, 5, 1}, 366},
        RangeCase{"us_1830_16_to_under_26",
                  {1830, 6, 1},
                  {16, 0, 0, 26},
                  AgeRule::Bracket,
                  {1804, 6, 2},
                  {1814, 6, 1},
                  3652},
        RangeCase{"us_1790_45_and_over",
                  {1790, 8, 2},
                  {45, 0, 0, OpenBracket},
                  AgeRule::Bracket,
                  {1, 1, 1},
                  {1745, 8, 2},
                  637197},
        RangeCase{"ages_reaching_before_year_1_fit_no_day",
                  {30, 6, 1},
                  {30},
                  AgeRule::Years,
                  {0, 0, 0},
                  {0, 0, 0},
                  0},
        RangeCase{"ages_reaching_into_year_1_stop_at_1_january",
                  {30, 6, 1},
                  {29},
                  AgeRule::Years,
                  {1, 1, 1},
                  {1, 6, 1},
                  152}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.Name); });

// The window shows a tombstone's two readings side by side; together they
// are the rule tombstone's days.
TEST(BirthRange, a_tombstone_gives_each_count_s_days)
{
    // An event and age for which the two counts differ by a day, so swapping them in the result
    // would fail here.
    const DaySerial event = Day(1904, 8, 3);
    const RecordedAge age{79, 9, 29};
    const TombstoneCounts counts = TombstoneBirths(event, age);
    EXPECT_EQ(counts.Anniversary, BirthSetOf(event, age, AgeRule::Anniversary));
    EXPECT_EQ(counts.ThirtyDay, BirthSetOf(event, age, AgeRule::ThirtyDay));
    // The combined rule is the union of both readings, 4 October from the thirty-day count and 5
    // October from the anniversary count.
    const DaySerial both[] = {Day(1824, 10, 4), Day(1824, 10, 5)};
    EXPECT_EQ(BirthSetOf(event, age, AgeRule::Tombstone), BirthSet::Listed(both));
    // A negative age is refused on this path too, not just through BirthSetOf.
    EXPECT_THROW(TombstoneBirths(event, RecordedAge{-1}), Failure);
}

// Going there and back over AllAgeRules also shows that no two of those rules share a name, since
// the second would read back as the first or the reverse.
TEST(BirthRange, rule_names_read_back_to_their_rules)
{
    for (const AgeRule rule : AllAgeRules) {
        EXPECT_EQ(AgeRuleFromName(AgeRuleName(rule)), std::optional<AgeRule>(rule));
    }
    // The spellings are pinned as well, because the round trip would still pass if a name changed
    // in both directions at once.
    EXPECT_EQ(AgeRuleName(AgeRule::NthYear), "nth-year");
    EXPECT_EQ(AgeRuleName(AgeRule::ThirtyDay), "thirty-day");
    EXPECT_EQ(AgeRuleName(AgeRule::Tombstone), "tombstone");
    // Lookup is case-sensitive, and an unknown or empty name gives no value instead of throwing.
    EXPECT_EQ(AgeRuleFromName("Years"), std::nullopt);
    EXPECT_EQ(AgeRuleFromName(""), std::nullopt);
}

// There is no event here: the test uses one valid day for all rows, so a refusal can come only
// from the age and its rule.
struct RefusedCase {
    const char* Name;
    RecordedAge Age;
    AgeRule Rule;
    const char* Message;
};

void PrintTo(const RefusedCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RefusedRecords : public ::testing::TestWithParam<RefusedCase> {};

// Catches the failure by hand because the wording is part of what is checked, which EXPECT_THROW
// alone would not compare.
TEST_P(RefusedRecords, fail_with_a_message)
{
    const RefusedCase& c = GetParam();
    try {
        (void)BirthSetOf(Day(1851, 3, 30), c.Age, c.Rule);
        // Reached only if the call returned normally. FAIL records a fatal failure and leaves the
        // test.
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(failure.what(), c.Message);
    }
}

// The top of a bracket is exclusive, so 16 to under 16 holds no age and is refused just like 26 to
// under 16. Nth years count from 1, the first year being age 0, which makes 0 invalid for that
// rule though it is a valid age under Years.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRecords,
    ::testing::Values(
        RefusedCase{"negative_years", {-1}, AgeRule::Years, "Age Cannot Be Negative"},
        RefusedCase{"negative_days", {1, 0, -2}, AgeRule::Exact, "Age Cannot Be Negative"},
        RefusedCase{"zeroth_year", {0}, AgeRule::NthYear, "Nth Year Starts At 1"},
        RefusedCase{
            "bracket_upside_down", {26, 0, 0, 16}, AgeRule::Bracket, "Bracket Top Must Exceed Its Bottom"},
        RefusedCase{
            "bracket_of_no_years", {16, 0, 0, 16}, AgeRule::Bracket, "Bracket Top Must Exceed Its Bottom"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

// One day past either end is enough to be refused, and the age of 1 is valid in itself, so the
// event is the cause.
TEST(BirthRange, event_outside_the_calendar_fails_as_an_invalid_date)
{
    EXPECT_THROW((void)BirthSetOf(LastDaySerial + 1, RecordedAge{1}, AgeRule::Years), Failure);
    EXPECT_THROW((void)BirthSetOf(FirstDaySerial - 1, RecordedAge{1}, AgeRule::Years), Failure);
}

// Works the other way round from RangeCase: both dates are given and the age is the answer.
struct CountCase {
    const char* Name;
    Ymd Birth;
    Ymd Event;
    AgeSpan Anniversary;
};

void PrintTo(const CountCase& row, std::ostream* out)
{
    *out << row.Name;
}

class AnniversaryCounts : public ::testing::TestWithParam<CountCase> {};

// Whole years are counted from the birth first, then whole months, then the days left over, with a
// day missing from a month held to that month's end.
TEST_P(AnniversaryCounts, count_forward_with_clamped_month_ends)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(AnniversaryAge(c.Birth, c.Event), c.Anniversary);
}

// From 29 February 1896 the eighth year would complete on 29 February 1904, a day after the event.
// That leaves 7 years, then 11 months to 29 January 1904, then 30 days to 28 February. In 1901
// there is no 29 February, so the fifth year completes on the 28th.
INSTANTIATE_TEST_SUITE_P(
    Table, AnniversaryCounts,
    ::testing::Values(
        CountCase{"gravestone", {1824, 10, 5}, {1904, 8, 3}, {79, 9, 29}},
        CountCase{
            "month_end_birth_completes_a_month_on_28_february", {1901, 1, 31}, {1901, 2, 28}, {0, 1, 0}},
        CountCase{"leap_day_birth_completes_a_year_on_28_february", {1896, 2, 29}, {1901, 2, 28}, {5, 0, 0}},
        CountCase{"leap_day_birth_keeps_its_day_in_a_leap_year", {1896, 2, 29}, {1904, 2, 28}, {7, 11, 30}},
        CountCase{"same_day", {1900, 5, 5}, {1900, 5, 5}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.Name); });

// Covers both kinds of set, intervals and listed days, with arguments in either order, since each
// pairing must give the same kind of answer.
TEST(BirthSets, intersect_and_measure_the_gap)
{
    const BirthSet a = BirthSet::Interval(100, 200);
    const BirthSet b = BirthSet::Interval(150, 300);
    const BirthSet c = BirthSet::Interval(205, 210);
    // One day lies inside a and the other inside b, with a gap between them.
    const DaySerial listedDays[] = {120, 205};
    const BirthSet listed = BirthSet::Listed(listedDays);
    EXPECT_EQ(Intersect(a, b), BirthSet::Interval(150, 200));
    EXPECT_TRUE(Intersect(a, c).IsEmpty());
    // The gap is the difference of the nearest days, 205 - 200 = 5, not the 4 days lying between.
    // Sets that overlap are 0 apart.
    EXPECT_EQ(DaysApart(a, c), 5);
    EXPECT_EQ(DaysApart(c, a), 5);
    EXPECT_EQ(DaysApart(a, b), 0);
    const DaySerial only120[] = {120};
    // Intersecting with an interval keeps the listed days inside it, so the result is compared
    // with a listed set.
    EXPECT_EQ(Intersect(listed, a), BirthSet::Listed(only120));
    EXPECT_EQ(Intersect(b, listed), BirthSet::Listed(std::span<const DaySerial>(listedDays + 1, 1)));
    // Measured from the nearest listed day: 120 is 10 before 130, while 205 is 15 after 190.
    // Treating the list as one span from 120 to 205 would wrongly give 0.
    EXPECT_EQ(DaysApart(listed, BirthSet::Interval(130, 190)), 10);
    EXPECT_FALSE(listed.Contains(121));
    EXPECT_EQ(listed.DayCount(), 2);
    // Both ends belong to an interval, so 100 to 200 holds 101 days.
    EXPECT_EQ(a.DayCount(), 101);
}

} // namespace
} // namespace chronika
