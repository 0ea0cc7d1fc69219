// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation log's text control. The user may read and edit it like any
// plain text; the program only appends lines at the end and empties it on
// Restart. What is copied and saved has CR LF line breaks, whatever the
// document holds inside (U+2029 between blocks, U+2028 for Shift+Enter).
//
// Cost: filling a QPlainTextEdit line by line is slow when it is hidden, and
// calculations mostly arrive while the log window is hidden. So while the
// control is hidden appended lines wait in a pending tail and go into the
// document in one insertion when it is shown; LogText() reads document and
// tail together, so saving never needs the control filled.
#include <QPlainTextEdit>
#include <QString>

namespace chronika {

class CalculationLogEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CalculationLogEdit(QWidget* parent = nullptr);

    // If the log is empty or ends with a line break: line + CR LF.
    // Otherwise (the user removed the final break): CR LF + line, so the new
    // line stands on its own and the log again ends without a break.
    // The line always lands at the end, whatever is selected or in view; the
    // view follows it when it was showing the end. Undo cannot remove it,
    // and the user's earlier edits are no longer undoable after it.
    void AppendLine(const QString& line);

    // Empties the log, the undo history and any pending tail.
    void ClearLog();

    // The whole log with CR LF line breaks, exactly as it is saved.
    QString LogText() const;

signals:
    // The user changed the text (typing, cutting, pasting, dropping, undo);
    // the program's own appending and emptying do not count.
    void EditedByUser();

protected:
    void showEvent(QShowEvent* event) override;
    // Copy, cut and drag give CR LF text, as the saved file has.
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool EndsWithLineBreak() const;
    void InsertAtEnd(const QString& text);

    // True while the program itself changes the document.
    bool programEdit_ = false;
    // Lines appended while hidden, '\n' between them as the append rule put
    // them. Empty whenever the control is visible.
    QString pending_;
};

} // namespace chronika
