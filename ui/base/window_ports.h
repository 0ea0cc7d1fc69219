// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The narrow ways one window reaches another it does not own: the log
// through five operations, the About box only by showing it, the Birth Range
// window by handing it a person's age records.
#include <QString>
#include <vector>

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

// One age record as the Birth Range window's cells hold it: the event (a
// date or a census code), the age's years, months and days, and the rule's
// name ("years", "exact" ...; empty leaves it to the census or the form).
struct AgeRecordTexts {
    QString Event;
    QString Years;
    QString Months;
    QString Days;
    QString Rule;
};

class BirthRangePort {
public:
    virtual ~BirthRangePort() = default;
    // Adds a person of that name with those records to the window's persons,
    // selects them and shows the window, raised and active.
    virtual void OpenPerson(const QString& name, const std::vector<AgeRecordTexts>& records) = 0;
};

} // namespace chronika
