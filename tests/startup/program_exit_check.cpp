// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program run to its end: started as usual, then ended by the File
// menu's Exit ("exit") or by closing the main window as its close box does
// ("close"), or by the desktop session's SIGTERM or SIGHUP ("sigterm",
// "sighup"), after which both windows' sections must be in the settings
// file. With "absurd" after the way, the settings file starts with
// placements far off any screen and of any size, which the windows must bring
// back without overflow (the sanitizer build checks). With "unwritable"
// instead, the settings file is a folder,
// so both writes of the main window's section fail and each shows its
// message box, which a timer answers with OK as a user would. ctest requires
// exit code 0 (a hang is its time-out); in the sanitizer build the leak
// checker fails the run when anything is left unfreed at the end.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file_location.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

int main(int argc, char** argv)
{
    const bool byExit = argc > 1 && std::strcmp(argv[1], "exit") == 0;
    const int bySignal = argc < 2                               ? 0
                         : std::strcmp(argv[1], "sigterm") == 0 ? SIGTERM
                         : std::strcmp(argv[1], "sighup") == 0  ? SIGHUP
                                                                : 0;
    const bool unwritable = argc > 2 && std::strcmp(argv[2], "unwritable") == 0;
    if (argc > 2 && std::strcmp(argv[2], "absurd") == 0) {
        // The settings file of this program, named after it, before the
        // application object exists.
        const char* folder = std::getenv("XDG_CONFIG_HOME");
        std::ofstream(std::string(folder ? folder : ".") + "/program_exit_check.INI")
            << "[TChronikaFm]\nNormPos=-2147483648,-2147483648,2147483647,2147483647\nViewLog1_Checked=True\n"
               "[TViewLogFm]\nNormPos=0,0,2000000000,2000000000\n";
    }
    int boxes = 0;
    std::string settingsFile; // named while the application object exists
    const int status = chronika::RunProgram(argc, argv, [&](chronika::TChronikaFm& window) {
        settingsFile = chronika::SettingsFilePath().toStdString();
        if (unwritable) {
            QDir().mkpath(chronika::SettingsFilePath());
            auto* answer = new QTimer(qApp);
            QObject::connect(answer, &QTimer::timeout, [&boxes] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++boxes;
                    box->button(QMessageBox::Ok)->click();
                }
            });
            answer->start(20);
        }
        QTimer::singleShot(0, &window, [&window, byExit, bySignal] {
            // Help was opened once, so quitting it has a viewer to close.
            window.ViewHelp1()->trigger();
            window.ViewLog1()->trigger();
            if (bySignal != 0)
                std::raise(bySignal);
            else if (byExit)
                window.Exit1()->trigger();
            else
                window.close();
        });
    });
    // The main window's write as it closed, then the shut-down writes of the
    // log window (shown since it was read) and of the main window.
    if (unwritable && boxes != 3) {
        std::fprintf(stderr, "%d message boxes instead of 3\n", boxes);
        return 1;
    }
    if (bySignal != 0) {
        std::ifstream file(settingsFile);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const char* section : {"[TChronikaFm]", "[TViewLogFm]"}) {
            if (text.find(section) == std::string::npos) {
                std::fprintf(stderr, "no %s section written after the signal\n", section);
                return 1;
            }
        }
    }
    return status;
}
