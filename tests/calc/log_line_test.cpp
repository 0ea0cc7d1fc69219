// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/log_line.h"
#include "calculation_fixture.h"

namespace chronika {
namespace {

using testing::Day;
using testing::DayFirstEnglish;

// Runs a calculation and writes its outcome as a log line: birth date, event date, years, months
// and days, parted by commas. The same pattern serves the answer and both logged dates, but the
// qualifier stays out of the log. Age parts are logged without their sign, which the later tests
// follow down to the lowest int32.
struct LogRow {
    const char* name;
    CalcInput input;
    const char* answer;
    const char* logLine;
};

// Lets GoogleTest show the row's name in place of the bytes of the struct.
void PrintTo(const LogRow& row, std::ostream* out)
{
    *out << row.name;
}

class AnswerAndLogLine : public ::testing::TestWithParam<LogRow> {};

// The line is formatted from the outcome and not from the input, so it holds the computed date or
// age; only the pattern is passed on from the input.
TEST_P(AnswerAndLogLine, with_english_names)
{
    const LogRow& row = GetParam();
    const CalcOutcome outcome = RunCalculation(row.input, DayFirstEnglish());
    EXPECT_EQ(outcome.AnswerText, row.answer);
    EXPECT_EQ(FormatLogLine(outcome, row.input.DatePattern, DayFirstEnglish()), row.logLine);
}

// In the negative row, taking away {-1, -2, -3} from 1 January 1900 goes forward to 4 January, 4
// March and then 4 March 1901, while the log shows 1,2,3. The sign is lost there, so the line
// alone does not tell the direction. A refused age still logs both dates, followed by three zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerAndLogLine,
    ::testing::Values(
        LogRow{"age",
               {ModeAgeAtEvent, Day(1901, 1, 1), Day(1905, 3, 15), {}, false, "dd mmm yyyyy", ""},
               "4 Years 2 Months 14 Days ",
               "01 Jan 1901,15 Mar 1905,4,2,14"},
        LogRow{"age_in_months_only",
               {ModeAgeAtEvent, Day(1901, 1, 1), Day(1905, 3, 15), {}, true, "dd mmm yyyyy", ""},
               "50 Months 14 Days ",
               "01 Jan 1901,15 Mar 1905,0,50,14"},
        LogRow{"refused_age_logs_zeros",
               {ModeAgeAtEvent, Day(1901, 1, 1), Day(1901, 1, 1), {}, false, "dd mmm yyyyy", ""},
               "Birth On Or Before Event",
               "01 Jan 1901,01 Jan 1901,0,0,0"},
        LogRow{"birth_date_logs_the_entered_age",
               {ModeBirthDate, 0, Day(2001, 3, 1), {0, 1, 1}, false, "dd mmmm yyyyy", "Abt "},
               "Abt 28 January 2001",
               "28 January 2001,01 March 2001,0,1,1"},
        LogRow{"event_date_with_month_and_year",
               {ModeEventDate, Day(1901, 1, 1), 0, {4, 2, 14}, false, "mmm yyyy", "C "},
               "C Mar 1905",
               "Jan 1901,Mar 1905,4,2,14"},
        LogRow{"negative_age_logged_as_its_absolute_value",
               {ModeBirthDate, 0, Day(1900, 1, 1), {-1, -2, -3}, false, "dd/mm/yyyy", ""},
               "04/03/1901",
               "04/03/1901,01/01/1900,1,2,3"},
        LogRow{"empty_pattern_logs_the_short_date_format",
               {ModeAgeAtEvent, Day(1850, 8, 20), Day(1901, 3, 31), {}, false, "", ""},
               "50 Years 7 Months 11 Days ",
               "20/08/1850,31/03/1901,50,7,11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatLogLine, writes_the_absolute_value_of_the_lowest_int32)
{
    // Filled by hand, because RunCalculation throws for an age this large and would never hand
    // over such an outcome.
    CalcOutcome outcome;
    outcome.BirthDate = Day(1901, 1, 1);
    outcome.EventDate = Day(1901, 1, 1);
    // The lowest value must come out as 2147483648, without a minus sign; the -1 beside it shows
    // that the parts are treated one by one.
    outcome.Age = {std::numeric_limits<std::int32_t>::min(), -1, 0};
    EXPECT_EQ(FormatLogLine(outcome, "yyyy", DayFirstEnglish()), "1901,1901,2147483648,1,0");
}

struct AgePartRow {
    const char* name;
    std::int32_t part;
    // Unsigned, since the absolute value of the lowest int32 is one more than an int32 can hold.
    std::uint32_t logged;
};

void PrintTo(const AgePartRow& row, std::ostream* out)
{
    *out << row.name;
}

class LoggedAgePartIs : public ::testing::TestWithParam<AgePartRow> {};

TEST_P(LoggedAgePartIs, the_absolute_value)
{
    EXPECT_EQ(LoggedAgePart(GetParam().part), GetParam().logged);
}

// Zero and the two ends of the range surround the change of sign: 2147483647 stays as it is, and
// -2147483648 becomes 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Table, LoggedAgePartIs,
    ::testing::Values(AgePartRow{"zero", 0, 0U}, AgePartRow{"positive_kept", 14, 14U},
                      AgePartRow{"minus_one", -1, 1U},
                      AgePartRow{"highest_int32", std::numeric_limits<std::int32_t>::max(), 2147483647U},
                      AgePartRow{"lowest_int32", std::numeric_limits<std::int32_t>::min(), 2147483648U}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika
