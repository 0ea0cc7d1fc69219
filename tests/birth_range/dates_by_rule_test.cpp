// SPDX-License-Identifier: GPL-3.0-or-later
// Dates from an age recorded under a rule, against the brute force of the
// rule's own birth sets: every event day near the answer is tried.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/dates_by_rule.h"

namespace chronika {
namespace {

// With serials the loops below can step from day to day and take the earliest and latest.
DaySerial S(const Ymd& day)
{
    return static_cast<DaySerial>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

// The rows name just the age fields they need, and the others keep the defaults of RecordedAge.
struct RuleCase {
    const char* name;
    RecordedAge age;
    AgeRule rule;
};

void PrintTo(const RuleCase& row, std::ostream* out)
{
    *out << row.name;
}

class DatesByRule : public ::testing::TestWithParam<RuleCase> {};

// The event days whose birth sets hold `birth`, looked for one by one over
// a span wide enough for the age.
std::optional<DateInterval> EventsByBruteForce(DaySerial birth, const RecordedAge& age, AgeRule rule)
{
    // An upper limit for the search, in days, with years taken as 366 and months as 31. The six
    // spare years leave room for rules that accept a person older than the age written, such as
    // rounding to fives. For age 45 this is 51 * 366 = 18666 days. A bracket adds its top as well:
    // 16-26 gives 8052 + 9516 = 17568 days, well past the 26th birthday.
    const DaySerial span =
        (age.Years + 6) * 366 + age.Months * 31 + age.Days + (age.UnderYears ? *age.UnderYears * 366 : 0);
    std::optional<DaySerial> first;
    std::optional<DaySerial> last;
    // The search starts at the birth itself, since an age of zero can be recorded on that day.
    for (DaySerial event = birth; event <= birth + span; ++event) {
        if (BirthSetOf(event, age, rule).Contains(birth)) {
            // value_or keeps the first hit once it is set, while last moves on with each hit. Only
            // the two ends are returned, so a gap between hits would not show.
            first = first.value_or(event);
            last = event;
        }
    }
    // No hit gives nullopt, and the comparison in the test then requires EventsByRule to give
    // nullopt too.
    if (!first) {
        return std::nullopt;
    }
    return DateInterval{YmdFromDaySerial(*first), YmdFromDaySerial(*last)};
}

TEST_P(DatesByRule, event_days_are_those_whose_birth_set_holds_the_birth)
{
    const RuleCase& row = GetParam();
    for (const Ymd birth : {Ymd{1805, 3, 31}, Ymd{1800, 2, 29}, Ymd{1851, 12, 31}, Ymd{1799, 1, 1}}) {
        // A birth known to the day is passed as an interval whose two ends are the same.
        const DateInterval day{birth, birth};
        EXPECT_EQ(EventsByRule(day, row.age, row.rule), EventsByBruteForce(S(birth), row.age, row.rule))
            << birth.Year << '-' << birth.Month << '-' << birth.Day;
    }
}

TEST_P(DatesByRule, births_over_an_event_month_run_from_its_first_set_to_its_last)
{
    const RuleCase& row = GetParam();
    const DateInterval march{{1851, 3, 1}, {1851, 3, 31}};
    const std::optional<DateInterval> births = BirthsByRule(march, row.age, row.rule);
    ASSERT_TRUE(births);
    // The starting values are swapped on purpose: the earliest day starts at the answer's end and
    // the latest at its start. The loop then has to move both to the true ends. Starting from the
    // matching ends would let an answer that is too wide pass.
    DaySerial first = S(births->Last);
    DaySerial last = S(births->First);
    for (DaySerial event = S(march.First); event <= S(march.Last); ++event) {
        const BirthSet set = BirthSetOf(event, row.age, row.rule);
        // An empty set has no first or last day to compare, so event days that fit no birth are
        // passed over.
        if (!set.IsEmpty()) {
            first = std::min(first, set.First());
            last = std::max(last, set.Last());
        }
    }
    EXPECT_EQ(S(births->First), first);
    EXPECT_EQ(S(births->Last), last);
    // One event day gives its own set's ends.
    const DateInterval day{{1851, 3, 30}, {1851, 3, 30}};
    const BirthSet set = BirthSetOf(day.First, row.age, row.rule);
    EXPECT_EQ(BirthsByRule(day, row.age, row.rule),
              (DateInterval{YmdFromDaySerial(set.First()), YmdFromDaySerial(set.Last())}));
}

// Rounded5 appears with 45, a multiple of five, and with 12, which is not one. The age of 79
// years, 9 months and 29 days is repeated under three rules, so a difference between them comes
// from the way each counts and not from the age.
INSTANTIATE_TEST_SUITE_P(
    Table, DatesByRule,
    ::testing::Values(RuleCase{"years", {.Years = 45}, AgeRule::Years},
                      RuleCase{"years_of_an_infant", {.Years = 0}, AgeRule::Years},
                      RuleCase{"months", {.Years = 0, .Months = 3}, AgeRule::Months},
                      RuleCase{"rounded5_of_a_grown_up", {.Years = 45}, AgeRule::Rounded5},
                      RuleCase{"rounded5_of_a_child", {.Years = 12}, AgeRule::Rounded5},
                      RuleCase{"nth_year", {.Years = 5}, AgeRule::NthYear},
                      RuleCase{"bracket", {.Years = 16, .UnderYears = 26}, AgeRule::Bracket},
                      RuleCase{"exact", {.Years = 45, .Months = 2, .Days = 3}, AgeRule::Exact},
                      RuleCase{"exact_at_a_month_end", {.Years = 0, .Months = 1, .Days = 0}, AgeRule::Exact},
                      RuleCase{"anniversary", {.Years = 79, .Months = 9, .Days = 29}, AgeRule::Anniversary},
                      RuleCase{"thirty_day", {.Years = 79, .Months = 9, .Days = 29}, AgeRule::ThirtyDay},
                      RuleCase{"tombstone", {.Years = 79, .Months = 9, .Days = 29}, AgeRule::Tombstone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatesByRuleWorked, a_census_age_45_by_years)
{
    // Someone born on 31 March 1805 turns 46 the day after the census, and someone born on 30
    // March 1806 turns 45 on the day itself, so these are the outermost births.
    const DateInterval census{{1851, 3, 30}, {1851, 3, 30}};
    EXPECT_EQ(BirthsByRule(census, {.Years = 45}, AgeRule::Years),
              (DateInterval{{1805, 3, 31}, {1806, 3, 30}}));
    // The same fact from the other side: this person is 45 from the birthday in 1850 until the day
    // before the next one, which is the census day.
    EXPECT_EQ(EventsByRule({{1805, 3, 31}, {1805, 3, 31}}, {.Years = 45}, AgeRule::Years),
              (DateInterval{{1850, 3, 31}, {1851, 3, 30}}));
}

TEST(DatesByRuleWorked, no_birth_before_the_calendar)
{
    // Going back 45 years from year 5 passes the start of year 1. The answer is nullopt and not a
    // range cut off at the first day of the calendar.
    EXPECT_EQ(BirthsByRule({{5, 1, 1}, {5, 1, 1}}, {.Years = 45}, AgeRule::Years), std::nullopt);
}

} // namespace
} // namespace chronika
