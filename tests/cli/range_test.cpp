// SPDX-License-Identifier: GPL-3.0-or-later
// chronika-calc range end to end: the built program over CSV on standard
// input, one line per person.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::RunCalc;

// Feeds CSV to the range command and compares the CSV it writes: birth ranges worked out from
// recorded ages, agreement and conflict between records, and refused input. Range() puts the
// command word and fixed options in front of a test's own options, and RunCalc runs them with the
// input text. Two tables, one without a tolerance and one with it, go through the same
// parameterised test, which supplies the header line. The separate tests cover bad usage, which
// ends with exit code 2, brackets, the byte order mark, delimiters and the help text.
std::vector<std::string> Range(std::vector<std::string> more = {})
{
    // The pattern shapes the earliest, latest and candidates columns, as in 01 Feb 1732; the
    // phrase column keeps a form of its own, as in 1 FEB 1732. Event dates are read day first, but
    // --today is given year first.
    std::vector<std::string> arguments{"range",      "--date-format", "dd/MM/yyyy",  "--today",
                                       "2025-06-15", "--pattern",     "dd mmm yyyyy"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

constexpr const char* OutHeader = "person,earliest,latest,candidates,phrase,conflict,error\n";

struct RangeRow {
    const char* name;
    // Goes after the fixed options of Range(). With a --tolerance option here, the lines in out
    // need the extra left_out field too, which is why an error line then ends in a further comma.
    std::vector<std::string> options;
    // Holds its own header line. Event dates come in several forms: under --calendar britain,
    // 11/02/1732 is read in the old style and 1732-02-22 in the new, and both name the same day,
    // so 10 days less is 1 Feb 1732 for either.
    std::string input;
    // Neighbouring records with the same name share one line. A name that comes back later starts
    // a new line, so A, B, A gives three, and a record without a name gets a line to itself.
    std::string out; // after the header line
    // 0 even where records conflict or fit no birth date, since those are answers; 1 when a line
    // has text in its error column, though the other persons in the same input are still answered.
    int exitCode;
};

// Must stay in the namespace of RangeRow for GoogleTest to find it; failures then print the name
// instead of raw bytes.
void PrintTo(const RangeRow& row, std::ostream* out)
{
    *out << row.name;
}

// Shared by the Table and Tolerance instantiations. A tolerance widens a record's range by that
// many years at both ends before the records are compared. With 2, the 1871 age of 69 grows from 3
// Apr 1801 - 2 Apr 1802 to 3 Apr 1799 - 2 Apr 1804, and so meets the 1861 record, which then
// starts on 8 Apr 1803.
class RangeFromStandardInput : public ::testing::TestWithParam<RangeRow> {};

TEST_P(RangeFromStandardInput, writes_one_line_per_person)
{
    const RangeRow& row = GetParam();
    const CalcRun run = RunCalc(Range(row.options), row.input);
    // --tolerance adds its column; without it the header is as it was.
    const bool tolerance = std::any_of(row.options.begin(), row.options.end(), [](const std::string& option) {
        // A prefix test, because the tables use both spellings: option and value as two words, and
        // --tolerance=2 as one.
        return option.starts_with("--tolerance");
    });
    const std::string header =
        tolerance ? "person,earliest,latest,candidates,phrase,conflict,error,left_out\n" : OutHeader;
    EXPECT_EQ(run.out, header + row.out);
    // Bad rows are reported in the error column, so standard error stays empty even where the exit
    // code is 1.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// Aged 45 on 30 Mar 1851 means born after 30 Mar 1805 and by 30 Mar 1806, hence 31 Mar 1805 to 30
// Mar 1806. One person's records are intersected, taking the latest start and the earliest end.
// Where they do not meet, the gap runs from one range's end to the next one's start: 30 Mar 1806
// to 8 Apr 1808 is 731 + 9 = 740 days. For the gravestone, 29 days before 3 Aug 1904 is 5 Jul, and
// 9 months and 79 years earlier is 5 Oct 1824; borrowing a month of 30 days gives 4 Oct.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeFromStandardInput,
    ::testing::Values(
        RangeRow{"census_aged_45_is_a_year_less_a_day",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Ann,30/03/1851,45,,,\n",
                 "Ann,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n",
                 0},
        RangeRow{"blank_months_and_days_count_as_0_as_in_the_batch",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Ann,30/03/1851,45, ,\t,\n",
                 "Ann,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n",
                 0},
        RangeRow{"gravestone_by_each_count",
                 {},
                 "person,event,years,months,days,rule\n"
                 "own,03/08/1904,79,9,29,exact\n"
                 "mason,03/08/1904,79,9,29,anniversary\n"
                 "clerk,03/08/1904,79,9,29,thirty-day\n",
                 "own,05 Oct 1824,05 Oct 1824,05 Oct 1824,5 OCT 1824,,\n"
                 "mason,05 Oct 1824,05 Oct 1824,05 Oct 1824,5 OCT 1824,,\n"
                 "clerk,04 Oct 1824,04 Oct 1824,04 Oct 1824,4 OCT 1824,,\n",
                 0},
        // The mason's and the clerk's readings of one stone disagree as two
        // records; read by both counts it is one record, and a census agrees.
        RangeRow{"gravestone_read_by_both_counts_is_one_record",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Ed,03/08/1904,79,9,29,anniversary\n"
                 "Ed,03/08/1904,79,9,29,thirty-day\n"
                 "Flo,03/08/1904,79,9,29,tombstone\n"
                 "Flo,EW1851,26,,,\n",
                 "Ed,,,,,lines 2 and 3 are 1 day apart: 5 OCT 1824; 4 OCT 1824,\n"
                 "Flo,04 Oct 1824,05 Oct 1824,04 Oct 1824; 05 Oct 1824,BET 4 OCT 1824 AND 5 OCT 1824,,\n",
                 0},
        RangeRow{"censuses_that_agree_narrow_the_range",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Ann,EW1851,45,,,\n"
                 "Ann,EW1861,55,,,\n"
                 "Ann,EW1841,35,,,\n",
                 "Ann,08 Apr 1805,30 Mar 1806,,BET 8 APR 1805 AND 30 MAR 1806,,\n",
                 0},
        RangeRow{"censuses_that_disagree_name_the_pair_furthest_apart",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Cy,30/03/1851,45,,,\n"
                 "Cy,07/04/1861,52,,,\n"
                 "Cy,02/04/1871,63,,,\n",
                 "Cy,,,,,lines 2 and 3 are 740 days apart: BET 31 MAR 1805 AND 30 MAR 1806;"
                 " BET 8 APR 1808 AND 7 APR 1809,\n",
                 0},
        RangeRow{"unnamed_rows_are_persons_of_their_own",
                 {},
                 "person,event,years\n"
                 ",30/03/1851,45\n"
                 ",30/03/1851,46\n",
                 ",31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 ",31 Mar 1804,30 Mar 1805,,BET 31 MAR 1804 AND 30 MAR 1805,,\n",
                 0},
        RangeRow{"a_name_that_comes_back_later_is_a_new_person",
                 {},
                 "person,event,years\n"
                 "A,30/03/1851,45\nB,30/03/1851,46\nA,30/03/1851,47\n",
                 "A,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 "B,31 Mar 1804,30 Mar 1805,,BET 31 MAR 1804 AND 30 MAR 1805,,\n"
                 "A,31 Mar 1803,30 Mar 1804,,BET 31 MAR 1803 AND 30 MAR 1804,,\n",
                 0},
        RangeRow{"census_column_infants_and_brackets_take_the_census_rule",
                 {},
                 "census,years,months\n"
                 "US1880,0,3\n"
                 "US1830,16-26,\n"
                 "EW1841,45,\n",
                 ",02 Feb 1880,01 Mar 1880,,BET 2 FEB 1880 AND 1 MAR 1880,,\n"
                 ",02 Jun 1804,01 Jun 1814,,BET 2 JUN 1804 AND 1 JUN 1814,,\n"
                 ",07 Jun 1791,06 Jun 1796,,BET 7 JUN 1791 AND 6 JUN 1796,,\n",
                 0},
        RangeRow{"option_rule_for_rows_without_one",
                 {"--rule", "nth-year"},
                 "event,years,rule\n"
                 "01/05/1760,5,\n"
                 "01/05/1760,5,years\n",
                 ",02 May 1755,01 May 1756,,BET 2 MAY 1755 AND 1 MAY 1756,,\n"
                 ",02 May 1754,01 May 1755,,BET 2 MAY 1754 AND 1 MAY 1755,,\n",
                 0},
        RangeRow{"few_days_are_listed",
                 {},
                 "event,years,months,days,rule\n"
                 "01/03/1901,0,1,1,anniversary\n",
                 ",28 Jan 1901,31 Jan 1901,28 Jan 1901; 29 Jan 1901; 30 Jan 1901; 31 Jan 1901,"
                 "BET 28 JAN 1901 AND 31 JAN 1901,,\n",
                 0},
        RangeRow{"a_record_that_fits_no_day",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Di,30/03/1851,45,,,\n"
                 "Di,01/03/1901,0,0,30,exact\n",
                 "Di,,,,,line 3 fits no birth date,\n",
                 0},
        RangeRow{"an_infant_in_months_of_an_1851_census",
                 {},
                 "person,event,years,months,days,rule\n"
                 "Ann,EW1851,0,3,,\n"
                 "Bea,EW1851,0,3,,years\n"
                 "Cal,EW1851,3/12,,,\n"
                 "Dot,EW1851,3 mo.,,,\n",
                 "Ann,01 Dec 1850,30 Dec 1850,,BET 1 DEC 1850 AND 30 DEC 1850,,\n"
                 "Bea,01 Dec 1850,30 Dec 1850,,BET 1 DEC 1850 AND 30 DEC 1850,,\n"
                 "Cal,01 Dec 1850,30 Dec 1850,,BET 1 DEC 1850 AND 30 DEC 1850,,\n"
                 "Dot,01 Dec 1850,30 Dec 1850,,BET 1 DEC 1850 AND 30 DEC 1850,,\n",
                 0},
        RangeRow{"event_dates_in_every_form",
                 {},
                 "person,event,years\n"
                 "a,30 March 1851,45\n"
                 "b,1851-03-30,45\n"
                 "c,30 MAR 1851,45\n"
                 "d,\"March 30, 1851\",45\n",
                 "a,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 "b,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 "c,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 "d,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n",
                 0},
        RangeRow{"ages_as_written_with_the_rule_they_imply",
                 {},
                 "person,event,years,rule\n"
                 "nth,30/03/1851,in his 26th year,\n"
                 "words,30/03/1851,45 years,\n"
                 "parts,30/03/1851,25y 6m,exact\n"
                 "weeks,30/03/1851,3 wks,exact\n"
                 "register,30/03/1851,2 yrs 3 mos,months\n",
                 "nth,31 Mar 1825,30 Mar 1826,,BET 31 MAR 1825 AND 30 MAR 1826,,\n"
                 "words,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n"
                 "parts,30 Sep 1825,30 Sep 1825,30 Sep 1825,30 SEP 1825,,\n"
                 "weeks,09 Mar 1851,09 Mar 1851,09 Mar 1851,9 MAR 1851,,\n"
                 "register,01 Dec 1848,30 Dec 1848,,BET 1 DEC 1848 AND 30 DEC 1848,,\n",
                 0},
        RangeRow{"born_on_the_day_of_the_event",
                 {},
                 "person,event,years,months,days,rule\n"
                 "baptism,30/03/1851,0,0,0,exact\n",
                 "baptism,30 Mar 1851,30 Mar 1851,30 Mar 1851,30 MAR 1851,,\n",
                 0},
        RangeRow{
            "what_the_rule_does_not_read_is_refused",
            {},
            "person,event,years,months,days,rule\n"
            "stone,03/08/1904,79,9,29,years\n"
            "huge,30/03/1851,45,2147483647,,years\n"
            "none,30/03/1851,,,,\n"
            "parts,30/03/1851,25y 6m,,,\n",
            "stone,,,,,,\"line 2, column months: rule years reads whole years, not months or days: exact,"
            " anniversary and thirty-day read months and days; months reads months\"\n"
            "huge,,,,,,\"line 3, column months: rule years reads whole years, not months: exact, anniversary,"
            " thirty-day and months read months\"\n"
            "none,,,,,,\"line 4, column years: no age given\"\n"
            "parts,,,,,,\"line 5, column years: rule years reads whole years, not months: exact, anniversary,"
            " thirty-day and months read months\"\n",
            1},
        RangeRow{"old_style_event_answers_in_old_style",
                 {"--calendar", "britain"},
                 "person,event,years,months,days,rule\n"
                 "jul,11/02/1732,0,0,10,exact\n"
                 "greg,1732-02-22,0,0,10,exact\n",
                 "jul,01 Feb 1732,01 Feb 1732,01 Feb 1732,@#DJULIAN@ 1 FEB 1732,,\n"
                 "greg,01 Feb 1732,01 Feb 1732,01 Feb 1732,@#DJULIAN@ 1 FEB 1732,,\n",
                 0},
        // The phrase too is written in the calendar in force on each day.
        RangeRow{"old_style_phrase_across_the_changeover",
                 {"--calendar", "britain"},
                 "person,event,years,rule\n"
                 "ann,1752-12-01,0,years\n"
                 "bob,1752-12-01,20,years\n",
                 "ann,21 Nov 1751,01 Dec 1752,,BET @#DJULIAN@ 21 NOV 1751 AND 1 DEC 1752,,\n"
                 "bob,21 Nov 1731,20 Nov 1732,,BET @#DJULIAN@ 21 NOV 1731 AND @#DJULIAN@ 20 NOV 1732,,\n",
                 0},
        RangeRow{
            "a_bad_row_fails_its_person_alone",
            {},
            "person,event,years,rule\n"
            "Ed,30/03/1851,45,\n"
            "Ed,31/02/1861,55,\n"
            "Fay,30/03/1851,x,\n"
            "Gus,30/03/1851,45,yearly\n"
            "Hal,30/03/1851,16-26,\n"
            "Ivy,30/03/1851,45,years,extra\n"
            "Jo,30/03/1851,45,\n",
            "Ed,,,,,,\"line 3, column event: '31/02/1861' is not a valid date\"\n"
            "Fay,,,,,,\"line 4, column years: 'x' is not a valid integer value\"\n"
            "Gus,,,,,,\"line 5, column rule: 'yearly' is not a rule (exact, years, months, rounded5, "
            "nth-year,"
            " bracket, anniversary, thirty-day, tombstone)\"\n"
            "Hal,,,,,,\"line 6, column years: '16-26' is a bracket: give the rule bracket\"\n"
            ",,,,,,\"line 7, column 5 (untitled): the record has 5 fields where the header line has 4\"\n"
            "Jo,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n",
            1}),
    [](const ::testing::TestParamInfo<RangeRow>& info) { return std::string(info.param.name); });

// Unlike a bad row, a header that lacks a needed column leaves nothing to answer, so the run ends
// with 2 and does not even write the output header.
TEST(Range, input_without_an_age_column_stops_with_the_reason)
{
    const CalcRun run = RunCalc(Range(), "person,event\nAnn,30/03/1851\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "chronika-calc: standard input: line 1: the header line needs years and event (or census)"
              " columns; person, months, days and rule are optional\n");
}

TEST(Range, an_unknown_rule_option_is_bad_usage)
{
    const CalcRun run = RunCalc(Range({"--rule", "decades"}));
    EXPECT_EQ(run.exitCode, 2);
    // Matches the start of the message alone, so the list of rules can grow at its end without a
    // change here.
    EXPECT_NE(run.err.find("--rule wants one of exact, years"), std::string::npos) << run.err;
}

TEST(Range, options_it_does_not_use_are_refused_not_ignored)
{
    for (const char* option : {"--months-only", "--gedcom", "--dual-years", "--results-only"}) {
        // --calendar britain is accepted by range, as the table shows, so the refusal comes from
        // the option before it. The input is a good record, which rules out a failure there and
        // makes the empty output below meaningful.
        const CalcRun run = RunCalc(Range({option, "--calendar", "britain"}), "event,years\n30/03/1851,45\n");
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.out, "") << option;
        EXPECT_NE(run.err.find("range takes --rule, --calendar, --delimiter"), std::string::npos) << run.err;
    }
}

// "16--1" was once read as "16+": the top's -1 was the open bracket's mark.
TEST(Range, a_bracket_whose_top_is_not_above_its_bottom_is_refused)
{
    // A bracket's top is exclusive: in the table, 16-26 in US1830 means at least 16 and under 26,
    // so births from 2 Jun 1804 to 1 Jun 1814. That leaves 16-16 with no age in it at all, and
    // 16--1, whose top is -1, runs backwards; equal bounds are therefore refused along with
    // falling ones.
    const CalcRun run =
        RunCalc(Range(), "person,census,years,rule\nAnn,US1830,16--1,bracket\nBob,US1830,16-16,bracket\n");
    EXPECT_EQ(run.out, "person,earliest,latest,candidates,phrase,conflict,error\n"
                       "Ann,,,,,,\"line 2, column years: Bracket Top Must Exceed Its Bottom\"\n"
                       "Bob,,,,,,\"line 3, column years: Bracket Top Must Exceed Its Bottom\"\n");
    // The refusals belong to their rows: the run goes on from Ann to Bob and ends with 1, not with
    // the 2 of unusable input.
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Range, a_byte_order_mark_on_the_input_is_written_back)
{
    // The mark stands in a literal of its own because a hex escape takes in whatever hex digits
    // follow it. The p of person would end it, but a first column such as census, joined on, would
    // lose its first letters to the escape.
    const CalcRun run = RunCalc(Range(), "\xEF\xBB\xBF"
                                         "person,event,years,rule\nAnn,30/03/1851,45,years\n");
    // The mark comes out once, ahead of the header, and Ann in the person column shows that it was
    // not taken as part of the first column's name.
    EXPECT_EQ(run.out, "\xEF\xBB\xBF"
                       "person,earliest,latest,candidates,phrase,conflict,error\n"
                       "Ann,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Range, semicolon_files_are_read_and_answered_in_semicolons)
{
    // Both runs must give this same text: the input's delimiter is used for the output too, and
    // empty fields keep their semicolons.
    const std::string answer = "person;earliest;latest;candidates;phrase;conflict;error\n"
                               "Ann;31 Mar 1805;30 Mar 1806;;BET 31 MAR 1805 AND 30 MAR 1806;;\n";
    // Without --delimiter the semicolon is found from the input, whose header here holds no
    // commas.
    const CalcRun found = RunCalc(Range(), "person;event;years;rule\nAnn;30/03/1851;45;years\n");
    EXPECT_EQ(found.out, answer);
    EXPECT_EQ(found.exitCode, 0);
    // Named, it is taken even where the header line holds more commas.
    const CalcRun named = RunCalc(Range({"--delimiter", ";"}), "person;event;years;note,a,b,c,d\n"
                                                               "Ann;30/03/1851;45;x\n");
    // This header has 3 semicolons and 4 commas. Split at semicolons, its last column is titled
    // "note,a,b,c,d", which does not disturb the answer, and with no rule column the age of 45
    // still counts as whole years.
    EXPECT_EQ(named.out, answer);
    EXPECT_EQ(named.exitCode, 0);
}

// Under --tolerance each person's answer is the best fit of the records
// widened, and a left_out column names the lines left out.
INSTANTIATE_TEST_SUITE_P(
    Tolerance, RangeFromStandardInput,
    ::testing::Values(
        // 1851 and 1861 widened by a year share 8 Apr 1804 to 30 Mar 1807; the
        // 1871 "69" (3 Apr 1801 to 2 Apr 1802) stays two years off.
        RangeRow{"a_census_too_far_out_is_left_out",
                 {"--tolerance", "1"},
                 "person,event,years\n"
                 "Ann,EW1851,45\n"
                 "Ann,EW1861,55\n"
                 "Ann,EW1871,69\n",
                 "Ann,08 Apr 1804,30 Mar 1807,,BET 8 APR 1804 AND 30 MAR 1807,,,4\n",
                 0},
        RangeRow{"two_years_fit_every_census",
                 {"--tolerance=2"},
                 "person,event,years\n"
                 "Ann,EW1851,45\n"
                 "Ann,EW1861,55\n"
                 "Ann,EW1871,69\n",
                 "Ann,08 Apr 1803,02 Apr 1804,,BET 8 APR 1803 AND 2 APR 1804,,,\n",
                 0},
        // The same records as without a tolerance give the same answer, and
        // where they disagree each group of one ties: the earliest is taken.
        RangeRow{"no_tolerance_fits_the_most_records",
                 {"--tolerance", "0"},
                 "person,event,years,months,days,rule\n"
                 "Ann,EW1851,45,,,\n"
                 "Ann,EW1861,55,,,\n"
                 "Cy,30/03/1851,45,,,\n"
                 "Cy,07/04/1861,52,,,\n"
                 "Cy,02/04/1871,63,,,\n",
                 "Ann,08 Apr 1805,30 Mar 1806,,BET 8 APR 1805 AND 30 MAR 1806,,,\n"
                 "Cy,31 Mar 1805,30 Mar 1806,,BET 31 MAR 1805 AND 30 MAR 1806,,,5; 6\n",
                 0},
        RangeRow{"a_record_that_fits_no_day_is_left_out",
                 {"--tolerance", "3"},
                 "person,event,years,months,days,rule\n"
                 "Di,EW1851,45,,,\n"
                 "Di,01/03/1901,0,0,30,exact\n"
                 "Gil,01/03/1901,0,0,30,exact\n",
                 "Di,31 Mar 1802,30 Mar 1809,,BET 31 MAR 1802 AND 30 MAR 1809,,,3\n"
                 "Gil,,,,,line 4 fits no birth date,,4\n",
                 0},
        RangeRow{"a_person_whose_row_fails_leaves_nothing_out",
                 {"--tolerance", "1"},
                 "person,event,years\n"
                 "Hal,EW1851,45\n"
                 "Hal,EW1861,x\n",
                 "Hal,,,,,,\"line 3, column years: 'x' is not a valid integer value\",\n",
                 1}),
    [](const ::testing::TestParamInfo<RangeRow>& info) { return std::string(info.param.name); });

TEST(Range, a_tolerance_of_other_than_0_to_5_whole_years_is_bad_usage)
{
    // 6 and -1 lie just outside the range and 1.5 is not whole, while +1 and 01 show that the
    // spelling counts as well as the number. The first element names its type because the loop
    // cannot deduce one from the bare nested braces after it.
    for (const std::vector<std::string> options : {std::vector<std::string>{"--tolerance", "6"},
                                                   {"--tolerance", "-1"},
                                                   {"--tolerance", "1.5"},
                                                   {"--tolerance="},
                                                   {"--tolerance", "+1"},
                                                   {"--tolerance", "01"}}) {
        const CalcRun run = RunCalc(Range(options), "event,years\n30/03/1851,45\n");
        // The last word labels the failing case; for --tolerance= that is the whole option.
        EXPECT_EQ(run.exitCode, 2) << options.back();
        EXPECT_EQ(run.out, "") << options.back();
        EXPECT_NE(run.err.find("--tolerance wants whole years from 0 to 5, not '"), std::string::npos)
            << run.err;
    }
    // With the option as the last word there is no value to judge, so the message differs from the
    // one for --tolerance=, whose empty value is refused as a value.
    const CalcRun missing = RunCalc(Range({"--tolerance"}));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--tolerance needs a value"), std::string::npos) << missing.err;
}

TEST(Range, help_names_every_rule)
{
    const CalcRun run = RunCalc({"range", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    // The same nine names as in the table's message for the unknown rule 'yearly'; a new rule has
    // to be added in both places by hand.
    for (const char* rule : {"exact", "years", "months", "rounded5", "nth-year", "bracket", "anniversary",
                             "thirty-day", "tombstone"}) {
        // Four blanks before the name and one after tie the match to an indented entry, so a
        // rule's name in running text, such as months within a sentence, does not count.
        EXPECT_NE(run.out.find(std::string("    ") + rule + " "), std::string::npos) << rule;
    }
}

} // namespace
} // namespace chronika
