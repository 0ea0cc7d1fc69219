// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's help file and the route of help commands to the viewer.
#include <QString>

#include "ui/help/help_port.h"

namespace chronika {

inline constexpr char HelpFileName[] = "OrvikChronika.hlp";

// The help file beside the executable when one lies there (full path),
// otherwise the bare name, which leaves the viewer to look in its own places.
QString LocateHelpFile(const QString& executableDir);

// Keywords are cut to what the search box takes.
inline constexpr int MaxHelpKeywordLength = 255;

class ApplicationHelp {
public:
    explicit ApplicationHelp(HelpPort& port) : port_(port) {}

    // Settled once, while the main window is created.
    void SetHelpFile(const QString& helpFile) { helpFile_ = helpFile; }
    const QString& HelpFile() const { return helpFile_; }

    void Send(HelpCommand command, qint64 data, QWidget* owner);
    void SendKeyword(const QString& keyword, QWidget* owner);

private:
    HelpPort& port_;
    QString helpFile_ = QString::fromLatin1(HelpFileName);
};

} // namespace chronika
