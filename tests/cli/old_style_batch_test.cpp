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

// Unlike the Fixed of calc_process.h, this one asks for --results-only itself, so the rows below
// compare the answers without the input columns repeated in front of them.
std::vector<std::string> Fixed(std::vector<std::string> more)
{
    // The date format, the separator and today's date are set here so that no expected text hangs
    // on the machine's settings or clock.
    std::vector<std::string> arguments{"--date-format", "dd/MM/yyyy", "--separator",   "/",
                                       "--today",       "2025-06-15", "--results-only"};
    // The caller's arguments go last, because a one-shot call passes its mode and dates after its
    // options.
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The seven columns of --results-only. A refused row is therefore six commas and then its message.
constexpr const char* OutHeader = "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n";

struct OldStyleBatchRow {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    // Where a birth date stands for several days, the answer gives the shortest and the longest
    // age and the separate age columns stay empty. SEP 1752 in Britain to 01/10/1752 runs from 1
    // to 19 days, since that month lost the 11 days between the 2nd and the 14th.
    std::string out; // after the header line
    // 1 as soon as one row is refused, although the rows after it are still answered; otherwise 0.
    int exitCode;
};

void PrintTo(const OldStyleBatchRow& row, std::ostream* out)
{
    *out << row.name;
}

// The calendar in force is the row's calendar cell if it has one, else the --calendar option, else
// Gregorian. Two forms step outside it: a dual year is Julian, and a date written like 1740-01-03
// is Gregorian, so under britain that one comes out as 23/12/1739.
class OldStyleBatch : public ::testing::TestWithParam<OldStyleBatchRow> {};

// Ages are counted between Gregorian days. 11/02/1731/32 is 22 February 1732 there; to 14 December
// 1799 that is 67 years and 9 months, then the 7 days left in a February of 29 plus 14, which
// makes 21. The days carried over come from the month of birth, not from the month before the
// event.
TEST_P(OldStyleBatch, reads_and_writes_each_date_in_the_calendar_in_force)
{
    const OldStyleBatchRow& row = GetParam();
    // The row's options follow the fixed ones, so an empty list runs the batch with its default
    // calendar.
    const CalcRun run = RunCalc(Fixed(row.options), row.input);
    EXPECT_EQ(run.out, OutHeader + row.out);
    // Refusals belong in the error column, so standard error stays empty even in the rows that
    // expect exit code 1.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// A dual year runs from 25 March to 24 March. 1731/32 alone therefore covers Julian 25 March 1731
// to 24 March 1732, written 05/04/1731 to 04/04/1732 when Gregorian is in force. Up to 24 March
// the day lies in the second year, after it in the first: 15 APR 1699/00 is in 1699, 25/04/1699
// Gregorian. Steps over a changeover count days that existed: in Britain 1 September 1752 plus 2
// days is the 14th. Julian 31 DEC 9999 is refused; its Gregorian day would fall in the year 10000.
INSTANTIATE_TEST_SUITE_P(
    Table, OldStyleBatch,
    ::testing::Values(
        OldStyleBatchRow{
            "britain_with_dual_years_in_every_mode",
            {"--calendar", "britain", "--dual-years"},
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
        OldStyleBatchRow{"britain_without_dual_years_writes_the_historical_year",
                         {"--calendar", "britain"},
                         "mode,birth,event,years,months,days\n"
                         "age,11 February 1731/1732,14/12/1799,,,\n",
                         "67 Years 9 Months 21 Days ,11/02/1732,14/12/1799,67,9,21,\n",
                         0},
        OldStyleBatchRow{"refusals_name_the_text_and_the_batch_goes_on",
                         {"--calendar", "britain"},
                         "mode,birth,event,years,months,days\n"
                         "age,05/09/1752,14/12/1799,,,\n"
                         "age,11/02/1731/33,14/12/1799,,,\n"
                         "age,11/06/1731/32,14/12/1799,,,\n"
                         "age,29/02/1700,01/03/1700,,,\n",
                         ",,,,,,\"line 2, column birth: '05/09/1752' is not a valid date: in Great Britain "
                         "and its colonies "
                         "2 September 1752 was followed by 14 September 1752\"\n"
                         ",,,,,,\"line 3, column birth: '11/02/1731/33' is not a valid date: the second year "
                         "of 1731/33 must be 1732\"\n"
                         // After 24 March a dual year's day lies in its first year: Julian 11 June 1731.
                         "68 Years 5 Months 22 Days ,11/06/1731,14/12/1799,68,5,22,\n"
                         "0 Years 0 Months 1 Days ,29/02/1700,01/03/1700,0,0,1,\n",
                         1},
        OldStyleBatchRow{"calendar_column_per_row_else_the_option",
                         {"--calendar", "julian"},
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
                         ",,,,,,\"line 7, column calendar: 'mars' is not a valid calendar (gregorian, "
                         "julian, rome, france, germany, "
                         "britain, sweden, russia, greece)\"\n",
                         1},
        // A month, a year or a range stands for the days written so in the
        // calendar in force; a day it refuses is refused, never read as Gregorian.
        OldStyleBatchRow{
            "partial_dates_and_ranges_are_read_in_the_calendar_in_force",
            {"--calendar", "britain"},
            "mode,birth,event,years,months,days,calendar\n"
            "age,SEP 1752,01/10/1752,,,,\n"
            "age,FEB 1700,01/03/1700,,,,\n"
            "age,1752,01/01/1753,,,,\n"
            "age,BET 1 SEP 1752 AND 30 SEP 1752,01/10/1752,,,,\n"
            "age,5 SEP 1752,01/10/1752,,,,\n"
            "age,13 SEP 1752,01/10/1752,,,,\n"
            "age,1740-01-03,03/01/1740,,,,\n"
            "age,OCT 1582,01/11/1582,,,,rome\n"
            "age,ABT 30 MAR 1851,30 MAR 1881,,,,russia\n"
            "age,10 FEB 1918,01/03/1918,,,,russia\n"
            "age,31 DEC 9999,31/12/9999,,,,julian\n",
            "0 Years 0 Months 1 Days to 0 Years 0 Months 19 Days ,01/09/1752 to 30/09/1752,01/10/1752,,,,\n"
            "0 Years 0 Months 1 Days to 0 Years 1 Months 1 Days ,01/02/1700 to 29/02/1700,01/03/1700,,,,\n"
            "0 Years 0 Months 1 Days to 0 Years 11 Months 20 Days ,01/01/1752 to 31/12/1752,01/01/1753,,,,\n"
            "0 Years 0 Months 1 Days to 0 Years 0 Months 19 Days ,01/09/1752 to 30/09/1752,01/10/1752,,,,\n"
            ",,,,,,\"line 6, column birth: '5 SEP 1752' is not a valid date: in Great Britain and its "
            "colonies "
            "2 September 1752 was followed by 14 September 1752\"\n"
            ",,,,,,\"line 7, column birth: '13 SEP 1752' is not a valid date: in Great Britain and its "
            "colonies "
            "2 September 1752 was followed by 14 September 1752\"\n"
            // ISO 8601 is Gregorian: Julian 23 December 1739 in force.
            "0 Years 0 Months 11 Days ,23/12/1739,03/01/1740,0,0,11,\n"
            "0 Years 0 Months 1 Days to 0 Years 0 Months 21 Days ,01/10/1582 to 31/10/1582,01/11/1582,,,,\n"
            "30 Years 0 Months 0 Days ,30/03/1851,30/03/1881,30,0,0,\n"
            ",,,,,,\"line 11, column birth: '10 FEB 1918' is not a valid date: in Russia 31 January 1918 was "
            "followed by 14 February 1918\"\n"
            ",,,,,,\"line 12, column birth: '31 DEC 9999' is not a valid date\"\n",
            1},
        // Dual years mark Old Style dates, Julian whatever the calendar.
        OldStyleBatchRow{
            "dual_years_are_julian_in_every_form",
            {},
            "mode,birth,event,years,months,days,calendar\n"
            "age,11 FEB 1731/32,22/02/1733,,,,\n"
            "age,FEB 1731/32,01/04/1732,,,,\n"
            "age,1731/32,05/04/1733,,,,\n"
            "age,@#DJULIAN@ 11 FEB 1731/32,22/02/1733,,,,\n"
            "age,15 APR 1699/00,25/04/1700,,,,\n"
            "age,11/02/1731/32,22/02/1733,,,,\n"
            "age,11 FEB 1731/33,22/02/1733,,,,\n"
            "age,11 FEB 1731/32,22/02/1733,,,,rome\n",
            "1 Years 0 Months 0 Days ,22/02/1732,22/02/1733,1,0,0,\n"
            "0 Years 0 Months 21 Days to 0 Years 1 Months 18 Days ,12/02/1732 to 11/03/1732,01/04/1732,,,,\n"
            "1 Years 0 Months 1 Days to 2 Years 0 Months 0 Days ,05/04/1731 to 04/04/1732,05/04/1733,,,,\n"
            "1 Years 0 Months 0 Days ,22/02/1732,22/02/1733,1,0,0,\n"
            "1 Years 0 Months 0 Days ,25/04/1699,25/04/1700,1,0,0,\n"
            "1 Years 0 Months 0 Days ,22/02/1732,22/02/1733,1,0,0,\n"
            ",,,,,,\"line 8, column birth: '11 FEB 1731/33' is not a valid date: the second year of 1731/33 "
            "must be 1732\"\n"
            "1 Years 0 Months 0 Days ,22/02/1732,22/02/1733,1,0,0,\n",
            1},
        // Two-digit years belong to the short date form alone, whatever the calendar.
        OldStyleBatchRow{
            "short_years_beside_a_month_name_are_refused_under_every_calendar",
            {},
            "mode,birth,event,years,months,days,calendar\n"
            "age,30 March 51,01/01/2060,,,,gregorian\n"
            "age,1 JAN 5,01/01/2060,,,,britain\n"
            "age,\"January 1, 99\",01/01/2060,,,,julian\n"
            "age,1-JAN-1,01/01/2060,,,,russia\n"
            "age,30/3/51,01/01/2060,,,,britain\n",
            ",,,,,,\"line 2, column birth: '30 March 51' is not a valid date: a year written with a month "
            "name "
            "has three or four digits\"\n"
            ",,,,,,\"line 3, column birth: '1 JAN 5' is not a valid date: a year written with a month name "
            "has three or four digits\"\n"
            ",,,,,,\"line 4, column birth: 'January 1, 99' is not a valid date: a year written with a month "
            "name "
            "has three or four digits\"\n"
            ",,,,,,\"line 5, column birth: '1-JAN-1' is not a valid date: a year written with a month name "
            "has three or four digits\"\n"
            "8 Years 9 Months 2 Days ,30/03/2051,01/01/2060,8,9,2,\n",
            1},
        OldStyleBatchRow{"gregorian_always_by_default_refuses_julian_leap_days",
                         {},
                         "mode,birth,event,years,months,days\n"
                         "age,29/02/1700,01/03/1700,,,\n",
                         ",,,,,,\"line 2, column birth: '29/02/1700' is not a valid date\"\n",
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

// The same dates as the first row of the batch table, so the two ways in must agree on 67 years, 9
// months and 21 days.
TEST(OldStyleOneShot, prints_the_answer_and_log_line_in_the_calendar_in_force)
{
    // The pattern governs only how dates are written: both arguments are read although neither is
    // in the form dd mmmm yyyy. The second date is past the British changeover and late in its
    // year, so --dual-years leaves its year single.
    const CalcRun run = RunCalc(Fixed({"--calendar", "britain", "--dual-years", "--pattern", "dd mmmm yyyy",
                                       "--log", "age", "11 Feb 1731/32", "14/12/1799"}));
    // The answer comes first, with its trailing blank, and the line asked for by --log follows it
    // on standard output, as birth, event, years, months and days.
    EXPECT_EQ(run.out, "67 Years 9 Months 21 Days \n11 February 1731/32,14 December 1799,67,9,21\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

// An unknown name in the option makes the whole command unusable, so it ends with exit code 2 and
// no output. The same mistake in a calendar cell, like mars in the table above, costs only its own
// row and gives exit code 1.
TEST(OldStyleOneShot, refuses_an_unknown_calendar_as_bad_usage)
{
    const CalcRun run = RunCalc(Fixed({"--calendar", "england", "age", "1/1/1700", "1/1/1701"}));
    EXPECT_EQ(run.out, "");
    // The message lists the accepted names in the same order as the one for a bad calendar cell,
    // so a calendar added to the program changes both expected texts.
    EXPECT_EQ(run.err,
              "chronika-calc: --calendar wants one of gregorian, julian, rome, france, germany, britain, "
              "sweden, russia, greece, not 'england'\nTry 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
} // namespace chronika
