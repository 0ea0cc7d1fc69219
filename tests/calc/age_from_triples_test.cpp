// SPDX-License-Identifier: GPL-3.0-or-later
// The age mode on dates given as triples as well as serials (the batch
// calculator's path for dates read from text) gives what RunCalculation
// gives on the serials alone.
#include <gtest/gtest.h>

#include <string>

#include "calc/calculation.h"
#include "tests/calc/calculation_fixture.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;

// One row of the table: two dates, the mode flag, and the text and counts they must give. A
// refused pair still lists an Age, all zeros.
struct TriplesCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    Ymd Birth;
    Ymd Event;
    bool MonthsOnly;
    // Compared character for character, including the space that ends every answer made of counts.
    const char* Answer;
    AgeSpan Age;
};

// Derives the serials from the same triples the caller hands to RunAgeAtEvent, so both paths are
// asked about the same two days.
CalcInput AgeInput(const Ymd& birth, const Ymd& event, bool monthsOnly)
{
    CalcInput input;
    input.Mode = ModeAgeAtEvent;
    input.BirthDate = DaySerialFromYmd(birth.Year, birth.Month, birth.Day);
    input.EventDate = DaySerialFromYmd(event.Year, event.Month, event.Day);
    input.MonthsOnly = monthsOnly;
    return input;
}

class AgeFromTriples : public ::testing::TestWithParam<TriplesCase> {};

TEST_P(AgeFromTriples, answers_as_the_serials_do)
{
    const TriplesCase& c = GetParam();
    const CalcInput input = AgeInput(c.Birth, c.Event, c.MonthsOnly);
    CalcOutcome outcome;
    // Starts with stale text so that an answer appended to it, or never written, fails the
    // comparison below.
    outcome.AnswerText = "left from the row before";
    RunAgeAtEvent(input, c.Birth, c.Event, outcome);
    EXPECT_EQ(outcome.AnswerText, c.Answer);
    EXPECT_EQ(outcome.Age, c.Age);
    EXPECT_EQ(outcome.BirthDate, input.BirthDate);
    EXPECT_EQ(outcome.EventDate, input.EventDate);
    // The table pins the literal answer; this second comparison also ties the triples path to the
    // serial path.
    const CalcOutcome bySerials = RunCalculation(input, DayFirstEnglish());
    EXPECT_EQ(outcome.AnswerText, bySerials.AnswerText);
    EXPECT_EQ(outcome.Age, bySerials.Age);
}

// From 29 February 2000 to 28 February 2001 is 11 whole months; the event moved back 11 months is
// 28 March 2000, 28 days after the birth. The whole range is 9998 * 12 + 11 = 119987 months, which
// brings the event back to 31 January of year 1, leaving 30 days.
INSTANTIATE_TEST_SUITE_P(
    Table, AgeFromTriples,
    ::testing::Values(
        TriplesCase{"one_day", {1900, 1, 1}, {1900, 1, 2}, false, "0 Years 0 Months 1 Days ", {0, 0, 1}},
        TriplesCase{"month_end_to_leap_day",
                    {2000, 1, 31},
                    {2000, 2, 29},
                    false,
                    "0 Years 0 Months 29 Days ",
                    {0, 0, 29}},
        TriplesCase{"a_year_to_a_leap_day",
                    {1999, 2, 28},
                    {2000, 2, 29},
                    false,
                    "1 Years 0 Months 0 Days ",
                    {1, 0, 0}},
        TriplesCase{"leap_day_to_the_next_28_february",
                    {2000, 2, 29},
                    {2001, 2, 28},
                    false,
                    "0 Years 11 Months 28 Days ",
                    {0, 11, 28}},
        TriplesCase{"leap_day_to_the_next_28_february_in_months",
                    {2000, 2, 29},
                    {2001, 2, 28},
                    true,
                    "11 Months 28 Days ",
                    {0, 11, 28}},
        TriplesCase{"birth_on_the_event_day",
                    {2001, 3, 31},
                    {2001, 3, 31},
                    false,
                    "Birth On Or Before Event",
                    {0, 0, 0}},
        TriplesCase{"birth_after_the_event",
                    {2001, 4, 1},
                    {2001, 3, 31},
                    false,
                    "Birth On Or Before Event",
                    {0, 0, 0}},
        TriplesCase{"whole_range_in_months",
                    {1, 1, 1},
                    {9999, 12, 31},
                    true,
                    "119987 Months 30 Days ",
                    {0, 119987, 30}}),
    [](const ::testing::TestParamInfo<TriplesCase>& info) { return std::string(info.param.Name); });

// Every pair of days from a stretch around two leap days and month ends.
TEST(AgeFromTriples, every_pair_of_days_matches_the_serials)
{
    const Ymd first{1999, 12, 1};
    const TDateTime start = DaySerialFromYmd(first.Year, first.Month, first.Day);
    // Offsets 0 to 499 reach 13 April 2001.
    const int days = 500;
    // Births take every third day to keep the run short; 29 February 2000 is offset 90, a multiple
    // of 3, so it stays among them.
    for (int b = 0; b < days; b += 3) {
        const Ymd birth = YmdFromDaySerial(start + b);
        // Events start at offset 0 whatever the birth, so pairs with the event before or on the
        // birth are compared too.
        for (int e = 0; e < days; ++e) {
            const Ymd event = YmdFromDaySerial(start + e);
            for (const bool monthsOnly : {false, true}) {
                const CalcInput input = AgeInput(birth, event, monthsOnly);
                CalcOutcome outcome;
                RunAgeAtEvent(input, birth, event, outcome);
                const CalcOutcome bySerials = RunCalculation(input, DayFirstEnglish());
                // Stops at the first mismatch; the two numbers printed are day offsets from 1
                // December 1999.
                ASSERT_EQ(outcome.AnswerText, bySerials.AnswerText) << b << " " << e;
                ASSERT_EQ(outcome.Age, bySerials.Age) << b << " " << e;
            }
        }
    }
}

} // namespace
} // namespace chronika
