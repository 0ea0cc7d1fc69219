// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What answers the main window's Help menu: the application's help file and
// the commands it sends for each entry, to the help viewer behind HelpPort.
#include <QString>
#include <memory>

#include "ui/help/application_help.h"
#include "ui/help/help_port.h"
#include "ui/main/help_menu_port.h"

namespace chronika {

class HelpViewer;

class ProgramHelp : public HelpMenuPort {
public:
    // port: where the commands go; null means this build's own viewer, which
    // is created when help is first asked for.
    ProgramHelp(QString executableDir, HelpPort* port = nullptr);
    ~ProgramHelp() override;

    void LocateHelpFile() override;
    void RunHelpCommand(HelpMenuCommand command, QWidget* owner) override;
    void QuitHelp() override;
    // A tool window's own topic, by the keyword that names it.
    void ShowKeyword(const QString& keyword, QWidget* owner) { help_.SendKeyword(keyword, owner); }

    const QString& HelpFile() const { return help_.HelpFile(); }

private:
    class ViewerOnDemand;

    QString executableDir_;
    std::unique_ptr<ViewerOnDemand> ownViewer_;
    ApplicationHelp help_;
};

} // namespace chronika
