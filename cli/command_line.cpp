// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "calc/calc_modes.h"
#include "calc/date_words.h"
#include "calc/utf8.h"
#include "cli/row_calculator.h"
#include "platform/system_regional_settings.h"

namespace chronika {

namespace {

// A flag takes no value; an optional value only as --name=VALUE.
enum class OptionKind { Flag, Value, OptionalValue };

// One accepted spelling of an option and how it takes a value. ParseCommandLine looks an argument
// up here before it knows where the value is; Apply then gives the name its meaning.
struct KnownOption {
    // Holds the leading dashes too, because the lookup compares it with the argument's text up to
    // the "=". It views a string literal, so it outlives every command line.
    std::string_view Name;
    // Decides whether the value comes from behind the "=", from the next argument or not at all.
    // Apply sees the value after that choice is made.
    OptionKind Kind;
};

// Each name here needs a branch in Apply: a name without one would pass the lookup and then be
// dropped without a message. The size is written out, so it changes with the list: too many rows
// do not compile, too few leave rows with an empty name.
constexpr std::array<KnownOption, 17> Options{{
    {"--help", OptionKind::Flag},
    {"--version", OptionKind::Flag},
    {"--log", OptionKind::Flag},
    {"--months-only", OptionKind::Flag},
    {"--pattern", OptionKind::Value},
    {"--qualifier", OptionKind::Value},
    {"--date-format", OptionKind::Value},
    {"--separator", OptionKind::Value},
    {"--today", OptionKind::Value},
    {"--calendar", OptionKind::Value},
    {"--dual-years", OptionKind::Flag},
    {"-h", OptionKind::Flag},
    {"--results-only", OptionKind::Flag},
    {"--gedcom", OptionKind::OptionalValue},
    {"--rule", OptionKind::Value},
    {"--delimiter", OptionKind::Value},
    {"--safe-cells", OptionKind::Flag},
}};

// The one-shot form's operands after the mode word.
std::size_t OperandCount(const CalcModeRow& row)
{
    // Counts blanks, so the operand names must be parted by exactly one blank with none at the
    // ends: "BIRTH EVENT" holds one blank and gives 2, "EVENT YEARS MONTHS DAYS" holds three and
    // gives 4.
    return static_cast<std::size_t>(std::ranges::count(row.Operands, ' ')) + 1;
}

// Tests ASCII ranges rather than the locale's letters. DefaultsFrom relies on this to stop at the
// first byte of a separator outside ASCII, which is no letter here under every locale.
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Puts the user's own text into an error message. The text is not escaped, so an apostrophe inside
// it stands as typed.
std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Accepts one character, not one byte, so a separator of several UTF-8 bytes passes. Digits and
// the blank are refused here, before the text reaches the regional settings.
void CheckSeparator(std::string_view separator)
{
    const std::size_t length = Utf8CharLength(separator);
    // The first character must be the whole text: "/" has length 1 and size 1 and passes, "//" has
    // length 1 but size 2 and is refused. A length of 0 means there is no character to use.
    if (length == 0 || length != separator.size()) {
        throw UsageError("--separator wants one character, not " + Quoted(separator));
    }
    // Reading separator[0] relies on the check above, which has already refused empty text. The
    // cast keeps bytes above 127 from reaching isdigit as negative values, which it does not
    // accept.
    if (std::isdigit(static_cast<unsigned char>(separator[0])) || separator == " ") {
        throw UsageError("--separator cannot be a digit or a blank");
    }
}

// Returns one of the three delimiters CsvReader would itself choose between. The result is never
// 0, which in CommandLine::Delimiter means that the header line decides.
char ParseDelimiter(std::string_view text)
{
    // The word "tab" stands in for a character that is awkward to type in a shell; a real tab
    // character is taken as well. The comparison is exact, so "TAB" is refused.
    if (text == "," || text == ";" || text == "\t" || text == "tab") {
        return text == "tab" ? '\t' : text[0];
    }
    throw UsageError("--delimiter wants ',', ';' or 'tab', not " + Quoted(text));
}

// Reads the ISO form whatever --date-format says, so the options can come in either order.
DaySerial ParseToday(std::string_view text)
{
    if (const std::optional<Ymd> day = IsoDayFromText(text)) {
        // The conversion wants a valid day and does not report a bad one, so it is reached only
        // with a day that IsoDayFromText has accepted.
        return static_cast<DaySerial>(DaySerialOfValidYmd(day->Year, day->Month, day->Day));
    }
    throw UsageError("--today wants a date as YYYY-MM-DD, not " + Quoted(text));
}

// Stores one option in the command line, checking its value where there is something to check. The
// name must come from the Options table; another one falls through all branches unnoticed. Options
// are applied as they are met, so a repeated one overwrites the earlier value: "--rule years
// --rule exact" leaves exact.
void Apply(CommandLine& line, std::string_view name, std::string_view value)
{
    if (name == "--help" || name == "-h") {
        line.Help = true;
    } else if (name == "--version") {
        line.Version = true;
    } else if (name == "--log") {
        line.Log = true;
    } else if (name == "--months-only") {
        line.MonthsOnly = true;
    } else if (name == "--results-only") {
        line.ResultsOnly = true;
    } else if (name == "--safe-cells") {
        line.SafeCells = true;
    } else if (name == "--gedcom") {
        // An empty value means plain --gedcom here, because ParseCommandLine has already refused
        // "--gedcom=" with nothing behind it.
        if (!value.empty() && value != "5.5.1" && value != "7") {
            throw UsageError("--gedcom wants 5.5.1 or 7 after '=', not " + Quoted(value));
        }
        line.Gedcom = true;
        // Assigned on both paths, so a later plain --gedcom takes back an earlier --gedcom=7 and
        // returns to the 5.5.1 escape.
        line.Gedcom7 = value == "7";
    } else if (name == "--rule") {
        // The lookup result is stored first and tested afterwards. An empty Rule is also the state
        // without the option, so an unknown name has to throw here or it would pass as no rule
        // given.
        line.Rule = AgeRuleFromName(value);
        if (!line.Rule) {
            throw UsageError("--rule wants one of " + AgeRuleNameList() + ", not " + Quoted(value));
        }
    } else if (name == "--delimiter") {
        line.Delimiter = ParseDelimiter(value);
    } else if (name == "--pattern") {
        // Copied into a string the command line owns, since value only views the caller's
        // arguments. The pattern is not checked at this point.
        line.Pattern = value;
    } else if (name == "--qualifier") {
        line.Qualifier = value;
    } else if (name == "--date-format") {
        // Kept as an optional, so that DefaultsFrom can tell an option not given, which leaves the
        // system's format, from one given with empty text.
        line.DateFormat = std::string(value);
    } else if (name == "--separator") {
        CheckSeparator(value);
        line.Separator = std::string(value);
    } else if (name == "--today") {
        line.Today = ParseToday(value);
    } else if (name == "--calendar") {
        // Points at a changeover owned elsewhere. Null marks an unknown name and does not outlive
        // this branch: the throw below ends the parse, so a finished CommandLine holds the default
        // or a named calendar.
        line.Calendar = ChangeoverNamed(value);
        if (line.Calendar == nullptr) {
            throw UsageError("--calendar wants one of " + ChangeoverNames() + ", not " + Quoted(value));
        }
    } else if (name == "--dual-years") {
        line.DualYears = true;
    }
}

// Checks the operands against the form they select, and the options that belong to one form only.
// It needs the whole command line, since --log or --rule may stand behind the operands.
void CheckOperands(const CommandLine& line)
{
    // IsOneShot has found both a first operand and a mode for it, which is what lets the next line
    // index and dereference without tests of its own.
    if (line.IsOneShot()) {
        const CalcModeRow& row = CalcModeRowOf(*CalcModeFromWord(line.Operands[0]));
        // The 1 is the mode word itself: "age" with BIRTH and EVENT needs 3 operands, "birth" with
        // EVENT, YEARS, MONTHS and DAYS needs 5. Too many are refused as well as too few.
        if (line.Operands.size() != 1 + OperandCount(row)) {
            throw UsageError("'" + line.Operands[0] + "' takes " + std::string(row.Operands));
        }
        if (line.Rule) {
            throw UsageError("--rule belongs to the batch form: a one-shot age is counted");
        }
        return;
    }
    // Without a mode word the operands can only be an input file, or nothing for standard input. A
    // mistyped mode such as "agee 01/01/1901 15/03/1905" also ends up here, which is why the
    // message lists the mode words.
    if (line.Operands.size() > 1) {
        throw UsageError("one input file at most; a calculation starts with " + CalcModeWords());
    }
    if (line.Log) {
        throw UsageError("--log belongs to the one-shot form; the batch output holds the log fields");
    }
}

} // namespace

// Worked out from the first operand at each call rather than stored, so the answer is final only
// once ParseCommandLine has collected the operands.
bool CommandLine::IsOneShot() const
{
    // The empty test comes first because Operands[0] does not exist on a bare command line. A
    // first operand that reads as a mode counts as the mode, even if an input file has that name.
    return !Operands.empty() && CalcModeFromWord(Operands[0]).has_value();
}

// Options start with "--" (or are "-h"); anything else is an operand, so a
// negative age such as "-5" or "-$10" needs no "--" before it.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" does not start with "--" and so stays an operand, the name for standard
        // input.
        if (optionsEnded || !(argument.starts_with("--") || argument == "-h")) {
            line.Operands.emplace_back(argument);
            continue;
        }
        // Drops the first bare "--" and makes everything behind it an operand, so a file named
        // "--log" can be given. A second "--" is then an operand itself.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Splits at the first "=", so the value may hold more of them: "--qualifier=a=b" gives the
        // value "a=b". Without one, equals is npos and the name is the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        // Compares whole names, so a shortened option such as "--sep" is unknown.
        const auto known = std::ranges::find(Options, name, &KnownOption::Name);
        if (known == Options.end()) {
            throw UsageError("unknown option " + Quoted(name));
        }
        std::string_view value;
        if (known->Kind == OptionKind::Flag) {
            // Looks at the "=" and not at the value, so "--log=" is refused just like "--log=1".
            if (equals != std::string_view::npos) {
                throw UsageError(std::string(name) + " takes no value");
            }
        } else if (known->Kind == OptionKind::OptionalValue) {
            // The next argument is left alone: in "--gedcom register.csv" the file name stays an
            // operand instead of being taken as an edition.
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
                // Keeps an empty value free to mean that no "=" was given, which Apply depends on
                // for --gedcom.
                if (value.empty()) {
                    throw UsageError(std::string(name) + "= needs a value");
                }
            }
        } else if (equals != std::string_view::npos) {
            // An empty value is let through here: "--pattern=" sets an empty pattern, while
            // options with a fixed set of values refuse it in Apply.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like, so "--qualifier --log" makes "--log"
            // the qualifier. Advancing i keeps the loop from reading that argument again.
            value = arguments[++i];
        } else {
            throw UsageError(std::string(name) + " needs a value");
        }
        Apply(line, name, value);
    }
    // A request for help or the version is answered whatever the operands are. Unknown options and
    // bad values still fail, because the loop throws on them before this point.
    if (!line.Help && !line.Version) {
        CheckOperands(line);
    }
    return line;
}

// Builds the settings in layers: the system's first, then --date-format, then --separator, each
// overwriting what came before. Options about the output, such as Gedcom, SafeCells and Delimiter,
// are not carried over and stay with the command line.
CalcDefaults DefaultsFrom(const CommandLine& commandLine)
{
    CalcDefaults defaults;
    // A reference into defaults, so the changes below land in the value that is returned.
    RegionalSettings& settings = defaults.Settings;
    settings = ReadSystemRegionalSettings();
    if (commandLine.DateFormat) {
        const std::string& format = *commandLine.DateFormat;
        // The first character that is no letter is the separator: in "dd.MM.yyyy" that is the "."
        // at offset 2.
        const auto first = std::ranges::find_if_not(format, IsAsciiLetter);
        // With letters only, as in "ddMMyyyy", this is the size of the format; substr accepts that
        // position and gives empty text, so the length below comes out as 0.
        const std::size_t at = static_cast<std::size_t>(first - format.begin());
        // Measured as a UTF-8 character, so that a separator of several bytes is cut out whole.
        const std::size_t length = Utf8CharLength(std::string_view(format).substr(at));
        // A format without a separator is usable when --separator supplies one, so it is an error
        // only if both are lacking.
        if (length == 0 && !commandLine.Separator) {
            throw UsageError("--date-format " + Quoted(format)
                             + " has no separator between its parts; name one with --separator");
        }
        // The writer's short date format holds "/" where the separator goes,
        // so --separator changes the dates written as well as those read.
        std::string shortFormat = format;
        // Skipped for a format of letters only, which is then stored as it was given and takes its
        // separator from --separator below.
        if (length != 0) {
            const std::string separator = format.substr(at, length);
            settings.DateSeparator = separator;
            // Turns "dd.MM.yyyy" into "dd/MM/yyyy". Searching on from pos + 1 steps over the "/"
            // just written; if the separator is "/" itself, a search from pos would find the same
            // one forever.
            for (std::size_t pos = shortFormat.find(separator); pos != std::string::npos;
                 pos = shortFormat.find(separator, pos + 1)) {
                shortFormat.replace(pos, separator.size(), "/");
            }
        }
        settings.ShortDateFormat = shortFormat;
    }
    // Has to follow the --date-format block, which sets the same field. With "--date-format
    // dd/MM/yyyy --separator ." the separator becomes "." while the stored format keeps its "/"
    // places.
    if (commandLine.Separator) {
        settings.DateSeparator = *commandLine.Separator;
    }
    // The clock is read only without --today, so a run with that option does not depend on the day
    // it is made.
    const DaySerial today = commandLine.Today ? *commandLine.Today : TodayFromSystemClock();
    // Of today's date only the year is kept, so two values of --today within one year give the
    // same defaults.
    defaults.CurrentYear = YmdFromDaySerial(today).Year;
    defaults.Pattern = commandLine.Pattern;
    defaults.Qualifier = commandLine.Qualifier;
    defaults.MonthsOnly = commandLine.MonthsOnly;
    // Copies the pointer, not the changeover: the defaults stay valid after the command line is
    // gone, as long as the calendar table lives.
    defaults.Calendar.InForce = commandLine.Calendar;
    defaults.Calendar.DualYears = commandLine.DualYears;
    // May be empty, which means that ages are counted unless a row names a rule of its own.
    defaults.Rule = commandLine.Rule;
    return defaults;
}

// The returned view is of a string literal, so callers may keep it without copying.
std::string_view UsageText()
{
    return "Usage: chronika-calc [OPTION]... FILE\n"
           "   or: chronika-calc [OPTION]... age|birth|event DATE ...\n"
           "Reads a CSV register from FILE or from a pipe, or answers one question.\n"
           "Try 'chronika-calc --help' for more.\n";
}

std::string_view VersionText()
{
    // The CHRONIKA_ macros are joined to the text around them by the compiler, so each must expand
    // to a string literal; a number or a variable would not compile here.
    return "chronika-calc (" CHRONIKA_PRODUCT_NAME ") " CHRONIKA_VERSION "\n" CHRONIKA_COPYRIGHT "\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// This text is written by hand, while the error messages build their lists from AgeRuleNameList,
// ChangeoverNames and CalcModeWords. A new option, rule or calendar therefore has to be added here
// as well, or --help will not mention it.
std::string_view HelpText()
{
    // A raw string, so the quotes and the backslashes of the examples stand as they are printed.
    // It ends at the first closing parenthesis directly followed by a double quote, so the help
    // text must not contain that pair.
    return R"(Usage: chronika-calc [OPTION]... [FILE]
       chronika-calc [OPTION]... age BIRTH EVENT
       chronika-calc [OPTION]... birth EVENT YEARS MONTHS DAYS
       chronika-calc [OPTION]... event BIRTH YEARS MONTHS DAYS
       chronika-calc range [OPTION]... [FILE]   (see chronika-calc range --help)
       chronika-calc check [OPTION]... FILE.ged (see chronika-calc check --help)

Orvik Chronika's three calculations, on the Gregorian calendar unless
--calendar names another, for a whole register at once or for one question:
  age    the age at an event, from the birth date and the event date
  birth  the birth date, from the event date and the age at the event
  event  the event date, from the birth date and an age

Batch form: reads CSV from FILE, or from standard input when FILE is
missing or "-". Fields may be quoted ("Smith, John"; "" for a quote inside
quotes); lines end in LF or CRLF. The delimiter is the comma, the semicolon
or the tab, whichever the header line holds most (or --delimiter). The
first line names the columns, in any order; other columns (name, source,
note, ...) are passed through:
  mode         age, birth or event, in any case (or 0, 1, 2)
  birth        the birth date (read in modes age and event)
  event        the event date (read in modes age and birth)
  years        the age (read in modes birth and event): whole numbers from
  months         0 to 999 years, 0 to 999 months and 0 to 365 days; with
  days           one of them filled a blank cell is 0, with all three blank
               the row is an error ("no age given"). The years cell may
               also hold an age as written (below)
  pattern      optional: the row's date pattern (else --pattern)
  qualifier    optional: the row's qualifier (else --qualifier)
  months_only  optional: 1 or 0 (else --months-only)
  calendar     optional: the row's calendar (else --calendar)
  rule         optional: how the row's age was recorded (else --rule)
An empty cell in the last five takes the option's value. A row's mode
decides which cells are read; the others may be empty. Blank lines are
skipped; a UTF-8 byte-order mark on the input is written back on the
output. The input is UTF-8 (or any text of 8-bit characters, passed
through as it is), or UTF-16 with its byte-order mark, as a spreadsheet
saves "Unicode text": that is converted as it is read, and the output is
UTF-8 with a byte-order mark. UTF-16 without its mark is refused with a
message saying so. One record may be up to 1 MiB (1048576 bytes) long: a longer one
is read past without being kept, its row fails ("line 7: the record is
longer than 1 MiB ...") and the rows after it are calculated; its end is
found outside quotes, so a quote it opens and the input never closes
ends the run with status 2, as a header line over the limit does.

Recorded ages: with a rule a birth row answers with every birth day whose
age at the event, counted by the rule, is the age written, and an event row
with every event day at which the birth has that age:
  exact        years, months and days as the age mode counts them
  years        age at last birthday ("45" on census day 30/03/1851:
               31/03/1805 to 30/03/1806, BET 31 MAR 1805 AND 30 MAR 1806)
  months       an infant's whole months (years count as 12 months)
  rounded5     the 1841 census: 15 and over rounded down to a multiple of 5
  nth-year     "in his Nth year": N - 1 whole years
  bracket      the years cell as "16-26" (16 to under 26) or "45+"
  anniversary  a mason's count: years, then months, then days
  thirty-day   a clerk's subtraction with 30-day months
  tombstone    either count, a gravestone's mason's or clerk's
years, rounded5, nth-year and bracket read whole years, months reads years
and months: a months or days cell they do not read must be blank or 0.
Without a rule the age is counted, as the main window counts it. The mode
age counts the age from its dates: a rule cell there is an error, and
--rule leaves its rows as they are.

Dates are read in the short date format (below) and as genealogists write
them: 1851-03-30 (ISO 8601, always Gregorian); 30 March 1851, 30 Mar 1851,
March 30, 1851, 30-Mar-1851 (month names in the locale's language or
English, any case; the year with three or four digits: "30 March 51" is
refused); a dual year, 11 Feb 1731/32 (Old Style, below); and GEDCOM date
values: 30 MAR 1851, MAR 1851, 1851, ABT 1806, CAL 1806, EST 1806,
BEF 1851, AFT 1851, BET 1805 AND 1806, FROM 1805 TO 1806, FROM 1805,
TO 1805, with the escapes @#DGREGORIAN@ or GREGORIAN and @#DJULIAN@ or
JULIAN ("@#DJULIAN@ 11 FEB 1732" is Julian under every calendar). A
partial date or a range stands for every day written so in the calendar
in force. Ages as written in the years cell: GEDCOM ages 45y 2m 3d, < 1y,
> 45y (also CHILD, INFANT, STILLBORN); infant months 3/12, 3 mo,
3 months (whole months); in his 5th year (four whole years).

It writes CSV to standard output, in the input's delimiter: each record's
own fields as they came, then
  answer,BirthDate,EventDate,AgeYears,Months,Days,status,error,AgeMin,AgeMax,gedcom
the answer line ("4 Years 2 Months 14 Days ", "Abt 28 January 2001",
"Birth On Or Before Event"; an age answer ends in a blank) and the fields of
its log line: the two dates written by the pattern and the age as positive
numbers. status is ok, refused (birth on or after the event) or error; a
row that cannot be calculated has empty fields and the reason, with its
line and column, in "error" ("line 12, column days: '1 1/2' is not a valid
integer value"); the rows after it are calculated all the same.
Where an input is a range of days the answer is one too: the age as its
least and greatest ("44 Years 2 Months 30 Days to 45 Years 2 Months 29
Days ", with both as GEDCOM ages in AgeMin and AgeMax), a date as its
earliest and latest day ("31/03/1805 to 30/03/1806"). gedcom holds an
answer date as a GEDCOM date value ("BET 31 MAR 1805 AND 30 MAR 1806";
"ABT 1851" for an ABT date, and for the qualifiers "Abt " and "C ").
Under --calendar a Julian day is written as itself behind the calendar
escape, "@#DJULIAN@ 12 FEB 1732" ("JULIAN 12 FEB 1732" with --gedcom=7).
With --gedcom the answer is GEDCOM too: a date value, or an age ("4y 2m
14d"); an age over a range of days is "> " its least ("> 12y 2m 30d"),
with both ends in AgeMin and AgeMax, and a refused age leaves the answer
empty, its reason in error. With --results-only only
answer,BirthDate,EventDate,AgeYears,Months,Days,error are written.
On a terminal a progress line on standard error shows rows done.

Spreadsheets: a cell that begins with "=", "+", "-", "@", a tab or a
carriage return may be run as a formula when the output is opened in a
spreadsheet, and a formula can fetch data or start programs. The input's
cells are passed through as they came, and a qualifier, a pattern or a
cell can make an answer begin so. With --safe-cells such a cell is written
behind an apostrophe ("=1+2" as "'=1+2"), which a spreadsheet shows as
text, in the passed-through and the result cells alike; a cell that is a
plain number ("-5", "+3", "-1.5") keeps its form, a number to a
spreadsheet. Without it every cell is written as it came.

One-shot form: the mode is any word or number the mode column takes; it
prints the answer line, and with --log the log line
(BirthDate,EventDate,AgeYears,Months,Days) under it. A failure prints its
reason on standard error.

The short date format is read as the main window reads its fields: day,
month and year in its order, parted by the date separator. A year of
one or two digits falls within 50 years before and 49 after the current
year ("05/03/75" is 1975 in 2025); write four digits for older years
("05/03/0850"). Without a year ("5/3") the date falls in the current year.
Only the short date format completes a two-digit year.
Whole-number ages are "42" or "+42", or hexadecimal after "$", "x", "X",
"0x" or "0X", in either case: "$1F", "x1f", "X1F", "0x1F" and "0X1F" are
all 31. The one-shot form also takes them outside the fields' ranges ("-3").

Old Style dates: with --calendar NAME (or a row's calendar cell) each date
is read and written in the calendar in force on it: Julian before the
changeover, Gregorian from its first day; the days it left out are no date.
The names: gregorian (the default: every date Gregorian), julian (every
date Julian), rome (4 -> 15 October 1582), france (9 -> 20 December 1582),
germany (18 February -> 1 March 1700), britain (2 -> 14 September 1752),
sweden (17 February -> 1 March 1753), russia (31 January -> 14 February
1918), greece (15 February -> 1 March 1923). A month, a year or a range
stands for the days written so in the calendar in force: under britain
SEP 1752 is 01/09/1752 to 30/09/1752 (1, 2 and 14 to 30 September), and
5 SEP 1752 is no date. ISO dates stay Gregorian. A dual year marks an Old
Style date, read as Julian under every calendar: the year 1731/32 began on
25 March 1731, so its 1 January to 24 March fall in 1732 and the rest in
1731. "11/02/1731/32", "11 Feb 1731/2" and "11 FEB 1731/32" are all Julian
11 February 1732, "15 APR 1699/00" is Julian 15 April 1699, "FEB 1731/32"
Julian February 1732 and "1731/32" the whole year from 25 March 1731; the
second year must follow the first. Ages and shifts are counted on the days
themselves, as if both dates were first written New Style.

Options:
  --date-format FORMAT  short date format, e.g. dd/MM/yyyy, M/d/yyyy or
                        yyyy-MM-dd (default: the user's locale, LC_TIME);
                        its first character that is not a letter is the
                        date separator, unless --separator names one
  --separator CHAR      the date separator
  --today YYYY-MM-DD    today's date, whose year completes two-digit years
                        (default: the system clock)
  --pattern TEXT        date pattern of answer dates and logged dates
                        (default: empty, which writes the short date format)
  --qualifier TEXT      put in front of an answer date, e.g. "Abt " or "C "
  --calendar NAME       the calendar of the dates read and written:
                        gregorian (default), julian or a changeover
  --dual-years          write Julian dates from 1 January to 24 March up
                        to 1751 with their dual year ("11/02/1731/32"),
                        under britain and julian
  --months-only         ages in whole months and days, without years
  --delimiter CHAR      the CSV delimiter: ',', ';' or 'tab' (default:
                        found on the header line)
  --rule RULE           the rule of the rows without a rule cell: exact,
                        years, months, rounded5, nth-year, bracket,
                        anniversary, thirty-day or tombstone (batch form)
  --results-only        write only the result columns, without status
  --safe-cells          write a cell a spreadsheet would run as a formula
                        behind an apostrophe (see Spreadsheets above)
  --gedcom[=EDITION]    answers as GEDCOM date values and ages; EDITION
                        5.5.1 (the default) or 7, whose calendar escape is
                        JULIAN rather than @#DJULIAN@
  --log                 one-shot form: print the log line too
  -h, --help            show this help and exit
  --version             show the version and exit

Date pattern tokens: d (5), dd (05), ddd (Tue), dddd (Tuesday), m (3),
mm (03), mmm (Mar), mmmm (March), yy (01), yyyy (1901), / (the separator),
'text' or "text" (as it stands). The patterns of the main window:
  "dd mmmm yyyyy"  "dd mmm yyyyy"  "mmmm dd yyyyy"  "mmm dd yyyyy"
  "ddd dd mmmm yyyy"  "ddd dd mmm yyyy"  "dddd mmmm dd yyyyy"
  "dddd mmm dd yyyyy"  "mmm yyyy"  "mmmm yyyy"
Month and day names follow the user's locale.

Exit status: 0 when every row was calculated (a refused age, "Birth On Or
Before Event", is an answer, with status refused); 1 when a row or the
one-shot calculation failed; 2 for bad usage or input that cannot be read (a missing file, a
missing column, a quoted field left open), with the reason on standard
error.

Examples:
  chronika-calc --date-format dd/MM/yyyy register.csv > ages.csv
  chronika-calc --gedcom --results-only family-tree-export.csv
  chronika-calc --date-format dd/MM/yyyy --rule years census-1851.csv
  chronika-calc --date-format dd/MM/yyyy age 01/01/1901 15/03/1905
  chronika-calc --date-format dd/MM/yyyy --pattern "dd mmmm yyyyy" \
                --qualifier "Abt " --log birth 01/03/2001 0 1 1
  chronika-calc --date-format dd/MM/yyyy --calendar britain --dual-years \
                --log age 11/02/1731/32 14/12/1799
)";
}

} // namespace chronika
