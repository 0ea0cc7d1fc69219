// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/check_runner.h"

#include <algorithm>

namespace chronika {

// Writes the findings about a family tree as CSV, one record each, and counts errors and findings
// by rule. The constructor turns the defaults into the check's options and the way dates are
// written. Run writes the titles, then has CheckTree call back with each finding, reusing one set
// of cells for the records.
CheckRunner::CheckRunner(const CalcDefaults& defaults, const tree::CheckThresholds& thresholds)
    : options_{.Calendar = defaults.Calendar.InForce, .Thresholds = thresholds},
      dates_{.Pattern = defaults.Pattern, .Settings = defaults.Settings, .Calendar = defaults.Calendar}
{
}

CheckRunner::Totals CheckRunner::Run(const tree::FamilyTree& tree, CsvWriter& writer,
                                     std::vector<tree::BirthEstimate>* estimates)
{
    for (const std::string_view name : tree::FindingColumns) {
        writer.Field(name);
    }
    writer.EndRecord();
    Totals totals;
    tree::CheckTree(tree, options_, [&](const tree::Finding& finding) {
        tree::FillFindingCells(tree, finding, dates_, cells_);
        for (const std::string& cell : cells_) {
            writer.Field(cell);
        }
        writer.EndRecord();
        totals.Errors += finding.Level == tree::Severity::Error ? 1 : 0;
        // A plain search keeps the rules in the order they first turn up; a rule without findings
        // has no entry.
        const auto counted = std::find_if(totals.ByRule.begin(), totals.ByRule.end(),
                                          [&](const auto& entry) { return entry.first == finding.Rule; });
        if (counted == totals.ByRule.end()) {
            totals.ByRule.emplace_back(finding.Rule, 1);
        } else {
            ++counted->second;
        }
        // Null means that the caller wants no estimates.
        if (estimates != nullptr) {
            tree::CollectEstimate(finding, *estimates);
        }
    });
    return totals;
}

} // namespace chronika
