// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of `chronika-calc range [OPTION]... [FILE]`: the batch
// calculator's date options, and --rule for rows that name no rule.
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
};

// The arguments after the word. Throws UsageError.
RangeCommandLine ParseRangeCommandLine(const std::vector<std::string_view>& arguments);

std::string_view RangeHelpText();

} // namespace chronika
