// SPDX-License-Identifier: GPL-3.0-or-later
// The log control: the append rule, hidden and shown alike, the CR LF text
// that is saved and copied, and a user's edits.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "tests/widget_support/widget_test_fixture.h"
#include "ui/log/calculation_log_edit.h"

namespace chronika {

// Checks a log control that takes lines from the program and edits from the user, and gives its
// text back with CR LF endings. Lines appended while the control is hidden wait outside its
// document and move in when it is shown, yet the log text must read the same at either moment.
// Tests that send keys first show the window and wait until it is active. Several tests hinge on
// whether the text ends in a line break, because that decides on which side of a new line the
// break goes.
class CalculationLogEditTest : public QObject {
    Q_OBJECT

private:
    static void ShowActive(QWidget& widget)
    {
        widget.show();
        widget.activateWindow();
        // Key presses and the clipboard depend on an active window, so this waits for it. On
        // failure the macro returns from this helper only: the test is marked failed, but the
        // calling slot carries on.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }

private slots:
    void appending_follows_the_line_break_rule_data()
    {
        // The column names and types must match the QFETCH lines of the test slot of the same
        // name, which runs once per row.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");

        const QString header = QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days");
        QTest::newRow("empty log: line then CR LF")
            << QString() << QStringList{header}
            << QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n");
        // The text before uses a bare line feed while the expected text has CR LF, so the
        // conversion covers text already there as well as appended lines.
        QTest::newRow("after a line break: each line then CR LF")
            << header + u'\n'
            << QStringList{QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"),
                           QStringLiteral("01 Jan 1901,15 Mar 1905,0,50,14")}
            << QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                              "01 Jan 1901,15 Mar 1905,4,2,14\r\n"
                              "01 Jan 1901,15 Mar 1905,0,50,14\r\n");
        // The rule is applied afresh to each line. The header has no final break, so the first
        // line goes in as CR LF plus text; the log then still has no final break, and the second
        // line goes in the same way.
        QTest::newRow("final break removed: CR LF then line, still no final break")
            << header
            << QStringList{QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"),
                           QStringLiteral("Jan 1901,Mar 1905,4,2,14")}
            << QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                              "01 Jan 1901,15 Mar 1905,4,2,14\r\n"
                              "Jan 1901,Mar 1905,4,2,14");
        // Shift+Enter inserts a line separator character rather than a new paragraph. It must be
        // recognised as a break, or an extra CR LF would appear after "note", and it is given out
        // as CR LF.
        QTest::newRow("ends with a Shift+Enter break: counts as a line break")
            << QStringLiteral("note") + QChar(QChar::LineSeparator)
            << QStringList{QStringLiteral("01 Jan 1901,01 Jan 1901,0,0,0")}
            << QStringLiteral("note\r\n01 Jan 1901,01 Jan 1901,0,0,0\r\n");
        // The text ends in two breaks, which leaves a blank line after the note. That line is
        // kept, and the new line follows without another break.
        QTest::newRow("user's lines in between are kept")
            << QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\nmy note\n\n")
            << QStringList{QStringLiteral("28 January 2001,01 March 2001,0,1,1")}
            << QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\nmy note\r\n\r\n"
                              "28 January 2001,01 March 2001,0,1,1\r\n");
    }

    // The same text whether the lines went straight into the shown control or
    // waited while it was hidden, before and after showing it.
    void appending_follows_the_line_break_rule()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);

        CalculationLogEdit shown;
        // Both controls get the same starting text; the difference is that this one is visible
        // before the first append.
        shown.setPlainText(before);
        shown.show();
        CalculationLogEdit hidden;
        hidden.setPlainText(before);
        for (const QString& line : lines) {
            shown.AppendLine(line);
            hidden.AppendLine(line);
        }
        QCOMPARE(shown.LogText(), expected);
        // Read while still hidden, so the log text has to include the waiting lines, joined by the
        // same break rule.
        QCOMPARE(hidden.LogText(), expected);
        hidden.show();
        // Showing must move the waiting lines in exactly once; a line left waiting would now be
        // counted twice.
        QCOMPARE(hidden.LogText(), expected);
        // Compares the documents themselves, which LogText could mask by adding waiting lines.
        QCOMPARE(hidden.toPlainText(), shown.toPlainText());
    }

    void lines_appended_while_hidden_are_in_the_control_once_shown()
    {
        CalculationLogEdit log;
        // A small size makes the 201 lines overflow, so that the scroll bar has a range to check.
        log.resize(280, 150);
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        for (int day = 1; day <= 200; ++day)
            log.AppendLine(QStringLiteral("01 Jan 1901,%1 Jan 1902,1,0,%2").arg(day).arg(day - 1));
        // An empty document has one block, so this proves that none of the 201 lines has reached
        // it yet.
        QCOMPARE(log.document()->blockCount(), 1);

        log.show();
        // One header, 200 lines and the empty block after the final break make 202.
        QCOMPARE(log.document()->blockCount(), 202);
        // Blocks count from zero and the header is block 0, so block 200 holds the line for day
        // 200, whose last field is 200 - 1 = 199.
        QCOMPARE(log.document()->findBlockByNumber(200).text(),
                 QStringLiteral("01 Jan 1901,200 Jan 1902,1,0,199"));
        // The newest calculations are in view.
        QVERIFY(log.verticalScrollBar()->maximum() > 0);
        QCOMPARE(log.verticalScrollBar()->value(), log.verticalScrollBar()->maximum());
    }

    void the_view_follows_a_new_line_only_when_it_shows_the_end()
    {
        CalculationLogEdit log;
        log.resize(280, 150);
        for (int n = 0; n < 100; ++n)
            log.AppendLine(QStringLiteral("line %1").arg(n));
        ShowActive(log);
        QScrollBar* bar = log.verticalScrollBar();
        // Showing the control leaves it at the end, the starting point the next append needs.
        QCOMPARE(bar->value(), bar->maximum());

        log.AppendLine(QStringLiteral("at the end"));
        QCOMPARE(bar->value(), bar->maximum());

        QTest::keyClick(&log, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        // With the view at the top, the line must be added without pulling the reader down, so the
        // text changes while the scroll position stays 0.
        log.AppendLine(QStringLiteral("while reading the top"));
        QCOMPARE(bar->value(), 0);
        QVERIFY(log.LogText().endsWith(QStringLiteral("while reading the top\r\n")));
    }

    void a_new_line_lands_at_the_end_whatever_is_selected()
    {
        CalculationLogEdit log;
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        log.AppendLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        // Shift+End stops at the end of the visible line, so the control is made wide enough for
        // the first line not to wrap; otherwise only part of it would be selected.
        log.resize(500, 150);
        ShowActive(log);
        // Select the first line as a user does.
        QTest::keyClick(&log, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&log, Qt::Key_End, Qt::ShiftModifier);

        // Inserting at the user's cursor would replace the selected header, so the append has to
        // work at the end of the document and leave that cursor alone.
        log.AppendLine(QStringLiteral("Jan 1901,Mar 1905,4,2,14"));

        QCOMPARE(log.LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                               "01 Jan 1901,15 Mar 1905,4,2,14\r\n"
                                               "Jan 1901,Mar 1905,4,2,14\r\n"));
        // The selection must survive the append unchanged, not just the text.
        QCOMPARE(log.textCursor().selectedText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
    }

    void removing_the_final_line_break_puts_the_next_line_on_its_own()
    {
        CalculationLogEdit log;
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        ShowActive(log);
        // Ctrl+End lands on the empty line after the final break, so one Backspace removes that
        // break and nothing else.
        QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&log, Qt::Key_Backspace);
        QCOMPARE(log.LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));

        log.AppendLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));

        // The break now goes in front of the new line and none follows it, so the user's removal
        // of the final break stays in force.
        QCOMPARE(log.LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                               "01 Jan 1901,15 Mar 1905,4,2,14"));
    }

    void typed_lines_are_part_of_the_log_and_ctrl_c_copies_crlf()
    {
        CalculationLogEdit log;
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        ShowActive(log);
        QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&log, QStringLiteral("Smith family"));
        // Return ends the typed line with a break, so the appended line starts on its own and gets
        // its CR LF after it.
        QTest::keyClick(&log, Qt::Key_Return);
        log.AppendLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        const QString expected = QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                                "Smith family\r\n"
                                                "01 Jan 1901,15 Mar 1905,4,2,14\r\n");
        QCOMPARE(log.LogText(), expected);

        QTest::keyClick(&log, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&log, Qt::Key_C, Qt::ControlModifier);
        // The edit control keeps its breaks in another form, so copying has to convert them; the
        // clipboard must match the log text exactly.
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    void undo_takes_back_typing_but_not_the_programs_lines()
    {
        CalculationLogEdit log;
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        ShowActive(log);
        QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
        // Appended before the typing, so it is the next change back once the typing is undone.
        log.AppendLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));
        QTest::keyClicks(&log, QStringLiteral("note"));

        QTest::keyClick(&log, Qt::Key_Z, Qt::ControlModifier);
        // The first undo takes back the typed word. The second would remove the program's line if
        // appends were on the undo stack, so the log must stay as it is.
        QTest::keyClick(&log, Qt::Key_Z, Qt::ControlModifier);

        QCOMPARE(log.LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                               "01 Jan 1901,15 Mar 1905,4,2,14\r\n"));
    }

    void clearing_leaves_nothing_to_show_or_undo()
    {
        CalculationLogEdit log;
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days"));
        ShowActive(log);
        QTest::keyClick(&log, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&log, QStringLiteral("typed"));
        // Hiding the control makes the next line wait, so clearing has two places to empty: the
        // document with the typed text and the waiting lines.
        log.hide();
        log.AppendLine(QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14"));

        log.ClearLog();
        // The header differs from the first one, AgeInYears for AgeYears, so a leftover old header
        // cannot pass for the new one.
        log.AppendLine(QStringLiteral("BirthDate,EventDate,AgeInYears,Months,Days"));
        ShowActive(log);
        // Undo is tried after the clear: it must neither bring back "typed" nor take away the new
        // header.
        QTest::keyClick(&log, Qt::Key_Z, Qt::ControlModifier);

        QCOMPARE(log.LogText(), QStringLiteral("BirthDate,EventDate,AgeInYears,Months,Days\r\n"));
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::CalculationLogEditTest)
#include "calculation_log_edit_test.moc"
