// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The family-tree check window: a GEDCOM file read and checked on a worker
// (TreeCheckJob) with a progress bar and Cancel, its findings in a sortable
// table filtered by severity, rule and a name or xref, the counts per rule
// in the status bar, the selected finding's person (PersonPanel), and the
// findings exported as `chronika-calc check`'s CSV or as an HTML report, or
// the tree saved with its estimated births (`--annotate`'s copy).
// Opened by Tools > Check Family Tree…, a .ged dropped on the main window or
// named on the command line (TreeCheckPort). Its last folder, options and
// placement are kept in the "TreeCheck" section of the settings file.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "calc/regional_settings.h"
#include "calc/today.h"
#include "tree/finding_cells.h"
#include "ui/base/tree_check_port.h"
#include "ui/storage/tool_window_placement.h"
#include "ui/tree_check/tree_check_job.h"
#include "ui/tree_check/tree_check_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace chronika {

class FindingsFilter;
class FindingsModel;
class PersonPanel;
class BirthRangePort;
class TreeCheckStore;

class TreeCheckWindow : public QMainWindow, public TreeCheckPort {
    Q_OBJECT
public:
    // today: for the two-digit years of the dates typed (Alive on).
    TreeCheckWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent = nullptr);
    ~TreeCheckWindow() override;

    void EnableStorage(const QString& settingsFilePath);
    void SetMainWindow(const QWidget* mainWindow) { placement_.SetMainWindow(mainWindow); }
    // What F1 and Help > Checking a Family Tree ask for; owner is this window.
    void SetHelpRequest(std::function<void(QWidget* owner)> request) { helpRequest_ = std::move(request); }
    // Where Open in Birth Range sends the selected person's age records.
    void SetBirthRangePort(BirthRangePort* port);
    void setVisible(bool visible) override;

    void ChooseTree() override;
    void CheckTreeFile(const QString& file) override;

    const TreeCheckOptions& Options() const { return options_; }
    void SetOptions(const TreeCheckOptions& options) { options_ = options; }
    const QString& LastFolder() const { return lastFolder_; }
    void SetLastFolder(const QString& folder) { lastFolder_ = folder; }
    // How the CSV writes its dates: the regional short date format in the
    // options' calendar, as `chronika-calc check --calendar` writes them.
    tree::FindingDateWriting DateWriting() const;

    // Commands; each runs inside RunCommand. The two Save commands after
    // their file dialogs: file is the name chosen.
    void CancelClick();
    void ExportCsv(const QString& file);
    void ExportReport(const QString& file);
    void SaveAnnotatedTree(const QString& file);
    void OptionsClick();

    // For the tests.
    TreeCheckJob& Job() { return job_; }
    const FindingsModel& Model() const { return *model_; }
    QProgressBar* ProgressBar() const { return progress_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLineEdit* SearchField() const { return search_; }
    QCheckBox* SeverityBox(tree::Severity severity) const
    {
        return severities_[static_cast<std::size_t>(severity)];
    }
    QComboBox* RuleBox() const { return rule_; }
    QTableView* Table() const { return table_; }
    QLabel* CountsLabel() const { return counts_; }
    PersonPanel* Person() const { return person_; }

signals:
    // A check has ended: its findings shown, cancelled, or failed.
    void CheckEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void SetRunning(bool running);
    void ShowResult(std::shared_ptr<const TreeCheckResult> result);
    void ShowCounts();
    void SelectionChange();
    QString AskSaveFile(const QString& caption, const QString& suffix, const QString& filter);

    RegionalSettings settings_;
    TodayClock today_;
    TreeCheckOptions options_;
    QString lastFolder_;
    QString file_; // the tree checked, or being checked
    std::function<void(QWidget*)> helpRequest_;
    std::unique_ptr<TreeCheckStore> store_;
    ToolWindowPlacement placement_{*this};
    TreeCheckJob job_;
    FindingsModel* model_ = nullptr;
    FindingsFilter* filter_ = nullptr;

    QLabel* fileLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::array<QCheckBox*, 4> severities_{}; // by tree::Severity
    QComboBox* rule_ = nullptr;
    QTableView* table_ = nullptr;
    PersonPanel* person_ = nullptr;
    QLabel* counts_ = nullptr;
    QAction* exportCsv_ = nullptr;
    QAction* exportReport_ = nullptr;
    QAction* saveAnnotated_ = nullptr;
    QAction* checkAgain_ = nullptr;
};

} // namespace chronika
