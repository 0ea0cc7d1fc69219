// SPDX-License-Identifier: GPL-3.0-or-later
// The batch over registers as genealogists keep them: rows passed through
// with their own columns, the status column, errors named by line and
// column, delimiters, GEDCOM answers and hostile input.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::Fixed;
using testing::RunCalc;

// Runs the calculator over whole registers and compares its standard output, standard error and
// exit code with fixed text. A table of RegisterRow values feeds one parameterised test: a row's
// options go through Fixed, RunCalc runs the program with them and the row's input, and the
// CalcRun it returns is compared. The table's runs must leave standard error empty, so the cases
// that expect a message there are tests of their own further down. The exit codes follow one
// scale: 0 when no record has an error, 1 when some record has one and the others are still
// answered, 2 when the header line or the options stop the run.
struct RegisterRow {
    const char* name;
    // Without --results-only the input's own columns come first and eleven more follow, answer to
    // gedcom. With it the output has just seven: answer, BirthDate, EventDate, AgeYears, Months,
    // Days and error.
    std::vector<std::string> options;
    std::string input;
    // Compared whole, so a record that fails must still appear in its place, with its result cells
    // empty beside the error text. An age in months alone gives a range: '3 mo' before 30/03/1851
    // means three full months but not yet four, so the birth lies after 30/11/1850 and no later
    // than 30/12/1850, written 01/12/1850 to 30/12/1850.
    std::string out;
    // A refused record, such as a birth after its event, is no error and leaves this at 0.
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegisterRow. Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const RegisterRow& row, std::ostream* out)
{
    *out << row.name;
}

// The leading :: is needed: inside chronika a plain testing:: means chronika::testing, where
// RunCalc and Fixed live.
class Register : public ::testing::TestWithParam<RegisterRow> {};

TEST_P(Register, keeps_each_row_and_adds_its_results)
{
    const RegisterRow& row = GetParam();
    const CalcRun run = RunCalc(Fixed(row.options), row.input);
    // EXPECT and not ASSERT, so one failing row reports its output, its messages and its exit code
    // together.
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, ""); // no progress line: standard error is no terminal here
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// The lambda at the end makes each row's name part of the test name, so names must be unique and
// hold only letters, digits and underscores. The prefix Table keeps these tests in the suite
// Table/Register, apart from the plain suite Register below. The longest age shows the order of
// adding: 365 days from 01/01/1901 give 01/01/1902, 999 years 2901, and 999 months, 83 years and 3
// months, 01/04/2984. With the days added last the answer would be 31/03/2984, since 29 February
// 2984 falls in between.
INSTANTIATE_TEST_SUITE_P(
    Table, Register,
    ::testing::Values(
        RegisterRow{
            "own_columns_in_place_quoted_ones_written_back_quoted",
            {},
            "name,mode,birth,event,years,months,days,note\n"
            "\"Smith, John\",age,01/01/1901,15/03/1905,,,,\"said \"\"4\"\"\"\n"
            "Ann,event,01/01/1901,,4,2,14,\n",
            "name,mode,birth,event,years,months,days,note,answer,BirthDate,EventDate,AgeYears,"
            "Months,Days,status,error,AgeMin,AgeMax,gedcom\n"
            "\"Smith, John\",age,01/01/1901,15/03/1905,,,,\"said \"\"4\"\"\",4 Years 2 Months 14 Days ,"
            "01/01/1901,15/03/1905,4,2,14,ok,,,,\n"
            "Ann,event,01/01/1901,,4,2,14,,15/03/1905,01/01/1901,15/03/1905,4,2,14,ok,,,,15 MAR 1905\n",
            0},
        RegisterRow{
            "blank_ages_are_0_beside_a_filled_one_and_ages_beyond_the_fields_are_errors",
            {},
            "mode,birth,event,years,months,days\n"
            "event,01/01/1901,,4,,\n"
            "event,01/01/1901,,,,\n"
            "event,01/01/1901,,1000,0,0\n"
            "event,01/01/1901,,0,1000,0\n"
            "event,01/01/1901,,0,0,366\n"
            "birth,,01/01/1901,-5,0,0\n"
            "event,01/01/1901,,999,999,365\n",
            "mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,"
            "status,error,AgeMin,AgeMax,gedcom\n"
            "event,01/01/1901,,4,,,01/01/1905,01/01/1901,01/01/1905,4,0,0,ok,,,,1 JAN 1905\n"
            "event,01/01/1901,,,,,,,,,,,error,\"line 3, column years: no age given\",,,\n"
            "event,01/01/1901,,1000,0,0,,,,,,,error,\"line 4, column years: '1000' is outside the range 0 to "
            "999\",,,\n"
            "event,01/01/1901,,0,1000,0,,,,,,,error,\"line 5, column months: '1000' is outside the range 0 "
            "to 999\",,,\n"
            "event,01/01/1901,,0,0,366,,,,,,,error,\"line 6, column days: '366' is outside the range 0 to "
            "365\",,,\n"
            "birth,,01/01/1901,-5,0,0,,,,,,,error,\"line 7, column years: '-5' is outside the range 0 to "
            "999\",,,\n"
            "event,01/01/1901,,999,999,365,01/04/2984,01/01/1901,01/04/2984,999,999,365,ok,,,,1 APR 2984\n",
            1},
        RegisterRow{
            "swapped_dates_are_refused_not_errors",
            {},
            "mode,birth,event,years,months,days\n"
            "age,15/03/1905,01/01/1901,,,\n",
            "mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,"
            "status,error,AgeMin,AgeMax,gedcom\n"
            "age,15/03/1905,01/01/1901,,,,Birth On Or Before Event,15/03/1905,01/01/1901,0,0,0,refused,,,,\n",
            0},
        RegisterRow{"a_short_record_is_padded_under_its_titles",
                    {},
                    "name,mode,birth,event,years,months,days\n"
                    "Ann,age,01/01/1901\n",
                    "name,mode,birth,event,years,months,days,answer,BirthDate,EventDate,AgeYears,Months,Days,"
                    "status,error,AgeMin,AgeMax,gedcom\n"
                    "Ann,age,01/01/1901,,,,,,,,,,,error,\"line 2, column event: the record has 3 fields "
                    "where the header line has 7\",,,\n",
                    1},
        RegisterRow{
            "semicolons_found_on_the_header_line_and_kept",
            {},
            "name;mode;birth;event;years;months;days\n"
            "Smith, John;age;01/01/1901;15/03/1905;;;\n",
            "name;mode;birth;event;years;months;days;answer;BirthDate;EventDate;AgeYears;Months;Days;"
            "status;error;AgeMin;AgeMax;gedcom\n"
            "Smith, John;age;01/01/1901;15/03/1905;;;;4 Years 2 Months 14 Days ;01/01/1901;15/03/1905;"
            "4;2;14;ok;;;;\n",
            0},
        RegisterRow{"tabs_found_on_the_header_line",
                    {"--results-only"},
                    "mode\tbirth\tevent\tyears\tmonths\tdays\n"
                    "age\t01/01/1901\t15/03/1905\t\t\t\n",
                    "answer\tBirthDate\tEventDate\tAgeYears\tMonths\tDays\terror\n"
                    "4 Years 2 Months 14 Days \t01/01/1901\t15/03/1905\t4\t2\t14\t\n",
                    0},
        RegisterRow{"delimiter_option_over_the_header_line",
                    {"--delimiter", ";"},
                    "mode;birth;event;years;months;days;a,b,c,d,e,f,g\n"
                    "age;01/01/1901;15/03/1905;;;;x\n",
                    "mode;birth;event;years;months;days;a,b,c,d,e,f,g;answer;BirthDate;EventDate;AgeYears;"
                    "Months;Days;status;error;AgeMin;AgeMax;gedcom\n"
                    "age;01/01/1901;15/03/1905;;;;x;4 Years 2 Months 14 Days ;01/01/1901;15/03/1905;"
                    "4;2;14;ok;;;;\n",
                    0},
        RegisterRow{"written_dates_and_ages_read_where_short_dates_are",
                    {"--results-only"},
                    "mode,birth,event,years,months,days\n"
                    "age,1851-03-30,\"March 30, 1852\",,,\n"
                    "age,30 march 1851,30 MAR 1852,,,\n"
                    "birth,,30 Mar 1851,45y 2m 3d,,\n"
                    "birth,,30/03/1851,3 mo,,\n"
                    "birth,,30/03/1851,45y,2,\n",
                    "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                    "1 Years 0 Months 0 Days ,30/03/1851,30/03/1852,1,0,0,\n"
                    "1 Years 0 Months 0 Days ,30/03/1851,30/03/1852,1,0,0,\n"
                    "27/01/1806,27/01/1806,30/03/1851,45,2,3,\n"
                    "01/12/1850 to 30/12/1850,01/12/1850 to 30/12/1850,30/03/1851,3 mo,,,\n"
                    ",,,,,,\"line 6, column months: the years column's '45y' is a whole age; leave months "
                    "and days empty\"\n",
                    1},
        RegisterRow{"gedcom_answers",
                    {"--gedcom", "--results-only", "--qualifier", "Abt "},
                    "mode,birth,event,years,months,days\n"
                    "age,01/01/1901,15/03/1905,,,\n"
                    "event,01/01/1901,,4,2,14\n"
                    "birth,,ABT 1851,45,0,0\n"
                    "age,BEF 1851,01/01/1851,,,\n",
                    "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                    "4y 2m 14d,01/01/1901,15/03/1905,4,2,14,\n"
                    "ABT 15 MAR 1905,01/01/1901,15/03/1905,4,2,14,\n"
                    "ABT 1806,01/01/1806 to 31/12/1806,01/01/1851 to 31/12/1851,45,0,0,\n"
                    "> 1d,01/01/0001 to 31/12/1850,01/01/1851,,,,\n",
                    0},
        RegisterRow{"nul_bytes_and_binary_in_a_cell_fail_that_row_alone",
                    {"--results-only"},
                    std::string("mode,birth,event,years,months,days\n"
                                "age,01/01/1901,15/03/1905,,,\n"
                                "age,01/01/19")
                        + '\0'
                        + "01,15/03/1905,,,\n"
                          "age,\xff\xfe,15/03/1905,,,\n"
                          "age,01/01/1901,15/03/1905,,,\n",
                    std::string("answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
                                "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n"
                                ",,,,,,\"line 3, column birth: '01/01/19\\x00"
                                "01' is not a valid date\"\n"
                                ",,,,,,\"line 4, column birth: '\xff\xfe' is not a valid date\"\n"
                                "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n"),
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Register, a_huge_line_fails_alone_and_the_rows_after_it_are_calculated)
{
    // 2 << 20 is 2097152 bytes, twice the limit of 1048576, so the cell alone is too long whatever
    // stands around it.
    const std::string input = "mode,birth,event,years,months,days\nage," + std::string(2 << 20, 'x')
                              + "\nage,01/01/1901,15/03/1905,,,\n";
    const CalcRun run = RunCalc(Fixed({"--results-only"}), input);
    // The error names a line but no column, as the fault is the record's length and not one of its
    // cells. The record after it must be found again at the next line break.
    EXPECT_EQ(run.out,
              "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n"
              ",,,,,,\"line 2: the record is longer than 1 MiB (1048576 bytes), the limit of one record\"\n"
              "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Register, a_huge_header_line_ends_with_a_clear_message_and_exit_2)
{
    // The required columns all stand before the long one, so it is the length that stops the run
    // and not a missing title.
    const std::string input = "mode,birth,event,years,months,days," + std::string(2 << 20, 'x') + "\n";
    const CalcRun run = RunCalc(Fixed({"--results-only"}), input);
    // Not even the results' header line may be written when the register's own header can't be
    // read.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "chronika-calc: standard input: line 1: record longer than 1 MiB (1048576 bytes)\n");
    EXPECT_EQ(run.exitCode, 2);
}

TEST(Register, a_binary_file_has_no_header_it_can_read)
{
    const CalcRun run = RunCalc(Fixed(), std::string("\x7f"
                                                     "ELF\x02\x01\x01\0\0\0\n\x03\0>\0",
                                                     16));
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match at the start alone, so this checks how the message begins
    // and leaves the rest of its wording free.
    EXPECT_EQ(run.err.rfind("chronika-calc: standard input: line 1: no 'mode' column", 0), 0U) << run.err;
    EXPECT_EQ(run.exitCode, 2);
}

TEST(Register, a_bad_delimiter_option_is_bad_usage)
{
    const CalcRun run = RunCalc(Fixed({"--delimiter", "|"}));
    EXPECT_EQ(run.err, "chronika-calc: --delimiter wants ',', ';' or 'tab', not '|'\n"
                       "Try 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
} // namespace chronika
