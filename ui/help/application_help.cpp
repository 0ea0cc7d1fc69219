// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/application_help.h"

#include <QDir>
#include <QFileInfo>

namespace chronika {

// Picks the help file's name and passes help commands on to the port. Each request carries the
// name held when it is sent, so SetHelpFile must come before the first command. Longer keywords
// lose their end.
QString LocateHelpFile(const QString& executableDir)
{
    const QString besideExecutable = QDir(executableDir).filePath(QString::fromLatin1(HelpFileName));
    if (QFileInfo(besideExecutable).isFile())
        return besideExecutable;
    return QString::fromLatin1(HelpFileName);
}

void ApplicationHelp::Send(HelpCommand command, qint64 data, QWidget* owner)
{
    port_.SendHelp(HelpRequest{helpFile_, command, data, QString(), owner});
}

void ApplicationHelp::SendKeyword(const QString& keyword, QWidget* owner)
{
    port_.SendHelp(HelpRequest{helpFile_, HelpCommand::Key, 0, keyword.left(MaxHelpKeywordLength), owner});
}

} // namespace chronika
