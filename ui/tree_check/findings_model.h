// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check's findings as a table: person, xref, the rule in words, the
// severity with its icon, the record's line and the message; and the view's
// filter over it (severities shown, one rule or all, a name or xref
// searched for). Sorting goes by SortRole: numbers for the severity (errors
// first) and the line, texts for the rest.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <memory>

#include "ui/tree_check/tree_check_job.h"

namespace chronika {

class FindingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        PersonColumn,
        XrefColumn,
        RuleColumn,
        SeverityColumn,
        LineColumn,
        MessageColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int RuleNameRole = Qt::UserRole + 1; // "death-before-birth"

    explicit FindingsModel(QObject* parent = nullptr);

    // Null: no findings (before a check, after a cancelled one).
    void SetResult(std::shared_ptr<const TreeCheckResult> result);
    const std::shared_ptr<const TreeCheckResult>& Result() const { return result_; }
    const tree::Finding& FindingAt(int row) const { return result_->Findings[static_cast<std::size_t>(row)]; }
    // The person's name ("" for the file's own notices) and xref.
    QString NameAt(int row) const;
    QString XrefAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const TreeCheckResult> result_;
};

// Which findings the table shows.
class FindingsFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FindingsFilter(QObject* parent = nullptr);

    void SetSeverityShown(tree::Severity severity, bool shown);
    bool SeverityShown(tree::Severity severity) const;
    // Empty: every rule.
    void SetRule(const QString& rule);
    // A part of the name, or of the xref, in any case; empty: everyone.
    void SetSearch(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const FindingsModel& Findings() const;

    unsigned severities_ = 0xF; // a bit per tree::Severity
    QString rule_;
    QString search_;
};

} // namespace chronika
