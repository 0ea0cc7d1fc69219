// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch calculator's command line: options, the input file or the
// one-shot calculation, and the help text.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/changeover_table.h"
#include "calendar/day_serial.h"
#include "cli/calc_request.h"

namespace chronika {

// Bad usage: reported on standard error with a pointer to --help, exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool Help = false;
    bool Version = false;
    bool Log = false;
    bool MonthsOnly = false;
    bool ResultsOnly = false;
    // --safe-cells: a cell a spreadsheet would run as a formula is written
    // behind an apostrophe (CsvWriter::SetSafeCells).
    bool SafeCells = false;
    bool Gedcom = false;
    // --gedcom=7: GEDCOM 7.0's calendar escape rather than 5.5.1's.
    bool Gedcom7 = false;
    // --rule: the batch's default rule of recorded ages.
    std::optional<AgeRule> Rule;
    // The CSV delimiter; 0: found on the header line.
    char Delimiter = 0;
    std::string Pattern;
    std::string Qualifier;
    std::optional<std::string> DateFormat;
    std::optional<std::string> Separator;
    // --today: a whole day, as the system clock gives it.
    std::optional<DaySerial> Today;
    // --calendar: a row of ChangeoverTable; --dual-years.
    const Changeover* Calendar = &GregorianAlways;
    bool DualYears = false;
    // The input file ("-" or nothing: standard input), or a mode word
    // (age, birth, event) and its field texts.
    std::vector<std::string> Operands;

    bool IsOneShot() const;
};

// Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The regional settings (the user's, with --date-format and --separator
// laid over them), the current year and the defaults of every row.
CalcDefaults DefaultsFrom(const CommandLine& commandLine);

std::string_view HelpText();

// The short usage line, for a start on a terminal with nothing to read.
std::string_view UsageText();

// --version: the version, the copyright and the licence.
std::string_view VersionText();

} // namespace chronika
