// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/calculation.h"
#include "calculation_fixture.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

using testing::Day;
using testing::DayFirstEnglish;

// Pins the date arithmetic: the age between two days, the birth or event date that an age leads
// to, and RunCalculation, which picks one of the three by mode and adds the answer text. Rows hold
// dates as Ymd; Day turns them into serials for the call, and computed serials are turned back for
// the comparison. Two kinds of bad input are kept apart: a birth on or after the event gives a
// normal outcome with a refusal text and a zero age, while a result outside the years 1 to 9999
// throws Failure.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
// Its absolute value, 2147483648, is one more than Int32Max, so negating it does not fit in 32
// signed bits.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// --- Age at an event --------------------------------------------------------

struct AgeRow {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and hold only letters, digits and underscores.
    const char* name;
    Ymd birth;
    Ymd event;
    bool monthsOnly;
    // The whole text, including the blank that ends a counted age; the refusal text has no such
    // blank.
    const char* answer;
    // With monthsOnly set, Years is 0 and Months holds the full count, so 4 years 2 months become
    // 50 months.
    AgeSpan age;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name as the
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const AgeRow& row, std::ostream* out)
{
    *out << row.name;
}

class AgeAtEvent : public ::testing::TestWithParam<AgeRow> {};

// The text and the counted span are checked separately, because the span is what the log line is
// written from.
TEST_P(AgeAtEvent, answers_and_counts_the_age)
{
    const AgeRow& row = GetParam();
    const AgeAnswer result =
        CalcAgeAtEvent(Day(row.birth.Year, row.birth.Month, row.birth.Day),
                       Day(row.event.Year, row.event.Month, row.event.Day), row.monthsOnly);
    EXPECT_EQ(result.AnswerText, row.answer);
    EXPECT_EQ(result.Age, row.age);
}

// Years come off the event first, then months, and the days left down to the birth are counted.
// For 1 March 2000 to 29 February 2004, 3 years back is 28 February 2001 after clamping, 11 months
// more is 28 March 2000, and 27 days remain. For a birth on 29 February 2000, a year back from 28
// February 2001 is 28 February 2000, before the birth, so only 11 months count. Adding to the
// birth instead would change such month-end rows.
INSTANTIATE_TEST_SUITE_P(
    Table, AgeAtEvent,
    ::testing::Values(
        AgeRow{
            "years_months_days", {1901, 1, 1}, {1905, 3, 15}, false, "4 Years 2 Months 14 Days ", {4, 2, 14}},
        AgeRow{"months_only_counts_all_months",
               {1901, 1, 1},
               {1905, 3, 15},
               true,
               "50 Months 14 Days ",
               {0, 50, 14}},
        AgeRow{
            "half_a_century", {1850, 8, 20}, {1901, 3, 31}, false, "50 Years 7 Months 11 Days ", {50, 7, 11}},
        AgeRow{"half_a_century_in_months",
               {1850, 8, 20},
               {1901, 3, 31},
               true,
               "607 Months 11 Days ",
               {0, 607, 11}},
        AgeRow{"leap_day_birth_not_a_year_on_28_feb",
               {2000, 2, 29},
               {2001, 2, 28},
               false,
               "0 Years 11 Months 28 Days ",
               {0, 11, 28}},
        AgeRow{"words_stay_plural_for_one",
               {2001, 1, 31},
               {2001, 3, 1},
               false,
               "0 Years 1 Months 1 Days ",
               {0, 1, 1}},
        AgeRow{"clamped_month_end_leaves_no_day",
               {2001, 4, 30},
               {2001, 5, 31},
               false,
               "0 Years 1 Months 0 Days ",
               {0, 1, 0}},
        AgeRow{"month_back_from_leap_day",
               {1999, 12, 31},
               {2000, 2, 29},
               false,
               "0 Years 1 Months 29 Days ",
               {0, 1, 29}},
        AgeRow{"years_off_leap_day_clamp_to_28_feb",
               {2000, 3, 1},
               {2004, 2, 29},
               false,
               "3 Years 11 Months 27 Days ",
               {3, 11, 27}},
        AgeRow{"one_day", {1901, 1, 1}, {1901, 1, 2}, false, "0 Years 0 Months 1 Days ", {0, 0, 1}},
        AgeRow{"whole_calendar_range",
               {1, 1, 1},
               {9999, 12, 31},
               false,
               "9998 Years 11 Months 30 Days ",
               {9998, 11, 30}},
        AgeRow{"whole_calendar_range_in_months",
               {1, 1, 1},
               {9999, 12, 31},
               true,
               "119987 Months 30 Days ",
               {0, 119987, 30}},
        AgeRow{
            "equal_dates_refused", {1901, 1, 1}, {1901, 1, 1}, false, "Birth On Or Before Event", {0, 0, 0}},
        AgeRow{"equal_dates_refused_in_months",
               {1901, 1, 1},
               {1901, 1, 1},
               true,
               "Birth On Or Before Event",
               {0, 0, 0}},
        AgeRow{"birth_after_event_refused",
               {1905, 3, 15},
               {1901, 1, 1},
               false,
               "Birth On Or Before Event",
               {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Birth and event dates from an age ----------------------------------------

struct ShiftRow {
    // Used as the test's name, so it must be unique within its own table; the birth and event
    // tables may share one, as month_end_clamped does.
    const char* name;
    Ymd from; // the event date for a birth date, the birth date for an event date
    // Years, months, days. Parts may be negative, which turns the direction of the shift, and are
    // not limited to 11 months or 30 days.
    AgeSpan age;
    Ymd expected;
};

void PrintTo(const ShiftRow& row, std::ostream* out)
{
    *out << row.name;
}

class BirthDateFromAge : public ::testing::TestWithParam<ShiftRow> {};

// The order shows in the first row: a day back from 1 March 2001 is 28 February, and a month back
// from there is 28 January. Months first would give 1 February and then 31 January.
TEST_P(BirthDateFromAge, goes_back_days_then_months_then_years)
{
    const ShiftRow& row = GetParam();
    const TDateTime birth = CalcBirthDate(Day(row.from.Year, row.from.Month, row.from.Day), row.age);
    EXPECT_EQ(YmdFromDaySerial(birth), row.expected);
}

// Month ends clamp, so a month back from 31 March 2001 is 28 February. Oversized parts carry over:
// 18 months back from March 1905 is September 1903, and 40 days back from 15 March 1905 is 3
// February. The last row lands exactly on the first day the calendar holds.
INSTANTIATE_TEST_SUITE_P(
    Table, BirthDateFromAge,
    ::testing::Values(ShiftRow{"day_back_then_month_back", {2001, 3, 1}, {0, 1, 1}, {2001, 1, 28}},
                      ShiftRow{"month_end_clamped", {2001, 3, 31}, {0, 1, 0}, {2001, 2, 28}},
                      ShiftRow{"undoes_the_age_at_event", {1905, 3, 15}, {4, 2, 14}, {1901, 1, 1}},
                      ShiftRow{"zero_age_is_the_event_date", {1905, 3, 15}, {0, 0, 0}, {1905, 3, 15}},
                      ShiftRow{"eighteen_months", {1905, 3, 15}, {0, 18, 0}, {1903, 9, 15}},
                      ShiftRow{"forty_days", {1905, 3, 15}, {0, 0, 40}, {1905, 2, 3}},
                      ShiftRow{"negative_age_goes_forward", {1900, 1, 1}, {-1, 0, 0}, {1901, 1, 1}},
                      ShiftRow{"first_day_of_range", {1, 1, 2}, {0, 0, 1}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class EventDateFromAge : public ::testing::TestWithParam<ShiftRow> {};

// Days go on first here as well: 28 February 2000 plus a day is the 29th, and a year on clamps to
// 28 February 2001. Years first would end on 1 March 2001.
TEST_P(EventDateFromAge, goes_on_days_then_months_then_years)
{
    const ShiftRow& row = GetParam();
    const TDateTime event = CalcEventDate(Day(row.from.Year, row.from.Month, row.from.Day), row.age);
    EXPECT_EQ(YmdFromDaySerial(event), row.expected);
}

// Only the final date has to lie in the range. From 1 January 9999, 730 days lead to 31 December
// 10000, and 24 months back bring that to 31 December 9998, so a range check after the days step
// would refuse a good answer.
INSTANTIATE_TEST_SUITE_P(
    Table, EventDateFromAge,
    ::testing::Values(
        ShiftRow{"day_on_to_leap_day_then_year_clamps", {2000, 2, 28}, {1, 0, 1}, {2001, 2, 28}},
        ShiftRow{"gives_back_the_event", {1901, 1, 1}, {4, 2, 14}, {1905, 3, 15}},
        ShiftRow{"month_end_clamped", {2001, 1, 31}, {0, 1, 0}, {2001, 2, 28}},
        ShiftRow{"zero_age_is_the_birth_date", {1901, 1, 1}, {0, 0, 0}, {1901, 1, 1}},
        ShiftRow{"days_past_9999_brought_back_by_months", {9999, 1, 1}, {0, -24, 730}, {9998, 12, 31}},
        ShiftRow{"last_day_of_range", {9999, 12, 30}, {0, 0, 1}, {9999, 12, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- RunCalculation: the outcome table -----------------------------------------

struct OutcomeRow {
    const char* name;
    CalcInput input;
    const char* answer;
    // Both dates are listed in every mode, since the outcome carries the entered date beside the
    // computed one.
    Ymd birth;
    Ymd event;
    AgeSpan age;
};

void PrintTo(const OutcomeRow& row, std::ostream* out)
{
    *out << row.name;
}

// Fills the members by position, so the arguments must keep the order of CalcInput. The calendar
// options that follow the qualifier are left at their default.
CalcInput Input(CalcMode mode, TDateTime birth, TDateTime event, AgeSpan age, bool monthsOnly,
                const char* pattern, const char* qualifier)
{
    return CalcInput{mode, birth, event, age, monthsOnly, pattern, qualifier};
}

class RunCalculationFills : public ::testing::TestWithParam<OutcomeRow> {};

// Checks the complete outcome, so a stale date or age left over from the input shows up as well as
// a wrong answer.
TEST_P(RunCalculationFills, the_outcome_of_its_mode)
{
    const OutcomeRow& row = GetParam();
    const CalcOutcome outcome = RunCalculation(row.input, DayFirstEnglish());
    EXPECT_EQ(outcome.AnswerText, row.answer);
    EXPECT_EQ(YmdFromDaySerial(outcome.BirthDate), row.birth);
    EXPECT_EQ(YmdFromDaySerial(outcome.EventDate), row.event);
    EXPECT_EQ(outcome.Age, row.age);
}

// Inputs that a mode does not use hold misleading values: the age {9, 9, 9} must give way to {4,
// 2, 14}, and the birth date in 1800 to 28 January 2001. The qualifier goes in front of a date
// answer exactly as given, its blank included, but never in front of an age. A pattern without a
// day shortens only the text: the answer is "C Mar 1905" while the event date stays 15 March 1905.
INSTANTIATE_TEST_SUITE_P(
    Table, RunCalculationFills,
    ::testing::Values(
        OutcomeRow{"age_ignores_pattern_and_qualifier",
                   Input(ModeAgeAtEvent, Day(1901, 1, 1), Day(1905, 3, 15), {9, 9, 9}, false, "dd mmm yyyyy",
                         "Abt "),
                   "4 Years 2 Months 14 Days ",
                   {1901, 1, 1},
                   {1905, 3, 15},
                   {4, 2, 14}},
        OutcomeRow{"age_in_months_only",
                   Input(ModeAgeAtEvent, Day(1901, 1, 1), Day(1905, 3, 15), {}, true, "", ""),
                   "50 Months 14 Days ",
                   {1901, 1, 1},
                   {1905, 3, 15},
                   {0, 50, 14}},
        OutcomeRow{"refused_age_keeps_the_dates",
                   Input(ModeAgeAtEvent, Day(1905, 3, 15), Day(1901, 1, 1), {}, false, "", ""),
                   "Birth On Or Before Event",
                   {1905, 3, 15},
                   {1901, 1, 1},
                   {0, 0, 0}},
        OutcomeRow{
            "birth_date_behind_its_qualifier",
            Input(ModeBirthDate, Day(1800, 1, 1), Day(2001, 3, 1), {0, 1, 1}, false, "dd mmmm yyyyy", "Abt "),
            "Abt 28 January 2001",
            {2001, 1, 28},
            {2001, 3, 1},
            {0, 1, 1}},
        OutcomeRow{"birth_date_keeps_a_negative_age_as_entered",
                   Input(ModeBirthDate, 0, Day(1900, 1, 1), {-1, 0, 0}, false, "dd mmm yyyyy", ""),
                   "01 Jan 1901",
                   {1901, 1, 1},
                   {1900, 1, 1},
                   {-1, 0, 0}},
        OutcomeRow{
            "event_date_by_month_pattern",
            Input(ModeEventDate, Day(1901, 1, 1), Day(1800, 1, 1), {4, 2, 14}, false, "mmm yyyy", "C "),
            "C Mar 1905",
            {1901, 1, 1},
            {1905, 3, 15},
            {4, 2, 14}},
        OutcomeRow{"empty_pattern_writes_the_short_date_format",
                   Input(ModeEventDate, Day(1901, 1, 1), 0, {4, 2, 14}, false, "", ""),
                   "15/03/1905",
                   {1901, 1, 1},
                   {1905, 3, 15},
                   {4, 2, 14}},
        OutcomeRow{"zero_age_answers_the_entered_date",
                   Input(ModeBirthDate, 0, Day(1905, 3, 15), {0, 0, 0}, false, "dd mmm yyyyy", "C "),
                   "C 15 Mar 1905",
                   {1905, 3, 15},
                   {1905, 3, 15},
                   {0, 0, 0}},
        OutcomeRow{"months_only_ignored_outside_age_mode",
                   Input(ModeEventDate, Day(1901, 1, 1), 0, {4, 2, 14}, true, "dd/mm/yyyy", ""),
                   "15/03/1905",
                   {1901, 1, 1},
                   {1905, 3, 15},
                   {4, 2, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Dates the calendar cannot hold ------------------------------------------

struct InvalidRow {
    const char* name;
    CalcMode mode;
    Ymd date; // the date the mode reads
    // Each row must push the result out of the range by this age alone, as the date itself is
    // valid.
    AgeSpan age;
};

void PrintTo(const InvalidRow& row, std::ostream* out)
{
    *out << row.name;
}

class RunCalculationFails : public ::testing::TestWithParam<InvalidRow> {};

TEST_P(RunCalculationFails, with_invalid_date)
{
    const InvalidRow& row = GetParam();
    const TDateTime date = Day(row.date.Year, row.date.Month, row.date.Day);
    // The same day goes into both date members, so a row needs only one date; the mode reads its
    // own and computes the other.
    const CalcInput input{row.mode, date, date, row.age, false, "dd mmm yyyyy", "Abt "};
    try {
        RunCalculation(input, DayFirstEnglish());
        // Sits inside the try without being caught by it, because a recorded test failure is not a
        // thrown Failure.
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Invalid Date");
    }
}

// The near misses go one day or one month past 1 January 0001 or 31 December 9999, the neighbours
// of rows that pass in the tables above. The limits of int32 guard against wrap-around: going back
// Int32Min days means going 2147483648 days forward, which a negated 32-bit value cannot hold, and
// a wrapped sum could land on a valid date instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Table, RunCalculationFails,
    ::testing::Values(InvalidRow{"birth_999_years_before_year_500", ModeBirthDate, {500, 6, 1}, {999, 0, 0}},
                      InvalidRow{"event_a_year_after_9999", ModeEventDate, {9999, 1, 1}, {1, 0, 0}},
                      InvalidRow{"event_a_day_after_31_dec_9999", ModeEventDate, {9999, 12, 31}, {0, 0, 1}},
                      InvalidRow{"birth_a_day_before_1_jan_0001", ModeBirthDate, {1, 1, 1}, {0, 0, 1}},
                      InvalidRow{"birth_a_month_before_1_jan_0001", ModeBirthDate, {1, 1, 15}, {0, 1, 0}},
                      InvalidRow{"event_most_days", ModeEventDate, {1901, 1, 1}, {0, 0, Int32Max}},
                      InvalidRow{"event_fewest_days", ModeEventDate, {1901, 1, 1}, {0, 0, Int32Min}},
                      InvalidRow{
                          "birth_fewest_days_goes_forward", ModeBirthDate, {1901, 1, 1}, {0, 0, Int32Min}},
                      InvalidRow{"birth_most_months", ModeBirthDate, {1901, 1, 1}, {0, Int32Max, 0}},
                      InvalidRow{"birth_fewest_months", ModeBirthDate, {1901, 1, 1}, {0, Int32Min, 0}},
                      InvalidRow{"event_most_years", ModeEventDate, {1901, 1, 1}, {Int32Max, 0, 0}},
                      InvalidRow{"birth_fewest_years", ModeBirthDate, {1901, 1, 1}, {Int32Min, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The overload that writes into a caller's outcome must change nothing when it throws, so a caller
// can go on showing the last good result.
TEST(RunCalculationInto, leaves_the_outcome_unchanged_on_a_failure)
{
    // Holds a complete earlier result, so that an overwritten member would differ from what was
    // there before.
    CalcOutcome outcome{"4 Years 2 Months 14 Days ", Day(1901, 1, 1), Day(1905, 3, 15), {4, 2, 14}};
    const CalcOutcome before = outcome;
    // 999 years before the year 500 lies below year 1, so the failure comes from the computed date
    // and not from the input.
    const CalcInput input{ModeBirthDate, 0, Day(500, 6, 1), {999, 0, 0}, false, "", "Abt "};
    EXPECT_THROW(RunCalculation(input, DayFirstEnglish(), outcome), Failure);
    EXPECT_EQ(outcome.AnswerText, before.AnswerText);
    EXPECT_EQ(outcome.BirthDate, before.BirthDate);
    EXPECT_EQ(outcome.EventDate, before.EventDate);
    EXPECT_EQ(outcome.Age, before.Age);
}

// One outcome is reused for three calls, and no member may keep anything from the call before.
TEST(RunCalculationInto, replaces_a_longer_earlier_answer_whole)
{
    CalcOutcome outcome;
    // Leaves "9998 Years 11 Months 30 Days " in the outcome, 29 characters against the 10 of the
    // next answer, so an unshortened text would keep a visible tail.
    RunCalculation({ModeAgeAtEvent, Day(1, 1, 1), Day(9999, 12, 31), {}, false, "", ""}, DayFirstEnglish(),
                   outcome);
    RunCalculation({ModeEventDate, Day(1901, 1, 1), 0, {4, 2, 14}, false, "mmm yyyy", "C "},
                   DayFirstEnglish(), outcome);
    EXPECT_EQ(outcome.AnswerText, "C Mar 1905");
    EXPECT_EQ(YmdFromDaySerial(outcome.BirthDate), (Ymd{1901, 1, 1}));
    EXPECT_EQ(YmdFromDaySerial(outcome.EventDate), (Ymd{1905, 3, 15}));
    EXPECT_EQ(outcome.Age, (AgeSpan{4, 2, 14}));
    // The birth is a day after the event. This refusal is an outcome and not a failure, so unlike
    // a thrown Failure it does replace the earlier result and sets the age {4, 2, 14} back to
    // zero.
    RunCalculation({ModeAgeAtEvent, Day(1901, 1, 2), Day(1901, 1, 1), {}, false, "", ""}, DayFirstEnglish(),
                   outcome);
    EXPECT_EQ(outcome.AnswerText, "Birth On Or Before Event");
    EXPECT_EQ(outcome.Age, (AgeSpan{0, 0, 0}));
}

} // namespace
} // namespace chronika
