// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window: several named persons, each with recorded ages
// (a census or an event day, the age as written and the rule); for the
// selected person the birth dates their records all allow as earliest and
// latest by the chosen date pattern, the days themselves when few, a GEDCOM
// date phrase to copy, a conflict when they disagree, and a timeline.
// Opened from the main window's Tools menu, or by another window through
// BirthRangePort; its persons and placement are kept in the "BirthRange"
// section of the settings file. A record's controls are read, and the
// person's answer composed, by calc/record_cells.h, as `chronika-calc range`
// reads a row. Its File menu prints the selected person (Ctrl+P) and
// previews it; F1 opens the window's help topic.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "calc/calendar_options.h"
#include "calc/regional_settings.h"
#include "calc/today.h"
#include "calc/written_record.h"
#include "ui/base/tool_window_port.h"
#include "ui/base/window_ports.h"
#include "ui/birth_range/birth_range_person.h"
#include "ui/birth_range/birth_range_printing.h"
#include "ui/storage/tool_window_placement.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QPushButton;
class QTableWidget;

namespace chronika {

class AgeField;
struct RecordsConflict;
class BirthRangeStore;
class BirthTimeline;
class DateField;

class BirthRangeWindow : public QMainWindow, public ToolWindowPort, public BirthRangePort {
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

    // The help topic F1 opens, by its keyword; start-up sends it to the
    // program's help (owner: this window).
    static constexpr const char* HelpKeyword = "birth range";
    void SetHelpRequest(std::function<void(const QString& keyword, QWidget* owner)> request);

    // The persons, never none: a window without any keeps one unnamed
    // person to write records for. current is an index into persons.
    const std::vector<BirthRangePerson>& Persons() const { return persons_; }
    int CurrentPerson() const { return current_; }
    void SetPersons(std::vector<BirthRangePerson> persons, int current);
    // The selected person's records.
    const std::vector<WrittenRecord>& Records() const
    {
        return persons_[static_cast<std::size_t>(current_)].Records;
    }
    void SetRecords(std::vector<WrittenRecord> records);

    // BirthRangePort. Records that do not read are left out and named in
    // the Failure thrown after the person is added and shown.
    void OpenPerson(const QString& name, const std::vector<AgeRecordTexts>& records) override;
    // Index into DateFmtPatterns of the pattern the dates are written by.
    int PatternIndex() const;
    void SetPatternIndex(int index);
    // Allow ± N years (0 to MaxToleranceYears): above 0 each record is
    // widened by N years and the answer is the best fit, naming the records
    // it leaves out; 0 asks every record to agree, a conflict otherwise.
    int ToleranceYears() const;
    void SetToleranceYears(int years);

    // Commands; each runs inside RunCommand.
    void AddClick();
    void RemoveClick();
    void CopyClick();
    // A new person named "Person N", its name open for typing.
    void NewPersonClick();
    void RenamePersonClick();
    // The selected person goes; the last one leaves a new unnamed person.
    void RemovePersonClick();
    void HelpClick();
    // The editor takes the census's rule when a census is chosen.
    void CensusChange();

    // The records table's columns.
    enum RecordsColumn {
        EventColumn,
        YearsColumn,
        MonthsColumn,
        DaysColumn,
        RuleColumn,
        BirthsColumn,
        ColumnCount
    };

    // Controls, for the tests and the gallery.
    QListWidget* PersonsList() const { return personsList_; }
    QPushButton* NewPersonButton() const { return newPerson_; }
    QPushButton* RenamePersonButton() const { return renamePerson_; }
    QPushButton* RemovePersonButton() const { return removePerson_; }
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
    QSpinBox* ToleranceBox() const { return tolerance_; }
    QLabel* LeftOutLabel() const { return leftOut_; }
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
    QString BirthsText(const WrittenRecord& record, const BirthSet& set) const;
    QString ConflictWords(const RecordsConflict& conflict) const;
    std::vector<WrittenRecord>& CurrentRecords()
    {
        return persons_[static_cast<std::size_t>(current_)].Records;
    }
    void ShowPersons();
    void AddPerson(BirthRangePerson person);
    void Recalculate();
    int Scaled(int pixels) const;

    RegionalSettings settings_;
    TodayClock today_;
    std::function<CalendarOptions()> calendarSource_;
    std::function<void(const QString&, QWidget*)> helpRequest_;
    std::vector<BirthRangePerson> persons_{BirthRangePerson{}};
    int current_ = 0;
    std::unique_ptr<BirthRangeStore> store_;
    ToolWindowPlacement placement_{*this};

    QListWidget* personsList_ = nullptr;
    QPushButton* newPerson_ = nullptr;
    QPushButton* renamePerson_ = nullptr;
    QPushButton* removePerson_ = nullptr;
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
    QSpinBox* tolerance_ = nullptr;
    QLabel* leftOut_ = nullptr;
    BirthTimeline* timeline_ = nullptr;
};

} // namespace chronika
