// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/chronika_fm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>

#include "calc/calc_fields.h"
#include "calc/calc_modes.h"
#include "calc/calculation.h"
#include "calc/date_patterns.h"
#include "calc/date_text_in_force.h"
#include "calc/log_line.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/menu_bar_keys.h"
#include "ui/base/tool_window_port.h"
#include "ui/base/window_ports.h"
#include "ui/calendars/calendars_window.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/menu_shortcut_filter.h"
#include "ui/main/mode_tab_bar.h"
#include "ui/main/old_style_menu.h"
#include "ui/main/sectioned_form_storage.h"

namespace chronika {

namespace {

// Places and sizes in pixels at 96 dpi; everything is scaled by the screen's
// logical dpi. The designed outer size 239 x 258 is a 4-pixel frame on each
// side, a 19-pixel title bar, the menu bar and a client area of 231 x 211.
constexpr int DesignedLeft = 224;
constexpr int DesignedTop = 98;
constexpr int ClientWidth = 231;
constexpr int ClientHeight = 211;
constexpr int TabHeight = 25;
constexpr int TabWidth = 72;
constexpr int TabCaptionPadding = 3;
constexpr int AnswerHeight = 26;
constexpr int StatusBarHeight = 19;
constexpr int FieldHeight = 21;
constexpr int ButtonSize = 25;
constexpr int ButtonIconSize = 19;

const QString StartStatusText = QStringLiteral("Please select calculation type");

// The window's words for each mode (tab index = CalcMode); the fields a
// tab enables and shows are those its mode reads (calc/calc_modes.h).
constexpr const char* StatusTexts[] = { // each ends in one blank
    "Please Enter Birth and Event Dates ",
    "Please Enter Event Date and Age at Event ",
    "Please Enter Birth Date and Age ",
};
static_assert(std::size(StatusTexts) == CalcModes.size());

// Under Old Style dates, which typed dates were read as Julian.
QString JulianReadingNote(const QStringList& fields)
{
    if (fields.size() > 1)
        return QStringLiteral("Both dates read as Julian (O.S.)");
    return fields.front() + QStringLiteral(" date read as Julian (O.S.)");
}

CalcMode ModeOfTab(int tab)
{
    return static_cast<CalcMode>(qBound(0, tab, static_cast<int>(CalcModes.size()) - 1));
}

QLabel* AddLabel(const QString& text, const char* name, QWidget* parent, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    label->adjustSize();
    return label;
}

// A control's accessible name is its label's text as read: no access-key
// ampersand, runs of blanks as one ("Date Of  Birth" is "Date Of Birth").
// The label becomes the control's buddy, so screen readers relate the two.
void NameAfterLabel(QWidget* control, QLabel* label)
{
    label->setBuddy(control);
    control->setAccessibleName(QString(label->text()).remove(u'&').simplified());
}

QWidget* AddPanel(const char* name, QWidget* parent, QRect place)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(place);
    return panel;
}

} // namespace

TChronikaFm::TChronikaFm(const RegionalSettings& settings, TodayClock today, HelpMenuPort* help,
                         QWidget* parent)
    : QMainWindow(parent), settings_(settings), today_(std::move(today)), help_(help)
{
    setObjectName(QStringLiteral("ChronikaFm"));
    setWindowTitle(QStringLiteral("Chronika"));
    // Sizeable, with a system menu and a minimize box but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    scale_ = screen()->logicalDotsPerInch() / 96.0;

    setFont(DesignFont(font()));

    CreateControls();
    CreateActions();
    CreateMenus();
    EnableMenuBarKeys(*this);
    SetTabOrder();
    FormCreate();

    move(Scaled(DesignedLeft), Scaled(DesignedTop));
    resize(Scaled(ClientWidth), menuBar()->sizeHint().height() + Scaled(ClientHeight));
}

int TChronikaFm::Scaled(int pixels) const
{
    return qRound(pixels * scale_);
}

void TChronikaFm::CreateControls()
{
    const auto rect = [this](int left, int top, int width, int height) {
        return QRect(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
    };
    const auto point = [this](int left, int top) { return QPoint(Scaled(left), Scaled(top)); };

    auto* client = new QWidget(this);
    auto* clientLayout = new QGridLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    setCentralWidget(client);

    // Everything above the answer panel stands at fixed places; a hidden
    // panel leaves its place empty.
    auto* form = new QWidget(client);
    clientLayout->addWidget(form, 0, 0);

    panelBirth_ = AddPanel("PanelBirth", form, rect(0, 24, 193, 33));
    QLabel* birthLabel =
        AddLabel(QStringLiteral("Date Of  Birth"), "BirthLabel", panelBirth_, point(0, 4));
    birth_ = new DateField(settings_, today_, WeekendColumns::SaturdayAndSunday, panelBirth_);
    birth_->setObjectName(QStringLiteral("Birth"));
    birth_->setGeometry(rect(72, 4, 121, FieldHeight));
    NameAfterLabel(birth_, birthLabel);

    panelEvent_ = AddPanel("PanelEvent", form, rect(0, 56, 193, 33));
    QLabel* eventLabel =
        AddLabel(QStringLiteral("Date Of Event"), "EventLabel", panelEvent_, point(0, 4));
    event_ = new DateField(settings_, today_, WeekendColumns::SundayOnly, panelEvent_);
    event_->setObjectName(QStringLiteral("Event"));
    event_->setGeometry(rect(72, 4, 121, FieldHeight));
    NameAfterLabel(event_, eventLabel);

    panelAge_ = AddPanel("PanelAge", form, rect(0, 88, 225, 41));
    AddLabel(QStringLiteral("Age at Event"), "Label3", panelAge_, point(0, 12));
    years_ = new AgeField(YearsFieldRange.Min, YearsFieldRange.Max, panelAge_);
    years_->setObjectName(QStringLiteral("Years"));
    years_->setGeometry(rect(80, 16, 49, FieldHeight));
    months_ = new AgeField(MonthsFieldRange.Min, MonthsFieldRange.Max, panelAge_);
    months_->setObjectName(QStringLiteral("Months"));
    months_->setGeometry(rect(136, 16, 41, FieldHeight));
    days_ = new AgeField(DaysFieldRange.Min, DaysFieldRange.Max, panelAge_);
    days_->setObjectName(QStringLiteral("Days"));
    days_->setGeometry(rect(184, 16, 41, FieldHeight));
    // The titles stand over the fields' top edges: drawn after them, so that
    // their descenders are not cut off.
    NameAfterLabel(years_, AddLabel(QStringLiteral("Years"), "YearsLabel", panelAge_, point(80, 4)));
    NameAfterLabel(months_,
                   AddLabel(QStringLiteral("Months"), "MonthsLabel", panelAge_, point(136, 4)));
    NameAfterLabel(days_, AddLabel(QStringLiteral("Days"), "DaysLabel", panelAge_, point(185, 4)));
    // The group's title describes all three.
    for (AgeField* field : {years_, months_, days_})
        field->setAccessibleDescription(QStringLiteral("Age at Event"));

    QLabel* formatLabel = AddLabel(QStringLiteral("Format"), "Label1", form, point(0, 136));
    formatLabel->setWordWrap(true);
    dateExt_ = new QComboBox(form);
    dateExt_->setObjectName(QStringLiteral("DateExt"));
    for (const auto qualifier : DateExtQualifiers)
        dateExt_->addItem(QString::fromUtf8(qualifier.data(), qsizetype(qualifier.size())));
    dateExt_->setGeometry(rect(40, 136, 49, FieldHeight));
    dateFmt_ = new QComboBox(form);
    dateFmt_->setObjectName(QStringLiteral("DateFmt"));
    for (const auto pattern : DateFmtPatterns)
        dateFmt_->addItem(QString::fromUtf8(pattern.data(), qsizetype(pattern.size())));
    dateFmt_->setGeometry(rect(96, 136, 129, FieldHeight));
    // The list is narrower than its longest patterns ("dddd mmmm dd yyyyy");
    // its drop-down opens wide enough to show every entry whole.
    QAbstractItemView* patterns = dateFmt_->view();
    patterns->setMinimumWidth(patterns->sizeHintForColumn(0) + 2 * patterns->frameWidth()
                              + (dateFmt_->count() > dateFmt_->maxVisibleItems()
                                     ? patterns->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                     : 0));
    // Nothing is selected until the user or the stored settings pick an
    // entry: the empty pattern and the empty qualifier.
    dateExt_->setCurrentIndex(-1);
    dateFmt_->setCurrentIndex(-1);
    // One label, "Format", stands before both lists: it is the qualifier's
    // buddy (the first in the Tab order), and each list's name says which
    // part of the format it holds.
    formatLabel->setBuddy(dateExt_);
    dateExt_->setAccessibleName(QStringLiteral("Format qualifier"));
    dateFmt_->setAccessibleName(QStringLiteral("Format date pattern"));

    // The tab bar lies over the top edge of the form: the panels below it
    // start one pixel under its bottom edge.
    tabControl_ = new ModeTabBar(QSize(Scaled(TabWidth), Scaled(TabHeight)),
                                 Scaled(TabCaptionPadding), client);
    tabControl_->setObjectName(QStringLiteral("TabControl"));
    for (const char* caption : {"&Age at Event", "&Birth Date", "&Event Date"})
        tabControl_->addTab(QString::fromLatin1(caption));
    tabControl_->setCurrentIndex(ModeBirthDate);
    tabControl_->setFixedHeight(Scaled(TabHeight));
    clientLayout->addWidget(tabControl_, 0, 0, Qt::AlignTop);
    tabControl_->raise();

    auto* answerPanel = new QFrame(client);
    answer_ = answerPanel;
    answerPanel->setObjectName(QStringLiteral("Answer"));
    answerPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    answerPanel->setFixedHeight(Scaled(AnswerHeight));
    clientLayout->addWidget(answerPanel, 1, 0);
    clientLayout->setRowStretch(0, 1);

    const QSize iconSize(Scaled(ButtonIconSize), Scaled(ButtonIconSize));
    updateButton_ = new QPushButton(QIcon(QStringLiteral(":/icons/calculate.svg")), QString(),
                                    answerPanel);
    updateButton_->setObjectName(QStringLiteral("UpdateButton"));
    updateButton_->setGeometry(rect(0, 1, ButtonSize, ButtonSize));
    updateButton_->setIconSize(iconSize);
    updateButton_->setToolTip(QStringLiteral("Calculates Result"));
    updateButton_->setDefault(true);
    bbCopy_ = new QPushButton(QIcon(QStringLiteral(":/icons/copy.svg")), QString(), answerPanel);
    bbCopy_->setObjectName(QStringLiteral("BBCopy"));
    bbCopy_->setGeometry(rect(24, 1, ButtonSize, ButtonSize));
    bbCopy_->setIconSize(iconSize);
    // A focused button takes Enter itself, as on a dialog.
    bbCopy_->setAutoDefault(true);
    answer2_ = new QLineEdit(answerPanel);
    answer2_->setObjectName(QStringLiteral("Answer2"));
    answer2_->setGeometry(rect(56, 2, 169, 20));
    answer2_->setFrame(false);
    QPalette answerColours = answer2_->palette();
    answerColours.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    answer2_->setPalette(answerColours);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setFixedHeight(Scaled(StatusBarHeight));
    // The window's frame resizes it; a grip would cut off the longest prompt.
    bar->setSizeGripEnabled(false);
    // A permanent label, not showMessage(): a menu entry's empty status tip
    // would wipe a temporary message.
    statusPanel_ = new QLabel(StartStatusText, bar);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    bar->addWidget(statusPanel_, 1);

    // Controls without a label are named after their hint (which the Tool
    // Tips option may hide) or their part.
    updateButton_->setAccessibleName(QStringLiteral("Calculates Result"));
    bbCopy_->setAccessibleName(QStringLiteral("Copy to Clipboard"));
    answer2_->setAccessibleName(QStringLiteral("Answer"));

    SetHintDisplay(true);

    connect(tabControl_, &QTabBar::currentChanged, this,
            [this] { RunCommand([this] { TabControlChange(); }); });
    connect(tabControl_, &ModeTabBar::selectedTabAccessKeyPressed, this,
            [this] { RunCommand([this] { TabControlChange(); }); });
    connect(updateButton_, &QPushButton::clicked, this,
            [this] { RunCommand([this] { UpdateButtonClick(); }); });
    connect(bbCopy_, &QPushButton::clicked, this, [this] { RunCommand([this] { BBCopyClick(); }); });
}

void TChronikaFm::BindCommand(QAction* action, void (TChronikaFm::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] {
        RunCommand([this, handler] { (this->*handler)(); });
    });
}

void TChronikaFm::CreateActions()
{
    const auto make = [this](const char* name, const char* caption, QKeySequence shortcut = {},
                             bool checkable = false) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        action->setCheckable(checkable);
        return action;
    };
    exit1_ = make("Exit1", "E&xit");
    restart1_ = make("Restart1", "&Restart");
    tipsToggle_ = make("TipsToggle", "Tool Tips", QKeySequence(Qt::CTRL | Qt::Key_T), true);
    tipsToggle_->setChecked(true);
    autoCopy_ = make("AutoCopy", "Auto Copy to Clipboard", QKeySequence(Qt::CTRL | Qt::Key_A), true);
    viewLog1_ = make("ViewLog1", "View &Log", QKeySequence(Qt::CTRL | Qt::Key_L), true);
    agesInMonthsOnly1_ =
        make("AgesinMonthsOnly1", "Ages in Months Only", QKeySequence(Qt::CTRL | Qt::Key_M), true);
    alwaysOnTop1_ = make("Alwaysontop1", "Always on top", {}, true);
    about2_ = make("About2", "About");
    viewHelp1_ = make("ViewHelp1", "View &Help", QKeySequence(Qt::Key_F1));
    searchHelp1_ = make("SearchHelp1", "&Search Help");
    helpIndex_ = make("HelpIndex", "Help &Index");
    helpContents1_ = make("HelpContents1", "Help &Contents");
    calendars1_ = make("Calendars1", "&Calendars…");
    oldStyle_ = new OldStyleMenu(this);
    connect(oldStyle_, &OldStyleMenu::Changed, this, [this] { RunCommand([this] { OldStyleChange(); }); });
    birthRange1_ = make("BirthRange1", "&Birth Range");

    BindCommand(exit1_, &TChronikaFm::CloseButtonClick);
    BindCommand(restart1_, &TChronikaFm::ClearButtonClick);
    BindCommand(tipsToggle_, &TChronikaFm::TipsToggleClick);
    BindCommand(viewLog1_, &TChronikaFm::ViewLog1Click);
    // Auto Copy and Ages in Months Only do nothing but flip their marks,
    // which a checkable action does itself; the calculate command reads them.
    BindCommand(alwaysOnTop1_, &TChronikaFm::Alwaysontop1Click);
    BindCommand(about2_, &TChronikaFm::AboutClick);
    BindCommand(viewHelp1_, &TChronikaFm::ViewHelp1Click);
    BindCommand(searchHelp1_, &TChronikaFm::SearchHelp1Click);
    BindCommand(helpIndex_, &TChronikaFm::HelpIndexClick);
    BindCommand(helpContents1_, &TChronikaFm::HelpContents1Click);
    BindCommand(calendars1_, &TChronikaFm::Calendars1Click);
    BindCommand(birthRange1_, &TChronikaFm::BirthRange1Click);

    // The desktop's context-help key asks for the window's help context; F1
    // stays View Help.
    auto* contextHelp = make("ContextHelp", "Context Help", QKeySequence::WhatsThis);
    addAction(contextHelp);
    connect(contextHelp, &QAction::triggered, this,
            [this] { RunCommand([this] { RunHelp(HelpMenuCommand::ContextHelp); }); });

    // The text fields would otherwise take Ctrl+A (and may take others) as
    // their own keys before the menu sees them.
    auto* keeper = new MenuShortcutFilter(
        {tipsToggle_->shortcut(), autoCopy_->shortcut(), viewLog1_->shortcut(),
         agesInMonthsOnly1_->shortcut(), viewHelp1_->shortcut()},
        this);
    for (QWidget* field : std::initializer_list<QWidget*>{birth_, event_, years_, months_, days_,
                                                         answer2_})
        field->installEventFilter(keeper);
}

void TChronikaFm::CreateMenus()
{
    QMenuBar* mainMenu = menuBar();
    mainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = mainMenu->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1Menu"));
    file1_ = file->menuAction();
    file1_->setObjectName(QStringLiteral("File1"));
    file->addAction(exit1_);
    // Restart is an entry of the menu bar itself, without a submenu.
    mainMenu->addAction(restart1_);
    QMenu* options = mainMenu->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("Options1Menu"));
    options1_ = options->menuAction();
    options1_->setObjectName(QStringLiteral("Options1"));
    options->addActions({tipsToggle_, autoCopy_, viewLog1_, agesInMonthsOnly1_, alwaysOnTop1_});
    options->addSeparator();
    options->addMenu(oldStyle_->Menu());
    // Tools: windows of their own beside the three calculations.
    QMenu* tools = mainMenu->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1Menu"));
    tools1_ = tools->menuAction();
    tools1_->setObjectName(QStringLiteral("Tools1"));
    tools->addAction(birthRange1_);
    tools->addAction(calendars1_);
    QMenu* help = mainMenu->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("About1Menu"));
    about1_ = help->menuAction();
    about1_->setObjectName(QStringLiteral("About1"));
    help->addActions({about2_, viewHelp1_, searchHelp1_, helpIndex_, helpContents1_});
}

void TChronikaFm::SetTabOrder()
{
    QWidget* const order[] = {birth_,   event_,        years_,   months_, days_,      dateExt_,
                              dateFmt_, updateButton_, answer2_, bbCopy_, tabControl_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QTabBar* TChronikaFm::TabControl() const
{
    return tabControl_;
}

QStatusBar* TChronikaFm::StatusBar() const
{
    return QMainWindow::statusBar();
}

QString TChronikaFm::StatusText() const
{
    return statusPanel_->text();
}

void TChronikaFm::SetStatusText(const QString& text)
{
    statusPanel_->setText(text);
}

void TChronikaFm::SetHintDisplay(bool shown)
{
    bbCopy_->setToolTip(shown ? QStringLiteral("Copy to Clipboard") : QString());
}

bool TChronikaFm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        RunCommand([this] { FormActivate(); });
    return QMainWindow::event(event);
}

void TChronikaFm::keyPressEvent(QKeyEvent* event)
{
    // Enter that no control kept (fields, lists, the tab bar) runs the
    // default button; a focused copy button takes it itself.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && mods == Qt::NoModifier) {
        event->accept();
        RunCommand([this] { UpdateButtonClick(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

TChronikaFm::~TChronikaFm()
{
    if (formStorage1_)
        RunCommand([this] { formStorage1_->ShutDown(); });
}

void TChronikaFm::FormCreate()
{
    if (help_)
        RunCommand([this] { help_->LocateHelpFile(); });
}

void TChronikaFm::EnableFormStorage(const QString& settingsFilePath)
{
    auto storage = std::make_unique<SectionedFormStorage>(
        *this, QStringLiteral("TChronikaFm"), settingsFilePath, FormPlacementStore::Role::MainWindow);
    AddStoredProps(*storage);
    AddOldStyleSection(*storage);
    formStorage1_ = std::move(storage);
    formStorage1_->SetRestoreReaction([this] { FormStorage1RestorePlacement(); });
}

void TChronikaFm::setVisible(bool visible)
{
    // The section is read before the window is mapped, so its place and
    // size are applied without a visible jump.
    if (visible && !isVisible() && formStorage1_)
        RunCommand([this] { formStorage1_->BeforeShow(); });
    QMainWindow::setVisible(visible);
}

void TChronikaFm::closeEvent(QCloseEvent* event)
{
    RunCommand([this] {
        if (help_)
            help_->QuitHelp();
    });
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (formStorage1_)
        RunCommand([this] { formStorage1_->CloseAccepted(); });
    emit Closed();
}

void TChronikaFm::ApplyPanelsOfMode(int mode)
{
    const CalcFieldsRead& reads = CalcModeRowOf(ModeOfTab(mode)).Reads;
    panelBirth_->setVisible(reads.Birth);
    panelEvent_->setVisible(reads.Event);
    panelAge_->setVisible(reads.Age);
}

void TChronikaFm::TabControlChange()
{
    const int mode = tabControl_->currentIndex();
    const CalcFieldsRead& reads = CalcModeRowOf(ModeOfTab(mode)).Reads;
    birth_->setEnabled(reads.Birth);
    event_->setEnabled(reads.Event);
    for (AgeField* field : {years_, months_, days_})
        field->setEnabled(reads.Age);
    SetStatusText(QString::fromLatin1(StatusTexts[ModeOfTab(mode)]));
    ApplyPanelsOfMode(mode);
}

void TChronikaFm::FormActivate()
{
    ApplyPanelsOfMode(tabControl_->currentIndex());
}

void TChronikaFm::UpdateButtonClick()
{
    // Before anything can fail: a failure leaves this blank, not the prompt.
    SetStatusText(QStringLiteral(" "));

    const std::string birth = birth_->text().toStdString();
    const std::string event = event_->text().toStdString();
    const std::string years = years_->text().toStdString();
    const std::string months = months_->text().toStdString();
    const std::string days = days_->text().toStdString();
    CalcInput input;
    // Old Style dates: each text is read in the calendar in force on its
    // day and the answer and the log written so; the counting is on serials.
    input.Calendar = oldStyle_->Options();
    const Changeover& inForce = *input.Calendar.InForce;
    const int currentYear = YmdFromDaySerial(today_()).Year;
    QStringList readAsJulian; // "Birth", "Event"
    ReadCalcFields(
        {birth, event, years, months, days}, static_cast<CalcMode>(tabControl_->currentIndex()),
        [&](std::string_view text, CalcDateField field) {
            const DateInForce read = DateInForceFromText(text, settings_, currentYear, inForce);
            if (read.Kind == CalendarKind::Julian)
                readAsJulian << (field == CalcDateField::Birth ? birth_ : event_)->objectName();
            return read.Date;
        },
        input);
    input.MonthsOnly = agesInMonthsOnly1_->isChecked();
    input.DatePattern = dateFmt_->currentText().toStdString();
    input.Qualifier = dateExt_->currentText().toStdString();

    const CalcOutcome outcome = RunCalculation(input, settings_);
    const QString logLine = QString::fromStdString(
        FormatLogLine(outcome, input.DatePattern, settings_, input.Calendar));

    answer2_->setText(QString::fromStdString(outcome.AnswerText));
    if (autoCopy_->isChecked())
        CopyAnswer();
    if (log_)
        log_->AppendLogLine(logLine);
    if (!readAsJulian.isEmpty())
        SetStatusText(JulianReadingNote(readAsJulian));
}

void TChronikaFm::CopyAnswer()
{
    answer2_->selectAll();
    answer2_->copy();
}

void TChronikaFm::BBCopyClick()
{
    // A failed calculation stops here: nothing is copied.
    UpdateButtonClick();
    CopyAnswer();
}

void TChronikaFm::ClearButtonClick()
{
    birth_->Empty();
    event_->Empty();
    for (AgeField* field : {years_, months_, days_})
        field->SetValue(0);
    if (log_)
        log_->ClearAndRehead();
}

void TChronikaFm::CloseButtonClick()
{
    close();
}

void TChronikaFm::TipsToggleClick()
{
    SetHintDisplay(tipsToggle_->isChecked());
}

void TChronikaFm::ViewLog1Click()
{
    if (!log_)
        return;
    if (viewLog1_->isChecked())
        log_->ShowLog();
    else
        log_->HideLog();
}

void TChronikaFm::Alwaysontop1Click()
{
    // Changing a window flag re-creates the native window and hides it: put
    // it back where it was, in front and active.
    const QRect place = geometry();
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop1_->isChecked());
    setGeometry(place);
    if (shown) {
        show();
        raise();
        activateWindow();
    }
}

void TChronikaFm::AboutClick()
{
    if (about_)
        about_->ShowAbout();
}

void TChronikaFm::RunHelp(HelpMenuCommand command)
{
    if (help_)
        help_->RunHelpCommand(command, this);
}

void TChronikaFm::ViewHelp1Click()
{
    RunHelp(HelpMenuCommand::ViewHelp);
}

void TChronikaFm::SearchHelp1Click()
{
    RunHelp(HelpMenuCommand::SearchHelp);
}

void TChronikaFm::HelpIndexClick()
{
    RunHelp(HelpMenuCommand::HelpIndex);
}

void TChronikaFm::HelpContents1Click()
{
    RunHelp(HelpMenuCommand::HelpContents);
}

void TChronikaFm::OldStyleChange()
{
    const Changeover& changeover = *oldStyle_->Options().InForce;
    birth_->SetChangeover(changeover);
    event_->SetChangeover(changeover);
}

void TChronikaFm::Calendars1Click()
{
    if (!calendars_) {
        calendars_ = new CalendarsWindow(settings_, today_, this);
        // Read at first as the main window's dates are, else as in Britain.
        if (oldStyle_->IsOn())
            calendars_->SetChangeover(*oldStyle_->Options().InForce);
    }
    calendars_->ShowCalendars();
}

void TChronikaFm::BirthRange1Click()
{
    if (birthRange_ != nullptr)
        birthRange_->ShowTool();
}

void TChronikaFm::FormStorage1RestorePlacement()
{
    if (log_ && viewLog1_->isChecked())
        log_->ShowLog();
}

} // namespace chronika
