// SPDX-License-Identifier: GPL-3.0-or-later
// An AGE at an event: how each way of writing one is read, and its birth
// days over a dated range against a brute-force scan of every birth day and
// every event day of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "calc/calculation.h"
#include "calc/gedcom_age.h"
#include "calendar/date_shift.h"

namespace chronika {
namespace {

using F = GedcomAgeForm;

DaySerial SerialOf(const Ymd& date)
{
    return static_cast<DaySerial>(DaySerialFromYmd(date.Year, date.Month, date.Day));
}

struct ReadingRow {
    const char* name;
    const char* text;
    std::optional<GedcomAge> expected;
};

void PrintTo(const ReadingRow& row, std::ostream* out)
{
    *out << row.name;
}

class AgeReading : public ::testing::TestWithParam<ReadingRow> {};

TEST_P(AgeReading, names_the_form_and_the_rule)
{
    const ReadingRow& row = GetParam();
    EXPECT_EQ(GedcomAgeFromText(row.text), row.expected);
}

GedcomAge Counted(AgeRule rule, AgeSpan age)
{
    return GedcomAge{F::Counted, rule, age, false};
}
GedcomAge Of(F form, AgeSpan age)
{
    return GedcomAge{form, AgeRule::Years, age, false};
}

INSTANTIATE_TEST_SUITE_P(
    Table, AgeReading,
    ::testing::Values(
        ReadingRow{"years_at_last_birthday", "45y", Counted(AgeRule::Years, {45, 0, 0})},
        ReadingRow{"zero_years_is_under_one", "0y", Counted(AgeRule::Years, {0, 0, 0})},
        ReadingRow{"years_and_months_in_whole_months", "45y 3m", Counted(AgeRule::Months, {45, 3, 0})},
        ReadingRow{"months_alone", "3m", Counted(AgeRule::Months, {0, 3, 0})},
        ReadingRow{"days_alone", "10d", Of(F::Days, {0, 0, 10})},
        ReadingRow{"weeks_as_days", "2w", Of(F::Days, {0, 0, 14})},
        ReadingRow{"zero_days_is_the_day", "0d", Of(F::Days, {0, 0, 0})},
        ReadingRow{"all_three_exact", "45y 3m 10d", Counted(AgeRule::Exact, {45, 3, 10})},
        ReadingRow{"years_and_days_exact", "45y 10d", Counted(AgeRule::Exact, {45, 0, 10})},
        ReadingRow{"under", "< 1y", Of(F::Below, {1, 0, 0})},
        ReadingRow{"at_least", ">45y", Of(F::AtLeast, {45, 0, 0})},
        ReadingRow{"child_under_eight", "CHILD", Of(F::Below, {8, 0, 0})},
        ReadingRow{"infant_under_one", "infant", Of(F::Below, {1, 0, 0})},
        ReadingRow{"stillborn_the_day_itself", "STILLBORN", Of(F::Days, {0, 0, 0})},
        ReadingRow{"bare_number_is_years", "45", GedcomAge{F::Counted, AgeRule::Years, {45, 0, 0}, true}},
        ReadingRow{"blanks_around", "  45y ", Counted(AgeRule::Years, {45, 0, 0})},
        ReadingRow{"malformed_unit", "45x", std::nullopt},
        ReadingRow{"units_out_of_order", "3m 45y", std::nullopt}, ReadingRow{"empty", "", std::nullopt},
        ReadingRow{"five_digit_number", "12345", std::nullopt}, ReadingRow{"negative", "-5y", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgeAtEvent, census_day_age_45_is_a_year_of_births)
{
    const DaySerial census = SerialOf({1851, 3, 30});
    const BirthSet births = BirthDaysOfAge(*GedcomAgeFromText("45y"), census, census);
    EXPECT_EQ(births, BirthSet::Interval(SerialOf({1805, 3, 31}), SerialOf({1806, 3, 30})));
}

TEST(AgeAtEvent, over_a_year_of_event_days_age_45_spans_two_years_of_births)
{
    const BirthSet births =
        BirthDaysOfAge(*GedcomAgeFromText("45y"), SerialOf({1851, 1, 1}), SerialOf({1851, 12, 31}));
    EXPECT_EQ(births, BirthSet::Interval(SerialOf({1805, 1, 2}), SerialOf({1806, 12, 31})));
}

TEST(AgeAtEvent, at_least_includes_its_end)
{
    const DaySerial day = SerialOf({1851, 3, 30});
    const BirthSet births = BirthDaysOfAge(*GedcomAgeFromText("> 45y"), day, day);
    EXPECT_EQ(births, BirthSet::Interval(FirstDaySerial, SerialOf({1806, 3, 30})));
}

// The slow reading of "an event day E gives birth day B the age".
bool Gives(const GedcomAge& age, DaySerial birth, DaySerial event)
{
    if (birth > event)
        return false;
    const AgeSpan own = CalcAgeAtEvent(birth, event, false).Age;
    const std::int32_t months = CalcAgeAtEvent(birth, event, true).Age.Months;
    const std::int32_t written = 12 * age.Age.Years + age.Age.Months;
    const bool daysOnly = age.Age.Years == 0 && age.Age.Months == 0;
    switch (age.Form) {
    case F::Days:
        return event - birth == age.Age.Days;
    case F::Below:
        return daysOnly ? event - birth < age.Age.Days : months < written;
    case F::AtLeast:
        return daysOnly ? event - birth >= age.Age.Days : months >= written;
    case F::Counted:
        break;
    }
    switch (age.Rule) {
    case AgeRule::Years:
        return own.Years == age.Age.Years;
    case AgeRule::Months:
        return months == written;
    case AgeRule::NthYear:
        return own.Years == age.Age.Years - 1;
    case AgeRule::Exact:
        return birth == event ? age.Age == AgeSpan{} : own == age.Age;
    default:
        return false;
    }
}

class Maker {
public:
    explicit Maker(unsigned seed) : random_(seed) {}
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Event days near month ends and 28 Feb to 1 Mar, some in the first
    // years of the calendar.
    DaySerial Event()
    {
        const int year = Pick(0, 5) == 0 ? Pick(1, 12) : Pick(1600, 2100);
        const int month = Pick(1, 12);
        const int length = MonthLength(year, month);
        const int day = Pick(0, 1) == 0 ? length - Pick(0, 3) : Pick(1, length);
        return std::max<DaySerial>(SerialOf({year, month, day}), FirstDaySerial + 1);
    }

    GedcomAge Age()
    {
        GedcomAge age;
        const int kind = Pick(0, 6);
        const int years = Pick(0, 3) == 0 ? Pick(0, 3) : Pick(0, 90);
        switch (kind) {
        case 0:
            age = Counted(AgeRule::Years, {years, 0, 0});
            break;
        case 1:
            age = Counted(AgeRule::Months, {years % 4, Pick(0, 11), 0});
            break;
        case 2:
            age = Counted(AgeRule::Exact, {years, Pick(0, 11), Pick(0, 30)});
            break;
        case 3:
            age = Of(F::Days, {0, 0, Pick(0, 60)});
            break;
        case 4:
            age = Of(F::Below,
                     Pick(0, 1) == 0 ? AgeSpan{years % 3, Pick(0, 11), 0} : AgeSpan{0, 0, Pick(0, 40)});
            break;
        case 5:
            age =
                Of(F::AtLeast, Pick(0, 1) == 0 ? AgeSpan{years, Pick(0, 11), 0} : AgeSpan{0, 0, Pick(0, 40)});
            break;
        default:
            age = Counted(AgeRule::NthYear, {std::max(1, years), 0, 0});
            break;
        }
        return age;
    }

private:
    std::mt19937 random_;
};

// Every birth day in a window from before the earliest the age reaches back
// to just after the range, by every event day of the range. The exact rule
// over more than one event day is given as an interval: the first and last
// birth days some event day gives, with the few days between that a month
// end leaves out of every count.
TEST(AgeAtEvent, union_over_a_dated_range_is_every_birth_day_some_event_day_gives)
{
    Maker make(23);
    for (int round = 0; round < 300; ++round) {
        const GedcomAge age = make.Age();
        const DaySerial first = make.Event();
        const DaySerial last = std::min<DaySerial>(LastDaySerial, first + make.Pick(0, 3) * make.Pick(0, 40));
        const BirthSet births = BirthDaysOfAge(age, first, last);
        const bool hull = age.Form == F::Counted && age.Rule == AgeRule::Exact && first < last;
        // The window: from a year and more before the farthest the age
        // reaches to a little after the nearest (after the range for an
        // age under a limit, whose days run up to the event).
        const std::int64_t far =
            first - (366LL * (age.Age.Years + 2) + 31LL * age.Age.Months + age.Age.Days + 40);
        const std::int64_t near =
            age.Form == F::Below ? last + 1
                                 : last - (365LL * age.Age.Years + 28LL * age.Age.Months + age.Age.Days) + 40;
        const DaySerial from = static_cast<DaySerial>(
            std::max<std::int64_t>(FirstDaySerial, age.Form == F::AtLeast ? near - 800 : far));
        const DaySerial to = static_cast<DaySerial>(std::min<std::int64_t>(last + 1, near));
        std::optional<DaySerial> lowest;
        std::optional<DaySerial> highest;
        for (DaySerial birth = from; birth <= to; ++birth) {
            bool some = false;
            for (DaySerial event = first; event <= last && !some; ++event)
                some = Gives(age, birth, event);
            if (some) {
                if (!lowest)
                    lowest = birth;
                highest = birth;
            }
            if (hull && !some)
                continue;
            ASSERT_EQ(births.Contains(birth), some)
                << "round " << round << ", birth " << birth << ", events " << first << " to " << last
                << ", age " << age.Age.Years << "y " << age.Age.Months << "m " << age.Age.Days << "d form "
                << static_cast<int>(age.Form) << " rule " << static_cast<int>(age.Rule);
        }
        if (hull) {
            ASSERT_EQ(births.IsEmpty(), !lowest) << "round " << round;
            if (lowest) {
                EXPECT_EQ(births.First(), *lowest) << "round " << round;
                EXPECT_EQ(births.Last(), *highest) << "round " << round;
            }
        }
    }
}

} // namespace
} // namespace chronika
