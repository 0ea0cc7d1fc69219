// SPDX-License-Identifier: GPL-3.0-or-later
// chronika-calc with Old Style dates: --calendar, --dual-years and the
// per-row calendar column, in every mode, batch and one-shot.
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::RunCalc;

std::vector<std::string> Fixed(std::vector<std::string> more)
{
    std::vector<std::string> arguments{"--date-format", "dd/MM/yyyy", "--separator", "/",
                                       "--today", "2025-06-15", "--results-only"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

constexpr const char* OutHeader = "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n";

struct OldStyleBatchRow {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string out; // after the header line
    int exitCode;
};

void PrintTo(const OldStyleBatchRow& row, std::ostream* out) { *out << row.name; }

class OldStyleBatch : public ::testing::TestWithParam<OldStyleBatchRow> {};

TEST_P(OldStyleBatch, reads_and_writes_each_date_in_the_calendar_in_force)
{
    const OldStyleBatchRow& row = GetParam();
    const CalcRun run = RunCalc(Fixed(row.options), row.input);
    EXPECT_EQ(run.out, OutHeader + row.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Table, OldStyleBatch, ::testing::Values(
    OldStyleBatchRow{"britain_with_dual_years_in_every_mode", {"--calendar", "britain", "--dual-years"},
                     "mode,birth,event,years,months,days,pattern\n"
                     "age,11/02/1731/32,14/12/1799,,,,\n"
                     "age,11 Feb 1731/2,11 Feb 1732/3,,,,dd mmm yyyy\n"
                     "event,29/02/1700,,0,0,1,dd mmmm yyyy\n"
                     "birth,,14/09/1752,0,0,1,dddd d mmmm yyyy\n"
                     "event,01/09/1752,,0,0,2,\n",
                     "67 Years 9 Months 21 Days ,11/02/1731/32,14/12/1799,67,9,21,\n"
                     "1 Years 0 Months 0 Days ,11 Feb 1731/32,11 Feb 1732/33,1,0,0,\n"
                     "01 March 1699/00,29 February 1699/00,01 March 1699/00,0,0,1,\n"
                     "Wednesday 2 September 1752,Wednesday 2 September 1752,Thursday 14 September 1752,0,0,1,\n"
                     "14/09/1752,01/09/1752,14/09/1752,0,0,2,\n",
                     0},
    OldStyleBatchRow{"britain_without_dual_years_writes_the_historical_year", {"--calendar", "britain"},
                     "mode,birth,event,years,months,days\n"
                     "age,11 February 1731/1732,14/12/1799,,,\n",
                     "67 Years 9 Months 21 Days ,11/02/1732,14/12/1799,67,9,21,\n",
                     0},
    OldStyleBatchRow{"refusals_name_the_text_and_the_batch_goes_on", {"--calendar", "britain"},
                     "mode,birth,event,years,months,days\n"
                     "age,05/09/1752,14/12/1799,,,\n"
                     "age,11/02/1731/33,14/12/1799,,,\n"
                     "age,11/06/1731/32,14/12/1799,,,\n"
                     "age,29/02/1700,01/03/1700,,,\n",
                     ",,,,,,\"line 2, column birth: '05/09/1752' is not a valid date: in Great Britain and its colonies "
                     "2 September 1752 was followed by 14 September 1752\"\n"
                     ",,,,,,\"line 3, column birth: '11/02/1731/33' is not a valid date: the second year of 1731/33 must be 1732\"\n"
                     ",,,,,,\"line 4, column birth: '11/06/1731/32' is not a valid date: a dual year such as 1731/32 marks a date "
                     "from 1 January to 24 March\"\n"
                     "0 Years 0 Months 1 Days ,29/02/1700,01/03/1700,0,0,1,\n",
                     1},
    OldStyleBatchRow{"calendar_column_per_row_else_the_option", {"--calendar", "julian"},
                     "mode,birth,event,years,months,days,calendar\n"
                     "age,06/04/1903,19/04/1903,,,,\n"
                     "age,06/04/1903,19/04/1903,,,,gregorian\n"
                     "event,31/01/1918,,0,0,1,russia\n"
                     "birth,,01/03/1923,0,0,1,greece\n"
                     "age,04/10/1582,15/10/1582,,,,rome\n"
                     "age,01/01/1750,01/01/1760,,,,mars\n",
                     "0 Years 0 Months 13 Days ,06/04/1903,19/04/1903,0,0,13,\n"
                     "0 Years 0 Months 13 Days ,06/04/1903,19/04/1903,0,0,13,\n"
                     "14/02/1918,31/01/1918,14/02/1918,0,0,1,\n"
                     "15/02/1923,15/02/1923,01/03/1923,0,0,1,\n"
                     "0 Years 0 Months 1 Days ,04/10/1582,15/10/1582,0,0,1,\n"
                     ",,,,,,\"line 7, column calendar: 'mars' is not a valid calendar (gregorian, julian, rome, france, germany, "
                     "britain, sweden, russia, greece)\"\n",
                     1},
    OldStyleBatchRow{"gregorian_always_by_default_refuses_julian_leap_days", {},
                     "mode,birth,event,years,months,days\n"
                     "age,29/02/1700,01/03/1700,,,\n",
                     ",,,,,,\"line 2, column birth: '29/02/1700' is not a valid date\"\n",
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OldStyleOneShot, prints_the_answer_and_log_line_in_the_calendar_in_force)
{
    const CalcRun run = RunCalc(Fixed({"--calendar", "britain", "--dual-years", "--pattern", "dd mmmm yyyy",
                                       "--log", "age", "11 Feb 1731/32", "14/12/1799"}));
    EXPECT_EQ(run.out, "67 Years 9 Months 21 Days \n11 February 1731/32,14 December 1799,67,9,21\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(OldStyleOneShot, refuses_an_unknown_calendar_as_bad_usage)
{
    const CalcRun run = RunCalc(Fixed({"--calendar", "england", "age", "1/1/1700", "1/1/1701"}));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "chronika-calc: --calendar wants one of gregorian, julian, rome, france, germany, britain, "
              "sweden, russia, greece, not 'england'\nTry 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
} // namespace chronika
