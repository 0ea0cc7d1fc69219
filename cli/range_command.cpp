// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/range_command.h"

#include <string>

namespace chronika {

namespace {

AgeRule RuleFromOption(std::string_view text)
{
    if (const std::optional<AgeRule> rule = AgeRuleFromName(text)) {
        return *rule;
    }
    throw UsageError("--rule wants exact, years, months, rounded5, nth-year, bracket, anniversary or"
                     " thirty-day, not '" + std::string(text) + "'");
}

} // namespace

// --rule is taken out here; the rest is the batch calculator's own command
// line, less what has no meaning for ranges.
RangeCommandLine ParseRangeCommandLine(const std::vector<std::string_view>& arguments)
{
    RangeCommandLine line;
    std::vector<std::string_view> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument == "--rule") {
            if (i + 1 == arguments.size()) {
                throw UsageError("--rule needs a value");
            }
            line.Rule = RuleFromOption(arguments[++i]);
        } else if (!optionsEnded && argument.starts_with("--rule=")) {
            line.Rule = RuleFromOption(argument.substr(7));
        } else {
            rest.push_back(argument);
        }
    }
    line.Common = ParseCommandLine(rest);
    const CommandLine& common = line.Common;
    if (common.Version || common.Log || common.MonthsOnly || !common.Qualifier.empty()) {
        throw UsageError("range takes --rule, --pattern, --date-format, --separator and --today");
    }
    return line;
}

std::string_view RangeHelpText()
{
    return R"(Usage: chronika-calc range [OPTION]... [FILE]

Birth ranges from recorded ages: every birth date whose age at the event,
counted by the record's rule, is the age written; for several records of
one person, the dates that fit them all, or the two records that disagree.

Reads CSV from FILE, or from standard input when FILE is missing or "-".
The first line names the columns, in any order:
  person   optional: consecutive rows with the same person are one person;
           a row with no person is a person of its own
  event    the event date, read as the main window reads its fields, or a
           census: EW1841 ... EW1921 (England and Wales, also Scotland),
           US1790 ... US1950 (United States)
  census   optional: a census code, in place of the event
  years    whole years; for the rule bracket "A-B" (A to under B) or "A+"
  months   optional: whole months
  days     optional: whole days
  rule     optional: how the age was written (else --rule, else the
           census's own rule, else years):
    exact        years, months and days as the Age at Event mode counts
    years        age at last birthday
    months       an infant's age in whole months ("3/12"); years count 12
    rounded5     1841 census: 15 and over rounded down to a multiple of 5
    nth-year     "in his Nth year": N - 1 whole years
    bracket      an age column: years "16-26" or "45+"
    anniversary  a mason's count: years to the last anniversary, then
                 months, then days
    thirty-day   a clerk's subtraction: 30-day months, 12-month years
An infant's age in months (years 0) in a census of ages at last birthday
reads by months.

It writes one CSV line per person:
  person,earliest,latest,candidates,phrase,conflict,error
earliest and latest by --pattern; candidates lists the days (parted by
"; ") when there are at most seven; phrase is the GEDCOM date
("BET 31 MAR 1805 AND 30 MAR 1806", or one date). When the records
disagree, conflict names the two lines furthest apart, by how many days,
and each one's own range ("lines 2 and 4 are 740 days apart: ..."), or a
line that alone fits no date. A row that cannot be read puts its line and
reason in error for its person.

Options:
  --rule RULE           the rule of rows that name none
  --date-format FORMAT  short date format, as for chronika-calc
  --separator CHAR      the date separator
  --today YYYY-MM-DD    today's date, whose year completes two-digit years
  --pattern TEXT        date pattern of the dates written
  -h, --help            show this help and exit

Exit status: 0 when every person has an answer (a conflict is an answer);
1 when a row could not be read; 2 for bad usage or input that is not CSV.

Example:
  chronika-calc range --date-format dd/MM/yyyy --pattern "dd mmm yyyyy" people.csv
)";
}

} // namespace chronika
