// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/tree_check_export.h"

#include <QFile>
#include <QFileInfo>

#include "calc/csv_writer.h"
#include "calendar/failure.h"
#include "settings/atomic_save.h"
#include "tree/findings_report.h"

namespace chronika {

// Turns a finished check into text in memory, then puts that text on disk as a separate step, so a
// failure while it is being built leaves the target file untouched. The CSV takes one record of
// column names and one per finding, in the check's order, while the report and the annotated copy
// are built from the same unchanged result. Files that cannot be read or saved end in a thrown
// Failure whose message names the path.
std::string FindingsCsv(const TreeCheckResult& result, const tree::FindingDateWriting& dates)
{
    std::string csv;
    CsvWriter writer([&csv](std::string_view bytes) { csv.append(bytes); });
    for (const std::string_view name : tree::FindingColumns) {
        writer.Field(name);
    }
    writer.EndRecord();
    tree::FindingCells cells;
    for (const tree::Finding& finding : result.Findings) {
        tree::FillFindingCells(result.Tree, finding, dates, cells);
        for (const std::string& cell : cells) {
            writer.Field(cell);
        }
        writer.EndRecord();
    }
    writer.Flush();
    return csv;
}

std::string FindingsReport(const TreeCheckResult& result, const tree::FindingDateWriting& dates)
{
    return tree::FindingsReportHtml({.Title = QFileInfo(result.File).fileName().toStdString(),
                                     .Tree = result.Tree,
                                     .Dates = *result.Dates,
                                     .Findings = result.Findings,
                                     .Writing = dates});
}

std::string AnnotatedTree(const TreeCheckResult& result)
{
    QFile file(result.File);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(
            QStringLiteral("Cannot read '%1' again: %2").arg(result.File, file.errorString()).toStdString());
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got and reports no error itself, so a read that broke off would
    // otherwise become a cut-off copy of the tree.
    if (file.error() != QFileDevice::NoError) {
        throw Failure(
            QStringLiteral("Cannot read '%1' again: %2").arg(result.File, file.errorString()).toStdString());
    }
    return tree::AnnotatedCopy(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               result.Tree, result.Estimates);
}

void SaveExport(const QString& file, std::string_view bytes, const QString& treeFile)
{
    const QFileInfo target(file);
    // Canonical paths see through links and "..", so another spelling of the tree's path is still
    // refused. They are empty for a missing file, so without the exists test a new target would
    // equal a tree file that has since been deleted.
    if (target.exists() && target.canonicalFilePath() == QFileInfo(treeFile).canonicalFilePath()) {
        throw Failure(
            QStringLiteral("Cannot save '%1': it is the tree being checked, which is never written over")
                .arg(file)
                .toStdString());
    }
    if (const auto failure = SaveAtomically(QFile::encodeName(file).toStdString(), bytes)) {
        throw Failure(QStringLiteral("Cannot save '%1': %2")
                          .arg(file, QString::fromStdString(failure->Reason()))
                          .toStdString());
    }
}

} // namespace chronika
