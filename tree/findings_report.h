// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check's findings as a report a family historian can read, print or
// send: one HTML file that needs nothing else (its style inline, each
// timeline an inline SVG drawing, no script, no link outside it). After a
// summary, the people with findings in the file's order, each with
//   - their findings: the rule in words, the severity, the line, the message
//   - their records: event, date and age as written, the births each allows
//   - a timeline: one bar a record's births, red where they conflict, the
//     births all allow shaded, the years below
// and last the file's own notices. Every text from the tree is escaped.
#include <span>
#include <string>

#include "tree/family_tree.h"
#include "tree/finding.h"
#include "tree/finding_cells.h"
#include "tree/tree_dates.h"

namespace chronika::tree {

struct ReportSource {
    std::string Title; // the tree's file name
    const FamilyTree& Tree;
    const TreeDates& Dates;
    std::span<const Finding> Findings; // in the check's order
    const FindingDateWriting& Writing;
};

std::string FindingsReportHtml(const ReportSource& source);

} // namespace chronika::tree
