// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of `chronika-calc check [OPTION]... FILE.ged`: the
// tree's calendar and how dates are written, the warnings' thresholds,
// --annotate and --summary.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "tree/tree_check.h"

namespace chronika {

// The word that starts the check form, before any option.
inline constexpr std::string_view CheckWord = "check";

struct CheckCommandLine {
    // --calendar, --date-format, --separator, --pattern, --today, the file
    CommandLine Common;
    tree::CheckThresholds Thresholds;
    std::optional<std::string> Annotate; // --annotate OUT.ged
    bool Summary = false;
};

// The arguments after the word. Throws UsageError.
CheckCommandLine ParseCheckCommandLine(const std::vector<std::string_view>& arguments);

std::string_view CheckHelpText();

} // namespace chronika
