// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/check_command.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace chronika {

namespace {

// The threshold options, each a whole number of years or days.
struct ThresholdOption {
    // The full option name, dashes included, as OptionValue compares it with the argument.
    std::string_view Name;
    // A pointer to member, so that a single loop in ParseCheckCommandLine can store whichever
    // threshold was named.
    std::int32_t tree::CheckThresholds::*Field;
};

// A further threshold needs a row here and a larger array size, and is then parsed without other
// changes. CheckHelpText repeats the names by hand and has to be kept in step.
constexpr std::array<ThresholdOption, 9> ThresholdOptions{{
    {"--father-death-days", &tree::CheckThresholds::FatherDeathToBirthDays},
    {"--mother-min-age", &tree::CheckThresholds::MotherMinAge},
    {"--mother-max-age", &tree::CheckThresholds::MotherMaxAge},
    {"--father-min-age", &tree::CheckThresholds::FatherMinAge},
    {"--father-max-age", &tree::CheckThresholds::FatherMaxAge},
    {"--married-min-age", &tree::CheckThresholds::MarriedMinAge},
    {"--lifespan-max", &tree::CheckThresholds::LifespanMaxYears},
    {"--sibling-gap-days", &tree::CheckThresholds::SiblingMinGapDays},
    {"--twin-days", &tree::CheckThresholds::TwinDays},
}};

// Takes the text only if the whole of it is a number in range: "13" gives 13, while "13y", " 13",
// "+13", "100001" and an empty text throw. The name serves the message alone.
std::int32_t WholeNumber(std::string_view name, std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports no error when it stops at a character it cannot use, so "13y" would pass
    // as 13 without the comparison of end. A number too large for 32 bits does come back as an
    // error.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 100000) {
        throw UsageError(std::string(name) + " wants a whole number from 0 to 100000, not '"
                         + std::string(text) + "'");
    }
    return value;
}

// "--name value" or "--name=value": the value, advancing i past it; nothing
// when the argument is not this option.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& arguments, std::size_t& i,
                                            std::string_view name)
{
    const std::string_view argument = arguments[i];
    if (argument == name) {
        if (i + 1 == arguments.size()) {
            throw UsageError(std::string(name) + " needs a value");
        }
        // Moves i onto the value, and the caller's loop then steps past it. The value is taken as
        // it stands, even when it begins with dashes.
        return arguments[++i];
    }
    // The character after the name must be '=', so that a longer name with the same beginning does
    // not match: "--twin-days=3" gives "3", but "--twin-days-x=3" gives nothing. The size test
    // comes first because it guards the index. With nothing after the '=', the result is an empty
    // text, which differs from no value.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        return argument.substr(name.size() + 1);
    }
    return std::nullopt;
}

} // namespace

// The check's own options are taken out here; the rest is the batch
// calculator's command line, less what has no meaning for a tree.
CheckCommandLine ParseCheckCommandLine(const std::vector<std::string_view>& arguments)
{
    CheckCommandLine line;
    // What is not taken here, in its original order, so that "--calendar" and a separate "julian"
    // still stand side by side for ParseCommandLine.
    std::vector<std::string_view> rest;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Stays true once "--" is met. The mark itself and everything after it go to rest, so a
        // file named "--summary" placed behind it is not read as the option.
        optionsEnded = optionsEnded || argument == "--";
        // File names, values of common options and short options such as -h go through unread.
        if (optionsEnded || !argument.starts_with("--")) {
            rest.push_back(argument);
            continue;
        }
        if (argument == "--summary") {
            line.Summary = true;
            continue;
        }
        if (const auto value = OptionValue(arguments, i, "--annotate")) {
            // Catches "--annotate=" as well as an empty argument after "--annotate".
            if (value->empty()) {
                throw UsageError("--annotate needs a file name");
            }
            // Copied into a string of its own, so the result does not depend on the arguments'
            // memory. If the option is repeated, the last name holds.
            line.Annotate = std::string(*value);
            continue;
        }
        bool taken = false;
        // OptionValue compares whole names, so the order of the table does not matter. A repeated
        // option overwrites the earlier one: "--twin-days 1 --twin-days 3" leaves 3.
        for (const ThresholdOption& option : ThresholdOptions) {
            if (const auto value = OptionValue(arguments, i, option.Name)) {
                line.Thresholds.*option.Field = WholeNumber(option.Name, *value);
                taken = true;
                break;
            }
        }
        // An unknown option is not refused at this point, since it may be one of the common ones;
        // ParseCommandLine gets to judge it.
        if (!taken) {
            rest.push_back(argument);
        }
    }
    // Must wait for the end of the loop, when the check's own options have all been sorted out of
    // rest.
    line.Common = ParseCommandLine(rest);
    const CommandLine& common = line.Common;
    // Refused, not ignored: each would promise what check does not do.
    if (common.Version || common.Log || common.MonthsOnly || !common.Qualifier.empty() || common.ResultsOnly
        || common.Gedcom || common.DualYears || common.Rule || common.Delimiter != 0) {
        throw UsageError("check takes --calendar, --pattern, --date-format, --separator, --today, --annotate,"
                         " --summary and the thresholds (see chronika-calc check --help)");
    }
    // No file is needed to show the help. Otherwise both a missing file and a second one are
    // refused.
    if (!common.Help && common.Operands.size() != 1) {
        throw UsageError("check wants one family-tree file");
    }
    return line;
}

// The view is of a string literal, so it stays valid for the whole run. The limits it quotes, such
// as 294 days or 13 years, are plain text and not read from CheckThresholds: a changed default has
// to be changed here as well.
std::string_view CheckHelpText()
{
    // A raw literal keeps spaces and line breaks as typed, so the layout here is the layout
    // printed. A closing parenthesis directly followed by a double quote would end the text early.
    return R"(Usage: chronika-calc check [OPTION]... FILE.ged

Checks the dates and ages of a family tree (GEDCOM 5.5.1 or 7.0) and
estimates the birth of each person who has no birth date.

The file may be UTF-8 (with or without a byte-order mark), UTF-16 with a
byte-order mark, ANSEL or ANSI/Latin-1 as its header says, with LF, CRLF
or CR line breaks. A line that cannot be read is a notice, and the rest is
read. Dates are read as GEDCOM writes them (ABT, CAL, EST, BEF, AFT,
BET...AND, FROM...TO, INT, phrases, @#DJULIAN@ and JULIAN, dual years);
a date without a calendar escape is in the calendar in force (--calendar;
Gregorian unless set, as GEDCOM says). A date of another calendar (Hebrew,
French Republican) is kept and not checked. An AGE is read at its event:
  45y          age at last birthday
  45y 3m       whole years and months
  3m           whole months
  10d, 2w      whole days
  45y 3m 10d   exact
  < 45y        under 45;  > 45y: 45 or more
  CHILD        under 8 years;  INFANT under 1;  STILLBORN the day itself
  45           years, with a notice
On a date that is a span, the age holds on some day of it.

It writes CSV on standard output, one finding a line:
  xref,name,rule,severity,line,message,earliest,latest,gedcom
severity is error only when the dates prove it, every day of one date
against every day of the other; an approximate date (ABT, CAL, EST, INT)
or a phrase never makes an error. The rules:
  invalid-date             a day that never was: 30 FEB 1800; 5 SEP 1752
                           under britain
  invalid-age              an AGE that cannot be read
  dual-year                a dual year whose second year is not the next,
                           or outside 1 January to 24 March
  death-before-birth       a death or burial wholly before the birth
  event-before-birth       another event, or one of a family the person is
                           a spouse in, wholly before the birth
  event-after-death        a census or marriage wholly after the death
  age-disagrees            an AGE that no day of the birth gives
  ages-disagree            the person's ages have no birth day in common;
                           the two records furthest apart are named
  born-after-mother-died   (error)
  born-after-father-died   born more than 294 days after the father died
  mother-too-young, mother-too-old   at a birth: under 13, over 55
  father-too-young, father-too-old   at a birth: under 14, over 90
  married-too-young        married under 13
  lifespan-too-long        lived over 110 years
  siblings-too-close       born under 250 days apart, unless twins (born
                           within 2 days)
  estimated-birth          (info) no birth date: the births the person's own
                           ages and dated events allow; earliest, latest
                           and the GEDCOM value
  estimated-birth-family   (info) the same narrowed by the thresholds from
                           parents, spouses and children
  not-checked              (notice) a date of another calendar (Hebrew,
                           French Republican), kept and not checked
  age-without-unit         (notice) an AGE of a bare number, read as years
  notice                   a line the reader could not read, a link to
                           nothing, a child listed twice
The thresholds are warnings' limits, and the options change them: "under
13" is before the 13th birthday, "over 55" from the 56th; a warning needs
every day of both dates to show it, and an approximate date gives none.

Options:
  --calendar NAME        the calendar of dates without an escape:
                         gregorian (default), julian or a changeover
                         (britain, ...), as for chronika-calc
  --pattern TEXT         date pattern of earliest and latest
  --date-format FORMAT   short date format, as for chronika-calc
  --separator CHAR       the date separator
  --today YYYY-MM-DD     today's date
  --annotate OUT.ged     also write a copy of the tree, byte for byte,
                         with a birth added to each person given an
                         estimate (a NOTE, or in GEDCOM 7.0 a PHRASE, says
                         so); never over the file read
  --summary              the count of each rule on standard error
  --father-death-days N  294     --mother-min-age N   13
  --mother-max-age N     55      --father-min-age N   14
  --father-max-age N     90      --married-min-age N  13
  --lifespan-max N       110     --sibling-gap-days N 250
  --twin-days N          2
  -h, --help             show this help and exit

Exit status: 0 when no error was found; 1 when one was; 2 for bad usage or
a file that cannot be read or is not GEDCOM.

Example:
  chronika-calc check --summary family.ged > findings.csv
)";
}

} // namespace chronika
