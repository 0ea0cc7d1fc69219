// SPDX-License-Identifier: GPL-3.0-or-later
// The widget test fixture itself: the platform it chooses, the HOME it gives
// each test and puts back, the failure messages it collects.
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include "calendar/failure.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/base/failure_reporter.h"

using namespace chronika;
using namespace chronika::testing;

// Exercises two levels of home directory: one that the whole run has before a fixture exists, and
// one that lasts only as long as a WidgetTestFixture object. The slots compare what Qt and the
// environment report before, during and after a fixture's life, then send two failures through
// ReportFailure and RunCommand and read them back from the fixture.
class WidgetTestFixtureTest : public QObject {
    Q_OBJECT

private slots:
    void the_run_is_offscreen_unless_the_environment_names_a_platform()
    {
        // ctest runs this test with QT_QPA_PLATFORM unset.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    }

    void the_run_has_a_temporary_home_of_its_own()
    {
        const QString home = QDir::homePath();
        QVERIFY(home.startsWith(QDir::tempPath()));
        QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    }

    void a_fixture_gives_its_test_a_home_and_puts_the_run_home_back()
    {
        const QString runHome = QDir::homePath();
        QString testHome;
        {
            // The inner block sets the fixture's lifetime: its destructor runs at the closing
            // brace, so the checks after it see what the fixture leaves behind.
            WidgetTestFixture fixture;
            testHome = fixture.Home();
            QVERIFY(QDir(testHome).exists());
            QVERIFY(testHome != runHome);
            QCOMPARE(QDir::homePath(), testHome);
            QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                     fixture.ConfigHome());
            QCOMPARE(fixture.ConfigHome(), testHome + QStringLiteral("/.config"));
        }
        QVERIFY(!QDir(testHome).exists());
        QCOMPARE(QDir::homePath(), runHome);
        QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), runHome + QStringLiteral("/.config"));
    }

    void reported_failures_are_collected_with_their_full_stop()
    {
        WidgetTestFixture fixture;
        ReportFailure(QStringLiteral("Invalid Date"));
        // A Failure thrown inside the command does not escape RunCommand; the call returns false
        // and the message joins the same list, after the direct report.
        QVERIFY(!RunCommand([] { throw Failure("Invalid Integer"); }));
        QCOMPARE(fixture.Failures(),
                 (QStringList{QStringLiteral("Invalid Date."), QStringLiteral("Invalid Integer.")}));
        fixture.ClearFailures();
        QVERIFY(fixture.Failures().isEmpty());
    }
};

CHRONIKA_WIDGET_TEST_MAIN(WidgetTestFixtureTest)
#include "widget_test_fixture_test.moc"
