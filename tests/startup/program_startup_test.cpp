// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up order, the help file, and the help commands the program sends.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "program_fixture.h"
#include "ui/about/about_box.h"
#include "ui/fields/date_field.h"
#include "ui/startup/program_help.h"

using namespace chronika;
using namespace chronika::testing;

// Each test builds its own ProgramRun, works it through menu actions, keys or fields, and reads
// the result from the windows or from run.help.requests. That list grows in the order commands are
// sent, so an index gives the order and the size shows that nothing extra went out. Closing the
// main window adds a request of its own, so the tests of other commands check the list while the
// window is still open. No state passes from one test to the next.
class ProgramStartupTest : public QObject {
    Q_OBJECT
private slots:
    void windows_exist_before_the_main_window_shows_with_the_log_hidden_holding_its_header()
    {
        ProgramRun run({});
        QVERIFY(!run.Main().isVisible());
        QVERIFY(!run.program->AboutBox().isVisible());
        QVERIFY(!run.Log().isVisible());
        // The header is there before Start, so a log opened later needs no set-up of its own.
        QCOMPARE(run.Log().LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"));
        run.Start();
        QVERIFY(run.Main().isVisible());
        QVERIFY(!run.Log().isVisible());
    }

    void help_file_is_the_one_beside_the_executable_or_the_bare_name()
    {
        QTemporaryDir dir;
        {
            ProgramRun run({}, dir.path());
            // Start is not called: the name is settled once the program is built, so the file must
            // be in the folder before the second run is constructed.
            QCOMPARE(run.program->Help().HelpFile(), QStringLiteral("OrvikChronika.hlp"));
        }
        WriteFile(dir.filePath(QStringLiteral("OrvikChronika.hlp")), "@topic contents\n");
        ProgramRun run({}, dir.path());
        QCOMPARE(run.program->Help().HelpFile(), dir.filePath(QStringLiteral("OrvikChronika.hlp")));
    }

    void closing_the_main_window_tells_help_to_quit_once_though_help_was_never_used()
    {
        ProgramRun run({});
        run.Start();
        // Starting up sends nothing, so the single request after the close comes from closing
        // alone.
        QVERIFY(run.help.requests.isEmpty());
        run.Main().close();
        QCOMPARE(run.help.requests.size(), 1);
        QCOMPARE(run.help.requests[0].command, HelpCommand::Quit);
        QCOMPARE(run.help.requests[0].data, 0);
        QCOMPARE(run.help.requests[0].owner, nullptr);
    }

    void f1_sends_contents_not_the_context_whatever_field_has_the_focus()
    {
        ProgramRun run({});
        run.Start();
        run.Main().activateWindow();
        run.Main().Event()->setFocus();
        // The key goes to the field and not to the window, so the field must let F1 through for
        // the window to act on it.
        QTest::keyClick(run.Main().Event(), Qt::Key_F1);
        QCOMPARE(run.help.requests.size(), 1);
        QCOMPARE(run.help.requests[0].command, HelpCommand::Contents);
        QCOMPARE(run.help.requests[0].data, 0);
        QCOMPARE(run.help.requests[0].owner, &run.Main());
    }

    void context_help_key_sends_context_number_1()
    {
        ProgramRun run({});
        run.Start();
        QTest::keyClick(&run.Main(), Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(run.help.requests.size(), 1);
        QCOMPARE(run.help.requests[0].command, HelpCommand::Context);
        QCOMPARE(run.help.requests[0].data, 1);
    }

    void help_menu_entries_send_their_commands()
    {
        ProgramRun run({});
        run.Start();
        run.Main().HelpIndex()->trigger();
        run.Main().HelpContents1()->trigger();
        run.Main().ViewHelp1()->trigger();
        QCOMPARE(run.help.requests.size(), 3);
        // Compared as a plain number, and with data -2, so a change to either value sent fails
        // here.
        QCOMPARE(unsigned(run.help.requests[0].command), 15u);
        QCOMPARE(run.help.requests[0].data, -2);
        QCOMPARE(run.help.requests[1].command, HelpCommand::Finder);
        QCOMPARE(run.help.requests[2].command, HelpCommand::Contents);
        for (const HelpRequest& request : run.help.requests)
            QCOMPARE(request.helpFile, QStringLiteral("OrvikChronika.hlp"));
    }

    void search_help_sends_the_keyword_and_nothing_when_cancelled_or_empty()
    {
        ProgramRun run({});
        run.Start();
        // Has to be called before the menu action: the search box is modal and trigger() does not
        // return until it closes, so the queued step runs inside the box's own event loop. The
        // inner lambda copies text and accept because it runs after this call has returned.
        const auto answer = [](const QString& text, bool accept) {
            QTimer::singleShot(0, [=] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY2(box, "no search box");
                QTest::keyClicks(box->findChild<QLineEdit*>(), text);
                if (accept)
                    box->accept();
                else
                    box->reject();
            });
        };
        // Text is typed before cancelling, which shows that a cancelled box sends nothing even
        // when it holds a keyword.
        answer(QStringLiteral("leap year"), false);
        run.Main().SearchHelp1()->trigger();
        answer(QString(), true);
        run.Main().SearchHelp1()->trigger();
        // The list is still empty after both attempts, so the request counted below can only come
        // from the third.
        QVERIFY(run.help.requests.isEmpty());
        // A keyword of 255 characters must arrive whole, neither cut nor refused.
        answer(QString(255, QLatin1Char('w')), true);
        run.Main().SearchHelp1()->trigger();
        QCOMPARE(run.help.requests.size(), 1);
        QCOMPARE(run.help.requests[0].command, HelpCommand::Key);
        QCOMPARE(run.help.requests[0].keyword, QString(255, QLatin1Char('w')));
    }

    void about_and_view_log_reach_the_real_windows()
    {
        ProgramRun run({});
        run.Start();
        run.Main().About2()->trigger();
        QVERIFY(run.program->AboutBox().isVisible());
        run.Main().ViewLog1()->trigger();
        QVERIFY(run.Log().isVisible());
        // The same action works as a toggle, so a second trigger hides the log.
        run.Main().ViewLog1()->trigger();
        QVERIFY(!run.Log().isVisible());
    }

    void calculations_reach_the_log_and_closing_it_clears_view_log()
    {
        WidgetTestFixture fixture;
        ProgramRun run({});
        run.Start();
        run.Main().TabControl()->setCurrentIndex(0);
        run.Main().Birth()->SetFieldText(QStringLiteral("01/01/1901"));
        run.Main().Event()->SetFieldText(QStringLiteral("15/03/1905"));
        run.Main().UpdateButton()->click();
        // Four years lead to 01/01/1905, two months to 01/03/1905, and 14 days remain to
        // 15/03/1905. The text ends in a space.
        QCOMPARE(run.Main().Answer2()->text(), QStringLiteral("4 Years 2 Months 14 Days "));
        run.Main().ViewLog1()->trigger();
        // The calculation was made while the log was hidden, so lines are added whether or not it
        // is on show.
        QCOMPARE(run.Log().LogText(), QStringLiteral("BirthDate,EventDate,AgeYears,Months,Days\r\n"
                                                     "01/01/1901,15/03/1905,4,2,14\r\n"));
        run.Log().findChild<QAction*>(QStringLiteral("Close1"))->trigger();
        QVERIFY(!run.Log().isVisible());
        QVERIFY(!run.Main().ViewLog1()->isChecked());
        QVERIFY(fixture.Failures().isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output is included below, after the class
// it refers to.
CHRONIKA_WIDGET_TEST_MAIN(ProgramStartupTest)
#include "program_startup_test.moc"
