// The whole program run to its end: started as usual, then ended by the File
// menu's Exit ("exit") or by closing the main window as its close box does
// ("close"). With "unwritable" after the way, the settings file is a folder,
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
#include <cstdio>
#include <cstring>

#include "settings/settings_file_location.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

int main(int argc, char** argv)
{
    const bool byExit = argc > 1 && std::strcmp(argv[1], "exit") == 0;
    const bool unwritable = argc > 2 && std::strcmp(argv[2], "unwritable") == 0;
    int boxes = 0;
    const int status = chronika::RunProgram(argc, argv, [&](chronika::TChronikaFm& window) {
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
        QTimer::singleShot(0, &window, [&window, byExit] {
            // Help was opened once, so quitting it has a viewer to close.
            window.ViewHelp1()->trigger();
            window.ViewLog1()->trigger();
            if (byExit)
                window.Exit1()->trigger();
            else
                window.close();
        });
    });
    // The write as the window closed and the one at shut-down.
    if (unwritable && boxes != 2) {
        std::fprintf(stderr, "%d message boxes instead of 2\n", boxes);
        return 1;
    }
    return status;
}
