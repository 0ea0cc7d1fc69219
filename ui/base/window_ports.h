// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The narrow ways the main window reaches the other two windows: the log
// through four operations, the About box only by showing it.
#include <QString>

namespace chronika {

class CalculationLogPort {
public:
    virtual ~CalculationLogPort() = default;
    // Adds one LogLine as the new last line of the log, shown or not.
    virtual void AppendLogLine(const QString& line) = 0;
    // Empties the log and writes the Restart header as its only line.
    virtual void ClearAndRehead() = 0;
    virtual void ShowLog() = 0;
    virtual void HideLog() = 0;
};

class AboutBoxPort {
public:
    virtual ~AboutBoxPort() = default;
    virtual void ShowAbout() = 0;
};

} // namespace chronika
