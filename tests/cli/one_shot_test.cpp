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

// Runs chronika-calc with a single calculation on its command line and compares output, errors and
// exit code with expected text. The table's rows go through one parameterised test, which puts a
// row's arguments after a fixed set of options and hands them to RunCalc. The separate tests cover
// the mode words, which are also run through the batch form to compare answers, the date order
// named in a failure, and the version text.
struct OneShotRow {
    // Becomes part of the test's name, so GoogleTest needs it to be unique in the table and made
    // of ASCII letters, digits and underscores.
    const char* name;
    std::vector<std::string> arguments; // after the fixed options
    std::string out;
    std::string err;
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OneShotRow; a failing case is then shown by its name instead of a dump of the object's bytes.
void PrintTo(const OneShotRow& row, std::ostream* out)
{
    *out << row.name;
}

class OneShot : public ::testing::TestWithParam<OneShotRow> {};

TEST_P(OneShot, prints_the_answer_or_the_failure)
{
    const OneShotRow& row = GetParam();
    std::vector<std::string> arguments{"--date-format", "dd/MM/yyyy", "--separator", "/",
                                       "--today",       "2025-06-15"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const CalcRun run = RunCalc(arguments);
    // Expectations, not assertions, so one run shows which of the three results differ.
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.exitCode, row.exitCode);
}

// 01/01/1901 plus 4 years and 2 months is 01/03/1905, and 14 days more is 15/03/1905;
// --months-only turns that into 4 * 12 + 2 = 50 months. Going back to a birth takes the days off
// first: 01/03/2001 less 1 day is 28/02/2001, less 1 month 28/01/2001, where months first would
// end on 31/01/2001. An age of -1 moves the birth a year forward. A refused age is printed on
// standard output with exit code 0; an unusable date or number goes to standard error with 1, and
// no log line is written.
INSTANTIATE_TEST_SUITE_P(
    Table, OneShot,
    ::testing::Values(
        OneShotRow{"age", {"age", "01/01/1901", "15/03/1905"}, "4 Years 2 Months 14 Days \n", "", 0},
        OneShotRow{"age_with_its_log_line",
                   {"--log", "age", "01/01/1901", "15/03/1905"},
                   "4 Years 2 Months 14 Days \n01/01/1901,15/03/1905,4,2,14\n",
                   "",
                   0},
        OneShotRow{"age_in_months_with_pattern",
                   {"--months-only", "--pattern", "dd mmm yyyyy", "--log", "age", "01/01/1901", "15/03/1905"},
                   "50 Months 14 Days \n01 Jan 1901,15 Mar 1905,0,50,14\n",
                   "",
                   0},
        OneShotRow{"refused_age_is_an_answer",
                   {"--pattern", "dd mmm yyyyy", "--log", "age", "01/01/1901", "01/01/1901"},
                   "Birth On Or Before Event\n01 Jan 1901,01 Jan 1901,0,0,0\n",
                   "",
                   0},
        OneShotRow{"birth_date_with_qualifier",
                   {"--pattern", "dd mmmm yyyyy", "--qualifier", "Abt ", "--log", "birth", "01/03/2001", "0",
                    "1", "1"},
                   "Abt 28 January 2001\n28 January 2001,01 March 2001,0,1,1\n",
                   "",
                   0},
        OneShotRow{"event_date_options_after_the_operands",
                   {"event", "01/01/1901", "4", "2", "14", "--pattern=mmm yyyy", "--qualifier=C ", "--log"},
                   "C Mar 1905\nJan 1901,Mar 1905,4,2,14\n",
                   "",
                   0},
        OneShotRow{"negative_age_is_an_operand",
                   {"--log", "birth", "01/01/1900", "-1", "0", "0"},
                   "01/01/1901\n01/01/1901,01/01/1900,1,0,0\n",
                   "",
                   0},
        OneShotRow{"invalid_date_before_year_1",
                   {"birth", "01/06/0500", "999", "0", "0"},
                   "",
                   "chronika-calc: Invalid Date\n",
                   1},
        OneShotRow{"invalid_date_after_9999",
                   {"--log", "event", "01/01/9999", "1", "0", "0"},
                   "",
                   "chronika-calc: Invalid Date\n",
                   1},
        OneShotRow{"no_such_day",
                   {"age", "31/02/1900", "15/03/1905"},
                   "",
                   "chronika-calc: '31/02/1900' is not a valid date (dates are read day, month, year)\n",
                   1},
        OneShotRow{"birth_mode_reads_days_first",
                   {"birth", "1/1/1", "x", "y", "z"},
                   "",
                   "chronika-calc: 'z' is not a valid integer value\n",
                   1},
        OneShotRow{"days_read_before_years",
                   {"event", "01/01/1901", "y", "2", "z"},
                   "",
                   "chronika-calc: 'z' is not a valid integer value\n",
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// The one-shot form takes every word the batch's mode column takes, and
// refuses what the column refuses, with the same answers.
TEST(OneShotModeWords, are_those_of_the_mode_column)
{
    const std::vector<std::string> fixed{"--date-format", "dd/MM/yyyy", "--today", "2025-06-15"};
    struct Word {
        const char* word;
        std::vector<std::string> operands;
        // Kept without its line end: the one-shot check adds one, and the batch check compares
        // just this many characters.
        const char* answer;
    };
    for (const Word& w : {Word{"AGE", {"01/01/1901", "15/03/1905"}, "4 Years 2 Months 14 Days "},
                          Word{"Age", {"01/01/1901", "15/03/1905"}, "4 Years 2 Months 14 Days "},
                          Word{"0", {"01/01/1901", "15/03/1905"}, "4 Years 2 Months 14 Days "},
                          Word{"BIRTH", {"15/03/1905", "4", "2", "14"}, "01/01/1901"},
                          Word{"1", {"15/03/1905", "4", "2", "14"}, "01/01/1901"},
                          Word{"eVeNt", {"01/01/1901", "4", "2", "14"}, "15/03/1905"},
                          Word{"2", {"01/01/1901", "4", "2", "14"}, "15/03/1905"}}) {
        std::vector<std::string> arguments = fixed;
        arguments.emplace_back(w.word);
        arguments.insert(arguments.end(), w.operands.begin(), w.operands.end());
        const CalcRun oneShot = RunCalc(arguments);
        EXPECT_EQ(oneShot.out, std::string(w.answer) + "\n") << w.word;
        EXPECT_EQ(oneShot.exitCode, 0) << w.word;

        const bool ageMode = w.operands.size() == 2;
        // Lays the operands out under the batch's columns with the wanted one left blank:
        // AGE,01/01/1901,15/03/1905,,, or BIRTH,,15/03/1905,4,2,14 or eVeNt,01/01/1901,,4,2,14.
        // Birth is told from event by its answer being 01/01/1901, so a birth word added to the
        // list must keep that answer.
        const std::string row =
            std::string(w.word) + ","
            + (ageMode ? w.operands[0] + "," + w.operands[1] + ",,,"
                       : (std::string(w.answer) == "01/01/1901" ? "," + w.operands[0] : w.operands[0] + ",")
                             + "," + w.operands[1] + "," + w.operands[2] + "," + w.operands[3]);
        arguments = fixed;
        arguments.emplace_back("--results-only");
        const CalcRun batch = RunCalc(arguments, "mode,birth,event,years,months,days\n" + row + "\n");
        // Skips the header line and compares a prefix, so what follows the answer on its line is
        // not checked.
        EXPECT_EQ(batch.out.substr(batch.out.find('\n') + 1, std::string(w.answer).size()), w.answer) << row;
    }
    // A word the column refuses is no mode here either: the batch takes it as its file.
    for (const char* word : {"ages", "3", "AGE "}) {
        // Three words are left after the options, hence the complaint about more than one input
        // file. The blank in "AGE " is not trimmed, so that word does not match either.
        std::vector<std::string> arguments = fixed;
        arguments.insert(arguments.end(), {word, "01/01/1901", "15/03/1905"});
        EXPECT_EQ(RunCalc(arguments).err,
                  "chronika-calc: one input file at most; a calculation starts with age, birth or event\n"
                  "Try 'chronika-calc --help' for more.\n")
            << word;
    }
}

TEST(OneShotDateOrder, failure_names_the_order_dates_are_read_in)
{
    // Under M/d/yyyy the 15 falls in the month's place, so a date that would pass day first is
    // refused, and the message lists the month first.
    const CalcRun run =
        RunCalc({"--date-format", "M/d/yyyy", "--today", "2025-06-15", "age", "15/3/1905", "01/04/1906"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "chronika-calc: '15/3/1905' is not a valid date (dates are read month, day, year)\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Version, gives_the_version_the_copyright_and_the_licence)
{
    const CalcRun run = RunCalc({"--version"});
    EXPECT_EQ(run.out, "chronika-calc (Orvik Chronika) 1.0.0\n"
                       "Copyright (C) 2026 Orvik Chronika\n"
                       "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                       "This is free software: you are free to change and redistribute it.\n"
                       "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
} // namespace chronika
