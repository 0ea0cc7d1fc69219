// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window: a person's recorded ages (a census or an event
// day, the age as written and the rule), the birth dates they all allow as
// earliest and latest by the chosen date pattern, the days themselves when
// few, a GEDCOM date phrase to copy, a conflict when they disagree, and a
// timeline. Opened from the main window's Tools menu; its records and
// placement are kept in the "BirthRange" section of the settings file. A
// record's controls are read, and the person's answer composed, by
// calc/record_cells.h, as `chronika-calc range` reads a row. Its File menu
// prints the records, the answer and the timeline (Ctrl+P) and previews them.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "calc/calendar_options.h"
#include "calc/regional_settings.h"
#include "calc/today.h"
#include "calc/written_record.h"
#include "ui/birth_range/birth_range_printing.h"
#include "ui/base/tool_window_port.h"
#include "ui/storage/tool_window_placement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace chronika {

class AgeField;
class BirthRangeStore;
class BirthTimeline;
class DateField;

class BirthRangeWindow : public QMainWindow, public ToolWindowPort {
    Q_OBJECT
public:
    BirthRangeWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent = nullptr);
    ~BirthRangeWindow() override;

    // Start-up turns the stored records and placement on: read before the
    // first showing, written when the window closes and at shut-down.
    void EnableStorage(const QString& settingsFilePath);
    // The window it opens beside the first time (ToolWindowPlacement).
    void SetMainWindow(const QWidget* mainWindow) { placement_.SetMainWindow(mainWindow); }
    void setVisible(bool visible) override;
    void ShowTool() override;

    // The calendar in force the window reads event dates in and writes
    // every date in: the main window's Old Style Dates choice, asked anew
    // each time (Gregorian always until set). CalendarChange tells the
    // window the choice has changed.
    void SetCalendarSource(std::function<CalendarOptions()> source);
    void CalendarChange();

    const std::vector<WrittenRecord>& Records() const { return records_; }
    void SetRecords(std::vector<WrittenRecord> records);
    // Index into DateFmtPatterns of the pattern the dates are written by.
    int PatternIndex() const;
    void SetPatternIndex(int index);

    // Commands; each runs inside RunCommand.
    void AddClick();
    void RemoveClick();
    void CopyClick();
    // The editor takes the census's rule when a census is chosen.
    void CensusChange();

    // Controls, for the tests and the gallery.
    QComboBox* CensusBox() const { return census_; }
    DateField* EventField() const { return event_; }
    AgeField* YearsField() const { return years_; }
    AgeField* MonthsField() const { return months_; }
    AgeField* DaysField() const { return days_; }
    QComboBox* RuleBox() const { return rule_; }
    QPushButton* AddButton() const { return add_; }
    QTableWidget* RecordsTable() const { return table_; }
    QPushButton* RemoveButton() const { return remove_; }
    QComboBox* PatternBox() const { return pattern_; }
    QLabel* EarliestLabel() const { return earliest_; }
    QLabel* LatestLabel() const { return latest_; }
    QLabel* CandidatesLabel() const { return candidates_; }
    QLineEdit* PhraseField() const { return phrase_; }
    QPushButton* CopyButton() const { return copy_; }
    QLabel* ConflictLabel() const { return conflict_; }
    BirthTimeline* Timeline() const { return timeline_; }

    // What Print puts on paper: the records, the answer and the timeline.
    BirthRangePrintout Printout() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    WrittenRecord RecordFromEditor() const;
    CalendarOptions CalendarInForce() const;
    QString DateText(DaySerial day) const;
    QString SetText(const BirthSet& set) const;
    void Recalculate();
    int Scaled(int pixels) const;

    RegionalSettings settings_;
    TodayClock today_;
    std::function<CalendarOptions()> calendarSource_;
    std::vector<WrittenRecord> records_;
    std::unique_ptr<BirthRangeStore> store_;
    ToolWindowPlacement placement_{*this};

    QWidget* editor_ = nullptr;
    QComboBox* census_ = nullptr;
    DateField* event_ = nullptr;
    AgeField* years_ = nullptr;
    AgeField* months_ = nullptr;
    AgeField* days_ = nullptr;
    QComboBox* rule_ = nullptr;
    QPushButton* add_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* remove_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QLabel* earliest_ = nullptr;
    QLabel* latest_ = nullptr;
    QLabel* candidates_ = nullptr;
    QLineEdit* phrase_ = nullptr;
    QPushButton* copy_ = nullptr;
    QLabel* conflict_ = nullptr;
    BirthTimeline* timeline_ = nullptr;
};

} // namespace chronika
