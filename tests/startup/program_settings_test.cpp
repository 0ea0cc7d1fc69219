// SPDX-License-Identifier: GPL-3.0-or-later
// Options, inputs and window places kept between runs, with the real windows.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "program_fixture.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

using namespace chronika;
using namespace chronika::testing;

namespace {
// Each test drives a whole ProgramRun against one INI file and judges it in two ways: by the text
// the file holds after Exit, and by the widgets of a second run started on the same path. The path
// goes into file_, which init clears, so every test begins without a file unless it writes its
// own. Exit has to finish before the file is read or the next run starts, because the main
// window's section is written as it closes and more is written while the program is destroyed. The
// later tests put something unwritable or unreadable at the path and count the reported failures.
const QStringList PlacementKeys{"FormVersion", "Flags",       "ShowCmd", "PixelsPerInch", "MinMaxPos(%1)",
                                "MinMaxPos",   "NormPos(%1)", "NormPos", "Visible"};
// These keys follow the placement keys in the main window's section. The test compares whole
// lists, so a key added, dropped or moved fails it. DateFmt and DateExt each appear twice, as text
// and as index, and not side by side.
const QStringList PropertyKeys{"Birth_Text",         "DateFmt_ItemIndex",
                               "DateExt_Text",       "Days_Value",
                               "Months_Value",       "Years_Value",
                               "Event_Text",         "AutoCopy_Checked",
                               "ViewLog1_Checked",   "AgesinMonthsOnly1_Checked",
                               "TipsToggle_Checked", "DateFmt_Text",
                               "DateExt_ItemIndex"};

// Puts the screen suffix into the two keys that carry one: with "800x800", "NormPos(%1)" becomes
// "NormPos(800x800)". The other keys skip arg(), which warns when a string has no place marker.
QStringList Placement(const QString& screenSuffix)
{
    QStringList keys;
    for (const QString& key : PlacementKeys)
        keys << (key.contains(QLatin1String("%1")) ? key.arg(screenSuffix) : key);
    return keys;
}
} // namespace

class ProgramSettingsTest : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole test object, so anything a test leaves under another name stays
    // there for the tests after it.
    QTemporaryDir dir_;
    QString file_;

private slots:
    // Qt Test calls this before every test function and every data row. The result of remove() is
    // ignored because the file is often absent. It cannot remove a folder, so a test that puts one
    // at this path must clear it itself.
    void init()
    {
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("OrvikChronika.INI"));
        QFile::remove(file_);
    }

    void first_run_without_a_file_opens_as_designed_and_writes_every_key_in_order()
    {
        ProgramRun run(file_);
        run.Start();
        QVERIFY(!run.Log().isVisible());
        QCOMPARE(run.Main().Birth()->text(), QStringLiteral("01/01/1901"));
        QVERIFY(run.Main().TipsToggle()->isChecked());
        QVERIFY(!run.Main().AutoCopy()->isChecked());
        run.Exit();

        const QString text = ReadFile(file_);
        const QStringList main = SectionLines(text, QStringLiteral("TChronikaFm"));
        // The suffix is taken from the file itself: "MinMaxPos(" is 10 characters, so
        // "MinMaxPos(800x800)" gives "800x800)" and then "800x800". The comparison below therefore
        // shows that both suffixed keys agree, not that the size is the screen's.
        const QString suffix = KeysOf(main).value(4).mid(10).chopped(1); // "MinMaxPos(WxH)"
        QCOMPARE(KeysOf(main), Placement(suffix) + PropertyKeys);
        QCOMPARE(ValueOf(main, "FormVersion"), QStringLiteral("0"));
        QCOMPARE(ValueOf(main, "ShowCmd"), QStringLiteral("1"));
        // The main window's 0 does not keep it hidden next time: the restart tests start again
        // after such an exit, and Start waits until the window is exposed.
        QCOMPARE(ValueOf(main, "Visible"), QStringLiteral("0"));
        QCOMPARE(ValueOf(main, "Birth_Text"), QStringLiteral("01/01/1901"));
        QCOMPARE(ValueOf(main, "DateFmt_ItemIndex"), QStringLiteral("-1"));
        // ValueOf gives "<missing>" for an absent key, so an empty result shows that the key was
        // written with no value.
        QCOMPARE(ValueOf(main, "DateExt_Text"), QString());
        QCOMPARE(ValueOf(main, "Years_Value"), QStringLiteral("0"));
        QCOMPARE(ValueOf(main, "TipsToggle_Checked"), QStringLiteral("True"));
        QCOMPARE(ValueOf(main, "AutoCopy_Checked"), QStringLiteral("False"));
        // A log window never shown leaves no section.
        QVERIFY(!text.contains(QLatin1String("[TViewLogFm]")));
    }

    void inputs_and_options_survive_a_restart()
    {
        {
            // The inner block ends the first run completely before the same file is read and
            // handed to a second one.
            ProgramRun run(file_);
            run.Start();
            run.Main().Birth()->SetFieldText(QStringLiteral("05/03/1850"));
            // The blank template is 10 characters long: two spaces, a slash, two spaces, a slash,
            // four spaces. Trimming leaves only "/  /", which the second run has to spread out
            // again.
            run.Main().Event()->SetFieldText(QStringLiteral("  /  /    "));
            run.Main().Years()->SetValue(41);
            run.Main().Days()->SetValue(7);
            run.Main().DateExt()->setCurrentIndex(1);
            run.Main().DateFmt()->setCurrentIndex(8);
            run.Main().AutoCopy()->setChecked(true);
            run.Main().AgesinMonthsOnly1()->setChecked(true);
            run.Main().TipsToggle()->setChecked(false);
            run.Exit();
        }
        const QStringList main = SectionLines(ReadFile(file_), QStringLiteral("TChronikaFm"));
        // The qualifier "Abt " is written trimmed.
        QCOMPARE(ValueOf(main, "DateExt_Text"), QStringLiteral("Abt"));
        QCOMPARE(ValueOf(main, "DateExt_ItemIndex"), QStringLiteral("1"));
        QCOMPARE(ValueOf(main, "DateFmt_Text"), QStringLiteral("mmm yyyy"));
        // A blank date is written trimmed, and fitted back into the template.
        QCOMPARE(ValueOf(main, "Event_Text"), QStringLiteral("/  /"));

        ProgramRun run(file_);
        run.Start();
        QCOMPARE(run.Main().Birth()->text(), QStringLiteral("05/03/1850"));
        QCOMPARE(run.Main().Event()->text(), QStringLiteral("  /  /    "));
        QCOMPARE(run.Main().Years()->text(), QStringLiteral("41"));
        QCOMPARE(run.Main().Days()->text(), QStringLiteral("7"));
        // The list's own entry is current again, trailing blank included, although the file holds
        // only "Abt".
        QCOMPARE(run.Main().DateExt()->currentText(), QStringLiteral("Abt "));
        QCOMPARE(run.Main().DateFmt()->currentIndex(), 8);
        QVERIFY(run.Main().AutoCopy()->isChecked());
        QVERIFY(run.Main().AgesinMonthsOnly1()->isChecked());
        QVERIFY(!run.Main().TipsToggle()->isChecked());
        // PropertyKeys has no key for this option and the first run never set it, so restoring the
        // others must not tick it.
        QVERIFY(!run.Main().Alwaysontop1()->isChecked());
    }

    void a_run_ending_with_the_log_open_shows_it_again_where_it_was()
    {
        QRect logPlace;
        {
            ProgramRun run(file_);
            run.Start();
            run.Main().ViewLog1()->trigger();
            QVERIFY(run.Log().isVisible());
            run.Log().move(300, 220);
            run.Log().resize(330, 180);
            // Read back from the window instead of repeating the numbers above, since the window
            // system or a minimum size may adjust them. pos() counts the frame and size() does
            // not, so the check after the restart must build its rectangle the same way.
            logPlace = QRect(run.Log().pos(), run.Log().size());
            run.Exit();
        }
        const QString text = ReadFile(file_);
        QCOMPARE(ValueOf(SectionLines(text, QStringLiteral("TChronikaFm")), "ViewLog1_Checked"),
                 QStringLiteral("True"));
        // The log is still open when Exit begins, so its section says 1, unlike the main window's.
        QCOMPARE(ValueOf(SectionLines(text, QStringLiteral("TViewLogFm")), "Visible"), QStringLiteral("1"));

        ProgramRun run(file_);
        run.Start();
        QVERIFY(run.Log().isVisible());
        QCOMPARE(QRect(run.Log().pos(), run.Log().size()), logPlace);
    }

    void closing_the_log_then_exiting_starts_next_time_with_the_log_hidden()
    {
        {
            ProgramRun run(file_);
            run.Start();
            run.Main().ViewLog1()->trigger();
            // The log closes through its own action, not through the main window's menu, so the
            // unticked ViewLog1 in the file shows that the main window was told.
            run.Log().findChild<QAction*>(QStringLiteral("Close1"))->trigger();
            run.Exit();
        }
        const QString text = ReadFile(file_);
        // Once shown, the log has a section even if it is hidden at exit. A missing section would
        // give "<missing>" here.
        QCOMPARE(ValueOf(SectionLines(text, QStringLiteral("TViewLogFm")), "Visible"), QStringLiteral("0"));
        QCOMPARE(ValueOf(SectionLines(text, QStringLiteral("TChronikaFm")), "ViewLog1_Checked"),
                 QStringLiteral("False"));
        ProgramRun run(file_);
        run.Start();
        QVERIFY(!run.Log().isVisible());
    }

    void hand_edited_values_are_applied_key_by_key()
    {
        // Each line tests one conversion, and a bad value must not stop the ones after it. 1500 is
        // held to 999, "abc" becomes 0, 2.6 is rounded to 3, and the keys left out keep the
        // window's own values.
        WriteFile(file_, "[TChronikaFm]\n"
                         "Years_Value=1500\nDays_Value=abc\nMonths_Value=2.6\n"
                         "DateFmt_ItemIndex=x\nAutoCopy_Checked=true\nAgesinMonthsOnly1_Checked=1\n"
                         "Birth_Text=1/2/1850\n");
        ProgramRun run(file_);
        run.Start();
        QCOMPARE(run.Main().Years()->text(), QStringLiteral("999"));
        QCOMPARE(run.Main().Days()->text(), QStringLiteral("0"));
        QCOMPARE(run.Main().Months()->text(), QStringLiteral("3"));
        // An index that is not a number selects the first entry, whereas an untouched first run
        // writes -1.
        QCOMPARE(run.Main().DateFmt()->currentIndex(), 0);
        // "true" counts although the program writes "True", but the "1" given to the next option
        // does not.
        QVERIFY(run.Main().AutoCopy()->isChecked());
        QVERIFY(!run.Main().AgesinMonthsOnly1()->isChecked());
        // Fitted into the template, not re-read.
        QCOMPARE(run.Main().Birth()->text(), QStringLiteral(" 1/ 2/1850"));
    }

    // Once a crash offscreen and a window of 32767 x 32767 on X11.
    void absurd_placements_give_both_windows_a_place_on_the_screen()
    {
        // The log's corners lie 4294967295 apart, which does not fit a 32-bit int, so a width
        // worked out in plain int would overflow. Its section has no Visible key: ViewLog1_Checked
        // is what asks for the log.
        WriteFile(file_, "[TChronikaFm]\nNormPos=0,0,2000000000,2000000000\nViewLog1_Checked=True\n"
                         "[TViewLogFm]\nNormPos=-2147483648,-2147483648,2147483647,2147483647\n");
        ProgramRun run(file_);
        run.Start();
        // Start waits for the main window only, so the log needs its own wait before its geometry
        // is read.
        QVERIFY(QTest::qWaitForWindowExposed(&run.Log()));
        const QRect screen = run.Main().screen()->availableGeometry();
        for (QWidget* window : {static_cast<QWidget*>(&run.Main()), static_cast<QWidget*>(&run.Log())}) {
            QVERIFY(window->width() <= screen.width());
            QVERIFY(window->height() <= screen.height());
            // Holding a window to the screen must not squeeze it below what its contents need.
            QVERIFY(window->size().width() >= window->minimumSizeHint().width());
            // The title bar's top strip, 100 pixels of it, on the screen.
            QVERIFY(screen.intersected(QRect(window->pos(), QSize(window->width(), 24))).width() >= 100);
            QVERIFY(window->y() >= screen.top());
        }
        run.Exit();
    }

    void form_version_below_zero_restores_nothing_but_the_section_is_written_again()
    {
        WriteFile(file_, "[TChronikaFm]\nFormVersion=-1\nViewLog1_Checked=True\nYears_Value=12\n"
                         "NormPos=10,10,400,400\n");
        ProgramRun run(file_);
        run.Start();
        QVERIFY(!run.Log().isVisible());
        // 12 was in the file, so 0 shows that the properties are skipped along with the placement.
        QCOMPARE(run.Main().Years()->text(), QStringLiteral("0"));
        QVERIFY(!run.Main().ViewLog1()->isChecked());
        run.Exit();
        const QStringList main = SectionLines(ReadFile(file_), QStringLiteral("TChronikaFm"));
        QCOMPARE(ValueOf(main, "FormVersion"), QStringLiteral("0"));
        QCOMPARE(ValueOf(main, "ViewLog1_Checked"), QStringLiteral("False"));
    }

    void a_settings_file_that_cannot_be_written_is_reported_and_tried_again_at_shut_down()
    {
        // A regular file where the folder should be: no write can succeed,
        // even for root.
        WriteFile(dir_.filePath(QStringLiteral("blocked")), "not a folder");
        // Declared before the run and so destroyed after it, which lets it collect failures raised
        // while the program is being torn down.
        WidgetTestFixture fixture;
        ProgramRun run(dir_.filePath(QStringLiteral("blocked/OrvikChronika.INI")));
        run.Start();
        // Closing and destroying are done separately here, not through Exit, so that each failed
        // write can be counted on its own.
        run.Main().close();
        // The message gives the bare file name, without its folder.
        QCOMPARE(fixture.Failures(), QStringList{QStringLiteral("Unable to write to OrvikChronika.INI.")});
        QVERIFY(!run.Main().isVisible());
        run.program.reset();
        QCOMPARE(fixture.Failures().size(), 2);
        QCOMPARE(fixture.Failures()[1], QStringLiteral("Unable to write to OrvikChronika.INI."));
    }

    // A file that exists but cannot be read is never written over: both
    // writes (at closing and at shut-down) fail as for any failed write, and
    // the program still ends.
    void a_settings_file_that_cannot_be_read_is_never_written_over_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no read permission") << QStringLiteral("unreadable");
        QTest::newRow("a FIFO") << QStringLiteral("fifo");
        QTest::newRow("a link to a device node") << QStringLiteral("device");
    }
    void a_settings_file_that_cannot_be_read_is_never_written_over()
    {
        QFETCH(QString, kind);
        const QByteArray native = QFile::encodeName(file_);
        const QByteArray device = QFile::encodeName(dir_.filePath(QStringLiteral("null")));
        const QByteArray old = "[TChronikaFm]\nYears_Value=5\n[Mine]\nColour=green\n";
        if (kind == QLatin1String("unreadable")) {
            if (geteuid() == 0)
                QSKIP("the superuser reads any file; the FIFO and device rows cover root");
            WriteFile(file_, old);
            // An empty permission set takes away the owner's access too.
            QVERIFY(QFile::setPermissions(file_, QFileDevice::Permissions()));
        } else if (kind == QLatin1String("fifo")) {
            // A plain open of a FIFO for reading waits for a writer, and there is none here, so a
            // program that opened it that way would hang in Start.
            if (::mkfifo(native.constData(), 0666) != 0)
                QSKIP("this user cannot make a FIFO here");
        } else {
            if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("this user cannot make device nodes");
            // The settings path is the link, not the node, so a save that replaced the path with a
            // new file would destroy the link.
            QVERIFY(QFile::link(QString::fromLocal8Bit(device), file_));
        }
        WidgetTestFixture fixture;
        ProgramRun run(file_);
        run.Start();
        QCOMPARE(run.Main().Years()->text(), QStringLiteral("0")); // read as no file
        run.Exit();
        // Exit covers both attempts, one as the main window closes and one as the program is
        // destroyed.
        QCOMPARE(fixture.Failures(), QStringList(2, QStringLiteral("Unable to write to OrvikChronika.INI.")));
        struct stat after {};
        // lstat looks at the link itself, where stat would follow it and miss a link that had been
        // replaced.
        QCOMPARE(::lstat(native.constData(), &after), 0);
        if (kind == QLatin1String("unreadable")) {
            QVERIFY(S_ISREG(after.st_mode));
            // ReadFile returns an empty string when it cannot open the file, so access has to come
            // back before the contents are compared.
            QVERIFY(QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(ReadFile(file_).toUtf8(), old);
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(S_ISFIFO(after.st_mode));
        } else {
            QVERIFY(S_ISLNK(after.st_mode));
            QCOMPARE(::stat(device.constData(), &after), 0);
            QVERIFY(S_ISCHR(after.st_mode));
            QFile::remove(QString::fromLocal8Bit(device));
        }
        QFile::remove(file_);
    }

    // The real modal message box, answered by a timer as a user would: its
    // event loop runs while the window is still closing, so the program must
    // not decide about ending from inside it.
    void a_failed_write_at_exit_still_ends_the_event_loop_once_the_messages_are_answered()
    {
        QVERIFY(QDir().mkpath(file_)); // a folder where the file should be
        QStringList shown;
        QTimer answer;
        // No WidgetTestFixture is created here, so the real box appears. The timer repeats because
        // a box comes up twice, and it is declared before the run so that it still ticks during
        // shut-down.
        connect(&answer, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        answer.start(20);
        // As the program runs: only the main window's close ends it, not Qt
        // on the last window closed.
        QApplication::setQuitOnLastWindowClosed(false);
        // A failing check returns from the test early, and the guard puts the setting back even
        // then.
        const auto restore = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });
        ProgramRun run(file_);
        run.Start();
        // Queued so that the close happens inside exec(). A request to quit made before the loop
        // starts has no effect, and the loop would then run on until the watchdog.
        QTimer::singleShot(0, run.Main().Exit1(), &QAction::trigger);
        // A hang ends here with 99.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!run.Main().isVisible());
        QCOMPARE(shown, QStringList{QStringLiteral("Unable to write to OrvikChronika.INI.")});
        // Shut-down tries again and says so again.
        run.program.reset();
        QCOMPARE(shown.size(), 2);
        QVERIFY(QFileInfo(file_).isDir());
        // init cannot clear a folder, so it has to go here.
        QVERIFY(QDir(file_).removeRecursively());
    }
};

CHRONIKA_WIDGET_TEST_MAIN(ProgramSettingsTest)
#include "program_settings_test.moc"
