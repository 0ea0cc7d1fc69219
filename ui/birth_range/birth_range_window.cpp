// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/birth_range_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/best_fit.h"
#include "calc/census_presets.h"
#include "calc/date_patterns.h"
#include "calc/field_date_text.h"
#include "calc/record_cells.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/menu_bar_keys.h"
#include "ui/base/print_commands.h"
#include "ui/birth_range/birth_range_store.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/birth_range/rule_words.h"
#include "ui/birth_range/utf8_text.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

namespace chronika {

namespace {

// The pattern of a first run: "01 Jan 1901".
constexpr int DefaultPattern = 1;
// Width and height are in design pixels and go through Scaled before use: at a scale of 1.5 the
// window opens at 1170 by 1080 device-independent pixels.
constexpr int DesignedWidth = 780;
// Names are short: the records beside them take the rest of the width.
constexpr int PersonsWidth = 170;
constexpr int DesignedHeight = 720;
// The records table shows at least this many rows, whatever the window's size.
constexpr int ShownRecordRows = 6;

// A label that names its field: its text is the field's accessible name
// (without the access key's "&"), and the access key moves to the field.
QLabel* NameField(const QString& caption, QWidget* field, QWidget* parent)
{
    // The field has to exist already, since the label takes it as its buddy. "E&vent date" puts
    // the access key on V and gives the accessible name "Event date".
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    QString name = caption;
    name.remove(QLatin1Char('&'));
    field->setAccessibleName(name);
    return label;
}

// Outside a dialog a push button ignores Enter unless it is auto-default, so the flag is set by
// hand. keyPressEvent relies on it: a focused button clicks itself and the key does not travel on
// to the window.
QPushButton* MakeButton(const QString& text, const QString& objectName, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    return button;
}

} // namespace

// The order matters: the menus and SetPersons work on a window whose controls exist. Printout
// indexes persons_ by current_ without a test, so the list of persons has to be set up before
// anything is printed.
BirthRangeWindow::BirthRangeWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent)
    : QMainWindow(parent), settings_(settings), today_(today)
{
    setObjectName(QStringLiteral("BirthRange"));
    setWindowTitle(QStringLiteral("Birth Range"));
    setFont(DesignFont(font()));
    CreateControls();
    CreateMenus();
    resize(Scaled(DesignedWidth), Scaled(DesignedHeight));
    SetPersons({}, 0);
}

BirthRangeWindow::~BirthRangeWindow()
{
    // A name still being typed is committed as the window goes, after the
    // persons are gone: not taken.
    personsList_->disconnect(this);
    // The store keeps a reference to this window and reads pattern, tolerance and persons through
    // it when writing. It is shut down here, while the members and the child widgets are still
    // alive; the base class deletes the widgets only after this body has run.
    if (store_) {
        RunCommand([this] { store_->ShutDown(); });
    }
}

// Uses the screen the window is on at the time of the call, so a size worked out earlier does not
// follow a later move to another screen. With a scale of 1.5, 170 becomes 255.
int BirthRangeWindow::Scaled(int pixels) const
{
    return qRound(pixels * DesignScale(*screen()));
}

// Builds the controls with their first values and connects most signals at the end, so that
// filling the boxes does not set off CensusChange or Recalculate while later controls are still
// missing. A new handler that touches other controls belongs after them too.
void BirthRangeWindow::CreateControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    // The persons
    personsList_ = new QListWidget(central);
    personsList_->setObjectName(QStringLiteral("Persons"));
    // Editing in place ends in the itemChanged handler below, which cleans the name and copies it
    // to persons_.
    personsList_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    personsList_->setMaximumWidth(Scaled(PersonsWidth));
    newPerson_ = MakeButton(QStringLiteral("Ne&w person"), QStringLiteral("NewPerson"),
                            QStringLiteral("New person"), central);
    renamePerson_ = MakeButton(QStringLiteral("R&ename"), QStringLiteral("RenamePerson"),
                               QStringLiteral("Rename person"), central);
    removePerson_ = MakeButton(QStringLiteral("Rem&ove person"), QStringLiteral("RemovePerson"),
                               QStringLiteral("Remove person"), central);

    // The record being written
    auto* editor = new QGroupBox(QStringLiteral("Record"), central);
    // Kept for keyPressEvent, which asks whether the focused widget lies inside this group before
    // it lets Enter add a record.
    editor_ = editor;
    auto* grid = new QGridLayout(editor);
    census_ = new QComboBox(editor);
    census_->setObjectName(QStringLiteral("Census"));
    // Index 0 means that the event date field counts. The presets follow in their own order, so
    // preset i stands at index i + 1; CensusChange subtracts that 1 again, and nothing may be
    // inserted between without changing it.
    census_->addItem(QStringLiteral("Event date below"));
    // "England and Wales 1851, 30 March": the day each census counted.
    for (const CensusPreset& preset : CensusPresets()) {
        // Months count from 1 and the names from 0: March, month 3, is name 2.
        const QString day =
            QStringLiteral("%1 %2")
                .arg(preset.Day.Day)
                .arg(FromUtf8(settings_.LongMonthNames[static_cast<std::size_t>(preset.Day.Month - 1)]));
        // The code travels as the entry's data, and RecordFromEditor hands it on as the event
        // cell; the caption is there for the eye alone.
        census_->addItem(FromUtf8(preset.Caption) + QStringLiteral(", ") + day, FromUtf8(preset.Code));
    }
    event_ = new DateField(settings_, today_, WeekendColumns::SundayOnly, editor);
    event_->setObjectName(QStringLiteral("EventDate"));
    years_ = new AgeField(0, 9999, editor);
    years_->setObjectName(QStringLiteral("Years"));
    months_ = new AgeField(0, 9999, editor);
    months_->setObjectName(QStringLiteral("Months"));
    days_ = new AgeField(0, 9999, editor);
    days_->setObjectName(QStringLiteral("Days"));
    rule_ = new QComboBox(editor);
    rule_->setObjectName(QStringLiteral("Rule"));
    for (const RuleWording& wording : RuleWordings()) {
        // The rule itself is the entry's data, and the code looks it up with findData, so the
        // order of the wordings can change without changing what a choice means.
        rule_->addItem(RuleWords(wording.Rule), static_cast<int>(wording.Rule));
        rule_->setItemData(rule_->count() - 1, RuleToolTip(wording.Rule), Qt::ToolTipRole);
    }
    rule_->setCurrentIndex(rule_->findData(static_cast<int>(AgeRule::Years)));
    // The closed list tells what its choice means, as each open entry does.
    const auto tellRule = [this] { rule_->setToolTip(rule_->currentData(Qt::ToolTipRole).toString()); };
    connect(rule_, &QComboBox::currentIndexChanged, this, tellRule);
    // The first choice was made before the connection, so its tooltip has to be set by a call.
    tellRule();
    add_ = new QPushButton(QStringLiteral("&Add"), editor);
    add_->setAutoDefault(true);
    add_->setObjectName(QStringLiteral("Add"));
    add_->setAccessibleName(QStringLiteral("Add"));
    grid->addWidget(NameField(QStringLiteral("Ce&nsus"), census_, editor), 0, 0);
    grid->addWidget(census_, 0, 1, 1, 3);
    grid->addWidget(NameField(QStringLiteral("E&vent date"), event_, editor), 0, 4);
    grid->addWidget(event_, 0, 5, 1, 2);
    grid->addWidget(NameField(QStringLiteral("&Years"), years_, editor), 1, 0);
    grid->addWidget(years_, 1, 1);
    grid->addWidget(NameField(QStringLiteral("&Months"), months_, editor), 1, 2);
    grid->addWidget(months_, 1, 3);
    grid->addWidget(NameField(QStringLiteral("&Days"), days_, editor), 1, 4);
    grid->addWidget(days_, 1, 5);
    grid->addWidget(NameField(QStringLiteral("R&ule"), rule_, editor), 2, 0);
    grid->addWidget(rule_, 2, 1, 1, 3);
    grid->addWidget(add_, 2, 5, 1, 2);
    layout->addWidget(editor);

    // The person's records
    table_ = new QTableWidget(0, ColumnCount, central);
    table_->setObjectName(QStringLiteral("Records"));
    // One label for each of the ColumnCount columns. The printout reads these headers and the
    // cells from the table's model, so a column added here appears on paper as well.
    table_->setHorizontalHeaderLabels({QStringLiteral("Event"), QStringLiteral("Years"),
                                       QStringLiteral("Months"), QStringLiteral("Days"),
                                       QStringLiteral("Rule"), QStringLiteral("Births allowed")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control in the tab order instead of walking from cell to
    // cell.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column takes the width left over, in spite of the resize mode set for the columns
    // in general.
    table_->horizontalHeader()->setStretchLastSection(true);
    // Six rows at least, header and frame included; more as the window grows.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height()
                             + ShownRecordRows * table_->verticalHeader()->defaultSectionSize()
                             + 2 * table_->frameWidth());
    remove_ = new QPushButton(QStringLiteral("Re&move"), central);
    remove_->setAutoDefault(true);
    remove_->setObjectName(QStringLiteral("Remove"));
    remove_->setAccessibleName(QStringLiteral("Remove"));

    // The persons beside the records of the one selected
    auto* people = new QGridLayout;
    people->addWidget(NameField(QStringLiteral("Per&sons"), personsList_, central), 0, 0);
    people->addWidget(personsList_, 1, 0);
    auto* personButtons = new QGridLayout;
    personButtons->addWidget(newPerson_, 0, 0);
    personButtons->addWidget(renamePerson_, 0, 1);
    personButtons->addWidget(removePerson_, 1, 0, 1, 2);
    people->addLayout(personButtons, 2, 0);
    auto* recordsRow = new QHBoxLayout;
    recordsRow->addWidget(NameField(QStringLiteral("&Records"), table_, central));
    recordsRow->addStretch();
    recordsRow->addWidget(remove_);
    people->addLayout(recordsRow, 0, 1);
    // The table spans two rows, beside both the list of persons and the buttons under it, while
    // row 1 takes the spare height.
    people->addWidget(table_, 1, 1, 2, 1);
    people->setColumnStretch(1, 1);
    people->setRowStretch(1, 1);
    // Spare height is shared three parts to the persons and records and one part to the timeline,
    // which is added with a stretch of 1; the two group boxes have none.
    layout->addLayout(people, 3);

    // What the records allow
    auto* result = new QGroupBox(QStringLiteral("Birth dates"), central);
    auto* form = new QFormLayout(result);
    pattern_ = new QComboBox(result);
    pattern_->setObjectName(QStringLiteral("DatePattern"));
    // The entries keep the order of DateFmtPatterns, and the settings file stores the bare index.
    // Moving a pattern in that list would make a saved DatePattern mean another one.
    for (const std::string_view pattern : DateFmtPatterns) {
        pattern_->addItem(FromUtf8(pattern));
    }
    pattern_->setCurrentIndex(DefaultPattern);
    tolerance_ = new QSpinBox(result);
    tolerance_->setObjectName(QStringLiteral("Tolerance"));
    // This range is also the guard for values read from the settings file, as SetToleranceYears
    // passes them on untested.
    tolerance_->setRange(0, MaxToleranceYears);
    leftOut_ = new QLabel(result);
    leftOut_->setObjectName(QStringLiteral("LeftOut"));
    leftOut_->setWordWrap(true);
    earliest_ = new QLabel(result);
    earliest_->setObjectName(QStringLiteral("Earliest"));
    latest_ = new QLabel(result);
    latest_->setObjectName(QStringLiteral("Latest"));
    candidates_ = new QLabel(result);
    candidates_->setObjectName(QStringLiteral("Candidates"));
    candidates_->setWordWrap(true);
    phrase_ = new QLineEdit(result);
    phrase_->setObjectName(QStringLiteral("Phrase"));
    phrase_->setReadOnly(true);
    copy_ = new QPushButton(QStringLiteral("&Copy"), result);
    copy_->setAutoDefault(true);
    copy_->setObjectName(QStringLiteral("Copy"));
    copy_->setAccessibleName(QStringLiteral("Copy"));
    conflict_ = new QLabel(result);
    conflict_->setObjectName(QStringLiteral("Conflict"));
    conflict_->setWordWrap(true);
    conflict_->setAccessibleName(QStringLiteral("Conflict"));
    // Changes one role in a copy of the label's own palette, so the other colours stay as the
    // desktop has them.
    QPalette red = conflict_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    conflict_->setPalette(red);
    // Each of these texts can be marked and copied by hand; the Copy button takes the phrase
    // alone.
    for (QLabel* value : {earliest_, latest_, candidates_, conflict_, leftOut_}) {
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    auto* phraseRow = new QHBoxLayout;
    phraseRow->addWidget(phrase_, 1);
    phraseRow->addWidget(copy_);
    form->addRow(NameField(QStringLiteral("Date &pattern"), pattern_, result), pattern_);
    form->addRow(NameField(QStringLiteral("A&llow ± years"), tolerance_, result), tolerance_);
    form->addRow(NameField(QStringLiteral("Earliest"), earliest_, result), earliest_);
    form->addRow(NameField(QStringLiteral("Latest"), latest_, result), latest_);
    form->addRow(NameField(QStringLiteral("Candidates"), candidates_, result), candidates_);
    form->addRow(NameField(QStringLiteral("&GEDCOM phrase"), phrase_, result), phraseRow);
    form->addRow(NameField(QStringLiteral("Left out"), leftOut_, result), leftOut_);
    // Spans both columns without a caption, which is why its accessible name was set by hand
    // rather than by NameField.
    form->addRow(conflict_);
    layout->addWidget(result);

    timeline_ = new BirthTimeline(central);
    layout->addWidget(timeline_, 1);

    // Delete in the table removes the chosen record.
    auto* removeKey = new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut has widget context: it fires when the table itself has the focus, so Delete in
    // an age or date field still deletes text there.
    connect(removeKey, &QShortcut::activated, this, [this] { RunCommand([this] { RemoveClick(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { RunCommand([this] { AddClick(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { RunCommand([this] { RemoveClick(); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { RunCommand([this] { CopyClick(); }); });
    connect(newPerson_, &QPushButton::clicked, this, [this] { RunCommand([this] { NewPersonClick(); }); });
    connect(renamePerson_, &QPushButton::clicked, this,
            [this] { RunCommand([this] { RenamePersonClick(); }); });
    connect(removePerson_, &QPushButton::clicked, this,
            [this] { RunCommand([this] { RemovePersonClick(); }); });
    connect(personsList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, and may lie outside persons_ while the
        // two are being brought into step. A change that leaves the index as it was but puts
        // another person there is passed over here, so its author must call Recalculate.
        if (row >= 0 && row < static_cast<int>(persons_.size()) && row != current_) {
            current_ = row;
            RunCommand([this] { Recalculate(); });
        }
    });
    // A name typed over in the list; a blank one keeps the name it had.
    connect(personsList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // List rows and persons_ share their index, so the item's row finds the person. A row with
        // no person behind it is ignored.
        const int row = personsList_->row(item);
        if (row < 0 || row >= static_cast<int>(persons_.size())) {
            return;
        }
        // Drops spaces at both ends and folds those inside: "  Mary   Holt " becomes "Mary Holt".
        // A name of spaces alone becomes empty and leaves the kept name standing.
        const QString name = item->text().simplified();
        QString& kept = persons_[static_cast<std::size_t>(row)].Name;
        if (!name.isEmpty()) {
            kept = name;
        }
        if (item->text() != kept) {
            // Setting the text emits itemChanged again; the blocker stops that second round. The
            // view still repaints, because it listens to its model, whose signals are not blocked.
            const QSignalBlocker quiet(personsList_);
            item->setText(kept);
        }
    });
    connect(census_, &QComboBox::currentIndexChanged, this,
            [this] { RunCommand([this] { CensusChange(); }); });
    connect(pattern_, &QComboBox::currentIndexChanged, this,
            [this] { RunCommand([this] { Recalculate(); }); });
    connect(tolerance_, &QSpinBox::valueChanged, this, [this] { RunCommand([this] { Recalculate(); }); });

    // Tab follows this list, not the layout: the persons come first although they stand below the
    // record editor. A new control has to be entered here to get its place.
    QWidget* const order[] = {personsList_, newPerson_, renamePerson_, removePerson_, census_, event_,
                              years_,       months_,    days_,         rule_,         add_,    table_,
                              remove_,      pattern_,   tolerance_,    phrase_,       copy_};
    // Links neighbours in pairs, starting at 1 so that order[i - 1] exists: 17 controls make 16
    // links.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void BirthRangeWindow::CreateMenus()
{
    // Printout is called inside the callback, so paper gets the state of the window at that
    // moment, not the one it had when the menus were built.
    const PrintActions printing =
        AddPrintActions(*this, windowTitle(), QStringLiteral("Print Birth Range"),
                        [this](QPagedPaintDevice& device) { PrintBirthRange(Printout(), font(), device); });
    auto* close = new QAction(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    // Goes through close(), so closeEvent tells the store just as it does when the window is
    // closed by its frame or by Escape.
    connect(close, &QAction::triggered, this, &QWidget::close);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    file->addActions({printing.Print, printing.Preview});
    file->addSeparator();
    file->addAction(close);
    auto* help = new QAction(QStringLiteral("Birth Range &Help"), this);
    help->setObjectName(QStringLiteral("BirthRangeHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] { RunCommand([this] { HelpClick(); }); });
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("Help"));
    helpMenu->addAction(help);
    EnableMenuBarKeys(*this);
}

// Takes the answers as the labels show them, so paper has the same date pattern as the screen.
// Records and Timeline are borrowed pointers to this window's widgets: the result must be used
// while the window lives and its table stays unchanged.
BirthRangePrintout BirthRangeWindow::Printout() const
{
    BirthRangePrintout printout{.Person = persons_[static_cast<std::size_t>(current_)].Name,
                                .Records = table_->model(),
                                .Answer = {{QStringLiteral("Earliest"), earliest_->text()},
                                           {QStringLiteral("Latest"), latest_->text()},
                                           {QStringLiteral("Candidates"), candidates_->text()},
                                           {QStringLiteral("GEDCOM phrase"), phrase_->text()}},
                                .Conflict = conflict_->text(),
                                .Timeline = timeline_};
    // A best fit says so on paper, with what it left out.
    if (ToleranceYears() > 0) {
        // With a tolerance of 0 the answer has four rows; with 2 it has six, the fifth reading
        // "Allow ± years" and "2".
        printout.Answer.emplace_back(QStringLiteral("Allow ± years"), QString::number(ToleranceYears()));
        printout.Answer.emplace_back(QStringLiteral("Left out"), leftOut_->text());
    }
    return printout;
}

void BirthRangeWindow::EnableStorage(const QString& settingsFilePath)
{
    // Until this is called store_ is null, and showing, closing and destroying the window skip it.
    // The store gets its BeforeShow on the next change from hidden to visible, so call this before
    // the window is first shown.
    store_ = std::make_unique<BirthRangeStore>(*this, settingsFilePath);
}

void BirthRangeWindow::setVisible(bool visible)
{
    // isVisible still gives the old state, because the base class is called last. A show() on an
    // open window, as from ShowTool, therefore does not bother the store again and cannot replace
    // what the user has entered since.
    if (visible && !isVisible()) {
        // The main window's options are restored without telling anyone.
        RunCommand([this] { CalendarChange(); });
        if (store_) {
            RunCommand([this] { store_->BeforeShow(); });
        }
        // The pointer is null when storage was not enabled.
        placement_.BeforeShow(store_.get());
    }
    QMainWindow::setVisible(visible);
}

void BirthRangeWindow::ShowTool()
{
    // On a hidden window this runs the preparation in setVisible; on one already open it changes
    // nothing, and the next two calls bring it to the front.
    show();
    raise();
    activateWindow();
}

void BirthRangeWindow::closeEvent(QCloseEvent* event)
{
    // Closing is not refused, whatever becomes of the store's work afterwards.
    event->accept();
    if (store_) {
        RunCommand([this] { store_->CloseAccepted(); });
    }
}

// The fields leave Enter and Escape to the window, as on a dialog: Enter
// in the record being written adds it (a focused button takes Enter
// itself), Escape closes the window.
void BirthRangeWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad arrives with the keypad modifier set; without masking it out, that
    // key would fail the test for no modifiers.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no focused widget the ancestor test is false. Enter in the tables or the result fields
    // falls through to the base class.
    if (enter && mods == Qt::NoModifier && editor_->isAncestorOf(QApplication::focusWidget())) {
        event->accept();
        RunCommand([this] { AddClick(); });
        return;
    }
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void BirthRangeWindow::SetRecords(std::vector<WrittenRecord> records)
{
    // Replaces the whole list of the selected person. Assigning does not touch the controls, so
    // Recalculate has to follow.
    CurrentRecords() = std::move(records);
    Recalculate();
}

void BirthRangeWindow::SetHelpRequest(std::function<void(const QString&, QWidget*)> request)
{
    helpRequest_ = std::move(request);
}

void BirthRangeWindow::HelpClick()
{
    // Calling an empty std::function throws, so F1 does nothing until a request has been set.
    if (helpRequest_) {
        helpRequest_(QString::fromLatin1(HelpKeyword), this);
    }
}

int BirthRangeWindow::PatternIndex() const
{
    return pattern_->currentIndex();
}

void BirthRangeWindow::SetPatternIndex(int index)
{
    // The index may come from a hand-edited settings file: -1, or a number past the last pattern,
    // falls back to DefaultPattern. The box signals a change only when the index really differs,
    // and that signal runs Recalculate.
    pattern_->setCurrentIndex(index >= 0 && index < pattern_->count() ? index : DefaultPattern);
}

int BirthRangeWindow::ToleranceYears() const
{
    return tolerance_->value();
}

void BirthRangeWindow::SetToleranceYears(int years)
{
    tolerance_->setValue(years); // the box holds it to 0 .. MaxToleranceYears
}

void BirthRangeWindow::CensusChange()
{
    const int index = census_->currentIndex();
    // Returning to index 0 opens the field again but leaves the last census's day and rule in
    // place, ready to be altered.
    event_->setEnabled(index == 0);
    if (index > 0) {
        // The census's day stands in the event field, as the field writes dates.
        const CensusPreset& preset = CensusPresets()[static_cast<std::size_t>(index - 1)];
        // The census proposes its rule; the box stays open to another choice, and RecordFromEditor
        // reads the box, not the preset.
        rule_->setCurrentIndex(rule_->findData(static_cast<int>(preset.Rule)));
        const DaySerial day = DaySerialOfValidYmd(preset.Day.Year, preset.Day.Month, preset.Day.Day);
        // This text is for display: while a census is chosen the record takes its code as event.
        // InForce is dereferenced untested, so a calendar source has to fill it.
        event_->SetFieldText(
            QString::fromStdU32String(FieldTextFromDate(day, settings_, *CalendarInForce().InForce)));
    }
}

// The controls are the record's cells, read as `chronika-calc range` reads
// a row (RecordFromCells); a record that does not read is refused with its
// reason, and nothing is added.
WrittenRecord BirthRangeWindow::RecordFromEditor() const
{
    const std::string census =
        census_->currentIndex() > 0 ? census_->currentData().toString().toStdString() : std::string();
    // The blank template "  /  /    " is no date at all.
    const QString eventText = event_->text();
    // One digit makes it a date: "  /  /    " turns into an empty event, while "  /03/1851" is
    // passed on as written to be read or refused.
    const bool eventBlank =
        std::none_of(eventText.begin(), eventText.end(), [](QChar c) { return c.isDigit(); });
    const std::string event = eventBlank ? std::string() : eventText.toStdString();
    const std::string years = years_->text().toStdString();
    const std::string months = months_->text().toStdString();
    const std::string days = days_->text().toStdString();
    const std::string_view rule = AgeRuleName(static_cast<AgeRule>(rule_->currentData().toInt()));
    // A census takes precedence over the event field. The cells are views into the local strings
    // above, which therefore have to outlive the call to RecordFromCells; do not build them from
    // temporaries.
    const RecordCells cells{.Event = census.empty() ? std::string_view(event) : std::string_view(census),
                            .Years = years,
                            .Months = months,
                            .Days = days,
                            .Rule = rule};
    const CalendarOptions calendar = CalendarInForce();
    // The clock is asked for every record, so a window left open over New Year works with the new
    // year.
    const DateContext context{
        .Settings = &settings_, .CurrentYear = YmdFromDaySerial(today_()).Year, .Calendar = calendar.InForce};
    return RecordFromCells(cells, context).Record;
}

CalendarOptions BirthRangeWindow::CalendarInForce() const
{
    // Asked anew at each use and not kept, so a changed option counts at once for the next record.
    // Without a source the default options apply.
    return calendarSource_ ? calendarSource_() : CalendarOptions{};
}

void BirthRangeWindow::SetCalendarSource(std::function<CalendarOptions()> source)
{
    calendarSource_ = std::move(source);
    // Brings the event field and the results into line with the new source at once, without
    // waiting for the next show.
    CalendarChange();
}

void BirthRangeWindow::CalendarChange()
{
    // The field gets the changeover first; Recalculate then renews what the window shows of the
    // records.
    event_->SetChangeover(*CalendarInForce().InForce);
    Recalculate();
}

void BirthRangeWindow::AddClick()
{
    // The editor is read before the list grows, so a refusal by exception leaves the records, the
    // table and the selection as they were.
    CurrentRecords().push_back(RecordFromEditor());
    Recalculate();
    // The new row has to be in the table before it can be selected, hence after Recalculate.
    // Selecting it also lets Remove take back a mistaken entry straight away.
    table_->selectRow(static_cast<int>(Records().size()) - 1);
}

void BirthRangeWindow::RemoveClick()
{
    std::vector<WrittenRecord>& records = CurrentRecords();
    // The row is -1 when nothing is chosen. It is used directly as an index into the records, so
    // the table must list them in their stored order.
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(records.size())) {
        return;
    }
    records.erase(records.begin() + row);
    Recalculate();
    if (!records.empty()) {
        // Selects the record that moved up, or the new last one: of three records, removing row 0
        // selects row 0 again and removing row 2 selects row 1. Repeated Delete thus works through
        // the list.
        table_->selectRow(std::min(row, static_cast<int>(records.size()) - 1));
    }
}

void BirthRangeWindow::CopyClick()
{
    QApplication::clipboard()->setText(phrase_->text());
}

} // namespace chronika
