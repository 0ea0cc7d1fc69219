// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of `chronika-calc range [OPTION]... [FILE]`: the batch
// calculator's date options, --rule for rows that name no rule, and
// --tolerance for the best fit of records whose ages drift.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/age_rule.h"
#include "cli/command_line.h"

namespace chronika {

// The word that starts the range form, before any option.
inline constexpr std::string_view RangeWord = "range";

struct RangeCommandLine {
    // --date-format, --separator, --today, --pattern, --calendar, --delimiter,
    // the file
    CommandLine Common;
    std::optional<AgeRule> Rule;
    // --tolerance N, 0 to MaxToleranceYears: answer with the best fit and a
    // left_out column. Absent, the output is what it always was.
    std::optional<std::int32_t> Tolerance;
};

// The arguments after the word. Throws UsageError.
RangeCommandLine ParseRangeCommandLine(const std::vector<std::string_view>& arguments);

std::string_view RangeHelpText();

} // namespace chronika
