// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/range_command.h"

#include <string>

#include "calc/best_fit.h"

namespace chronika {

namespace {

// Splits the command line of range in two: --rule and --tolerance are checked and stored here, and
// the remaining arguments go to the batch's ParseCommandLine in their old order. Options which
// that parser accepts but range has no use for are then refused by looking at what it set. Bad
// input leaves as a UsageError, so a RangeCommandLine that is returned has passed these checks,
// and a rule or tolerance not given stays an empty optional. The help text at the end is a fixed
// string, not built from the code.
AgeRule RuleFromOption(std::string_view text)
{
    if (const std::optional<AgeRule> rule = AgeRuleFromName(text)) {
        return *rule;
    }
    // The refused text is copied into a string because a string_view cannot simply be joined to
    // one with +.
    throw UsageError("--rule wants one of " + AgeRuleNameList() + ", not '" + std::string(text) + "'");
}

// One digit, 0 to MaxToleranceYears: "1.5", "+1" and " 1" are refused.
std::int32_t ToleranceFromOption(std::string_view text)
{
    // The length is tested first, which keeps text[0] from being read when the text is empty. '3'
    // - '0' is 3, accepted while MaxToleranceYears is at least 3; a limit above 9 could not be
    // reached through a single digit.
    if (text.size() == 1 && text[0] >= '0' && text[0] - '0' <= MaxToleranceYears) {
        return text[0] - '0';
    }
    throw UsageError("--tolerance wants whole years from 0 to " + std::to_string(MaxToleranceYears)
                     + ", not '" + std::string(text) + "'");
}

} // namespace

// --rule and --tolerance are taken out here; the rest is the batch
// calculator's own command line, less what has no meaning for ranges.
RangeCommandLine ParseRangeCommandLine(const std::vector<std::string_view>& arguments)
{
    RangeCommandLine line;
    // Views of the caller's arguments, kept in their order, since an option and its separate value
    // must stay neighbours.
    std::vector<std::string_view> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Set before the tests below, so that "--" itself also falls to the last branch and
        // reaches ParseCommandLine. From there on nothing is taken out: in "-- --rule" the second
        // word is passed on as it stands.
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument == "--rule") {
            // Tested before the ++i below, which would index past the end if the option were the
            // last word.
            if (i + 1 == arguments.size()) {
                throw UsageError("--rule needs a value");
            }
            // The step also keeps the loop from seeing the value as an argument. It is taken
            // whatever it looks like: "--rule --tolerance" offers "--tolerance" as a rule name. If
            // the option is given twice, the later value stands.
            line.Rule = RuleFromOption(arguments[++i]);
        } else if (!optionsEnded && argument.starts_with("--rule=")) {
            // 7 is the length of "--rule=", so "--rule=years" hands on "years".
            line.Rule = RuleFromOption(argument.substr(7));
        } else if (!optionsEnded && argument == "--tolerance") {
            if (i + 1 == arguments.size()) {
                throw UsageError("--tolerance needs a value");
            }
            line.Tolerance = ToleranceFromOption(arguments[++i]);
        } else if (!optionsEnded && argument.starts_with("--tolerance=")) {
            // 12 is the length of "--tolerance=": "--tolerance=3" leaves "3", and an empty rest is
            // refused by the length test in ToleranceFromOption.
            line.Tolerance = ToleranceFromOption(argument.substr(12));
        } else {
            rest.push_back(argument);
        }
    }
    // Run after the loop, so a bad --rule or --tolerance is reported before a mistake in the
    // common options.
    line.Common = ParseCommandLine(rest);
    const CommandLine& common = line.Common;
    // Refused, not ignored: each would promise what range does not do.
    if (common.Version || common.Log || common.MonthsOnly || !common.Qualifier.empty() || common.ResultsOnly
        || common.Gedcom || common.DualYears) {
        // The list is kept by hand: a common option added later needs a place either here or in
        // the test above, or range would accept it without a word.
        throw UsageError("range takes --rule, --calendar, --delimiter, --pattern, --date-format, --separator,"
                         " --today, --tolerance and --safe-cells");
    }
    return line;
}

std::string_view RangeHelpText()
{
    // A raw string: line breaks and quotes print as typed, and the first closing parenthesis
    // directly followed by a double quote ends it, so the text must not contain that pair. Limits
    // such as "0 to 5" are typed out and do not follow MaxToleranceYears. In Ann's example the
    // widened 1851 record runs from 31/03/1804 to 30/03/1807 and the 1861 one from 08/04/1804 to
    // 07/04/1807; their overlap is the answer shown.
    return R"(Usage: chronika-calc range [OPTION]... [FILE]

Birth ranges from recorded ages: every birth date whose age at the event,
counted by the record's rule, is the age written; for several records of
one person, the dates that fit them all, or the two records that disagree.

Reads CSV from FILE, or from standard input when FILE is missing or "-".
The delimiter is the comma, the semicolon or the tab, whichever the header
line holds most (or --delimiter); the answers are written in it, after a
UTF-8 byte-order mark when the input has one. The first line names the
columns, in any order:
  person   optional: consecutive rows with the same person are one person;
           a row with no person is a person of its own
  event    the event date, one day, in any form the batch reads:
           30/03/1851, 30 March 1851, 30 MAR 1851, 1851-03-30, in the
           calendar in force (--calendar; 1851-03-30 is always Gregorian);
           or a census: EW1841 ... EW1921 (England and Wales, also
           Scotland), US1790 ... US1950 (United States)
  census   optional: a census code, in place of the event
  years    whole years (45); for the rule bracket "A-B" (A to under B) or
           "A+"; or an age as written: 45 years, 25y 6m, 2 yrs 3 mos,
           6 weeks, 6w (weeks of 7 days), 3/12 or 3 mo. (months),
           in his 26th year (nth-year)
  months   optional: whole months; blank is 0
  days     optional: whole days; blank is 0
  rule     optional: how the age was written:
    exact        years, months and days as the Age at Event mode counts
    years        age at last birthday
    months       an infant's age in whole months ("3/12"); years count 12
    rounded5     1841 census: 15 and over rounded down to a multiple of 5
    nth-year     "in his Nth year": N - 1 whole years
    bracket      an age column: years "16-26" or "45+"
    anniversary  a mason's count: years to the last anniversary, then
                 months, then days
    thirty-day   a clerk's subtraction: 30-day months, 12-month years
    tombstone    a gravestone read by both counts, mason's and clerk's:
                 the dates either gives (79 years 9 months 29 days on
                 03/08/1904: 04/10/1824 or 05/10/1824)
The rule of a row: its rule cell, else --rule, else what the years cell
implies ("3/12" months, "in his 26th year" nth-year), else the census's
own rule, else years. An infant's age in months (years 0) in a census of
ages at last birthday reads by months: EW1851 "0 years 3 months" is born
01/12/1850 to 30/12/1850.
A rule reads only its own parts: months other than 0 need exact,
anniversary, thirty-day, tombstone or months; days other than 0 need exact,
anniversary, thirty-day or tombstone. A row that gives more ("79 years 9 months 29
days" under years) is refused, not cut short. Three blank age cells are
"no age given". An age of 0 counts the event's own day.

It writes one CSV line per person:
  person,earliest,latest,candidates,phrase,conflict,error
earliest and latest by --pattern, in the calendar in force; candidates
lists the days (parted by "; ") when there are at most seven; phrase is the
GEDCOM date ("BET 31 MAR 1805 AND 30 MAR 1806", or one date). When the
records disagree, conflict names the two lines furthest apart, by how many
days, and each one's own range ("lines 2 and 4 are 740 days apart: ..."),
or a line that alone fits no date.

Census ages drift by a year or two. With --tolerance N (0 to 5) each
record's earliest date moves N years earlier and its latest N years later
(29 Feb less a year is 28 Feb; a tombstone's few dates become one range),
and the answer is the dates that fit the most records: a column left_out
is added after error, naming the lines left out ("4" or "4; 7"); conflict
stays empty unless no line fits any date. Where groups of records fit
equally many, the group whose dates come earliest is the answer. Ann, 45
in EW1851, 55 in EW1861 and 69 in EW1871, with --tolerance 1: 08/04/1804
to 30/03/1807, left_out 4 (her 1871 line).

A row that cannot be read puts its line,
its column and the reason in error for its person ("line 4, column years:
no age given"). A record over 1 MiB (1048576 bytes) is read past without
being kept and fails as a person of its own; UTF-16 input with its
byte-order mark is read, and answered in UTF-8, as chronika-calc --help says.

Options:
  --rule RULE           the rule of rows that name none
  --tolerance N         best fit: widen each record by N years (0 to 5)
                        and answer with the dates most records fit, with a
                        left_out column
  --calendar NAME       the calendar of the dates read and written:
                        gregorian (default), julian or a changeover
                        (britain, ...), as for chronika-calc
  --delimiter CHAR      the CSV delimiter: ',', ';' or 'tab'
  --date-format FORMAT  short date format, as for chronika-calc
  --separator CHAR      the date separator
  --today YYYY-MM-DD    today's date, whose year completes two-digit years
  --pattern TEXT        date pattern of the dates written
  --safe-cells          write a cell a spreadsheet would run as a formula
                        behind an apostrophe, as for chronika-calc
  -h, --help            show this help and exit
The batch's other options (--gedcom, --dual-years, --results-only,
--qualifier, --months-only, --log) have no meaning here and are refused.

Exit status: 0 when every person has an answer (a conflict is an answer);
1 when a row could not be read; 2 for bad usage or input that is not CSV.

Example:
  chronika-calc range --date-format dd/MM/yyyy --pattern "dd mmm yyyyy" people.csv
)";
}

} // namespace chronika
