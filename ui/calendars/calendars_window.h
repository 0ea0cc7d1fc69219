// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Calendars" window of the Tools menu: a date typed in any form the
// program reads, read under a chosen changeover, shown as the same day in
// the Gregorian and the Julian calendar, in Old Style (with its dual year
// where the chosen changeover's years began on 25 March),
// with its day of the week, the days the Julian calendar lags behind the
// Gregorian on that day, and the calendar in force there. Each line has a
// button that copies it. Not modal; the main window owns it, it opens
// beside the main window the first time and again where it was left.
#include <QWidget>
#include <memory>

#include "calc/regional_settings.h"
#include "calc/today.h"
#include "ui/storage/tool_window_placement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chronika {

class FormPlacementStore;
struct Changeover;

class CalendarsWindow : public QWidget {
    Q_OBJECT
public:
    // The lines, in the order shown.
    enum Line {
        GregorianLine,
        JulianLine,
        OldStyleLine,
        WeekdayLine,
        DifferenceLine,
        InForceLine,
        LineCount
    };

    // parent: the main window, which the window opens beside the first time.
    CalendarsWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent = nullptr);
    ~CalendarsWindow() override;

    // Turns the stored placement on: the "Calendars" section is read before
    // each showing, written when the user closes the window and, if shown
    // since, when it is destroyed.
    void EnableFormPlacement(const QString& settingsFilePath);
    void setVisible(bool visible) override;

    // Shows the window, in front and active, with the date field focused.
    void ShowCalendars();
    // The changeover the list starts on (by name, "britain"); the user may
    // choose another.
    void SetChangeover(const Changeover& changeover);

    QLineEdit* DateText() const { return dateText_; }
    QComboBox* ChangeoverList() const { return changeover_; }
    QLabel* Message() const { return message_; }
    QLineEdit* LineText(Line line) const { return lines_[line]; }
    QPushButton* CopyButton(Line line) const { return copies_[line]; }

    // Reads the date text under the chosen changeover and fills the lines;
    // a text that does not read empties them and says why.
    void Convert();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ShowLines(const QStringList& texts);

    RegionalSettings settings_;
    TodayClock today_;
    std::unique_ptr<FormPlacementStore> formPlacement_;
    ToolWindowPlacement placement_{*this};
    QLineEdit* dateText_ = nullptr;
    QComboBox* changeover_ = nullptr;
    QLabel* message_ = nullptr;
    QLineEdit* lines_[LineCount] = {};
    QPushButton* copies_[LineCount] = {};
};

} // namespace chronika
