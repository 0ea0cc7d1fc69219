// SPDX-License-Identifier: GPL-3.0-or-later
// Where to look next: the censuses of a person's likely lifetime with the
// ages each should show (1841's rounded down to 5s), and alive on a day,
// certainly, possibly or certainly not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree/where_to_look.h"

namespace chronika::tree {
namespace {

DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

EventDays OneDay(int year, int month, int day)
{
    EventDays days;
    days.First = days.Last = Day(year, month, day);
    days.Status = DateStatus::Days;
    return days;
}

// Born in the year of births a census age of 45 in 1851 allows; no death.
const LikelyLife Estimated{.BirthFirst = Day(1805, 3, 31), .BirthLast = Day(1806, 3, 30)};
// Born 14 Feb 1806, died 2 Jan 1852.
const LikelyLife Dated{
    .BirthFirst = Day(1806, 2, 14), .BirthLast = Day(1806, 2, 14), .Death = OneDay(1852, 1, 2)};

std::vector<std::string> Lines(const std::vector<CensusToSearch>& censuses)
{
    std::vector<std::string> lines;
    for (const CensusToSearch& census : censuses) {
        lines.push_back(std::string(census.Census->Code) + ": " + std::to_string(census.Youngest) + "-"
                        + std::to_string(census.Oldest));
    }
    return lines;
}

TEST(CensusesToSearch, a_dated_life_lists_each_census_between_birth_and_death_with_its_age)
{
    EXPECT_EQ(Lines(CensusesToSearch(Dated, 110)),
              (std::vector<std::string>{"EW1841: 35-35", "EW1851: 45-45", "US1810: 4-4", "US1820: 14-14",
                                        "US1830: 24-24", "US1840: 34-34", "US1850: 44-44"}));
}

TEST(CensusesToSearch, a_year_of_births_gives_two_ages_where_the_census_day_falls_inside_it)
{
    const std::vector<std::string> lines = Lines(CensusesToSearch(Estimated, 110));
    // 1841: 35 or 36 at last birthday, both written 35; 1851 on 30 March,
    // the last day of the births: 45 whatever the day; 1861 on 7 April: 55 or 56.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "EW1841: 35-35");
    EXPECT_EQ(lines[1], "EW1851: 45-45");
    EXPECT_EQ(lines[2], "EW1861: 55-56");
    // Without a death, the lifespan threshold ends the list: 110 years
    // after 30 Mar 1806 takes in 1911 and 1910, not 1921 or 1920.
    EXPECT_EQ(lines[7], "EW1911: 105-106");
    EXPECT_EQ(lines.back(), "US1910: 104-105");
}

struct AliveCase {
    const char* name;
    const LikelyLife* life;
    DaySerial day;
    Alive alive;
};

class AliveOnDay : public ::testing::TestWithParam<AliveCase> {};

TEST_P(AliveOnDay, follows_the_births_the_death_and_the_lifespan)
{
    EXPECT_EQ(AliveOn(*GetParam().life, GetParam().day, 110), GetParam().alive);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AliveOnDay,
    ::testing::Values(
        AliveCase{"before_the_birth", &Dated, Day(1806, 2, 13), Alive::CertainlyNot},
        AliveCase{"on_the_birth_day", &Dated, Day(1806, 2, 14), Alive::Certainly},
        AliveCase{"between_birth_and_death", &Dated, Day(1830, 1, 1), Alive::Certainly},
        AliveCase{"on_the_death_day", &Dated, Day(1852, 1, 2), Alive::Possibly},
        AliveCase{"after_the_death", &Dated, Day(1852, 1, 3), Alive::CertainlyNot},
        AliveCase{"inside_the_year_of_births", &Estimated, Day(1805, 12, 1), Alive::Possibly},
        AliveCase{"without_a_death_never_certain", &Estimated, Day(1850, 1, 1), Alive::Possibly},
        AliveCase{"on_the_last_day_of_the_lifespan", &Estimated, Day(1916, 3, 30), Alive::Possibly},
        AliveCase{"past_the_lifespan", &Estimated, Day(1916, 3, 31), Alive::CertainlyNot}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika::tree
