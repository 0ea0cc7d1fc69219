// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup/program_help.h"

#include "ui/help/help_viewer.h"
#include "ui/help/search_help_box.h"

namespace chronika {

// The viewer window is made on the first request, so start-up does not pay
// for it; a quit with no viewer has nothing to close.
class ProgramHelp::ViewerOnDemand : public HelpPort {
public:
    void SendHelp(const HelpRequest& request) override
    {
        if (!viewer_) {
            if (request.command == HelpCommand::Quit)
                return;
            viewer_ = std::make_unique<HelpViewer>();
        }
        viewer_->SendHelp(request);
    }

private:
    std::unique_ptr<HelpViewer> viewer_;
};

ProgramHelp::ProgramHelp(QString executableDir, HelpPort* port)
    : executableDir_(std::move(executableDir)),
      ownViewer_(port ? nullptr : std::make_unique<ViewerOnDemand>()), help_(port ? *port : *ownViewer_)
{
}

ProgramHelp::~ProgramHelp() = default;

void ProgramHelp::LocateHelpFile()
{
    help_.SetHelpFile(chronika::LocateHelpFile(executableDir_));
}

void ProgramHelp::RunHelpCommand(HelpMenuCommand command, QWidget* owner)
{
    switch (command) {
    case HelpMenuCommand::ViewHelp:
        help_.Send(HelpCommand::Contents, 0, owner);
        break;
    case HelpMenuCommand::SearchHelp:
        if (const auto keyword = AskHelpKeyword(owner))
            help_.SendKeyword(*keyword, owner);
        break;
    case HelpMenuCommand::HelpIndex:
        help_.Send(HelpCommand::Tab, -2, owner);
        break;
    case HelpMenuCommand::HelpContents:
        help_.Send(HelpCommand::Finder, 0, owner);
        break;
    case HelpMenuCommand::ContextHelp:
        help_.Send(HelpCommand::Context, 1, owner);
        break;
    }
}

void ProgramHelp::ShowKeyword(const QString& keyword, QWidget* owner)
{
    help_.SendKeyword(keyword, owner);
}

void ProgramHelp::QuitHelp()
{
    // Sent without an owner window: the program as a whole needs no more help.
    help_.Send(HelpCommand::Quit, 0, nullptr);
}

} // namespace chronika
