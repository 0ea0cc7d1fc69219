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
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/birth_records.h"
#include "calc/calculation.h"
#include "calc/bracket_text.h"
#include "calc/census_presets.h"
#include "calc/date_patterns.h"
#include "calc/date_text_in_force.h"
#include "calc/field_date_text.h"
#include "calc/gedcom_date.h"
#include "calc/record_cells.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/menu_bar_keys.h"
#include "ui/base/print_commands.h"
#include "ui/birth_range/birth_range_store.h"
#include "ui/birth_range/birth_timeline.h"
#include "ui/birth_range/rule_words.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

namespace chronika {

namespace {

// The pattern of a first run: "01 Jan 1901".
constexpr int DefaultPattern = 1;
constexpr int DesignedWidth = 760;
constexpr int DesignedHeight = 720;
// The records table shows at least this many rows, whatever the window's size.
constexpr int ShownRecordRows = 6;

enum TableColumn { EventColumn, YearsColumn, MonthsColumn, DaysColumn, RuleColumn, BirthsColumn, ColumnCount };

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that names its field: its text is the field's accessible name
// (without the access key's "&"), and the access key moves to the field.
QLabel* NameField(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    QString name = caption;
    name.remove(QLatin1Char('&'));
    field->setAccessibleName(name);
    return label;
}

QPushButton* MakeButton(const QString& text, const QString& objectName, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    return button;
}

// "Person 3": the first "Person N" no person is called yet.
QString UnusedPersonName(const std::vector<BirthRangePerson>& persons)
{
    for (std::size_t n = persons.size() + 1;; ++n) {
        const QString name = QStringLiteral("Person %1").arg(n);
        if (std::none_of(persons.begin(), persons.end(), [&name](const BirthRangePerson& p) { return p.Name == name; })) {
            return name;
        }
    }
}

// "2 years 0 months 9 days", as Age at Event counts from the one to the other.
QString SpanWords(DaySerial from, DaySerial to)
{
    const AgeSpan span = CountAgeOfDays(YmdFromDaySerial(from), YmdFromDaySerial(to));
    const auto part = [](std::int32_t n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    return part(span.Years, "year", "years") + QLatin1Char(' ') + part(span.Months, "month", "months")
           + QLatin1Char(' ') + part(span.Days, "day", "days");
}

QString AgeText(const WrittenRecord& record)
{
    return record.Rule == AgeRule::Bracket ? FromUtf8(BracketText(record.Age))
                                           : QString::number(record.Age.Years);
}

} // namespace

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
    if (store_) {
        RunCommand([this] { store_->ShutDown(); });
    }
}

int BirthRangeWindow::Scaled(int pixels) const
{
    return qRound(pixels * DesignScale(*screen()));
}

void BirthRangeWindow::CreateControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    // The persons
    personsList_ = new QListWidget(central);
    personsList_->setObjectName(QStringLiteral("Persons"));
    personsList_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    newPerson_ = MakeButton(QStringLiteral("Ne&w person"), QStringLiteral("NewPerson"), QStringLiteral("New person"),
                            central);
    renamePerson_ = MakeButton(QStringLiteral("R&ename"), QStringLiteral("RenamePerson"),
                               QStringLiteral("Rename person"), central);
    removePerson_ = MakeButton(QStringLiteral("Rem&ove person"), QStringLiteral("RemovePerson"),
                               QStringLiteral("Remove person"), central);

    // The record being written
    auto* editor = new QGroupBox(QStringLiteral("Record"), central);
    editor_ = editor;
    auto* grid = new QGridLayout(editor);
    census_ = new QComboBox(editor);
    census_->setObjectName(QStringLiteral("Census"));
    census_->addItem(QStringLiteral("Event date below"));
    // "England and Wales 1851, 30 March": the day each census counted.
    for (const CensusPreset& preset : CensusPresets()) {
        const QString day = QStringLiteral("%1 %2").arg(preset.Day.Day).arg(
            FromUtf8(settings_.LongMonthNames[static_cast<std::size_t>(preset.Day.Month - 1)]));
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
        rule_->addItem(RuleWords(wording.Rule), static_cast<int>(wording.Rule));
        rule_->setItemData(rule_->count() - 1, RuleToolTip(wording.Rule), Qt::ToolTipRole);
    }
    rule_->setCurrentIndex(rule_->findData(static_cast<int>(AgeRule::Years)));
    // The closed list tells what its choice means, as each open entry does.
    const auto tellRule = [this] { rule_->setToolTip(rule_->currentData(Qt::ToolTipRole).toString()); };
    connect(rule_, &QComboBox::currentIndexChanged, this, tellRule);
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
    table_->setHorizontalHeaderLabels({QStringLiteral("Event"), QStringLiteral("Years"), QStringLiteral("Months"),
                                       QStringLiteral("Days"), QStringLiteral("Rule"),
                                       QStringLiteral("Births allowed")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
    auto* personButtons = new QHBoxLayout;
    personButtons->addWidget(newPerson_);
    personButtons->addWidget(renamePerson_);
    personButtons->addWidget(removePerson_);
    people->addLayout(personButtons, 2, 0);
    auto* recordsRow = new QHBoxLayout;
    recordsRow->addWidget(NameField(QStringLiteral("&Records"), table_, central));
    recordsRow->addStretch();
    recordsRow->addWidget(remove_);
    people->addLayout(recordsRow, 0, 1);
    people->addWidget(table_, 1, 1, 2, 1);
    people->setColumnStretch(1, 1);
    people->setRowStretch(1, 1);
    layout->addLayout(people, 3);

    // What the records allow
    auto* result = new QGroupBox(QStringLiteral("Birth dates"), central);
    auto* form = new QFormLayout(result);
    pattern_ = new QComboBox(result);
    pattern_->setObjectName(QStringLiteral("DatePattern"));
    for (const std::string_view pattern : DateFmtPatterns) {
        pattern_->addItem(FromUtf8(pattern));
    }
    pattern_->setCurrentIndex(DefaultPattern);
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
    QPalette red = conflict_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    conflict_->setPalette(red);
    for (QLabel* value : {earliest_, latest_, candidates_, conflict_}) {
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    auto* phraseRow = new QHBoxLayout;
    phraseRow->addWidget(phrase_, 1);
    phraseRow->addWidget(copy_);
    form->addRow(NameField(QStringLiteral("Date &pattern"), pattern_, result), pattern_);
    form->addRow(NameField(QStringLiteral("Earliest"), earliest_, result), earliest_);
    form->addRow(NameField(QStringLiteral("Latest"), latest_, result), latest_);
    form->addRow(NameField(QStringLiteral("Candidates"), candidates_, result), candidates_);
    form->addRow(NameField(QStringLiteral("&GEDCOM phrase"), phrase_, result), phraseRow);
    form->addRow(conflict_);
    layout->addWidget(result);

    timeline_ = new BirthTimeline(central);
    layout->addWidget(timeline_, 1);

    // Delete in the table removes the chosen record.
    auto* removeKey = new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, [this] { RunCommand([this] { RemoveClick(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { RunCommand([this] { AddClick(); }); });
    connect(remove_, &QPushButton::clicked, this, [this] { RunCommand([this] { RemoveClick(); }); });
    connect(copy_, &QPushButton::clicked, this, [this] { RunCommand([this] { CopyClick(); }); });
    connect(newPerson_, &QPushButton::clicked, this, [this] { RunCommand([this] { NewPersonClick(); }); });
    connect(renamePerson_, &QPushButton::clicked, this, [this] { RunCommand([this] { RenamePersonClick(); }); });
    connect(removePerson_, &QPushButton::clicked, this, [this] { RunCommand([this] { RemovePersonClick(); }); });
    connect(personsList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(persons_.size()) && row != current_) {
            current_ = row;
            RunCommand([this] { Recalculate(); });
        }
    });
    // A name typed over in the list; a blank one keeps the name it had.
    connect(personsList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = personsList_->row(item);
        if (row < 0 || row >= static_cast<int>(persons_.size())) {
            return;
        }
        const QString name = item->text().simplified();
        QString& kept = persons_[static_cast<std::size_t>(row)].Name;
        if (!name.isEmpty()) {
            kept = name;
        }
        if (item->text() != kept) {
            const QSignalBlocker quiet(personsList_);
            item->setText(kept);
        }
    });
    connect(census_, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { CensusChange(); }); });
    connect(pattern_, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { Recalculate(); }); });

    QWidget* const order[] = {personsList_, newPerson_, renamePerson_, removePerson_, census_, event_, years_, months_, days_, rule_, add_, table_, remove_,
                              pattern_, phrase_, copy_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void BirthRangeWindow::CreateMenus()
{
    const PrintActions printing = AddPrintActions(
        *this, windowTitle(), QStringLiteral("Print Birth Range"),
        [this](QPagedPaintDevice& device) { PrintBirthRange(Printout(), font(), device); });
    auto* close = new QAction(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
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

BirthRangePrintout BirthRangeWindow::Printout() const
{
    return {.Person = persons_[static_cast<std::size_t>(current_)].Name,
            .Records = table_->model(),
            .Answer = {{QStringLiteral("Earliest"), earliest_->text()},
                       {QStringLiteral("Latest"), latest_->text()},
                       {QStringLiteral("Candidates"), candidates_->text()},
                       {QStringLiteral("GEDCOM phrase"), phrase_->text()}},
            .Conflict = conflict_->text(),
            .Timeline = timeline_};
}

void BirthRangeWindow::EnableStorage(const QString& settingsFilePath)
{
    store_ = std::make_unique<BirthRangeStore>(*this, settingsFilePath);
}

void BirthRangeWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The main window's options are restored without telling anyone.
        RunCommand([this] { CalendarChange(); });
        if (store_) {
            RunCommand([this] { store_->BeforeShow(); });
        }
        placement_.BeforeShow(store_.get());
    }
    QMainWindow::setVisible(visible);
}

void BirthRangeWindow::ShowTool()
{
    show();
    raise();
    activateWindow();
}

void BirthRangeWindow::closeEvent(QCloseEvent* event)
{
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
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
    CurrentRecords() = std::move(records);
    Recalculate();
}

void BirthRangeWindow::SetHelpRequest(std::function<void(const QString&, QWidget*)> request)
{
    helpRequest_ = std::move(request);
}

void BirthRangeWindow::HelpClick()
{
    if (helpRequest_) {
        helpRequest_(QString::fromLatin1(HelpKeyword), this);
    }
}

void BirthRangeWindow::SetPersons(std::vector<BirthRangePerson> persons, int current)
{
    if (persons.empty()) {
        persons.push_back({UnusedPersonName({}), {}});
    }
    persons_ = std::move(persons);
    current_ = current >= 0 && current < static_cast<int>(persons_.size()) ? current : 0;
    ShowPersons();
    Recalculate();
}

// The list is written anew from persons_, its signals held back meanwhile.
void BirthRangeWindow::ShowPersons()
{
    const QSignalBlocker quiet(personsList_);
    personsList_->clear();
    for (const BirthRangePerson& person : persons_) {
        auto* item = new QListWidgetItem(person.Name, personsList_);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    personsList_->setCurrentRow(current_);
    removePerson_->setEnabled(persons_.size() > 1 || !persons_.front().Records.empty());
}

void BirthRangeWindow::AddPerson(BirthRangePerson person)
{
    persons_.push_back(std::move(person));
    current_ = static_cast<int>(persons_.size()) - 1;
    ShowPersons();
    Recalculate();
}

void BirthRangeWindow::NewPersonClick()
{
    AddPerson({UnusedPersonName(persons_), {}});
    RenamePersonClick();
}

void BirthRangeWindow::RenamePersonClick()
{
    QListWidgetItem* item = personsList_->item(current_);
    personsList_->setFocus(Qt::OtherFocusReason);
    personsList_->scrollToItem(item);
    personsList_->editItem(item);
}

void BirthRangeWindow::RemovePersonClick()
{
    persons_.erase(persons_.begin() + current_);
    SetPersons(std::move(persons_), std::min(current_, static_cast<int>(persons_.size()) - 1));
}

void BirthRangeWindow::OpenPerson(const QString& name, const std::vector<AgeRecordTexts>& records)
{
    BirthRangePerson person{name.simplified().isEmpty() ? UnusedPersonName(persons_) : name.simplified(), {}};
    const DateContext context{.Settings = &settings_, .CurrentYear = YmdFromDaySerial(today_()).Year,
                              .Calendar = CalendarInForce().InForce};
    QStringList refused;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const AgeRecordTexts& texts = records[i];
        const std::string event = texts.Event.toStdString();
        const std::string years = texts.Years.toStdString();
        const std::string months = texts.Months.toStdString();
        const std::string days = texts.Days.toStdString();
        const std::string rule = texts.Rule.toStdString();
        try {
            person.Records.push_back(
                RecordFromCells({.Event = event, .Years = years, .Months = months, .Days = days, .Rule = rule}, context)
                    .Record);
        } catch (const RecordCellFailure& failure) {
            refused << QStringLiteral("record %1 (%2): %3")
                           .arg(i + 1)
                           .arg(FromUtf8(RecordCellName(failure.Cell())), QString::fromUtf8(failure.what()));
        }
    }
    // Shown first: a first showing reads the stored persons, which would
    // otherwise take the new one's place.
    ShowTool();
    AddPerson(std::move(person));
    // The person is kept with what did read; what did not is said, not lost silently.
    if (!refused.isEmpty()) {
        throw Failure(QStringLiteral("%1: left out %2").arg(persons_.back().Name, refused.join(QStringLiteral("; "))).toStdString());
    }
}

int BirthRangeWindow::PatternIndex() const
{
    return pattern_->currentIndex();
}

void BirthRangeWindow::SetPatternIndex(int index)
{
    pattern_->setCurrentIndex(index >= 0 && index < pattern_->count() ? index : DefaultPattern);
}

void BirthRangeWindow::CensusChange()
{
    const int index = census_->currentIndex();
    event_->setEnabled(index == 0);
    if (index > 0) {
        // The census's day stands in the event field, as the field writes dates.
        const CensusPreset& preset = CensusPresets()[static_cast<std::size_t>(index - 1)];
        rule_->setCurrentIndex(rule_->findData(static_cast<int>(preset.Rule)));
        const DaySerial day = DaySerialOfValidYmd(preset.Day.Year, preset.Day.Month, preset.Day.Day);
        event_->SetFieldText(QString::fromStdU32String(FieldTextFromDate(day, settings_, *CalendarInForce().InForce)));
    }
}

// The controls are the record's cells, read as `chronika-calc range` reads
// a row (RecordFromCells); a record that does not read is refused with its
// reason, and nothing is added.
WrittenRecord BirthRangeWindow::RecordFromEditor() const
{
    const std::string census = census_->currentIndex() > 0 ? census_->currentData().toString().toStdString()
                                                           : std::string();
    // The blank template "  /  /    " is no date at all.
    const QString eventText = event_->text();
    const bool eventBlank = std::none_of(eventText.begin(), eventText.end(), [](QChar c) { return c.isDigit(); });
    const std::string event = eventBlank ? std::string() : eventText.toStdString();
    const std::string years = years_->text().toStdString();
    const std::string months = months_->text().toStdString();
    const std::string days = days_->text().toStdString();
    const std::string_view rule = AgeRuleName(static_cast<AgeRule>(rule_->currentData().toInt()));
    const RecordCells cells{.Event = census.empty() ? std::string_view(event) : std::string_view(census),
                            .Years = years, .Months = months, .Days = days, .Rule = rule};
    const CalendarOptions calendar = CalendarInForce();
    const DateContext context{.Settings = &settings_, .CurrentYear = YmdFromDaySerial(today_()).Year,
                              .Calendar = calendar.InForce};
    return RecordFromCells(cells, context).Record;
}

CalendarOptions BirthRangeWindow::CalendarInForce() const
{
    return calendarSource_ ? calendarSource_() : CalendarOptions{};
}

void BirthRangeWindow::SetCalendarSource(std::function<CalendarOptions()> source)
{
    calendarSource_ = std::move(source);
    CalendarChange();
}

void BirthRangeWindow::CalendarChange()
{
    event_->SetChangeover(*CalendarInForce().InForce);
    Recalculate();
}

void BirthRangeWindow::AddClick()
{
    CurrentRecords().push_back(RecordFromEditor());
    Recalculate();
    table_->selectRow(static_cast<int>(Records().size()) - 1);
}

void BirthRangeWindow::RemoveClick()
{
    std::vector<WrittenRecord>& records = CurrentRecords();
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(records.size())) {
        return;
    }
    records.erase(records.begin() + row);
    Recalculate();
    if (!records.empty()) {
        table_->selectRow(std::min(row, static_cast<int>(records.size()) - 1));
    }
}

void BirthRangeWindow::CopyClick()
{
    QApplication::clipboard()->setText(phrase_->text());
}

QString BirthRangeWindow::DateText(DaySerial day) const
{
    return FromUtf8(
        TextInForce(DateFmtPatterns[static_cast<std::size_t>(PatternIndex())], day, settings_, CalendarInForce()));
}

QString BirthRangeWindow::SetText(const BirthSet& set) const
{
    if (set.IsEmpty()) {
        return QStringLiteral("none");
    }
    if (set.First() == set.Last()) {
        return DateText(set.First());
    }
    return DateText(set.First()) + QStringLiteral(" to ") + DateText(set.Last());
}

// "records 1 and 2 are 740 days apart, 2 years 0 months 9 days: BET 31 MAR
// 1805 AND 30 MAR 1806; BET 8 APR 1808 AND 7 APR 1809"; the span runs from
// the last day the earlier record allows over the gap.
QString BirthRangeWindow::ConflictWords(const RecordsConflict& conflict) const
{
    if (conflict.First == conflict.Second) {
        return FromUtf8(ConflictText(conflict, "record"));
    }
    const DaySerial from = std::min(conflict.FirstSet.Last(), conflict.SecondSet.Last());
    const DaySerial to = from + static_cast<DaySerial>(conflict.DaysApart);
    std::string phrases;
    AppendGedcomPhrase(phrases, conflict.FirstSet);
    phrases += "; ";
    AppendGedcomPhrase(phrases, conflict.SecondSet);
    return QStringLiteral("records %1 and %2 are %3 %4 apart, %5: %6")
        .arg(conflict.First)
        .arg(conflict.Second)
        .arg(conflict.DaysApart)
        .arg(conflict.DaysApart == 1 ? QStringLiteral("day") : QStringLiteral("days"), SpanWords(from, to),
             FromUtf8(phrases));
}

void BirthRangeWindow::Recalculate()
{
    const std::vector<WrittenRecord>& records = Records();
    removePerson_->setEnabled(persons_.size() > 1 || !records.empty());
    BirthRecords combined;
    std::vector<BirthSet> sets;
    table_->setRowCount(static_cast<int>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const WrittenRecord& record = records[i];
        sets.push_back(BirthSetOfRecord(record));
        combined.Add(sets.back(), i + 1);
        const CensusPreset* census = CensusPresetByCode(record.Census);
        const Ymd event = EventOf(record);
        const QString eventText = DateText(static_cast<DaySerial>(DaySerialOfValidYmd(event.Year, event.Month, event.Day)));
        const QString cells[ColumnCount] = {
            census != nullptr ? FromUtf8(census->Caption) + QStringLiteral(", ") + eventText : eventText,
            AgeText(record),
            QString::number(record.Age.Months),
            QString::number(record.Age.Days),
            RuleWords(record.Rule),
            SetText(sets.back()),
        };
        for (int column = 0; column < ColumnCount; ++column) {
            table_->setItem(static_cast<int>(i), column, new QTableWidgetItem(cells[column]));
        }
    }

    // Every value shown comes from the summary `range` writes its line from.
    PersonSummary summary;
    SummarizeRecords(combined, summary, GedcomWriting{.Calendar = CalendarInForce().InForce});
    earliest_->setText(summary.HasAnswer() ? DateText(summary.Earliest()) : QString());
    latest_->setText(summary.HasAnswer() ? DateText(summary.Latest()) : QString());
    QStringList days;
    for (std::size_t k = 0; k < summary.CandidateCount; ++k) {
        days << DateText(summary.Candidates[k]);
    }
    candidates_->setText(!summary.HasAnswer()      ? QString()
                         : summary.CandidateCount > 0 ? days.join(QStringLiteral(", "))
                                                      : QStringLiteral("%1 days").arg(summary.DayCount));
    phrase_->setText(FromUtf8(summary.Phrase));
    copy_->setEnabled(summary.HasAnswer());
    const std::optional<RecordsConflict>& conflict = summary.Conflict;
    QString conflictText;
    if (conflict) {
        conflictText = QStringLiteral("Conflict: ") + ConflictWords(*conflict);
    }
    conflict_->setText(conflictText);
    conflict_->setVisible(conflict.has_value());

    std::vector<BirthTimeline::Bar> bars;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::uint64_t label = i + 1;
        const bool conflicting = conflict && (conflict->First == label || conflict->Second == label);
        bars.push_back({QString::number(label), sets[i], conflicting});
    }
    timeline_->SetBars(std::move(bars), summary.Common);
}

} // namespace chronika
