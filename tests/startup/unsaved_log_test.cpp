// SPDX-License-Identifier: GPL-3.0-or-later
// Restart and Exit never throw away a log the user has not saved: with
// calculations or the user's own edits in it they ask Save, Discard or
// Cancel. Cancel, and Save whose dialog is cancelled, leave everything as
// it was; Save writes the log, then the command goes on.
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "calc/log_line.h"
#include "tests/startup/program_fixture.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// Runs the whole program with lines in its log, triggers Restart or Exit, and checks the log, the
// saved file, the fields and the window afterwards. Started brings the program up on settings of
// its own and offers the steps a user would take; AnswerQuestion prepares the replies to the
// dialogs. The dialogs are modal and hold the command up until they close, so the replies must be
// prepared before the command is triggered. The texts shown are collected in a list and compared
// with Question, in which the order of the two strings counts.
const QStringList Question{QStringLiteral("The calculation log holds lines that are not saved."),
                           QStringLiteral("Save the log before it is lost?")};

enum class Command { Restart, Exit };
// SaveThenCancel presses Save in the question and then cancels the file dialog, so it must end
// like Cancel although it starts like Save.
enum class Answer { Cancel, Discard, Save, SaveThenCancel };

struct Started {
    explicit Started() : run(settings.filePath(QStringLiteral("chronika.ini"))) { run.Start(); }
    // A birth date from an event and an age, as the user calculates it.
    void Calculate()
    {
        run.Main().Event()->SetFieldText(QStringLiteral("15/06/1950"));
        run.Main().Years()->SetValue(50);
        QTest::mouseClick(run.Main().UpdateButton(), Qt::LeftButton);
    }
    void Run(Command command)
    {
        (command == Command::Restart ? run.Main().Restart1() : run.Main().Exit1())->trigger();
    }
    QString SavedPath() const { return settings.filePath(QStringLiteral("saved.csv")); }

    // Members are built in this order and destroyed in reverse: run takes its settings path from
    // the folder, so the folder must exist before it and still be there when the program shuts
    // down.
    WidgetTestFixture fixture;
    QTemporaryDir settings;
    ProgramRun run;
};

// Answers the question; Save answers the file dialog too, saving to path
// or cancelling.
void AnswerQuestion(QObject& context, Answer answer, const QString& path, QStringList* shown)
{
    // SaveThenCancel falls through to the Save button as well; the two part only in the file
    // dialog.
    const auto button = answer == Answer::Cancel    ? QMessageBox::Cancel
                        : answer == Answer::Discard ? QMessageBox::Discard
                                                    : QMessageBox::Save;
    // This function runs later, while the command is under way, so answer and path are captured by
    // value. The context and the list behind shown are not copied and must live until the command
    // has returned.
    AnswerMessageBox(context, button, shown, [&context, answer, path] {
        if (answer == Answer::Save || answer == Answer::SaveThenCancel)
            AnswerModalDialog(context, "QFileDialog", [answer, path](QWidget& dialog) {
                // The cast rests on the class name given to AnswerModalDialog.
                auto& files = static_cast<QFileDialog&>(dialog);
                if (answer == Answer::Save) {
                    files.selectFile(path);
                    static_cast<QDialog&>(files).accept(); // QFileDialog's own, checks the name
                } else {
                    files.reject();
                }
            });
    });
}

} // namespace

class UnsavedLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt's own dialogs are widgets that the test can find and answer; a native dialog of the
        // platform would be out of its reach.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setApplicationName(QStringLiteral("Orvik Chronika"));
    }

    // Two commands times four answers. goesOn says whether the command is carried out: true for
    // Discard and Save, false for both ways of cancelling.
    void unsaved_lines_are_kept_saved_or_discarded_as_answered_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("Restart, Cancel keeps the log and the fields")
            << Command::Restart << Answer::Cancel << false;
        QTest::newRow("Restart, Discard empties them") << Command::Restart << Answer::Discard << true;
        QTest::newRow("Restart, Save writes the log first") << Command::Restart << Answer::Save << true;
        QTest::newRow("Restart, Save then cancelling its dialog keeps all")
            << Command::Restart << Answer::SaveThenCancel << false;
        QTest::newRow("Exit, Cancel keeps the window open") << Command::Exit << Answer::Cancel << false;
        QTest::newRow("Exit, Discard ends") << Command::Exit << Answer::Discard << true;
        QTest::newRow("Exit, Save writes the log first") << Command::Exit << Answer::Save << true;
        QTest::newRow("Exit, Save then cancelling its dialog keeps the window open")
            << Command::Exit << Answer::SaveThenCancel << false;
    }

    void unsaved_lines_are_kept_saved_or_discarded_as_answered()
    {
        QFETCH(Command, command);
        QFETCH(Answer, answer);
        QFETCH(bool, goesOn);
        Started started;
        TChronikaFm& main = started.run.Main();
        started.Calculate();
        // Taken before the command, because a Restart that goes on empties the log.
        const QString log = started.run.Log().LogText();
        // Makes sure the calculation reached the log; with nothing unsaved there would be no
        // question to test.
        QVERIFY(log.count(QStringLiteral("\r\n")) == 2);

        QStringList shown;
        AnswerQuestion(main, answer, started.SavedPath(), &shown);
        started.Run(command);

        QCOMPARE(shown, Question);
        QVERIFY(started.fixture.Failures().isEmpty());
        // Without a completed save the file does not exist and ReadFile must give an empty text.
        // With Restart and Save the file holds the log as it was before it was emptied.
        QCOMPARE(ReadFile(started.SavedPath()), answer == Answer::Save ? log : QString());
        if (command == Command::Restart) {
            QCOMPARE(started.run.Log().LogText(),
                     goesOn ? QString::fromUtf8(LogHeaderRestart) + QStringLiteral("\r\n") : log);
            QCOMPARE(main.Event()->text(),
                     goesOn ? QStringLiteral("  /  /    ") : QStringLiteral("15/06/1950"));
        } else {
            QCOMPARE(main.isVisible(), !goesOn);
            QCOMPARE(started.run.Log().LogText(), log);
        }
        // Saved, or emptied by Restart: nothing left unsaved. A log
        // discarded at Exit ends with the program as it is.
        const bool emptied = command == Command::Restart && goesOn;
        // Exit with Discard gives true, as nothing was saved or emptied; Restart with Discard
        // gives false, because emptied is true.
        QCOMPARE(started.run.Log().HasUnsavedWork(), answer != Answer::Save && !emptied);
    }

    void nothing_is_asked_when_nothing_is_unsaved()
    {
        Started started;
        TChronikaFm& main = started.run.Main();
        QStringList shown;
        // A question would be answered Cancel and Restart would stop.
        AnswerMessageBox(main, QMessageBox::Cancel, &shown);
        // A date typed into a field without calculating is not unsaved work, so Restart clears it
        // without asking.
        main.Event()->SetFieldText(QStringLiteral("15/06/1950"));
        started.Run(Command::Restart);
        QCOMPARE(main.Event()->text(), QStringLiteral("  /  /    "));

        // Saved since the calculation: nothing to lose.
        started.Calculate();
        AnswerModalDialog(main, "QFileDialog", [&started](QWidget& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectFile(started.SavedPath());
            static_cast<QDialog&>(files).accept(); // QFileDialog's own, checks the name
        });
        started.run.Log().findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
        QVERIFY(!started.run.Log().HasUnsavedWork());
        started.Run(Command::Exit);
        QVERIFY(!main.isVisible());
        QVERIFY(shown.isEmpty());
    }

    void an_edit_typed_into_the_log_is_unsaved_work()
    {
        Started started;
        TChronikaFm& main = started.run.Main();
        started.run.Log().ShowLog();
        // Key presses need a window that is active, so the test waits before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&started.run.Log()));
        auto* control = started.run.Log().findChild<QPlainTextEdit*>(QStringLiteral("CalculationLog"));
        QVERIFY(!started.run.Log().HasUnsavedWork());
        control->setFocus();
        QTest::keyClicks(control, QStringLiteral("Mary, baptised 1851"));
        QVERIFY(started.run.Log().HasUnsavedWork());

        QStringList shown;
        AnswerMessageBox(main, QMessageBox::Cancel, &shown);
        // Closes the window itself instead of triggering Exit, so this way out must ask too.
        main.close();
        QCOMPARE(shown, Question);
        QVERIFY(main.isVisible());
        QVERIFY(started.run.Log().LogText().contains(QStringLiteral("Mary, baptised 1851")));
    }
};

CHRONIKA_WIDGET_TEST_MAIN(UnsavedLogTest)
#include "unsaved_log_test.moc"
