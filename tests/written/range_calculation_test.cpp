// SPDX-License-Identifier: GPL-3.0-or-later
// The interval calculations against a scan of every day: the least and
// greatest age over every pair of days, and the runs of days that meet a
// written age, for many random intervals (a fixed seed, so each run checks
// the same cases).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "calc/range_calculation.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

std::int32_t SerialOf(const Ymd& day)
{
    return static_cast<std::int32_t>(DaySerialOfValidYmd(day.Year, day.Month, day.Day));
}

DateInterval IntervalOf(std::int32_t first, std::int32_t last)
{
    return DateInterval{YmdFromDaySerial(first), YmdFromDaySerial(last)};
}

AgeSpan Counted(std::int32_t birth, std::int32_t event, bool monthsOnly)
{
    return CalcAgeAtEvent(birth, event, monthsOnly).Age;
}

TEST(AgeBounds, the_census_example)
{
    // Born "ABT 1806", enumerated 30 March 1851.
    const AgeBounds bounds =
        AgeBoundsBetween({{1806, 1, 1}, {1806, 12, 31}}, {{1851, 3, 30}, {1851, 3, 30}}, false);
    EXPECT_FALSE(bounds.Refused);
    EXPECT_EQ(bounds.Least.Age, (AgeSpan{44, 2, 30}));
    EXPECT_EQ(bounds.Least.AnswerText, "44 Years 2 Months 30 Days ");
    EXPECT_EQ(bounds.Greatest.Age, (AgeSpan{45, 2, 29}));
}

TEST(AgeBounds, equal_the_least_and_greatest_over_every_pair_of_days)
{
    std::mt19937 random(1851);
    const std::int32_t base = SerialOf({1899, 11, 1});
    std::uniform_int_distribution<std::int32_t> start(0, 1200);
    std::uniform_int_distribution<std::int32_t> length(0, 75);
    for (int round = 0; round < 400; ++round) {
        const std::int32_t b1 = base + start(random);
        const std::int32_t b2 = b1 + length(random);
        const std::int32_t e1 = base + start(random);
        const std::int32_t e2 = e1 + length(random);
        const bool monthsOnly = round % 3 == 0;
        std::optional<AgeSpan> least;
        std::optional<AgeSpan> greatest;
        for (std::int32_t b = b1; b <= b2; ++b) {
            for (std::int32_t e = std::max(e1, b + 1); e <= e2; ++e) {
                const AgeSpan age = Counted(b, e, monthsOnly);
                if (!least || AgeBefore(age, *least))
                    least = age;
                if (!greatest || AgeBefore(*greatest, age))
                    greatest = age;
            }
        }
        const AgeBounds bounds = AgeBoundsBetween(IntervalOf(b1, b2), IntervalOf(e1, e2), monthsOnly);
        ASSERT_EQ(bounds.Refused, !least.has_value()) << b1 << ' ' << b2 << ' ' << e1 << ' ' << e2;
        if (least) {
            ASSERT_EQ(bounds.Least.Age, *least) << b1 << ' ' << b2 << ' ' << e1 << ' ' << e2;
            ASSERT_EQ(bounds.Greatest.Age, *greatest) << b1 << ' ' << b2 << ' ' << e1 << ' ' << e2;
        }
    }
}

// Every age the count gives, as the events of one birth move on a day at a
// time and the births before one event move on: never down, never up.
TEST(AgeOrder, age_never_falls_as_the_event_moves_on_nor_rises_as_the_birth_does)
{
    const std::int32_t first = SerialOf({1899, 12, 1});
    const std::int32_t last = SerialOf({1904, 3, 31});
    for (std::int32_t fixed = first; fixed <= last; fixed += 13) {
        for (std::int32_t day = fixed + 2; day <= last; ++day) {
            ASSERT_FALSE(AgeBefore(Counted(fixed, day, false), Counted(fixed, day - 1, false)));
        }
        for (std::int32_t day = first + 1; day < fixed; ++day) {
            ASSERT_FALSE(AgeBefore(Counted(day - 1, fixed, false), Counted(day, fixed, false)));
        }
    }
}

std::optional<DateInterval> ScanBirths(std::int32_t e1, std::int32_t e2, const WrittenAge& age,
                                       std::int32_t from)
{
    std::optional<std::int32_t> first;
    std::int32_t lastFound = FirstDaySerial; // serials before 30 Dec 1899 are negative
    for (std::int32_t e = e1; e <= e2; ++e) {
        for (std::int32_t b = from; b < e; ++b) {
            if (BirthMeets(b, e, age)) {
                if (!first || b < *first)
                    first = b;
                lastFound = std::max(lastFound, b);
            }
        }
    }
    if (!first)
        return std::nullopt;
    return IntervalOf(*first, lastFound);
}

std::optional<DateInterval> ScanEvents(std::int32_t b1, std::int32_t b2, const WrittenAge& age,
                                       std::int32_t to)
{
    std::optional<std::int32_t> first;
    std::int32_t lastFound = FirstDaySerial; // serials before 30 Dec 1899 are negative
    for (std::int32_t b = b1; b <= b2; ++b) {
        for (std::int32_t e = b + 1; e <= to; ++e) {
            if (BirthMeets(b, e, age)) {
                if (!first || e < *first)
                    first = e;
                lastFound = std::max(lastFound, e);
            }
        }
    }
    if (!first)
        return std::nullopt;
    return IntervalOf(*first, lastFound);
}

TEST(WrittenAgeRuns, births_and_events_equal_a_scan_of_every_day)
{
    using R = AgeReading;
    const WrittenAge ages[] = {
        {R::Below, {1, 0, 0}},         {R::Below, {0, 2, 10}},       {R::Above, {2, 0, 0}},
        {R::Above, {1, 1, 1}},         {R::InfantMonths, {0, 3, 0}}, {R::InfantMonths, {0, 0, 0}},
        {R::InfantMonths, {0, 13, 0}}, {R::NthYear, {1, 0, 0}},      {R::NthYear, {3, 0, 0}}};
    std::mt19937 random(1841);
    const std::int32_t base = SerialOf({1900, 1, 1});
    std::uniform_int_distribution<std::int32_t> start(0, 800);
    std::uniform_int_distribution<std::int32_t> length(0, 40);
    // Ages up to 3 years: a scan four years wide sees every day that meets one.
    constexpr std::int32_t Window = 4 * 366;
    for (int round = 0; round < 12; ++round) {
        for (const WrittenAge& age : ages) {
            const std::int32_t d1 = base + Window + start(random);
            const std::int32_t d2 = d1 + length(random);
            std::optional<DateInterval> births = ScanBirths(d1, d2, age, d1 - Window);
            std::optional<DateInterval> events = ScanEvents(d1, d2, age, d2 + Window);
            if (age.Reading == AgeReading::Above) {
                // Open-ended: beyond the scan, to the ends of the calendar.
                births->First = Ymd{1, 1, 1};
                events->Last = Ymd{9999, 12, 31};
            }
            ASSERT_EQ(BirthsFor(IntervalOf(d1, d2), age), births)
                << d1 << ' ' << d2 << ' ' << static_cast<int>(age.Reading);
            ASSERT_EQ(EventsFor(IntervalOf(d1, d2), age), events)
                << d1 << ' ' << d2 << ' ' << static_cast<int>(age.Reading);
        }
    }
}

// The scans of the test above where the calendar ends and the months do:
// runs cut off by 1 Jan 0001 and 31 Dec 9999 (an end of the given interval
// that admits no day at all), 29 Feb of a leap year and of a century that
// is none, and the 31st of a month before a month of 30 days.
struct EdgeRow {
    const char* name;
    Ymd anchor;
};

const EdgeRow EdgeRows[] = {
    {"first_days_of_the_calendar", {1, 1, 1}},
    {"first_leap_day_of_the_calendar", {4, 2, 29}},
    {"leap_day_of_a_leap_century", {2000, 2, 29}},
    {"end_of_february_of_a_century_not_leap", {1900, 2, 28}},
    {"end_of_a_month_of_31_before_one_of_30", {1901, 3, 31}},
    {"end_of_january", {1903, 1, 31}},
    {"last_leap_day_of_the_calendar", {9996, 2, 29}},
    {"last_days_of_the_calendar", {9999, 12, 31}},
};

TEST(WrittenAgeRuns, births_and_events_equal_a_scan_of_every_day_at_the_edges)
{
    using R = AgeReading;
    const WrittenAge ages[] = {{R::Below, {1, 0, 0}},        {R::Below, {0, 1, 0}},
                               {R::Above, {2, 0, 0}},        {R::Above, {0, 1, 30}},
                               {R::InfantMonths, {0, 1, 0}}, {R::InfantMonths, {0, 0, 0}},
                               {R::NthYear, {1, 0, 0}},      {R::NthYear, {3, 0, 0}}};
    // Intervals ending on the anchor, around it and starting on it.
    struct Around {
        std::int32_t before;
        std::int32_t length;
    };
    const Around arounds[] = {{0, 0}, {3, 3}, {2, 5}, {0, 4}, {31, 33}};
    constexpr std::int32_t Window = 4 * 366;
    for (const EdgeRow& row : EdgeRows) {
        const std::int32_t anchor = SerialOf(row.anchor);
        for (const Around& around : arounds) {
            const std::int32_t d1 = std::max(FirstDaySerial, anchor - around.before);
            const std::int32_t d2 = std::min(LastDaySerial, d1 + around.length);
            for (const WrittenAge& age : ages) {
                std::optional<DateInterval> births =
                    ScanBirths(d1, d2, age, std::max(FirstDaySerial, d1 - Window));
                std::optional<DateInterval> events =
                    ScanEvents(d1, d2, age, std::min(LastDaySerial, d2 + Window));
                if (age.Reading == AgeReading::Above) {
                    if (births)
                        births->First = Ymd{1, 1, 1};
                    if (events)
                        events->Last = Ymd{9999, 12, 31};
                }
                ASSERT_EQ(BirthsFor(IntervalOf(d1, d2), age), births)
                    << row.name << ' ' << d1 << ' ' << d2 << ' ' << static_cast<int>(age.Reading);
                ASSERT_EQ(EventsFor(IntervalOf(d1, d2), age), events)
                    << row.name << ' ' << d1 << ' ' << d2 << ' ' << static_cast<int>(age.Reading);
            }
        }
    }
}

// Where the calendar ends, none of the days before 1 Jan 0001 or after
// 31 Dec 9999 is found; the scans above check both ends meet.
TEST(WrittenAgeRuns, no_run_reaches_past_the_ends_of_the_calendar)
{
    const WrittenAge under1{AgeReading::Below, {1, 0, 0}};
    EXPECT_EQ(BirthsFor({{1, 1, 1}, {1, 1, 1}}, under1), std::nullopt);
    EXPECT_EQ(BirthsFor({{1, 1, 1}, {1, 1, 3}}, under1), (DateInterval{{1, 1, 1}, {1, 1, 2}}));
    EXPECT_EQ(EventsFor({{9999, 12, 31}, {9999, 12, 31}}, under1), std::nullopt);
    EXPECT_EQ(EventsFor({{9999, 12, 29}, {9999, 12, 31}}, under1),
              (DateInterval{{9999, 12, 30}, {9999, 12, 31}}));
    const WrittenAge over2{AgeReading::Above, {2, 0, 0}};
    EXPECT_EQ(BirthsFor({{1, 1, 1}, {3, 1, 1}}, over2), std::nullopt);
    EXPECT_EQ(EventsFor({{9997, 12, 31}, {9999, 12, 31}}, over2), std::nullopt);
}

TEST(WrittenAgeRuns, an_exact_age_shifted_out_of_the_calendar_is_an_invalid_date)
{
    const WrittenAge aged45{AgeReading::Exact, {45, 0, 0}};
    EXPECT_EQ(BirthsFor({{46, 2, 28}, {46, 3, 1}}, aged45), (DateInterval{{1, 2, 28}, {1, 3, 1}}));
    EXPECT_THROW(BirthsFor({{45, 12, 31}, {46, 1, 1}}, aged45), Failure);
    EXPECT_EQ(EventsFor({{9954, 2, 28}, {9954, 12, 31}}, aged45),
              (DateInterval{{9999, 2, 28}, {9999, 12, 31}}));
    EXPECT_THROW(EventsFor({{9954, 12, 31}, {9955, 1, 1}}, aged45), Failure);
    // 29 Feb plus whole years lands on 28 Feb where the year has none.
    EXPECT_EQ(EventsFor({{2000, 2, 29}, {2000, 2, 29}}, WrittenAge{AgeReading::Exact, {1, 0, 0}}),
              (DateInterval{{2001, 2, 28}, {2001, 2, 28}}));
}

TEST(WrittenAgeRuns, an_exact_age_gives_the_single_day_modes_day_at_each_end)
{
    const WrittenAge aged45{AgeReading::Exact, {45, 0, 0}};
    EXPECT_EQ(BirthsFor({{1851, 3, 30}, {1851, 3, 30}}, aged45),
              (DateInterval{{1806, 3, 30}, {1806, 3, 30}}));
    EXPECT_EQ(EventsFor({{1806, 1, 1}, {1806, 12, 31}}, aged45),
              (DateInterval{{1851, 1, 1}, {1851, 12, 31}}));
}

TEST(WrittenAgeRuns, the_census_infant_and_the_burial_register)
{
    // "3/12" on census night 30 March 1851: three whole months.
    EXPECT_EQ(BirthsFor({{1851, 3, 30}, {1851, 3, 30}}, {AgeReading::InfantMonths, {0, 3, 0}}),
              (DateInterval{{1850, 12, 1}, {1850, 12, 30}}));
    // Buried 4 May 1790 "in his 5th year": four whole years.
    EXPECT_EQ(BirthsFor({{1790, 5, 4}, {1790, 5, 4}}, {AgeReading::NthYear, {5, 0, 0}}),
              (DateInterval{{1785, 5, 5}, {1786, 5, 4}}));
}

} // namespace
} // namespace chronika
