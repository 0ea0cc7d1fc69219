// SPDX-License-Identifier: GPL-3.0-or-later
// What the batch's answers claim: a census age answers with the days its
// rule allows, a qualifier reaches the gedcom column, every GEDCOM value is
// valid GEDCOM (a Julian day behind its calendar escape), a row with no age
// is an error, and a byte-order mark comes back out.
#include <cctype>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc_process.h"

namespace chronika {
namespace {

using testing::CalcRun;
using testing::Fixed;
using testing::RunCalc;

// The eleven result columns, written after the input's own columns. The expected text of a row
// must fill all eleven, so an answered age row ends in ",ok,,,,": status, then error, AgeMin,
// AgeMax and gedcom left empty.
constexpr const char* FullHeader =
    "answer,BirthDate,EventDate,AgeYears,Months,Days,status,error,AgeMin,AgeMax,gedcom";

// One batch run with a single data row: the options and the input that go in, the result columns
// and the exit code that must come out.
struct AnswerRow {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its suite.
    const char* name;
    std::vector<std::string> options;
    std::string header; // the input's
    std::string row;
    std::string out; // the result columns written after the row
    // 1 when the row ends in status error, 0 for an answered row and also for a refused one, since
    // a refusal is an answer about the dates.
    int exitCode;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in its
// messages in place of a dump of the whole struct.
void PrintTo(const AnswerRow& row, std::ostream* out)
{
    *out << row.name;
}

class BatchAnswers : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(BatchAnswers, claim_what_the_record_says)
{
    const AnswerRow& row = GetParam();
    const CalcRun run = RunCalc(Fixed(row.options), row.header + "\n" + row.row + "\n");
    // The input columns must come back as they were, spaces and empty cells included, with the
    // results added behind them.
    EXPECT_EQ(run.out, row.header + "," + FullHeader + "\n" + row.row + "," + row.out + "\n");
    // A row's error is told in its error column and the exit code; standard error stays empty even
    // then.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// The rule and qualifier columns stand last, so an input row that ends in a comma leaves that cell
// empty.
constexpr const char* WithRule = "mode,birth,event,years,months,days,rule";
constexpr const char* WithQualifier = "mode,birth,event,years,months,days,qualifier";
// Has neither a rule nor a qualifier column: rows under it take these from the options, or go
// without.
constexpr const char* Plain = "mode,birth,event,years,months,days";

// The ranges follow from the first and last birthday that fit. Aged 45 on 30/03/1851: the latest
// birth is 30/03/1806, turning 45 that day, the earliest 31/03/1805, turning 46 the day after.
// Rounded5 reads 45 as 45 to 49, so from 07/06/1841 the earliest birth is 08/06/1791, turning 50
// the next day. A bracket leaves out its upper age: 16-26 begins at 31/03/1825, still 25. Three
// whole months begin at 01/12/1850, as a child of 30 November would be four months old.
INSTANTIATE_TEST_SUITE_P(
    Rules, BatchAnswers,
    ::testing::Values(
        AnswerRow{"census_age_by_the_rule_years_is_a_year_of_births",
                  {},
                  WithRule,
                  "birth,,30/03/1851,45,,,years",
                  "31/03/1805 to 30/03/1806,31/03/1805 to 30/03/1806,30/03/1851,45,0,0,ok,,,,"
                  "BET 31 MAR 1805 AND 30 MAR 1806",
                  0},
        AnswerRow{"without_a_rule_the_age_is_counted_as_before",
                  {},
                  WithRule,
                  "birth,,30/03/1851,45,,,",
                  "30/03/1806,30/03/1806,30/03/1851,45,0,0,ok,,,,30 MAR 1806",
                  0},
        AnswerRow{"rule_option_for_the_rows_without_a_rule_cell",
                  {"--rule", "years"},
                  Plain,
                  "birth,,30/03/1851,45,0,0",
                  "31/03/1805 to 30/03/1806,31/03/1805 to 30/03/1806,30/03/1851,45,0,0,ok,,,,"
                  "BET 31 MAR 1805 AND 30 MAR 1806",
                  0},
        AnswerRow{"the_rule_cell_over_the_option",
                  {"--rule=rounded5"},
                  WithRule,
                  "birth,,30/03/1851,45,,,years",
                  "31/03/1805 to 30/03/1806,31/03/1805 to 30/03/1806,30/03/1851,45,0,0,ok,,,,"
                  "BET 31 MAR 1805 AND 30 MAR 1806",
                  0},
        AnswerRow{"rounded5_takes_the_five_years_the_1841_census_wrote_as_45",
                  {},
                  WithRule,
                  "birth,,07/06/1841,45,,,rounded5",
                  "08/06/1791 to 07/06/1796,08/06/1791 to 07/06/1796,07/06/1841,45,0,0,ok,,,,"
                  "BET 8 JUN 1791 AND 7 JUN 1796",
                  0},
        AnswerRow{"event_rows_give_the_event_days_of_that_age",
                  {},
                  WithRule,
                  "event,31/03/1805,,45,,,years",
                  "31/03/1850 to 30/03/1851,31/03/1805,31/03/1850 to 30/03/1851,45,0,0,ok,,,,"
                  "BET 31 MAR 1850 AND 30 MAR 1851",
                  0},
        AnswerRow{"a_bracket_keeps_its_text",
                  {},
                  WithRule,
                  "birth,,30/03/1851,16-26,,,bracket",
                  "31/03/1825 to 30/03/1835,31/03/1825 to 30/03/1835,30/03/1851,16-26,,,ok,,,,"
                  "BET 31 MAR 1825 AND 30 MAR 1835",
                  0},
        AnswerRow{"infant_months_read_years_and_months",
                  {},
                  WithRule,
                  "birth,,30/03/1851,0,3,,months",
                  "01/12/1850 to 30/12/1850,01/12/1850 to 30/12/1850,30/03/1851,0,3,0,ok,,,,"
                  "BET 1 DEC 1850 AND 30 DEC 1850",
                  0},
        AnswerRow{"the_exact_rule_is_the_counted_day",
                  {},
                  WithRule,
                  "birth,,30/03/1851,45,2,3,exact",
                  "27/01/1806,27/01/1806,30/03/1851,45,2,3,ok,,,,27 JAN 1806",
                  0},
        AnswerRow{"a_rule_over_a_partial_event_date",
                  {},
                  WithRule,
                  "birth,,1851,45,,,years",
                  "02/01/1805 to 31/12/1806,02/01/1805 to 31/12/1806,01/01/1851 to 31/12/1851,45,0,0,ok,,,,"
                  "BET 2 JAN 1805 AND 31 DEC 1806",
                  0},
        AnswerRow{"the_rule_option_leaves_age_rows_counted",
                  {"--rule", "years"},
                  Plain,
                  "age,01/01/1901,15/03/1905,,,",
                  "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,ok,,,,",
                  0},
        AnswerRow{"a_rule_cell_in_an_age_row_is_refused",
                  {},
                  WithRule,
                  "age,01/01/1901,15/03/1905,,,,years",
                  ",,,,,,error,\"line 2, column rule: the mode age counts the age from the dates; a rule "
                  "belongs to the modes birth and event\",,,",
                  1},
        AnswerRow{"a_rule_that_does_not_read_months_refuses_them",
                  {},
                  WithRule,
                  "birth,,30/03/1851,45,2,,years",
                  ",,,,,,error,\"line 2, column months: rule years reads whole years, not months: exact, "
                  "anniversary, thirty-day and months read months\",,,",
                  1},
        AnswerRow{"the_rule_months_refuses_days",
                  {},
                  WithRule,
                  "birth,,30/03/1851,0,3,5,months",
                  ",,,,,,error,\"line 2, column days: rule months reads whole months, not days: exact, "
                  "anniversary and thirty-day read days\",,,",
                  1},
        AnswerRow{"zeros_are_no_months_or_days",
                  {},
                  WithRule,
                  "birth,,30/03/1851,45,0,0,years",
                  "31/03/1805 to 30/03/1806,31/03/1805 to 30/03/1806,30/03/1851,45,0,0,ok,,,,"
                  "BET 31 MAR 1805 AND 30 MAR 1806",
                  0},
        AnswerRow{
            "an_unknown_rule",
            {},
            WithRule,
            "birth,,30/03/1851,45,,,census",
            ",,,,,,error,\"line 2, column rule: 'census' is not a rule (exact, years, months, rounded5, "
            "nth-year, bracket, anniversary, thirty-day, tombstone)\",,,",
            1},
        AnswerRow{"an_age_as_written_carries_its_own_reading",
                  {},
                  WithRule,
                  "birth,,30/03/1851,3/12,,,years",
                  ",,,,,,error,\"line 2, column years: '3/12' is an age as written, which says how it was "
                  "counted; leave the rule empty\",,,",
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// The qualifier is put before the answer as it stands, which is why the cells end in a space; the
// BirthDate or EventDate column keeps the bare date. In the gedcom column "Abt " and "C " both
// become ABT, a text with no GEDCOM word is dropped, and a range keeps BET ... AND, because GEDCOM
// has no ABT in front of a range.
INSTANTIATE_TEST_SUITE_P(
    Qualifiers, BatchAnswers,
    ::testing::Values(AnswerRow{"abt_is_abt",
                                {},
                                WithQualifier,
                                "birth,,30/03/1851,45,0,0,Abt ",
                                "Abt 30/03/1806,30/03/1806,30/03/1851,45,0,0,ok,,,,ABT 30 MAR 1806",
                                0},
                      AnswerRow{"circa_is_abt",
                                {},
                                WithQualifier,
                                "event,01/01/1901,,4,2,14,C ",
                                "C 15/03/1905,01/01/1901,15/03/1905,4,2,14,ok,,,,ABT 15 MAR 1905",
                                0},
                      AnswerRow{"the_option_as_the_cell",
                                {"--qualifier", "Abt "},
                                Plain,
                                "birth,,30 MAR 1851,45,0,0",
                                "Abt 30/03/1806,30/03/1806,30/03/1851,45,0,0,ok,,,,ABT 30 MAR 1806",
                                0},
                      AnswerRow{
                          "a_range_has_no_approximation_in_gedcom",
                          {"--qualifier", "Abt ", "--rule", "years"},
                          Plain,
                          "birth,,30/03/1851,45,0,0",
                          "Abt 31/03/1805 to 30/03/1806,31/03/1805 to 30/03/1806,30/03/1851,45,0,0,ok,,,,"
                          "BET 31 MAR 1805 AND 30 MAR 1806",
                          0},
                      AnswerRow{"another_text_has_no_gedcom_word",
                                {},
                                WithQualifier,
                                "birth,,30/03/1851,45,0,0,Bapt ",
                                "Bapt 30/03/1806,30/03/1806,30/03/1851,45,0,0,ok,,,,30 MAR 1806",
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a changeover a Julian answer is written as the Julian day it is,
// behind the escape of the edition asked for; a Gregorian one without.
INSTANTIATE_TEST_SUITE_P(
    JulianAnswers, BatchAnswers,
    ::testing::Values(AnswerRow{"gedcom_column_5_5_1",
                                {"--calendar", "britain"},
                                Plain,
                                "event,12/02/1732,,0,0,0",
                                "12/02/1732,12/02/1732,12/02/1732,0,0,0,ok,,,,@#DJULIAN@ 12 FEB 1732",
                                0},
                      AnswerRow{
                          "gedcom_answers_5_5_1",
                          {"--calendar", "britain", "--gedcom"},
                          Plain,
                          "event,12/02/1732,,0,0,0",
                          "@#DJULIAN@ 12 FEB 1732,12/02/1732,12/02/1732,0,0,0,ok,,,,@#DJULIAN@ 12 FEB 1732",
                          0},
                      AnswerRow{"gedcom_answers_7",
                                {"--calendar", "britain", "--gedcom=7"},
                                Plain,
                                "event,12/02/1732,,0,0,0",
                                "JULIAN 12 FEB 1732,12/02/1732,12/02/1732,0,0,0,ok,,,,JULIAN 12 FEB 1732",
                                0},
                      AnswerRow{"a_gregorian_day_under_the_changeover_has_no_escape",
                                {"--calendar", "britain", "--gedcom=7"},
                                Plain,
                                "event,14/09/1752,,0,0,1",
                                "15 SEP 1752,14/09/1752,15/09/1752,0,0,1,ok,,,,15 SEP 1752",
                                0},
                      AnswerRow{"a_range_across_the_changeover",
                                {"--calendar", "britain", "--rule", "years"},
                                Plain,
                                "event,01/01/1751,,1,0,0",
                                "01/01/1752 to 11/01/1753,01/01/1751,01/01/1752 to 11/01/1753,1,0,0,ok,,,,"
                                "BET @#DJULIAN@ 1 JAN 1752 AND 11 JAN 1753",
                                0},
                      AnswerRow{"a_julian_age_row_keeps_its_gedcom_age",
                                {"--calendar", "julian", "--gedcom"},
                                Plain,
                                "age,01/01/1901,15/03/1905,,,",
                                "4y 2m 14d,01/01/1901,15/03/1905,4,2,14,ok,,,,",
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// The event 1905 covers 1 January to 31 December, so someone born on 01/01/1901 is between 4y and
// 4y 11m 30d. With no one age to give, AgeYears, Months and Days stay empty, and the two ends go
// to AgeMin and AgeMax. Under --gedcom the answer is "> 4y", as a GEDCOM age cannot hold a range.
// A birth after the event is refused: zeros in the age columns, the reason in the error column, no
// answer.
INSTANTIATE_TEST_SUITE_P(
    GedcomAges, BatchAnswers,
    ::testing::Values(
        AnswerRow{"an_age_over_days_is_above_its_least_end",
                  {"--gedcom"},
                  Plain,
                  "age,01/01/1901,1905,,,",
                  "> 4y,01/01/1901,01/01/1905 to 31/12/1905,,,,ok,,4y,4y 11m 30d,",
                  0},
        AnswerRow{"the_words_of_a_range_without_gedcom",
                  {},
                  Plain,
                  "age,01/01/1901,1905,,,",
                  "4 Years 0 Months 0 Days to 4 Years 11 Months 30 Days ,01/01/1901,01/01/1905 to 31/12/1905,"
                  ",,,ok,,4y,4y 11m 30d,",
                  0},
        AnswerRow{"a_refused_age_is_no_gedcom_age",
                  {"--gedcom"},
                  Plain,
                  "age,15/03/1905,01/01/1901,,,",
                  ",15/03/1905,01/01/1901,0,0,0,refused,Birth On Or Before Event,,,",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// A blank is unknown: an error on both roads (short dates and written ones),
// naming the line and the years column; one filled cell makes the others 0.
INSTANTIATE_TEST_SUITE_P(
    BlankAges, BatchAnswers,
    ::testing::Values(AnswerRow{"all_blank_short_date",
                                {},
                                Plain,
                                "event,01/01/1901,,,,",
                                ",,,,,,error,\"line 2, column years: no age given\",,,",
                                1},
                      AnswerRow{"all_blank_written_date",
                                {},
                                Plain,
                                "birth,,30 MAR 1851,,,",
                                ",,,,,,error,\"line 2, column years: no age given\",,,",
                                1},
                      AnswerRow{"blanks_of_spaces_are_blank",
                                {},
                                Plain,
                                "birth,,30/03/1851, , ,\t",
                                ",,,,,,error,\"line 2, column years: no age given\",,,",
                                1},
                      AnswerRow{"an_unreadable_date_is_reported_first",
                                {},
                                Plain,
                                "birth,,xx,,,",
                                ",,,,,,error,\"line 2, column event: 'xx' is not a valid date\",,,",
                                1},
                      AnswerRow{"days_alone",
                                {},
                                Plain,
                                "event,01/01/1901,,,,14",
                                "15/01/1901,01/01/1901,15/01/1901,0,0,14,ok,,,,15 JAN 1901",
                                0},
                      AnswerRow{"months_alone",
                                {},
                                Plain,
                                "birth,,30/03/1851,,3,",
                                "30/12/1850,30/12/1850,30/03/1851,0,3,0,ok,,,,30 DEC 1850",
                                0},
                      AnswerRow{"a_zero_is_an_age",
                                {},
                                Plain,
                                "event,01/01/1901,,0,,",
                                "01/01/1901,01/01/1901,01/01/1901,0,0,0,ok,,,,1 JAN 1901",
                                0},
                      AnswerRow{"the_age_mode_reads_no_age",
                                {},
                                Plain,
                                "age,01/01/1901,15/03/1905,,,",
                                "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14,ok,,,,",
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchByteOrderMark, comes_back_out_in_both_layouts_and_is_not_added)
{
    // The three bytes of U+FEFF in UTF-8. Left on the header line, they would become part of the
    // first column's name, and "mode" would not be found.
    const std::string mark = "\xEF\xBB\xBF";
    const std::string input = "mode,birth,event,years,months,days\nage,01/01/1901,15/03/1905,,,\n";
    // The six columns both layouts share, from answer to Days; the space after "Days" belongs to
    // the answer.
    const std::string row = "4 Years 2 Months 14 Days ,01/01/1901,15/03/1905,4,2,14";
    // The mark goes once to the very start of the output, before the input's own header, and not
    // in front of the added columns.
    EXPECT_EQ(RunCalc(Fixed(), mark + input).out, mark + "mode,birth,event,years,months,days," + FullHeader
                                                      + "\n" + "age,01/01/1901,15/03/1905,,,," + row
                                                      + ",ok,,,,\n");
    // This layout leaves out the input columns and has seven of its own, with error last, so an
    // answered row ends in a single comma.
    EXPECT_EQ(RunCalc(Fixed({"--results-only"}), mark + input).out,
              mark + "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n" + row + ",\n");
    // The same input without the mark: the output must begin directly with "answer".
    EXPECT_EQ(RunCalc(Fixed({"--results-only"}), input).out,
              "answer,BirthDate,EventDate,AgeYears,Months,Days,error\n" + row + ",\n");
    // Semicolons found on the header line behind the mark.
    EXPECT_EQ(RunCalc(Fixed({"--results-only"}),
                      mark + "mode;birth;event;years;months;days\nage;01/01/1901;15/03/1905;;;\n")
                  .out,
              mark + "answer;BirthDate;EventDate;AgeYears;Months;Days;error\n"
                  + "4 Years 2 Months 14 Days ;01/01/1901;15/03/1905;4;2;14;\n");
}

// These are faults of the command line and not of a row: they are told on standard error, with
// exit code 2 in place of the 1 that a failing row gives.
TEST(BatchRuleOption, refuses_a_name_it_does_not_know_and_the_one_shot_form)
{
    CalcRun run = RunCalc(Fixed({"--rule", "census", "-"}));
    EXPECT_EQ(
        run.err,
        "chronika-calc: --rule wants one of exact, years, months, rounded5, nth-year, "
        "bracket, anniversary, thirty-day, tombstone, not 'census'\nTry 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
    // The rule's name is a known one here, so it is the form of the command that is refused: the
    // date and the age stand in the arguments and no table is read.
    run = RunCalc(Fixed({"--rule", "years", "birth", "30/03/1851", "45", "0", "0"}));
    EXPECT_EQ(run.err, "chronika-calc: --rule belongs to the batch form: a one-shot age is counted\n"
                       "Try 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
    // The edition has to be written in full; a beginning of 5.5.1 is not taken for it.
    run = RunCalc(Fixed({"--gedcom=5"}));
    EXPECT_EQ(run.err, "chronika-calc: --gedcom wants 5.5.1 or 7 after '=', not '5'\n"
                       "Try 'chronika-calc --help' for more.\n");
    EXPECT_EQ(run.exitCode, 2);
}

// GEDCOM 5.5.1's DATE_VALUE and AGE_AT_EVENT, and 7.0's DateValue and Age,
// as far as the batch writes them: a value the grammar does not derive is
// one that a family-tree program would refuse or misread.
class GedcomGrammar {
public:
    // Builds both patterns for one edition. They need no anchors, because IsDate() and IsAge() use
    // regex_match, which accepts a text only as a whole: "30 MAR 1806 to 1807" fails although it
    // begins with a valid date.
    explicit GedcomGrammar(bool seven)
    {
        // The editions write the calendar differently, @#DJULIAN@ in 5.5.1 and JULIAN in 7.0, and
        // each pattern takes its own form alone. The escape is optional, since a date without one
        // is Gregorian.
        const std::string escape = seven ? "(?:(?:JULIAN|GREGORIAN) )?" : "(?:@#D(?:JULIAN|GREGORIAN)@ )?";
        // A year needs three or four digits, so the year 45 has to be written 045, and "1 JAN 45"
        // is refused. A day has no leading zero: 8 JUN, not 08 JUN.
        const std::string date = escape
                                 + "(?:(?:[1-9]|[12][0-9]|3[01]) )?(?:(?:JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|"
                                   "SEP|OCT|NOV|DEC) )?[0-9]{3,4}";
        // ABT and its like take one date, so "ABT BET 1805 AND 1806" is refused. The escape is
        // part of the date and so belongs to each end of a range by itself: "BET @#DJULIAN@ 1 JAN
        // 1752 AND 11 JAN 1753" has a Julian start and a Gregorian end.
        date_ = std::regex("(?:(?:ABT|CAL|EST|BEF|AFT) )?" + date + "|BET " + date + " AND " + date + "|FROM "
                           + date + "(?: TO " + date + ")?|TO " + date);
        // The units stand in falling order, and at least one is needed, so "50m 14d" and "0d" pass
        // while an empty text or a bare "> " does not. Weeks exist in edition 7 only and stand
        // here on their own.
        age_ = std::regex(
            std::string("(?:[<>] )?(?:[0-9]+y(?: [0-9]+m)?(?: [0-9]+d)?|[0-9]+m(?: [0-9]+d)?|[0-9]+d")
            + (seven ? "|[0-9]+w" : "") + ")");
    }
    bool IsDate(const std::string& text) const { return std::regex_match(text, date_); }
    bool IsAge(const std::string& text) const { return std::regex_match(text, age_); }

private:
    std::regex date_;
    std::regex age_;
};

// Splits at every semicolon and knows no quotes, so it fits only lines whose fields hold no
// semicolon and are not quoted. An empty line gives no fields.
std::vector<std::string> SplitPlainCsv(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';')) {
        fields.push_back(field);
    }
    // getline() reports the end of the text, not an empty last field: "a;b;" yields "a" and "b"
    // and then stops. Age rows end in an empty gedcom column, so without this step they would come
    // out one field short of the 19 counted below.
    if (!line.empty() && line.back() == ';') {
        fields.emplace_back();
    }
    return fields;
}

// Tests the judge before it judges: a pattern that accepted everything would let the register test
// further down pass whatever the batch wrote.
TEST(GedcomGrammar, tells_values_from_what_is_no_gedcom)
{
    const GedcomGrammar grammar(false);
    for (const char* good :
         {"30 MAR 1851", "MAR 1851", "045", "ABT 1806", "BEF MAR 1805", "BET 31 MAR 1805 AND 30 MAR 1806",
          "@#DJULIAN@ 12 FEB 1732", "BET @#DJULIAN@ 20 SEP 1751 AND 19 SEP 1752"}) {
        EXPECT_TRUE(grammar.IsDate(good)) << good;
    }
    // Among these are a range in the batch's own words, the other edition's escape, a short date,
    // and an escape with no date behind it.
    for (const char* bad : {"30 MAR 1806 to 1807", "JULIAN 12 FEB 1732", "ABT BET 1805 AND 1806", "1 JAN 45",
                            "30/03/1806", "ABT @#DJULIAN@"}) {
        EXPECT_FALSE(grammar.IsDate(bad)) << bad;
    }
    for (const char* good : {"4y 2m 14d", "> 42y 2m 30d", "0d", "50m 14d", "< 1y"}) {
        EXPECT_TRUE(grammar.IsAge(good)) << good;
    }
    // The first and second are ages in forms a person would read, which must not get into a GEDCOM
    // value; the rest are empty or lack the number.
    for (const char* bad : {"42y 2m 30d to 43y 2m 29d", "4 Years 2 Months 14 Days ", "", "> "}) {
        EXPECT_FALSE(grammar.IsAge(bad)) << bad;
    }
    // The two editions turned round: what the 5.5.1 grammar refuses above is right in 7, and the
    // 5.5.1 escape is wrong there.
    EXPECT_TRUE(GedcomGrammar(true).IsDate("JULIAN 12 FEB 1732"));
    EXPECT_FALSE(GedcomGrammar(true).IsDate("@#DJULIAN@ 12 FEB 1732"));
}

// A register of every kind of row the batch answers, under both editions
// and under Gregorian, Britain and Julian: each answer (under --gedcom),
// gedcom, AgeMin and AgeMax value is valid GEDCOM of its kind.
TEST(GedcomAnswers, are_valid_gedcom_over_a_varied_register)
{
    // Eight input columns, parted by semicolons so that the output is too. The rows may be refused
    // but must not be errors, as the loop below stops at the first error; a new row has to read
    // under all three calendars and both editions. No cell may need quoting, or SplitPlainCsv()
    // would miscount.
    const std::string input = "mode;birth;event;years;months;days;rule;qualifier\n"
                              "age;01/01/1901;15/03/1905;;;;;\n"
                              "age;01/01/1901;1905;;;;;\n"
                              "age;BEF 1851;01/01/1851;;;;;\n"
                              "age;15/03/1905;01/01/1901;;;;;\n"
                              "age;ABT 1806;MAR 1851;;;;;\n"
                              "age;1/1/0045;2/2/0046;;;;;\n"
                              "birth;;30/03/1851;45;0;0;;\n"
                              "birth;;30/03/1851;45;;;years;\n"
                              "birth;;30/03/1851;45;;;years;Abt \n"
                              "birth;;ABT 1851;45;0;0;;\n"
                              "birth;;1851;45;;;rounded5;C \n"
                              "birth;;30/03/1851;3 mo;;;;\n"
                              "birth;;30/03/1851;< 1y;;;;\n"
                              "birth;;30/03/1851;in his 5th year;;;;\n"
                              "birth;;30/03/1851;16-26;;;bracket;\n"
                              "birth;;30/03/1851;45+;;;bracket;\n"
                              "birth;;30/03/1851;0;3;;months;\n"
                              "birth;;30/03/1851;5;;;nth-year;\n"
                              "birth;;30/03/1851;45;2;3;anniversary;\n"
                              "birth;;30/03/1851;45;2;3;thirty-day;\n"
                              "birth;;01/06/0145;99;0;0;;C \n"
                              "event;01/01/1901;;4;2;14;;\n"
                              "event;01/01/1901;;4;2;14;;Abt \n"
                              "event;12/02/1732;;0;0;0;;\n"
                              "event;01/01/1751;;1;0;0;years;\n"
                              "event;FEB 1700;;1;0;0;;\n"
                              "event;BEF 1900;;1;0;0;;\n"
                              "event;BET 1805 AND 1806;;45;;;years;\n"
                              "event;31/03/1805;;45;2;3;exact;\n";
    // Counts the values put to the grammar, so that a run without rows cannot pass for a good one.
    int checked = 0;
    // The same rows meet different cases under each calendar: 12/02/1732 is a Julian day, written
    // behind an escape, under Britain and Julian, while under Gregorian it needs none.
    for (const char* calendar : {"gregorian", "britain", "julian"}) {
        for (const char* edition : {"--gedcom", "--gedcom=7"}) {
            const GedcomGrammar grammar(std::string(edition) == "--gedcom=7");
            // Makes three runs for a calendar: without --gedcom once, then with each edition.
            for (const bool answers : {false, true}) {
                std::vector<std::string> options{"--calendar", calendar};
                if (answers) {
                    options.emplace_back(edition);
                } else if (std::string(edition) == "--gedcom") {
                    // Without --gedcom the gedcom column is written by 5.5.1.
                } else {
                    // Without the option the gedcom column is 5.5.1 whatever edition the loop is
                    // at, so a run here would repeat the one before and hold its @#DJULIAN@
                    // against the grammar of edition 7.
                    continue;
                }
                const CalcRun run = RunCalc(Fixed(options), input);
                ASSERT_EQ(run.err, "") << calendar << ' ' << edition;
                std::istringstream lines(run.out);
                std::string line;
                // Taken off first, because the column names would fail the checks for values.
                std::getline(lines, line); // the header line
                while (std::getline(lines, line)) {
                    const std::vector<std::string> fields = SplitPlainCsv(line);
                    // Eight input columns and eleven results. The fixed positions below rest on
                    // this: answer is 8, status 14, AgeMin 16, AgeMax 17 and gedcom 18. The
                    // assertion also stops the test before a short line is read past its end.
                    ASSERT_EQ(fields.size(), 19U) << line;
                    const std::string& answer = fields[8];
                    const std::string& status = fields[14];
                    const std::string& mode = fields[0];
                    // Names the calendar, the edition and the whole output line, since one failing
                    // line says little about which of the nine runs it came from.
                    const std::string where = std::string(calendar) + ' ' + edition + ": " + line;
                    ASSERT_NE(status, "error") << where;
                    // Without --gedcom the answer is made of words or short dates, which are no
                    // GEDCOM, so it is checked only when the option was given.
                    if (answers && status == "ok") {
                        // The mode decides the kind of value: an age row answers with an age, a
                        // birth or event row with a date.
                        EXPECT_TRUE(mode == "age" ? grammar.IsAge(answer) : grammar.IsDate(answer)) << where;
                        ++checked;
                    }
                    // The birth of 15/03/1905 after the event of 01/01/1901 comes this way. A
                    // refused age must leave the answer empty rather than write "0d" or the like.
                    if (answers && status == "refused") {
                        EXPECT_EQ(answer, "") << where;
                    }
                    // Both ends are empty when the row has one exact age. They are checked in the
                    // runs without --gedcom too, since these columns hold GEDCOM ages either way.
                    for (const std::size_t age : {16U, 17U}) {
                        if (!fields[age].empty()) {
                            EXPECT_TRUE(grammar.IsAge(fields[age])) << where;
                            ++checked;
                        }
                    }
                    // A birth or event row has to give a date in this column in all nine runs, and
                    // an empty one fails here. An age row works out no date, so its column must
                    // stay empty.
                    if (mode != "age") {
                        EXPECT_TRUE(grammar.IsDate(fields[18])) << where;
                        ++checked;
                    } else {
                        EXPECT_EQ(fields[18], "") << where;
                    }
                }
            }
        }
    }
    // The 23 birth and event rows alone give 207 checks of the gedcom column over the nine runs,
    // so the bound fails if rows go missing. It has little room: taking rows out of the register
    // can call for a lower bound.
    EXPECT_GT(checked, 200);
}

} // namespace
} // namespace chronika
