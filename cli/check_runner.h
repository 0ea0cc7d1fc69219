// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `chronika-calc check`: a family tree's findings as CSV, one a line, the
// cells as tree/finding_cells.h composes them (the check window's export
// writes the same):
//   xref,name,rule,severity,line,message,earliest,latest,gedcom
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/csv_writer.h"
#include "cli/calc_request.h"
#include "tree/annotated_copy.h"
#include "tree/family_tree.h"
#include "tree/finding_cells.h"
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
    tree::CheckOptions options_;
    tree::FindingDateWriting dates_;
    tree::FindingCells cells_; // the row being written
};

} // namespace chronika
