// The whole program run to its end: started as usual, then ended by the File
// menu's Exit ("exit") or by closing the main window as its close box does
// ("close"). ctest requires exit code 0; in the sanitizer build the leak
// checker fails the run when anything is left unfreed at the end.
#include <QAction>
#include <QTimer>
#include <cstring>

#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

int main(int argc, char** argv)
{
    const bool byExit = argc > 1 && std::strcmp(argv[1], "exit") == 0;
    return chronika::RunProgram(argc, argv, [byExit](chronika::TChronikaFm& window) {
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
}
