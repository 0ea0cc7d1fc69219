// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `chronika-calc check`: a family tree's findings as CSV, one a line:
//   xref,name,rule,severity,line,message,earliest,latest,gedcom
// earliest and latest written by the pattern in the calendar in force.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/calc_request.h"
#include "cli/csv_writer.h"
#include "tree/annotated_copy.h"
#include "tree/family_tree.h"
#include "tree/tree_check.h"

namespace chronika {

class CheckRunner {
public:
    struct Totals {
        std::uint64_t Errors = 0;
        // Each rule found, in the order first found, with its count.
        std::vector<std::pair<std::string, std::uint64_t>> ByRule;
    };

    CheckRunner(const CalcDefaults& defaults, const tree::CheckThresholds& thresholds);

    // Writes the header line and every finding. estimates, when given,
    // receives each estimated person's narrowest birth range, in the order
    // of the people, for the annotated copy.
    Totals Run(const tree::FamilyTree& tree, CsvWriter& writer, std::vector<tree::BirthEstimate>* estimates);

private:
    void WriteFinding(const tree::FamilyTree& tree, const tree::Finding& finding, CsvWriter& writer);
    void AppendDate(const Ymd& date);

    const CalcDefaults& defaults_;
    tree::CheckOptions options_;
    std::string text_; // a name or date being written
};

} // namespace chronika
