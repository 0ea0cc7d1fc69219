// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/calculation_log_edit.h"

#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

namespace chronika {

namespace {
// Every line break the control can hold becomes the log's CR LF: U+2029
// between blocks, U+2028 from Shift+Enter, '\n' in the pending tail. The
// document itself holds no CR or LF: insertText turns both into blocks.
QString WithCrLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}
} // namespace

CalculationLogEdit::CalculationLogEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("CalculationLog"));
    setAccessibleName(QStringLiteral("Calculation log"));
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!programEdit_)
            emit EditedByUser();
    });
}

void CalculationLogEdit::AppendLine(const QString& line)
{
    const QString added = EndsWithLineBreak() ? line + u'\n' : u'\n' + line;
    if (isVisible())
        InsertAtEnd(added);
    else
        pending_ += added;
}

void CalculationLogEdit::ClearLog()
{
    pending_.clear();
    const QScopedValueRollback programEdit(programEdit_, true);
    clear();
}

QString CalculationLogEdit::LogText() const
{
    // toRawText, not toPlainText: the latter turns no-break spaces into blanks.
    return WithCrLf(document()->toRawText() + pending_);
}

void CalculationLogEdit::showEvent(QShowEvent* event)
{
    // The base class scrolls its caret into view on the first showing; the
    // pending lines go in after that, so the view can follow them to the end.
    QPlainTextEdit::showEvent(event);
    if (!pending_.isEmpty())
        InsertAtEnd(std::exchange(pending_, QString()));
}

QMimeData* CalculationLogEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(WithCrLf(textCursor().selectedText()));
    return data;
}

bool CalculationLogEdit::EndsWithLineBreak() const
{
    if (!pending_.isEmpty())
        return pending_.endsWith(u'\n');
    const QTextDocument* doc = document();
    if (doc->isEmpty())
        return true;
    // The last character before the document's closing paragraph mark: U+2029
    // when the last block is empty (the log ends with CR LF), U+2028 when it
    // ends with a Shift+Enter break.
    const QChar last = doc->characterAt(doc->characterCount() - 2);
    return last == QChar::ParagraphSeparator || last == QChar::LineSeparator;
}

void CalculationLogEdit::InsertAtEnd(const QString& text)
{
    QScrollBar* bar = verticalScrollBar();
    const bool follow = bar->value() == bar->maximum();
    // The program's lines are no edit of the user's: Undo must not take them
    // away (one Undo could drop every line added while hidden). Turning undo
    // off for the insertion empties the history too, so no undo step refers
    // to text from before the new line.
    document()->setUndoRedoEnabled(false);
    const QScopedValueRollback programEdit(programEdit_, true);
    // A cursor of our own: the user's caret and selection stay where they are.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    document()->setUndoRedoEnabled(true);
    if (follow)
        bar->setValue(bar->maximum());
}

} // namespace chronika
