// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/tree_check_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "ui/base/failure_reporter.h"
#include "ui/tree_check/findings_model.h"
#include "ui/tree_check/person_panel.h"
#include "ui/tree_check/tree_check_export.h"
#include "ui/tree_check/tree_check_store.h"

namespace chronika {

namespace {

// Runs the window around one tree check at a time: a chosen file goes to the job, whose signals
// bring back progress and then a result, a failure or a cancellation. The result lives in the
// model; the filter stands between it and the table, and the counts, the person panel and the
// exports all start from what the model holds. SetRunning is called at each change of state to
// match the controls to it. A new check empties the model first, so old findings are never shown
// beside a new file's name.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr const char* GedcomFilter = "GEDCOM files (*.ged *.GED);;All files (*)";

} // namespace

// The order of construction matters: the table needs the filter, and SetRunning touches the
// progress bar, the Cancel button and the menu actions, so it comes after both Create calls. The
// job is connected last, when everything its handlers use exists.
TreeCheckWindow::TreeCheckWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent)
    : QMainWindow(parent), settings_(settings), today_(std::move(today))
{
    setObjectName(QStringLiteral("TreeCheck"));
    setWindowTitle(QStringLiteral("Check Family Tree"));
    model_ = new FindingsModel(this);
    filter_ = new FindingsFilter(this);
    filter_->setSourceModel(model_);
    CreateControls();
    CreateMenus();
    SetRunning(false);
    connect(&job_, &TreeCheckJob::Progress, progress_, &QProgressBar::setValue);
    connect(&job_, &TreeCheckJob::Finished, this, [this](std::shared_ptr<const TreeCheckResult> result) {
        RunCommand([this, &result] { ShowResult(std::move(result)); });
        emit CheckEnded();
    });
    // CheckTreeFile emptied the model before the run, so SetRunning(false) leaves the exports
    // disabled here, while Check Again is enabled because file_ is still set.
    connect(&job_, &TreeCheckJob::Failed, this, [this](const QString& message) {
        SetRunning(false);
        statusBar()->showMessage(QStringLiteral("Not checked"));
        ReportFailure(message);
        emit CheckEnded();
    });
    connect(&job_, &TreeCheckJob::Cancelled, this, [this] {
        SetRunning(false);
        statusBar()->showMessage(QStringLiteral("Cancelled"));
        emit CheckEnded();
    });
}

TreeCheckWindow::~TreeCheckWindow()
{
    // Stop waits for the thread and makes the job drop what the run has already posted, so no
    // handler runs while the window is being taken apart.
    job_.Stop();
    if (store_) {
        store_->ShutDown();
    }
}

void TreeCheckWindow::CreateControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    // The tree, and the run's progress with its Cancel.
    auto* running = new QHBoxLayout;
    fileLabel_ = new QLabel(QStringLiteral("No tree checked yet: File > Open Tree… (Ctrl+O)"), central);
    progress_ = new QProgressBar(central);
    progress_->setRange(0, TreeCheckJob::ProgressEnd);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("Progress"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), central);
    // A button's shortcut works only while the button is visible and enabled, so Esc stops a check
    // during a run and is free otherwise.
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel_->setToolTip(QStringLiteral("Stop the check (Esc)"));
    connect(cancel_, &QPushButton::clicked, this, [this] { RunCommand([this] { CancelClick(); }); });
    running->addWidget(fileLabel_, 1);
    running->addWidget(progress_);
    running->addWidget(cancel_);
    layout->addLayout(running);

    // The filter: a name or xref, the severities, one rule.
    auto* filters = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("F&ind:"), central);
    search_ = new QLineEdit(central);
    search_->setPlaceholderText(QStringLiteral("name or xref"));
    search_->setAccessibleName(QStringLiteral("Find"));
    search_->setClearButtonEnabled(true);
    searchLabel->setBuddy(search_);
    // Each filter control changes the filter first and then calls ShowCounts, which counts the
    // rows that the filter lets through; the other order would show the counts from before the
    // change.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->SetSearch(text);
        ShowCounts();
    });
    filters->addWidget(searchLabel);
    filters->addWidget(search_, 1);
    // The captions stand in the order of tree::Severity, because the loop casts the index to the
    // severity its box switches. A new severity needs its caption at the matching place and an
    // element in severities_.
    static const char* const SeverityCaptions[] = {"&Errors", "&Warnings", "E&stimates", "&Notices"};
    for (std::size_t i = 0; i < severities_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(SeverityCaptions[i]), central);
        box->setChecked(true);
        const auto severity = static_cast<tree::Severity>(i);
        connect(box, &QCheckBox::toggled, this, [this, severity](bool shown) {
            filter_->SetSeverityShown(severity, shown);
            ShowCounts();
        });
        severities_[i] = box;
        filters->addWidget(box);
    }
    auto* ruleLabel = new QLabel(QStringLiteral("&Rule:"), central);
    rule_ = new QComboBox(central);
    rule_->setAccessibleName(QStringLiteral("Rule"));
    rule_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ruleLabel->setBuddy(rule_);
    // The item's data, not its caption, is the rule's name; "All rules" carries an empty string.
    // Clearing the list also lands here, with no current item, and gives an empty string too.
    connect(rule_, &QComboBox::currentIndexChanged, this, [this] {
        filter_->SetRule(rule_->currentData().toString());
        ShowCounts();
    });
    filters->addWidget(ruleLabel);
    filters->addWidget(rule_);
    layout->addLayout(filters);

    // The findings, and the selected one's person below.
    auto* split = new QSplitter(Qt::Vertical, central);
    table_ = new QTableView(split);
    table_->setObjectName(QStringLiteral("Findings"));
    table_->setAccessibleName(QStringLiteral("Findings"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // setSortingEnabled sorts at once by the header's current column, so this has to come after
    // it; column -1 puts the proxy back in its source's order.
    table_->sortByColumn(-1, Qt::AscendingOrder); // the check's order until a header is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft
                                                    | Qt::AlignVCenter); // the message's title in view
    table_->setWordWrap(false);
    // The selection model is created by setModel, so this connection must follow it, and another
    // setModel would need it made again. It covers mouse, keyboard and the row that ShowResult
    // selects.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunCommand([this] { SelectionChange(); }); });
    person_ = new PersonPanel(today_, split);
    split->addWidget(table_);
    split->addWidget(person_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    setCentralWidget(central);

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("Counts"));
    counts_->setWordWrap(true);
    statusBar()->addWidget(counts_, 1);
    resize(960, 640);
}

void TreeCheckWindow::CreateMenus()
{
    // Adds a menu entry whose command goes through RunCommand, as the buttons' clicks do. The
    // command receives the window as its argument, so the lambdas below need no capture. The
    // action is returned for the entries that SetRunning enables and disables.
    const auto add = [this](QMenu* menu, const char* caption, QKeySequence shortcut, auto command) {
        // Captions are read as UTF-8 because many hold the "…" character, which Latin-1 would
        // garble.
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this,
                [this, command] { RunCommand([this, command] { command(this); }); });
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, "&Open Tree…", QKeySequence::Open, [](TreeCheckWindow* w) { w->ChooseTree(); });
    checkAgain_ = add(file, "Check &Again", QKeySequence(Qt::Key_F5),
                      [](TreeCheckWindow* w) { w->CheckTreeFile(w->file_); });
    file->addSeparator();
    exportCsv_ =
        add(file, "&Export Findings as CSV…", QKeySequence(Qt::CTRL | Qt::Key_E), [](TreeCheckWindow* w) {
            const QString chosen =
                w->AskSaveFile(QStringLiteral("Export Findings as CSV"), QStringLiteral(".csv"),
                               QStringLiteral("CSV files (*.csv);;All files (*)"));
            if (!chosen.isEmpty())
                w->ExportCsv(chosen);
        });
    exportReport_ =
        add(file, "Export &Report as HTML…", QKeySequence(Qt::CTRL | Qt::Key_R), [](TreeCheckWindow* w) {
            const QString chosen =
                w->AskSaveFile(QStringLiteral("Export Report as HTML"), QStringLiteral("-check.html"),
                               QStringLiteral("HTML files (*.html *.htm);;All files (*)"));
            if (!chosen.isEmpty())
                w->ExportReport(chosen);
        });
    saveAnnotated_ = add(file, "Save &Annotated Tree As…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                         [](TreeCheckWindow* w) {
                             const QString chosen = w->AskSaveFile(QStringLiteral("Save Annotated Tree As"),
                                                                   QStringLiteral("-estimated.ged"),
                                                                   QString::fromLatin1(GedcomFilter));
                             if (!chosen.isEmpty())
                                 w->SaveAnnotatedTree(chosen);
                         });
    file->addSeparator();
    add(file, "&Close", QKeySequence::Close, [](TreeCheckWindow* w) { w->close(); });
    QMenu* check = menuBar()->addMenu(QStringLiteral("&Check"));
    add(check, "&Options…", {}, [](TreeCheckWindow* w) { w->OptionsClick(); });
    add(check, "&Find…", QKeySequence::Find, [](TreeCheckWindow* w) {
        w->search_->setFocus(Qt::ShortcutFocusReason);
        w->search_->selectAll();
    });
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, "&Checking a Family Tree", QKeySequence(Qt::Key_F1), [](TreeCheckWindow* w) {
        if (w->helpRequest_)
            w->helpRequest_(w);
    });
}

void TreeCheckWindow::EnableStorage(const QString& settingsFilePath)
{
    store_ = std::make_unique<TreeCheckStore>(*this, settingsFilePath);
}

void TreeCheckWindow::SetBirthRangePort(BirthRangePort* port)
{
    person_->SetBirthRangePort(port);
}

void TreeCheckWindow::setVisible(bool visible)
{
    // Placement is prepared only when a hidden window is about to appear. ChooseTree and
    // CheckTreeFile call show() each time, and without this test a window already open would be
    // placed again.
    if (visible && !isVisible()) {
        if (store_)
            store_->BeforeShow();
        // store_ is null until EnableStorage is called, so the placement gets a null pointer in a
        // window without storage.
        placement_.BeforeShow(store_.get());
    }
    QMainWindow::setVisible(visible);
}

void TreeCheckWindow::closeEvent(QCloseEvent* event)
{
    // A run still going ends with the window: nothing of it is kept.
    job_.Stop();
    // Stop drops the ended run's signals, so neither Cancelled nor Finished will reset the
    // controls; that is done here, ready for the window to be shown again.
    SetRunning(false);
    if (store_)
        store_->CloseAccepted();
    event->accept();
}

tree::FindingDateWriting TreeCheckWindow::DateWriting() const
{
    // Dates are written in the calendar chosen in the options, the one CheckTreeFile also hands to
    // the check. The table's person panel, the CSV and the report share this.
    return {.Pattern = {}, .Settings = settings_, .Calendar = {.InForce = options_.Calendar}};
}

void TreeCheckWindow::ChooseTree()
{
    show();
    raise();
    activateWindow();
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open Tree"), lastFolder_,
                                                        QString::fromLatin1(GedcomFilter));
    if (!chosen.isEmpty())
        CheckTreeFile(chosen);
}

void TreeCheckWindow::CheckTreeFile(const QString& file)
{
    show();
    raise();
    activateWindow();
    // An empty name only brings the window to the front; the results on show stay.
    if (file.isEmpty())
        return;
    // Check Again passes file_ itself, so file and file_ may be the same string; assigning it to
    // itself changes nothing.
    file_ = file;
    lastFolder_ = QFileInfo(file).absolutePath();
    // The model is emptied before the rule list, whose clearing fires currentIndexChanged and so
    // ShowCounts; with no result that call returns early instead of counting old findings.
    model_->SetResult(nullptr);
    person_->Clear();
    rule_->clear();
    fileLabel_->setText(QStringLiteral("Checking %1…").arg(QFileInfo(file).fileName()));
    statusBar()->clearMessage();
    counts_->clear();
    progress_->setValue(0);
    SetRunning(true);
    // The job gets its own copy of the options and, if a run is still going, stops it and waits
    // before starting this one. The controls are set first, so the queued signals of the new run
    // find them ready.
    job_.Start(file, tree::CheckOptions{.Calendar = options_.Calendar, .Thresholds = options_.Thresholds});
}

void TreeCheckWindow::SetRunning(bool running)
{
    progress_->setVisible(running);
    cancel_->setVisible(running);
    cancel_->setEnabled(running);
    // Exports need a result and no run: they dereference the model's result without a test of
    // their own, so these disabled actions are what keeps them from a null pointer.
    const bool results = !running && model_->Result() != nullptr;
    exportCsv_->setEnabled(results);
    exportReport_->setEnabled(results);
    saveAnnotated_->setEnabled(results);
    checkAgain_->setEnabled(!running && !file_.isEmpty());
}

void TreeCheckWindow::CancelClick()
{
    // Only raises the flag. The window stays in its running state until the job's Cancelled signal
    // arrives, or Finished if the run was already past its last look at the flag.
    job_.Cancel();
}

void TreeCheckWindow::ShowResult(std::shared_ptr<const TreeCheckResult> result)
{
    model_->SetResult(std::move(result));
    // The parameter is empty after the move, so the result is read from the model, which owns it
    // from here on.
    const TreeCheckResult& shown = *model_->Result();
    const auto counted = [](std::size_t count, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
    };
    // Passing the three texts in one arg() call fills the places in a single pass, so a file name
    // that contains "%2" is shown as it is.
    fileLabel_->setText(QStringLiteral("%1: %2, %3")
                            .arg(QFileInfo(shown.File).fileName(),
                                 counted(shown.Tree.People.size(), "person", "people"),
                                 counted(shown.Tree.Families.size(), "family", "families")));
    // The rules found, in the order of the help's list, each with its count.
    const QSignalBlocker quiet(rule_);
    rule_->clear();
    rule_->addItem(QStringLiteral("All rules"), QString());
    for (const tree::RuleWords& words : tree::RulesInWords()) {
        const auto count = std::ranges::count(shown.Findings, words.Rule, &tree::Finding::Rule);
        // Rules without findings are left out. A rule found three times is listed as its words
        // followed by "(3)", with its name as the data the filter takes.
        if (count > 0)
            rule_->addItem(QStringLiteral("%1 (%2)").arg(Text(words.Words)).arg(count), Text(words.Rule));
    }
    filter_->SetRule(QString());
    SetRunning(false);
    ShowCounts();
    // Only the rule is reset for a new result; the search text and severities still apply, so
    // there may be findings and yet no row. Selecting the first row fills the person panel through
    // SelectionChange; with no row the panel stays cleared.
    if (filter_->rowCount() > 0) {
        table_->setCurrentIndex(filter_->index(0, 0));
        table_->resizeColumnsToContents();
    }
    table_->setFocus(Qt::OtherFocusReason);
}

void TreeCheckWindow::ShowCounts()
{
    if (!model_->Result()) {
        counts_->clear();
        return;
    }
    // Per rule, of the rows shown: "3 Died before they were born; 12 ..."
    std::vector<std::pair<QString, int>> byRule;
    // Counts through the filter's rows, so search, severity and rule all apply. The list holds one
    // entry per rule seen, few enough for a linear search.
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QString rule = filter_->index(row, 0).data(FindingsModel::RuleNameRole).toString();
        const auto counted = std::ranges::find(byRule, rule, &std::pair<QString, int>::first);
        if (counted == byRule.end())
            byRule.emplace_back(rule, 1);
        else
            ++counted->second;
    }
    QStringList parts;
    // Walking the rules in their fixed order keeps the parts in the same order however the table
    // is sorted.
    for (const tree::RuleWords& words : tree::RulesInWords()) {
        const auto counted = std::ranges::find(byRule, Text(words.Rule), &std::pair<QString, int>::first);
        if (counted != byRule.end())
            parts << QStringLiteral("%1 %2").arg(counted->second).arg(Text(words.Words).toLower());
    }
    // With 15 of 20 rows shown, the text starts "15 of 20 findings shown" and then, after a colon,
    // lists the rules; with no rows it ends at "shown".
    counts_->setText(
        QStringLiteral("%1 of %2 findings shown%3%4")
            .arg(filter_->rowCount())
            .arg(model_->rowCount())
            .arg(parts.isEmpty() ? QString() : QStringLiteral(": "), parts.join(QStringLiteral("; "))));
}

void TreeCheckWindow::SelectionChange()
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || !model_->Result()) {
        person_->Clear();
        return;
    }
    // The table's row is one of the sorted and filtered view, so it is mapped to the model's row
    // before the finding is looked up. Row 0 on screen may be finding 7 of the check.
    const tree::Finding& finding = model_->FindingAt(filter_->mapToSource(current).row());
    person_->ShowPerson(model_->Result(), finding.Person, DateWriting(),
                        options_.Thresholds.LifespanMaxYears);
}

QString TreeCheckWindow::AskSaveFile(const QString& caption, const QString& suffix, const QString& filter)
{
    const QFileInfo tree(file_);
    // completeBaseName drops only the last extension: "smith.2.ged" with "-estimated.ged" is
    // proposed as "smith.2-estimated.ged". The folder is the one last used, which need not be the
    // tree's.
    const QString proposed = QDir(lastFolder_).filePath(tree.completeBaseName() + suffix);
    return QFileDialog::getSaveFileName(this, caption, proposed, filter);
}

void TreeCheckWindow::ExportCsv(const QString& file)
{
    // SaveExport throws on failure, so the folder is remembered and success is announced only once
    // the file is written. The tree's path comes from the result, the file these findings were
    // read from. The other two exports follow the same order.
    SaveExport(file, FindingsCsv(*model_->Result(), DateWriting()), model_->Result()->File);
    lastFolder_ = QFileInfo(file).absolutePath();
    statusBar()->showMessage(QStringLiteral("Findings exported to %1").arg(file), 10000);
}

void TreeCheckWindow::ExportReport(const QString& file)
{
    SaveExport(file, FindingsReport(*model_->Result(), DateWriting()), model_->Result()->File);
    lastFolder_ = QFileInfo(file).absolutePath();
    statusBar()->showMessage(QStringLiteral("Report written to %1").arg(file), 10000);
}

void TreeCheckWindow::SaveAnnotatedTree(const QString& file)
{
    SaveExport(file, AnnotatedTree(*model_->Result()), model_->Result()->File);
    lastFolder_ = QFileInfo(file).absolutePath();
    statusBar()->showMessage(
        QStringLiteral("%1 estimated births added in %2").arg(model_->Result()->Estimates.size()).arg(file),
        10000);
}

void TreeCheckWindow::OptionsClick()
{
    TreeCheckOptionsDialog dialog(options_, this);
    // A dialog closed without OK leaves the options and the findings as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    options_ = dialog.Options();
    // The findings shown were found with the old options.
    if (!file_.isEmpty() && !job_.IsRunning())
        CheckTreeFile(file_);
}

} // namespace chronika
