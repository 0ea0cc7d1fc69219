// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A finding as the nine cells of its row, one composition for
// `chronika-calc check`'s CSV and the check window's export:
//   xref,name,rule,severity,line,message,earliest,latest,gedcom
//   I7,Mary Holt,age-disagrees,error,212,...,,,
// The name as read (surname slashes dropped), control characters made
// visible, the dates by the pattern in the calendar in force; a cell the
// finding has no value for is empty (a file's notice has no xref or name).
// Also here: each rule in words, and the estimates an annotated copy adds.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calendar_options.h"
#include "calc/regional_settings.h"
#include "tree/annotated_copy.h"
#include "tree/family_tree.h"
#include "tree/finding.h"

namespace chronika::tree {

inline constexpr std::array<std::string_view, 9> FindingColumns{
    "xref", "name", "rule", "severity", "line", "message", "earliest", "latest", "gedcom"};

// One row's cells, reused from row to row (their buffers kept).
using FindingCells = std::array<std::string, FindingColumns.size()>;

// How the earliest and latest days are written.
struct FindingDateWriting {
    std::string Pattern; // empty: the short date format of Settings
    RegionalSettings Settings;
    CalendarOptions Calendar;
};

void FillFindingCells(const FamilyTree& tree, const Finding& finding, const FindingDateWriting& dates,
                      FindingCells& cells);

// A rule's words for a reader who never saw its name.
struct RuleWords {
    std::string_view Rule;  // "death-before-birth"
    std::string_view Words; // "Died before they were born"
};

// Every rule the check reports, in the order of the help's list.
std::span<const RuleWords> RulesInWords() noexcept;
// The words of a rule; the rule's own name for one not in the list.
std::string_view RuleInWords(std::string_view rule) noexcept;

// Keeps the estimate a finding gives, when it is one (estimated-birth and
// estimated-birth-family), for the annotated copy: one a person, the
// family's narrowing taking the place of the person's own range, which the
// check reports just before it. Findings in the check's order keep
// estimates in the order of the people, as AnnotatedCopy wants them.
void CollectEstimate(const Finding& finding, std::vector<BirthEstimate>& estimates);

} // namespace chronika::tree
