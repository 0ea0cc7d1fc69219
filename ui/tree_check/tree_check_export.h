// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tree check window writes: the findings as the CSV that
// `chronika-calc check` writes (the same header, rows and quoting), as a
// self-contained HTML report grouped by person, the annotated copy of the tree (`--annotate`'s), and the
// saving of either, whole or not at all.
#include <QString>
#include <string>
#include <string_view>

#include "tree/finding_cells.h"
#include "ui/tree_check/tree_check_job.h"

namespace chronika {

std::string FindingsCsv(const TreeCheckResult& result, const tree::FindingDateWriting& dates);

// The report to read, print or send (tree/findings_report.h).
std::string FindingsReport(const TreeCheckResult& result, const tree::FindingDateWriting& dates);

// The tree's file read anew, with the estimates added. Throws Failure when
// the file cannot be read any more.
std::string AnnotatedTree(const TreeCheckResult& result);

// Throws Failure("Cannot save '<file>': <reason>"); the file stays as it
// was. The tree's own file is refused: the copy never writes over it.
void SaveExport(const QString& file, std::string_view bytes, const QString& treeFile);

} // namespace chronika
