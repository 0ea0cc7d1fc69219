// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The narrow ways the main window reaches the other two windows: the log
// through five operations, the About box only by showing it.
#include <QString>

class QWidget;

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
    // Before Restart or the end of the program: when the log holds lines or
    // edits not saved, asks over `asking` whether to save them. True when
    // the command may go on (nothing unsaved, saved, or discarded); false
    // when the user cancelled, the save dialog too.
    virtual bool SettleUnsavedLog(QWidget* asking) = 0;
};

class AboutBoxPort {
public:
    virtual ~AboutBoxPort() = default;
    virtual void ShowAbout() = 0;
};

} // namespace chronika
