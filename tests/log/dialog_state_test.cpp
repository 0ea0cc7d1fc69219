// SPDX-License-Identifier: GPL-3.0-or-later
// The program keeps nothing but its own INI file: Qt's file dialog, which
// writes its history and view to QtProject.conf when destroyed, leaves no
// such file behind, whether Save As was used or not. Runs in the widget test
// fixture's temporary HOME with XDG_CONFIG_HOME inside it, set before Qt
// reads either.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "tests/widget_support/widget_test_fixture.h"
#include "ui/log/view_log_fm.h"

namespace chronika {

namespace {

QString ConfigFolder()
{
    return QDir::home().filePath(QStringLiteral(".config"));
}

// Every file under the temporary HOME whose name starts with QtProject.
QStringList QtSettingsFiles()
{
    QStringList found;
    QDirIterator files(QDir::homePath(), {QStringLiteral("QtProject*")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

// Chooses File > SaveAs and, once the dialog is open, either saves to path
// or (path empty) cancels.
void SaveAsThroughDialog(TViewLogFm& window, const QString& path)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    window.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
    QVERIFY(opened);
}

} // namespace

class DialogStateTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (const QString& file : QtSettingsFiles())
            QFile::remove(file);
    }

    void session_without_save_as_leaves_no_qt_settings()
    {
        {
            TViewLogFm window;
            window.ShowLog();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.AppendLogLine(QStringLiteral("a line"));
            window.close();
        }
        QCOMPARE(QtSettingsFiles(), QStringList());
    }

    void session_with_save_as_leaves_no_qt_settings()
    {
        const QString saved = QDir::home().filePath(QStringLiteral("log.csv"));
        {
            TViewLogFm window;
            window.ShowLog();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.AppendLogLine(QStringLiteral("a line"));
            SaveAsThroughDialog(window, saved);
            QVERIFY(QFile::exists(saved));
            QCOMPARE(QtSettingsFiles(), QStringList());
            SaveAsThroughDialog(window, QString());
            window.close();
        }
        QCOMPARE(QtSettingsFiles(), QStringList());
    }

    void qt_settings_point_where_they_did_after_a_save()
    {
        const QString before =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName();
        QCOMPARE(before, ConfigFolder() + QStringLiteral("/QtProject.conf"));
        {
            TViewLogFm window;
            window.ShowLog();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            SaveAsThroughDialog(window, QDir::home().filePath(QStringLiteral("again.txt")));
        }
        QCOMPARE(
            QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
            before);
        QCOMPARE(
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName(),
            ConfigFolder() + QStringLiteral("/QtProject.ini"));
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::DialogStateTest)

#include "dialog_state_test.moc"
