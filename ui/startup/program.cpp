#include "ui/startup/program.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include "platform/system_regional_settings.h"
#include "settings/settings_file_location.h"
#include "ui/about/about_box.h"
#include "ui/base/chronika_application.h"
#include "ui/log/view_log_fm.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program_help.h"

namespace chronika {

namespace {

// The main window is the program's main window: once it has closed, the
// program ends, whatever other window is still shown (the log, help).
class QuitWhenClosed : public QObject {
public:
    explicit QuitWhenClosed(QWidget& window) : window_(window) { window_.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Close) {
            // Looked at once the close has run: a refused close goes on.
            QTimer::singleShot(0, &window_, [this] {
                if (!window_.isVisible())
                    QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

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
    if (!setup.settingsFilePath.isEmpty()) {
        main_->EnableFormStorage(setup.settingsFilePath);
        log_->EnableFormPlacement(setup.settingsFilePath);
    }
    quitOnMainClose_ = std::make_unique<QuitWhenClosed>(*main_);
}

Program::~Program() = default;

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
    program.Start();
    if (afterStart)
        afterStart(program.MainWindow());
    return app.exec();
}

} // namespace chronika
