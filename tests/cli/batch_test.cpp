// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::RunCalc;
using testing::TemporaryFile;

// Every run fixes the date format, the separator and today, and asks for
// the result columns alone, the layout these tables were written for.
std::vector<std::string> Fixed(std::vector<std::string> more = {})
{
    // Option and value go in as separate words here. Table rows may also use the joined form, as
    // in --today=9999-12-31, and both forms get exercised through this helper.
    std::vector<std::string> arguments{"--date-format", "dd/MM/yyyy", "--separator",   "/",
                                       "--today",       "2025-06-15", "--results-only"};
    // The extra arguments go last for two reasons. An option given twice takes its later value, so
    // a row can replace the fixed day: the rows that pass --today 0001-01-01 or --today=9999-12-31
    // get results counted from those days, not from 2025-06-15. An input file name or a dash also
    // lands after the options, as in the usage line. Putting them in front would let the fixed
    // values win over the row's.
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The seven columns set the shape of each expected line below. A calculated record leaves the last
// cell empty, so its line ends in a comma; a failed one leaves the first six empty, so it starts
// with six commas and then the quoted message. This is a plain C string: adding it to a
// std::string works, but beside another literal it must be wrapped in std::string first.
constexpr const char* OutHeader = "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n";

// One batch run and what it must yield. The table fills these fields by position, so a new or
// moved field means changing each row of the table.
struct BatchRow {
    // Becomes part of the GoogleTest test name through the lambda that closes the table, so it
    // must be unique within the table and made of letters, digits and underscores.
    const char* name;
    // Added after the fixed options. They act as defaults for the batch: an empty pattern,
    // qualifier or months_only cell takes the option's value, and a filled one overrides it for
    // that record. Under --months-only, a cell of 0 brings back "4 Years 2 Months 14 Days" where
    // the empty cell gives "50 Months 14 Days" (4 * 12 + 2 = 50).
    std::vector<std::string> options;
    std::string input;
    // A failed record shows one reason even if several cells are bad, so the order of the checks
    // is part of what is expected. For "birth,,bad,x,y,z" the event date is reported before the
    // ages, and for "y,m,z" with a good date the days come before years and months.
    std::string out; // after the header line
    // 0 if all records were calculated, 1 if at least one got an error cell. A bad record does not
    // stop the ones after it.
    int exitCode;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failing case would be described by a dump of the struct's raw
// bytes instead of its name.
void PrintTo(const BatchRow& row, std::ostream* out)
{
    *out << row.name;
}

// The fixture holds no state: each case starts its own run of the program, so the order of the
// rows does not matter.
class BatchFromStandardInput : public ::testing::TestWithParam<BatchRow> {};

// The checks are EXPECT and not ASSERT, so a failing case reports its output, error text and exit
// code together, which helps tell a wrong cell from a run that stopped early.
TEST_P(BatchFromStandardInput, writes_one_result_record_per_record)
{
    const BatchRow& row = GetParam();
    const CalcRun run = RunCalc(Fixed(row.options), row.input);
    // Compared as one string, so line ends, trailing commas and the blank after "14 Days" all
    // count. Input with CRLF line ends still yields plain "\n" in the output.
    EXPECT_EQ(run.out, OutHeader + row.out);
    // Reasons for bad records travel in the error column of the output, so the error stream stays
    // empty even for the rows that expect exit code 1.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// The ages are easiest to check by hand from the recurring pair: 01/01/1901 plus 4 years is
// 01/01/1905, plus 2 months 01/03/1905, plus 14 days 15/03/1905. Where the birth is the same day
// as the event or later, the age is 0,0,0 with a fixed sentence as its answer. Ages stop at 999,
// so $3E8 (1000) is read but refused. A wrong field count names the first column lacking or in
// excess: 2 fields under 6 columns blames the third, event. A date with a comma or quote in it is
// written quoted, with inner quotes doubled.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchFromStandardInput,
    ::testing::Values(
        BatchRow{"mode_words_in_any_case_and_numbers",
                 {},
                 "mode,birth,event,years,months,days\n"
                 "AGE,01/01/1901,15/03/1905,,,\n"
                 "Birth,,15/03/1905,4,2,14\n"
                 "eVeNt,01/01/1901,,4,2,14\n"
                 "2,01/01/1901,,4,2,14\n"
                 "ag,01/01/1901,15/03/1905,,,\n"
                 "ages,01/01/1901,15/03/1905,,,\n"
                 "AGE ,01/01/1901,15/03/1905,,,\n"
                 "a\x01e,01/01/1901,15/03/1905,,,\n",
                 "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n"
                 "01/01/1901,01/01/1901,15/03/1905,4,2,14,\n"
                 "15/03/1905,01/01/1901,15/03/1905,4,2,14,\n"
                 "15/03/1905,01/01/1901,15/03/1905,4,2,14,\n"
                 ",,,,,,\"line 6, column mode: 'ag' is not a valid mode (age, birth or event)\"\n"
                 ",,,,,,\"line 7, column mode: 'ages' is not a valid mode (age, birth or event)\"\n"
                 ",,,,,,\"line 8, column mode: 'AGE ' is not a valid mode (age, birth or event)\"\n"
                 ",,,,,,\"line 9, column mode: 'a\\x1e' is not a valid mode (age, birth or event)\"\n",
                 1},
        BatchRow{"answers_and_log_fields_of_each_mode",
                 {},
                 "mode,birth,event,years,months,days,pattern,qualifier,months_only\n"
                 "age,01/01/1901,15/03/1905,,,,dd mmm yyyyy,,\n"
                 "age,01/01/1901,15/03/1905,,,,dd mmm yyyyy,,1\n"
                 "age,01/01/1901,01/01/1901,,,,dd mmm yyyyy,,\n"
                 "birth,,01/03/2001,0,1,1,dd mmmm yyyyy,Abt ,\n"
                 "event,01/01/1901,,4,2,14,mmm yyyy,C ,\n",
                 "4 Years 2 Months 14 Days ,01 Jan 1901,15 Mar 1905,4,2,14,\n"
                 "50 Months 14 Days ,01 Jan 1901,15 Mar 1905,0,50,14,\n"
                 "Birth On Or Before Event,01 Jan 1901,01 Jan 1901,0,0,0,\n"
                 "Abt 28 January 2001,28 January 2001,01 March 2001,0,1,1,\n"
                 "C Mar 1905,Jan 1901,Mar 1905,4,2,14,\n",
                 0},
        BatchRow{"columns_in_any_order_extra_ignored_crlf_and_quotes",
                 {},
                 "note,days,months,years,event,birth,mode\r\n"
                 "\"Smith, John\",,,,15/03/1905,01/01/1901,0\r\n"
                 "\"said \"\"about 4\"\"\",14,2,4,15/03/1905,,1\r\n"
                 "x,14,2,4,,01/01/1901,2\r\n",
                 "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n"
                 "01/01/1901,01/01/1901,15/03/1905,4,2,14,\n"
                 "15/03/1905,01/01/1901,15/03/1905,4,2,14,\n",
                 0},
        BatchRow{"edge_ages_of_the_calendar",
                 {},
                 "mode,birth,event,years,months,days\n"
                 "age,20/08/1850,31/03/1901,,,\n"
                 "age,29/02/2000,28/02/2001,,,\n"
                 "age,31/01/2001,01/03/2001,,,\n"
                 "age,30/04/2001,31/05/2001,,,\n"
                 "age,31/12/1999,29/02/2000,,,\n"
                 "age,15/03/1905,01/01/1901,,,\n"
                 "birth,,31/03/2001,0,1,0\n"
                 "event,28/02/2000,,1,0,1\n"
                 "birth,,15/03/1905,0,0,0\n",
                 "50 Years 7 Months 11 Days ,20/08/1850,31/03/1901,50,7,11,\n"
                 "0 Years 11 Months 28 Days ,29/02/2000,28/02/2001,0,11,28,\n"
                 "0 Years 1 Months 1 Days ,31/01/2001,01/03/2001,0,1,1,\n"
                 "0 Years 1 Months 0 Days ,30/04/2001,31/05/2001,0,1,0,\n"
                 "0 Years 1 Months 29 Days ,31/12/1999,29/02/2000,0,1,29,\n"
                 "Birth On Or Before Event,15/03/1905,01/01/1901,0,0,0,\n"
                 "28/02/2001,28/02/2001,31/03/2001,0,1,0,\n"
                 "28/02/2001,28/02/2000,28/02/2001,1,0,1,\n"
                 "15/03/1905,15/03/1905,15/03/1905,0,0,0,\n",
                 0},
        BatchRow{"options_give_the_defaults_and_cells_override_them",
                 {"--pattern", "dd mmmm yyyyy", "--qualifier", "Abt ", "--months-only"},
                 "mode,birth,event,years,months,days,pattern,qualifier,months_only\n"
                 "age,01/01/1901,15/03/1905,,,,,,\n"
                 "age,01/01/1901,15/03/1905,,,,mmm yyyy,,0\n"
                 "event,01/01/1901,,4,2,14,,,\n"
                 "event,01/01/1901,,4,2,14,dd/mm/yyyy,C ,\n",
                 "50 Months 14 Days ,01 January 1901,15 March 1905,0,50,14,\n"
                 "4 Years 2 Months 14 Days ,Jan 1901,Mar 1905,4,2,14,\n"
                 "Abt 15 March 1905,01 January 1901,15 March 1905,4,2,14,\n"
                 "C 15/03/1905,01/01/1901,15/03/1905,4,2,14,\n",
                 0},
        BatchRow{"dates_and_ages_read_as_the_window_reads_them",
                 {},
                 "mode,birth,event,years,months,days\n"
                 "age, 1 / 1 / 1901 ,5/3,,,\n"
                 "age,01/01/75,01/01/0075,,,\n"
                 "event,01/01/1901/,,$4,0x2,+14\n",
                 "124 Years 2 Months 4 Days ,01/01/1901,05/03/2025,124,2,4,\n"
                 "Birth On Or Before Event,01/01/1975,01/01/0075,0,0,0,\n"
                 "15/03/1905,01/01/1901,15/03/1905,4,2,14,\n",
                 0},
        BatchRow{"failing_rows_get_their_reason_and_the_batch_goes_on",
                 {},
                 "mode,birth,event,years,months,days\n"
                 "age,31/02/1900,15/03/1905,,,\n"
                 "age,01/01/1901,xx,,,\n"
                 "birth,,bad,x,y,z\n"
                 "birth,,15/03/1905,y,m,z\n"
                 "birth,,15/03/1905,4,2,14 \n"
                 "birth,,01/06/0500,999,0,0\n"
                 "event,01/01/9999,,1,0,0\n"
                 "party,01/01/1901,15/03/1905,,,\n"
                 "age,01/01/1901\n"
                 "age,\"01/01/1901, Tue\",15/03/1905,,,\n"
                 "birth,,01/01/1900,-1,0,0\n"
                 "age,01/01/1901,15/03/1905,,,\n",
                 ",,,,,,\"line 2, column birth: '31/02/1900' is not a valid date\"\n"
                 ",,,,,,\"line 3, column event: 'xx' is not a valid date\"\n"
                 ",,,,,,\"line 4, column event: 'bad' is not a valid date\"\n"
                 ",,,,,,\"line 5, column days: 'z' is not a valid integer value\"\n"
                 ",,,,,,\"line 6, column days: '14 ' is not a valid integer value\"\n"
                 ",,,,,,\"line 7, column birth: the birth date, that age before '01/06/0500', would be "
                 "before 1 January 0001\"\n"
                 ",,,,,,\"line 8, column event: the event date, that age after '01/01/9999', would be past "
                 "31 December 9999\"\n"
                 ",,,,,,\"line 9, column mode: 'party' is not a valid mode (age, birth or event)\"\n"
                 ",,,,,,\"line 10, column event: the record has 2 fields where the header line has 6\"\n"
                 ",,,,,,\"line 11, column birth: '01/01/1901, Tue' is not a valid date\"\n"
                 ",,,,,,\"line 12, column years: '-1' is outside the range 0 to 999\"\n"
                 "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n",
                 1},
        // The forms --help names, each in each age column: a "$", an "x" or
        // "X", a "0x" or "0X" before hexadecimal digits of either case.
        BatchRow{"hexadecimal_ages_in_every_form",
                 {},
                 "mode,birth,event,years,months,days\n"
                 "event,01/01/1900,,$1F,x1,X1\n"
                 "event,01/01/1900,,x15,0xa,0XA\n"
                 "event,01/01/1900,,X1f,$a,$A\n"
                 "event,01/01/1900,,0x1F,0,0\n"
                 "event,01/01/1900,,0X1F,0,0\n"
                 "event,01/01/1900,,xg,0,0\n"
                 "event,01/01/1900,,0x,0,0\n"
                 "event,01/01/1900,,$3E8,0,0\n",
                 "02/02/1931,01/01/1900,02/02/1931,31,1,1,\n"
                 "11/11/1921,01/01/1900,11/11/1921,21,10,10,\n"
                 "11/11/1931,01/01/1900,11/11/1931,31,10,10,\n"
                 "01/01/1931,01/01/1900,01/01/1931,31,0,0,\n"
                 "01/01/1931,01/01/1900,01/01/1931,31,0,0,\n"
                 ",,,,,,\"line 7, column years: 'xg' is not a valid integer value\"\n"
                 ",,,,,,\"line 8, column years: '0x' is not a valid integer value\"\n"
                 ",,,,,,\"line 9, column years: '$3E8' is outside the range 0 to 999\"\n",
                 1},
        // Errors of the calculation itself, not of one cell's reading, name the
        // cell that causes them: the age no date meets, the span that runs off
        // the calendar, the field a record lacks or has too many.
        BatchRow{
            "errors_past_the_reading_name_their_column",
            {},
            "mode,birth,event,years,months,days,rule\n"
            "birth,,01/01/1900,< 0y,,,\n"
            "event,01/01/1900,,< 1d,,,\n"
            "event,AFT 1752,,1,,,\n"
            "event,AFT 1752,,0,,,\n"
            "birth,,BEF 0500,999,0,0,\n"
            "birth,,01/01/1900,0,,,nth-year\n"
            "birth,,01/01/1900,5-3,,,bracket\n"
            "event,01/01/9999,,5,,,years\n"
            "event,01/01/1900,,1,2,,,,\n",
            ",,,,,,\"line 2, column years: no birth date gives the age '< 0y' at the event\"\n"
            ",,,,,,\"line 3, column years: no event date gives the age '< 1d' from the birth\"\n"
            ",,,,,,\"line 4, column birth: 'AFT 1752' is a span of days, and the event date that age after"
            " its last would be past 31 December 9999; give a span that ends earlier (BET 1752 AND 1800)\"\n"
            "01/01/1753 to 31/12/9999,01/01/1753 to 31/12/9999,01/01/1753 to 31/12/9999,0,0,0,\n"
            ",,,,,,\"line 6, column event: 'BEF 0500' is a span of days, and the birth date that age before"
            " its first would be before 1 January 0001; give a span that begins later\"\n"
            ",,,,,,\"line 7, column years: Nth Year Starts At 1\"\n"
            ",,,,,,\"line 8, column years: Bracket Top Must Exceed Its Bottom\"\n"
            ",,,,,,\"line 9, column years: no event date gives the age '5' from the birth\"\n"
            ",,,,,,\"line 10, column 8 (untitled): the record has 9 fields where the header line has 7\"\n",
            1},
        BatchRow{"months_only_cell_must_be_0_or_1",
                 {},
                 "mode,birth,event,years,months,days,months_only\n"
                 "age,01/01/1901,15/03/1905,,,,yes\n"
                 "event,01/01/1901,,4,2,14,yes\n",
                 ",,,,,,\"line 2, column months_only: 'yes' is not a valid months_only value (0 or 1)\"\n"
                 "15/03/1905,01/01/1901,15/03/1905,4,2,14,\n",
                 1},
        BatchRow{"a_comma_in_a_pattern_quotes_the_field",
                 {"--pattern", "mmm d, yyyy"},
                 "mode,birth,event,years,months,days\n"
                 "event,01/01/1901,,4,2,14\n",
                 "\"Mar 15, 1905\",\"Jan 1, 1901\",\"Mar 15, 1905\",4,2,14,\n",
                 0},
        BatchRow{"pattern_cells_switch_between_plain_and_quoted_dates",
                 {"--pattern", "yyyy-MM-dd"},
                 "mode,birth,event,years,months,days,pattern\n"
                 "age,01/01/1901,15/03/1905,,,,\n"
                 "age,01/01/1901,15/03/1905,,,,\"yyyy,MM,dd\"\n"
                 "age,01/01/1901,15/03/1905,,,,\n"
                 "age,01/01/1901,15/03/1905,,,,'x\"'yyyy\n",
                 "4 Years 2 Months 14 Days ,1901-01-01,1905-03-15,4,2,14,\n"
                 "4 Years 2 Months 14 Days ,\"1901,01,01\",\"1905,03,15\",4,2,14,\n"
                 "4 Years 2 Months 14 Days ,1901-01-01,1905-03-15,4,2,14,\n"
                 "4 Years 2 Months 14 Days ,\"x\"\"1901\",\"x\"\"1905\",4,2,14,\n",
                 0},
        BatchRow{"blank_lines_and_header_case",
                 {},
                 " Mode ,BIRTH,Event,Years,Months,Days\n\n"
                 "age,01/01/1901,15/03/1905,,,\n\n",
                 "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n",
                 0},
        // Today at the ends of the calendar: the window of two-digit years,
        // from 50 years before today to 49 after, is cut off by them.
        BatchRow{"two_digit_years_by_today_in_year_1",
                 {"--today", "0001-01-01"},
                 "mode,birth,event,years,months,days\n"
                 "event,05/03/75,,0,0,0\n"
                 "event,05/03/01,,0,0,0\n"
                 "event,05/03/00,,0,0,0\n"
                 "event,5/3,,0,0,0\n",
                 "05/03/0075,05/03/0075,05/03/0075,0,0,0,\n"
                 "05/03/0001,05/03/0001,05/03/0001,0,0,0,\n"
                 ",,,,,,\"line 4, column birth: '05/03/00' is not a valid date\"\n"
                 "05/03/0001,05/03/0001,05/03/0001,0,0,0,\n",
                 1},
        BatchRow{"two_digit_years_by_today_in_year_9999",
                 {"--today=9999-12-31"},
                 "mode,birth,event,years,months,days\n"
                 "event,05/03/49,,0,0,0\n"
                 "event,05/03/99,,0,0,0\n"
                 "event,05/03/48,,0,0,0\n"
                 "event,5/3,,0,0,0\n",
                 "05/03/9949,05/03/9949,05/03/9949,0,0,0,\n"
                 "05/03/9999,05/03/9999,05/03/9999,0,0,0,\n"
                 ",,,,,,\"line 4, column birth: '05/03/48' is not a valid date\"\n"
                 "05/03/9999,05/03/9999,05/03/9999,0,0,0,\n",
                 1},
        BatchRow{"header_alone_gives_header_alone", {}, "mode,birth,event,years,months,days\n", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One record read under its own date settings. There is no exit code field because each of these
// rows is expected to succeed.
struct SettingsRow {
    const char* name;
    // The complete settings apart from --results-only. They are not passed through Fixed, whose
    // explicit "/" would hide the case where the separator has to come from the date format
    // itself, as the dash does in yyyy-MM-dd.
    std::vector<std::string> options;
    // A single record without header or line end; the test adds both. The same holds for the
    // expected line below.
    std::string row;
    std::string out;
};

void PrintTo(const SettingsRow& row, std::ostream* out)
{
    *out << row.name;
}

// A suite of its own, since these rows vary the settings that the first suite holds still.
class BatchUnderSettings : public ::testing::TestWithParam<SettingsRow> {};

// Dates are read and written by the same settings, so a row shows both directions at once: the
// input cells are in the row's format, and so are the dates in the expected line.
TEST_P(BatchUnderSettings, reads_and_writes_dates_by_them)
{
    const SettingsRow& row = GetParam();
    std::vector<std::string> options = row.options;
    // Added to a copy because the parameter is const. The option is needed for the output to have
    // the columns of OutHeader.
    options.emplace_back("--results-only");
    // The concatenation compiles because row.row is a std::string; the literals on both sides then
    // join onto it.
    const CalcRun run = RunCalc(options, "mode,birth,event,years,months,days\n" + row.row + "\n");
    EXPECT_EQ(run.out, OutHeader + row.out + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

// A two-digit year falls within 50 years before today to 49 after. With today in 2025 that is 1975
// to 2074, so 75 gives 1975, the lowest year of the window; with today in 2100 it is 2050 to 2149,
// and 75 gives 2075. In the month-first row, one month after 1/31/2001 is 2/28/2001, since
// February has no day 31, and M/d writes no leading zeros. The row with --separator "." shows that
// option replacing the "/" of the format for reading and for writing.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchUnderSettings,
    ::testing::Values(SettingsRow{"year_first_separator_from_the_format",
                                  {"--date-format", "yyyy-MM-dd", "--today", "2025-06-15"},
                                  "age,1901-01-01,1905-03-15,,,",
                                  "4 Years 2 Months 14 Days ,1901-01-01,1905-03-15,4,2,14,"},
                      SettingsRow{"month_first",
                                  {"--date-format", "M/d/yyyy", "--today", "2025-06-15"},
                                  "event,1/31/2001,,0,1,0",
                                  "2/28/2001,1/31/2001,2/28/2001,0,1,0,"},
                      SettingsRow{
                          "separator_option_reads_and_writes",
                          {"--date-format", "dd/MM/yyyy", "--separator", ".", "--today", "2025-06-15"},
                          "age,01.01.1901,15.03.1905,,,",
                          "4 Years 2 Months 14 Days ,01.01.1901,15.03.1905,4,2,14,"},
                      SettingsRow{"two_digit_year_by_today_2025",
                                  {"--date-format", "dd/MM/yyyy", "--today", "2025-06-15"},
                                  "event,05/03/75,,0,0,0",
                                  "05/03/1975,05/03/1975,05/03/1975,0,0,0,"},
                      SettingsRow{"two_digit_year_by_today_2100",
                                  {"--date-format", "dd/MM/yyyy", "--today", "2100-01-01"},
                                  "event,05/03/75,,0,0,0",
                                  "05/03/2075,05/03/2075,05/03/2075,0,0,0,"},
                      SettingsRow{"day_and_month_alone_take_the_year_of_today",
                                  {"--date-format", "dd/MM/yyyy", "--today", "1950-01-01"},
                                  "event,5/3,,0,0,0",
                                  "05/03/1950,05/03/1950,05/03/1950,0,0,0,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, reads_a_file_named_on_the_command_line)
{
    // A named object, so that it lives until the end of the test and thus beyond the run that
    // opens its path.
    const TemporaryFile file("mode,birth,event,years,months,days\nage,01/01/1901,15/03/1905,,,\n");
    // The path is the one argument that is not an option, which selects it as the batch input; no
    // text is passed for standard input.
    const CalcRun run = RunCalc(Fixed({file.Path()}));
    // OutHeader is wrapped here because two C strings cannot be added with +.
    EXPECT_EQ(run.out, std::string(OutHeader) + "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Batch, reads_standard_input_for_a_dash)
{
    // The mode is given as a number: 0 stands for age, 1 for birth and 2 for event. The dates are
    // typed without leading zeros and come back as dd/MM/yyyy, so the expected line differs from
    // the cells that were read.
    const CalcRun run = RunCalc(Fixed({"-"}), "mode,birth,event,years,months,days\n0,1/1/1901,2/1/1901,,,\n");
    EXPECT_EQ(run.out, std::string(OutHeader) + "0 Years 0 Months 1 Days ,01/01/1901,02/01/1901,0,0,1,\n");
    EXPECT_EQ(run.exitCode, 0);
}

// A run that gives up as a whole, in contrast to a BatchRow, where a bad record costs just its own
// line.
struct RefusalRow {
    const char* name;
    std::vector<std::string> arguments; // after the fixed options
    std::string input;
    // The entire output, header included, unlike the out field of BatchRow. It has to be so
    // because some refusals come before the header is written and expect nothing at all, while
    // others come later and expect the header with or without records.
    std::string out;
    // The full error text with its program name and final line break, compared exactly. For files
    // that cannot be opened or read it ends in the system's own error wording.
    std::string err;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class BatchRefuses : public ::testing::TestWithParam<RefusalRow> {};

// Exit code 2 separates a run that could not be carried through from code 1, where the batch
// reached its end with some failed records. A script can rely on the difference: after 2 the
// output may be cut short.
TEST_P(BatchRefuses, with_exit_code_2_and_the_reason)
{
    const RefusalRow& row = GetParam();
    const CalcRun run = RunCalc(Fixed(row.arguments), row.input);
    // Records calculated before the fault must still be there; the refusal does not take them
    // back.
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchRefuses,
    ::testing::Values(
        RefusalRow{"a_missing_file",
                   {"/nonexistent/register.csv"},
                   "",
                   "",
                   "chronika-calc: cannot open '/nonexistent/register.csv': No such file or directory\n"},
        RefusalRow{"a_folder", {"/"}, "", "", "chronika-calc: /: cannot read: Is a directory\n"},
        RefusalRow{
            "a_file_name_with_a_line_break_and_an_escape",
            {"/nonexistent/a\nb\x1b[31m.csv"},
            "",
            "",
            "chronika-calc: cannot open '/nonexistent/a\\x0ab\\x1b[31m.csv': No such file or directory\n"},
        RefusalRow{"empty_input",
                   {},
                   "",
                   "",
                   "chronika-calc: standard input: no header line: the first line names the columns "
                   "(mode,birth,event,years,months,days)\n"},
        RefusalRow{"a_missing_column",
                   {},
                   "mode,birth,event,years,months\n",
                   "",
                   "chronika-calc: standard input: line 1: no 'days' column; the header line needs "
                   "mode,birth,event,years,months,days (in any order)\n"},
        RefusalRow{"a_column_named_twice",
                   {},
                   "mode,birth,event,years,months,days,Birth\n",
                   "",
                   "chronika-calc: standard input: line 1: column 'birth' is named twice\n"},
        RefusalRow{
            "a_quote_left_open_after_calculated_rows",
            {},
            "mode,birth,event,years,months,days\n"
            "age,01/01/1901,15/03/1905,,,\n"
            "age,\"01/01/1901,15/03/1905,,,\n"
            "age,01/01/1901,15/03/1905,,,\n",
            std::string(OutHeader) + "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,\n",
            "chronika-calc: standard input: line 3: quoted field not closed by the end of the input\n"},
        RefusalRow{"text_after_a_closing_quote",
                   {},
                   "mode,birth,event,years,months,days\nage,\"01/01/1901\"x,15/03/1905,,,\n",
                   OutHeader,
                   "chronika-calc: standard input: line 2: text after the closing quote of a field\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that is refused for its arguments, before any input matters.
struct UsageRow {
    const char* name;
    // The whole command line: nothing fixed is added, so the row alone decides which argument is
    // at fault.
    std::vector<std::string> arguments;
    // Just the middle of the message. The test puts the program name in front and the pointer to
    // --help after it, so neither belongs in a row.
    std::string err;
};

void PrintTo(const UsageRow& row, std::ostream* out)
{
    *out << row.name;
}

class BadUsage : public ::testing::TestWithParam<UsageRow> {};

// Differs from BatchRefuses in the last line of the message: mistakes in usage point to --help,
// faults in the input do not.
TEST_P(BadUsage, exits_2_pointing_to_help)
{
    const CalcRun run = RunCalc(GetParam().arguments, "");
    // Empty output shows that the arguments are checked before the header is written. The rows
    // naming a.csv rely on this too: the complaint is about the command line, not about a file
    // that cannot be opened.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "chronika-calc: " + GetParam().err + "\nTry 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
}

// The --today rows go round the edges of what is accepted: 2025 is no leap year, so 2025-02-29 is
// no day; the years run from 0001 to 9999; month 13 and day 0 are refused, and so is a time after
// the date. An empty value ("--today=") is a bad date, whereas a missing one, as in the --pattern
// row, is reported as needing a value. A word such as age or birth in first place selects the
// one-shot form, where the number of arguments is checked.
INSTANTIATE_TEST_SUITE_P(
    Table, BadUsage,
    ::testing::Values(
        UsageRow{"unknown_option", {"--frobnicate"}, "unknown option '--frobnicate'"},
        UsageRow{"option_without_its_value", {"--pattern"}, "--pattern needs a value"},
        UsageRow{"flag_with_a_value", {"--log=1", "age", "1/1/1901", "2/1/1901"}, "--log takes no value"},
        UsageRow{"today_not_iso",
                 {"--today", "15/06/2025"},
                 "--today wants a date as YYYY-MM-DD, not '15/06/2025'"},
        UsageRow{"today_not_a_day",
                 {"--today", "2025-02-29"},
                 "--today wants a date as YYYY-MM-DD, not '2025-02-29'"},
        UsageRow{"today_in_year_0",
                 {"--today", "0000-12-31"},
                 "--today wants a date as YYYY-MM-DD, not '0000-12-31'"},
        UsageRow{"today_past_year_9999",
                 {"--today", "10000-01-01"},
                 "--today wants a date as YYYY-MM-DD, not '10000-01-01'"},
        UsageRow{"today_in_month_13",
                 {"--today", "2025-13-01"},
                 "--today wants a date as YYYY-MM-DD, not '2025-13-01'"},
        UsageRow{"today_on_day_0",
                 {"--today", "2025-06-00"},
                 "--today wants a date as YYYY-MM-DD, not '2025-06-00'"},
        UsageRow{"today_with_a_time_of_day",
                 {"--today", "2025-06-15T12:00"},
                 "--today wants a date as YYYY-MM-DD, not '2025-06-15T12:00'"},
        UsageRow{"today_empty", {"--today="}, "--today wants a date as YYYY-MM-DD, not ''"},
        UsageRow{"separator_of_two_characters",
                 {"--separator", "//"},
                 "--separator wants one character, not '//'"},
        UsageRow{"separator_a_digit", {"--separator", "1"}, "--separator cannot be a digit or a blank"},
        UsageRow{"format_without_separator",
                 {"--date-format", "yyyyMMdd", "--today", "2025-01-01"},
                 "--date-format 'yyyyMMdd' has no separator between its parts; name one with --separator"},
        UsageRow{"two_files",
                 {"a.csv", "b.csv"},
                 "one input file at most; a calculation starts with age, birth or event"},
        UsageRow{"log_in_the_batch_form",
                 {"--log", "a.csv"},
                 "--log belongs to the one-shot form; the batch output holds the log fields"},
        UsageRow{"age_with_one_date", {"age", "01/01/1901"}, "'age' takes BIRTH EVENT"},
        UsageRow{"birth_without_days",
                 {"birth", "01/01/1901", "1", "2"},
                 "'birth' takes EVENT YEARS MONTHS DAYS"}),
    [](const auto& info) { return std::string(info.param.name); });

// A NUL, a line break or an escape sequence quoted from a file is written
// as \xHH: it would end the message, split it, or command the terminal
// ("\0" before a digit would read as an octal escape).
TEST(Batch, shows_control_characters_in_a_failure_as_hex_escapes_and_keeps_the_message_whole)
{
    using namespace std::string_literals;
    const CalcRun run =
        RunCalc(Fixed(), "mode,birth,event,years,months,days\nage,01/01\0/1901,15/03/1905,,,\n"
                         "age,\"01/01\x1b[31m\n/1901\",15/03/1905,,,\n"s);
    // The doubled backslashes stand for the four visible characters of each escape, such as \x00,
    // not for the control character. The "[31m" after the escape character is printable and stays
    // as it is.
    EXPECT_EQ(run.out,
              std::string(OutHeader)
                  + ",,,,,,\"line 2, column birth: '01/01\\x00/1901' is not a valid date\"\n"
                    ",,,,,,\"line 3, column birth: '01/01\\x1b[31m\\x0a/1901' is not a valid date\"\n");
    // Both failures belong to single records, so they are told in the error column and the run
    // ends with 1, not 2.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 1);
}

// Two failures in one run: the input breaks off in an open quote, and the output cannot be
// written. Neither may hide the other.
TEST(Batch, reports_an_input_error_met_before_the_output_failed)
{
    // Linux's /dev/full accepts being opened but fails each write with "No space left on device",
    // which makes a full disk repeatable. The input has a good record before the broken one, so
    // there is output to lose.
    const CalcRun run = RunCalc(Fixed(),
                                "mode,birth,event,years,months,days\n"
                                "age,01/01/1901,15/03/1905,,,\n"
                                "age,\"01/01/1901,15/03/1905,,,\n",
                                "/dev/full");
    // The order is part of the check: the input error comes first, then the failed write. The
    // output itself is not compared, as it went to the device.
    EXPECT_EQ(run.err,
              "chronika-calc: standard input: line 3: quoted field not closed by the end of the input\n"
              "chronika-calc: cannot write the output: No space left on device\n");
    EXPECT_EQ(run.exitCode, 2);
}

TEST(Help, documents_both_forms_and_exits_0)
{
    // The long and the short spelling must give the same result, so both go through the same
    // checks.
    for (const char* option : {"--help", "-h"}) {
        const CalcRun run = RunCalc({option});
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this tests for a prefix without scanning the rest. The option is added to the message to
        // tell which spelling failed.
        EXPECT_EQ(run.out.rfind("Usage: chronika-calc [OPTION]... [FILE]\n", 0), 0U) << option;
        // This check and the next look for fragments, which leaves the rest of the help text free
        // to change.
        EXPECT_NE(run.out.find("chronika-calc [OPTION]... birth EVENT YEARS MONTHS DAYS"), std::string::npos);
        // The same column list as OutHeader without its line end; a change to the columns has to
        // be made in both places and in the help.
        EXPECT_NE(run.out.find("answer,BirthDate,EventDate,AgeYears,Months,Days,error"), std::string::npos);
        EXPECT_EQ(run.exitCode, 0);
    }
}

} // namespace
} // namespace chronika
