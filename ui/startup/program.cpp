// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/program.h"

#include <QCoreApplication>
#include <QIcon>
#include <QSocketNotifier>

#include "platform/session_end_signal.h"
#include "platform/system_regional_settings.h"
#include "settings/settings_file_location.h"
#include "ui/about/about_box.h"
#include "ui/base/chronika_application.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/window_ports.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/log/view_log_fm.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/old_style_menu.h"
#include "ui/startup/program_help.h"
#include "ui/tree_check/tree_check_window.h"

namespace chronika {

Program::Program(const ProgramSetup& setup)
    : help_(std::make_unique<ProgramHelp>(setup.executableDir, setup.helpPort))
{
    // The main window first: its creation settles the help file.
    main_ = std::make_unique<TChronikaFm>(setup.settings, setup.today, help_.get());
    about_ = std::make_unique<TAboutBox>();
    log_ = std::make_unique<TViewLogFm>();
    main_->SetAboutPort(about_.get());
    main_->SetLogPort(log_.get());
    log_->SetViewLogItem(main_->ViewLog1());
    log_->SetMainWindow(main_.get());
    birthRange_ = std::make_unique<BirthRangeWindow>(setup.settings, setup.today);
    birthRange_->SetMainWindow(main_.get());
    // Event dates are read and written in the main window's calendar in force.
    birthRange_->SetCalendarSource([main = main_.get()] { return main->OldStyle()->Options(); });
    QObject::connect(main_->OldStyle(), &OldStyleMenu::Changed, birthRange_.get(),
                     [range = birthRange_.get()] { RunCommand([range] { range->CalendarChange(); }); });
    main_->SetBirthRangePort(birthRange_.get());
    // F1 in the window opens its own topic in the program's help.
    birthRange_->SetHelpRequest(
        [help = help_.get()](const QString& keyword, QWidget* owner) { help->ShowKeyword(keyword, owner); });
    treeCheck_ = std::make_unique<TreeCheckWindow>(setup.settings, setup.today);
    treeCheck_->SetMainWindow(main_.get());
    treeCheck_->SetHelpRequest([help = help_.get()](QWidget* owner) {
        help->ShowKeyword(QStringLiteral("Check Family Tree window"), owner);
    });
    // Open in Birth Range hands the person's records through the Birth Range
    // window's port.
    treeCheck_->SetBirthRangePort(birthRange_.get());
    main_->SetTreeCheckPort(treeCheck_.get());
    if (!setup.settingsFilePath.isEmpty()) {
        main_->EnableFormStorage(setup.settingsFilePath);
        log_->EnableFormPlacement(setup.settingsFilePath);
        birthRange_->EnableStorage(setup.settingsFilePath);
        treeCheck_->EnableStorage(setup.settingsFilePath);
    }
    // The main window is the program's main window: once it has closed, the
    // program ends, whatever other window is still shown (the log, help).
    // Queued, so the event loop quits after Qt has hidden the window; the
    // close itself may have run a nested loop for a failure message.
    QObject::connect(
        main_.get(), &TChronikaFm::Closed, main_.get(), [] { QCoreApplication::quit(); },
        Qt::QueuedConnection);
}

Program::~Program() = default;

QString TreeFileArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].endsWith(QStringLiteral(".ged"), Qt::CaseInsensitive))
            return arguments[i];
    }
    return {};
}

BirthRangePort& Program::BirthRangePersons() const
{
    return *birthRange_;
}

void Program::Start()
{
    main_->show();
}

int RunProgram(int& argc, char** argv, const std::function<void(TChronikaFm&)>& afterStart)
{
    ChronikaApplication app(argc, argv);
    // The title names the program and captions its failure message boxes.
    QCoreApplication::setApplicationName(QStringLiteral("Orvik Chronika"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Ties the windows to the installed desktop entry, and gives them the
    // acorn that the About box shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvik.chronika"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/chronika/about/acorn.png")));

    Program program(ProgramSetup{ReadSystemRegionalSettings(), &TodayFromSystemClock,
                                 QCoreApplication::applicationDirPath(), SettingsFilePath()});
    // A logout ends the program as the close box does, settings written.
    const int sessionEnd = WatchSessionEnd();
    std::unique_ptr<QSocketNotifier> sessionEndNotifier;
    if (sessionEnd >= 0) {
        sessionEndNotifier = std::make_unique<QSocketNotifier>(sessionEnd, QSocketNotifier::Read);
        QObject::connect(sessionEndNotifier.get(), &QSocketNotifier::activated, &program.MainWindow(),
                         [&program, sessionEnd] {
                             DrainSessionEnd(sessionEnd);
                             program.MainWindow().close();
                         });
    }
    program.Start();
    const QString treeFile = TreeFileArgument(QCoreApplication::arguments());
    if (!treeFile.isEmpty())
        RunCommand([&program, &treeFile] { program.TreeCheck().CheckTreeFile(treeFile); });
    if (afterStart)
        afterStart(program.MainWindow());
    return app.exec();
}

} // namespace chronika
