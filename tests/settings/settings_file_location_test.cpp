// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file_location.h"
#include "tests/widget_support/widget_test_fixture.h"

#include <QDir>
#include <QTest>

namespace chronika {

// Checks the file name derived from the executable's path, then the folder it goes into with and
// without XDG_CONFIG_HOME. The folder cases work under the fixture's home.
class SettingsFileLocationTest : public QObject {
    Q_OBJECT

private slots:
    void file_name_is_the_executable_name_with_INI_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no extension gets one") << "/usr/bin/OrvikChronika"
                                               << "OrvikChronika.INI";
        QTest::newRow("extension is replaced") << "C:/Programs/X.exe"
                                               << "X.INI";
        // Only the text after the last dot of the name goes: orvik.chronika.bin keeps
        // orvik.chronika and gets .INI.
        QTest::newRow("only the last extension is replaced") << "/opt/orvik.chronika.bin"
                                                             << "orvik.chronika.INI";
    }
    void file_name_is_the_executable_name_with_INI()
    {
        QFETCH(QString, executable);
        QFETCH(QString, fileName);
        QCOMPARE(SettingsFileNameFor(executable), fileName);
    }

    void file_lives_in_the_xdg_configuration_folder_which_is_made()
    {
        const testing::WidgetTestFixture home;
        // Two levels deep, so making the folder has to make a missing parent as well.
        qputenv("XDG_CONFIG_HOME", (home.Home() + "/settings/here").toLocal8Bit());
        QCOMPARE(SettingsFilePathFor("/usr/bin/OrvikChronika"),
                 home.Home() + "/settings/here/OrvikChronika.INI");
        // Asking for the path is enough to make the folder; nothing has been saved yet.
        QVERIFY(QDir(home.Home() + "/settings/here").exists());
    }

    void without_xdg_setting_the_folder_is_dot_config_in_home()
    {
        const testing::WidgetTestFixture home;
        // Removed explicitly, so that no value from the session or an earlier case decides the
        // path.
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(SettingsFilePathFor("/usr/bin/OrvikChronika"), home.Home() + "/.config/OrvikChronika.INI");
        QVERIFY(QDir(home.Home() + "/.config").exists());
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::SettingsFileLocationTest)
#include "settings_file_location_test.moc"
