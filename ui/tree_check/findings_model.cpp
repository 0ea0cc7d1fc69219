// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/findings_model.h"

#include <QApplication>
#include <QStyle>

#include "tree/finding_cells.h"

namespace chronika {

namespace {

// Presents a shared check result as a flat table and filters it by severity, rule and search text.
// The model copies no findings: a source row is the index into the result's Findings, and cell
// texts are made when the view asks for them. The filter reads findings straight from its source
// model rather than through data(), so that source must be a FindingsModel. Changing the result
// resets the model, while changing a criterion makes the filter test its rows again.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A severity of value 2 gives 1 << 2 = 4. The filter's starting mask 0xF holds bits 0 to 3, so a
// severity above 3 would start hidden.
unsigned SeverityBit(tree::Severity severity)
{
    return 1U << static_cast<unsigned>(severity);
}

QIcon SeverityIcon(tree::Severity severity)
{
    QStyle* style = QApplication::style();
    switch (severity) {
    case tree::Severity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case tree::Severity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case tree::Severity::Info:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    // Notice leaves the switch for the icon returned below, which also serves a value that has no
    // case.
    case tree::Severity::Notice:
        break;
    }
    return style->standardIcon(QStyle::SP_FileDialogInfoView);
}

} // namespace

FindingsModel::FindingsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FindingsModel::SetResult(std::shared_ptr<const TreeCheckResult> result)
{
    // The swap must stay between the two reset calls, because views and the filter hold indexes
    // and row counts belonging to the old result.
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

QString FindingsModel::NameAt(int row) const
{
    const tree::PersonIndex person = FindingAt(row).Person;
    // A finding about no person carries NoIndex, which must not be used as a subscript into Names.
    return person == tree::NoIndex ? QString() : result_->Names[person];
}

QString FindingsModel::XrefAt(int row) const
{
    const tree::PersonIndex person = FindingAt(row).Person;
    return person == tree::NoIndex ? QString() : Text(result_->Tree.Text(result_->Tree.People[person].Xref));
}

int FindingsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table. The null test has to
    // precede the access to Findings.
    return parent.isValid() || !result_ ? 0 : static_cast<int>(result_->Findings.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const
{
    // The count does not depend on a result, so the headers remain while the table is empty.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // FindingAt dereferences the result unchecked; that holds because valid indexes exist only for
    // rows that rowCount reported, which needs a result.
    const tree::Finding& finding = FindingAt(index.row());
    // Answered for every column, so a caller can ask any cell of the row for the rule's raw name.
    if (role == RuleNameRole) {
        return Text(finding.Rule);
    }
    if (role == Qt::DecorationRole && index.column() == SeverityColumn) {
        return SeverityIcon(finding.Level);
    }
    if (role == Qt::ToolTipRole && index.column() == RuleColumn) {
        return Text(finding.Rule);
    }
    if (role != Qt::DisplayRole && role != SortRole) {
        return {};
    }
    switch (index.column()) {
    case PersonColumn:
        return NameAt(index.row());
    case XrefColumn:
        return XrefAt(index.row());
    case RuleColumn:
        return Text(tree::RuleInWords(finding.Rule));
    case SeverityColumn:
        if (role == SortRole) {
            return static_cast<int>(finding.Level);
        }
        return Text(tree::SeverityName(finding.Level));
    case LineColumn:
        if (role == SortRole) {
            return finding.Line;
        }
        return finding.Line == 0 ? QString() : QString::number(finding.Line);
    case MessageColumn:
        return Text(finding.Message);
    }
    return {};
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The order must follow the Column enum, since the section number is the subscript:
    // SeverityColumn is 3 and Titles[3] is "Severity".
    static const char* const Titles[ColumnCount] = {"Person", "Xref", "Rule", "Severity", "Line", "Message"};
    return QString::fromLatin1(Titles[section]);
}

FindingsFilter::FindingsFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(FindingsModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

const FindingsModel& FindingsFilter::Findings() const
{
    return static_cast<const FindingsModel&>(*sourceModel());
}

void FindingsFilter::SetSeverityShown(tree::Severity severity, bool shown)
{
    // With all four shown, hiding the severity of bit 4 leaves 15 & ~4 = 11; showing it again
    // gives 11 | 4 = 15.
    severities_ = shown ? severities_ | SeverityBit(severity) : severities_ & ~SeverityBit(severity);
    invalidateRowsFilter();
}

bool FindingsFilter::SeverityShown(tree::Severity severity) const
{
    return (severities_ & SeverityBit(severity)) != 0;
}

void FindingsFilter::SetRule(const QString& rule)
{
    rule_ = rule;
    invalidateRowsFilter();
}

void FindingsFilter::SetSearch(const QString& text)
{
    // Trimming makes a search of blanks alone count as empty, which lets everyone through.
    search_ = text.trimmed();
    invalidateRowsFilter();
}

bool FindingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const FindingsModel& findings = Findings();
    const tree::Finding& finding = findings.FindingAt(sourceRow);
    if (!SeverityShown(finding.Level)) {
        return false;
    }
    // Compares the raw rule name, not the words shown in the rule column, so SetRule must be given
    // what RuleNameRole returns.
    if (!rule_.isEmpty() && rule_ != Text(finding.Rule)) {
        return false;
    }
    // A finding without a person has an empty name and xref, so any search text hides it.
    return search_.isEmpty() || findings.NameAt(sourceRow).contains(search_, Qt::CaseInsensitive)
           || findings.XrefAt(sourceRow).contains(search_, Qt::CaseInsensitive);
}

} // namespace chronika
