// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/chronika_fm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>

#include <iterator>

#include "calc/calc_fields.h"
#include "calc/calc_modes.h"
#include "calc/calculation.h"
#include "calc/date_text_in_force.h"
#include "calc/log_line.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/menu_bar_keys.h"
#include "ui/base/tool_window_port.h"
#include "ui/base/tree_check_port.h"
#include "ui/base/window_ports.h"
#include "ui/calendars/calendars_window.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/menu_shortcut_filter.h"
#include "ui/main/mode_tab_bar.h"
#include "ui/main/old_style_menu.h"
#include "ui/main/sectioned_form_storage.h"
#include "ui/main/tree_file_drop.h"

namespace chronika {

namespace {

// Places and sizes in pixels at 96 dpi; everything is scaled by the screen's
// logical dpi. The designed outer size 239 x 258 is a 4-pixel frame on each
// side, a 19-pixel title bar, the menu bar and a client area of 231 x 211.
constexpr int DesignedLeft = 224;
constexpr int DesignedTop = 98;
constexpr int ClientWidth = 231;
constexpr int ClientHeight = 211;

// The window's words for each mode (tab index = CalcMode); the fields a
// tab enables and shows are those its mode reads (calc/calc_modes.h).
constexpr const char* StatusTexts[] = {
    // each ends in one blank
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

QString StatusTextOfTab(int tab)
{
    return QString::fromUtf8(StatusTexts[ModeOfTab(tab)]);
}

} // namespace

TChronikaFm::TChronikaFm(const RegionalSettings& settings, TodayClock today, HelpMenuPort* help,
                         QWidget* parent)
    : QMainWindow(parent), settings_(settings), today_(std::move(today)), help_(help)
{
    setObjectName(QStringLiteral("ChronikaFm"));
    setWindowTitle(QStringLiteral("Chronika"));
    // Sizeable, with a system menu and a minimize box but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    scale_ = DesignScale(*screen());

    setFont(DesignFont(font()));

    CreateControls();
    // From the start the status bar says what the selected tab asks for.
    SetStatusText(StatusTextOfTab(tabControl_->currentIndex()));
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

void TChronikaFm::BindCommand(QAction* action, void (TChronikaFm::*handler)())
{
    connect(action, &QAction::triggered, this,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
}

void TChronikaFm::CreateActions()
{
    const auto make = [this](const char* name, const char* caption, QKeySequence shortcut = {},
                             bool checkable = false) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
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
    calendarsAction_ = make("Calendars", "&Calendars…");
    oldStyle_ = new OldStyleMenu(this);
    connect(oldStyle_, &OldStyleMenu::Changed, this, [this] { RunCommand([this] { OldStyleChange(); }); });
    birthRangeAction_ = make("BirthRange", "&Birth Range");
    checkTreeAction_ = make("CheckTree", "Check &Family Tree…");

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
    BindCommand(calendarsAction_, &TChronikaFm::CalendarsClick);
    BindCommand(birthRangeAction_, &TChronikaFm::BirthRangeClick);
    connect(checkTreeAction_, &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (treeCheck_ != nullptr)
                treeCheck_->ChooseTree();
        });
    });

    // The desktop's context-help key asks for the window's help context; F1
    // stays View Help.
    auto* contextHelp = make("ContextHelp", "Context Help", QKeySequence::WhatsThis);
    addAction(contextHelp);
    connect(contextHelp, &QAction::triggered, this,
            [this] { RunCommand([this] { RunHelp(HelpMenuCommand::ContextHelp); }); });

    // The text fields would otherwise take Ctrl+A (and may take others) as
    // their own keys before the menu sees them.
    auto* keeper =
        new MenuShortcutFilter({tipsToggle_->shortcut(), autoCopy_->shortcut(), viewLog1_->shortcut(),
                                agesInMonthsOnly1_->shortcut(), viewHelp1_->shortcut()},
                               this);
    for (QWidget* field : std::initializer_list<QWidget*>{birth_, event_, years_, months_, days_, answer2_})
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
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    toolsMenu_ = tools->menuAction();
    toolsMenu_->setObjectName(QStringLiteral("Tools"));
    tools->addAction(birthRangeAction_);
    tools->addAction(calendarsAction_);
    tools->addAction(checkTreeAction_);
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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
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
    settingsFilePath_ = settingsFilePath;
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
    // The program ends with this window, and the log with it: lines not
    // saved are the user's to keep. A failed save keeps the window open.
    bool settled = log_ == nullptr;
    if (log_)
        RunCommand([this, &settled] { settled = log_->SettleUnsavedLog(this); });
    if (!settled) {
        event->ignore();
        return;
    }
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
    SetStatusText(StatusTextOfTab(mode));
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
    const QString logLine =
        QString::fromStdString(FormatLogLine(outcome, input.DatePattern, settings_, input.Calendar));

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
    // Restart empties the log: lines not saved are the user's to keep.
    if (log_ && !log_->SettleUnsavedLog(this))
        return;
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

void TChronikaFm::CalendarsClick()
{
    if (!calendars_) {
        calendars_ = new CalendarsWindow(settings_, today_, this);
        if (!settingsFilePath_.isEmpty())
            calendars_->EnableFormPlacement(settingsFilePath_);
        // Read at first as the main window's dates are, else as in Britain.
        if (oldStyle_->IsOn())
            calendars_->SetChangeover(*oldStyle_->Options().InForce);
    }
    calendars_->ShowCalendars();
}

void TChronikaFm::BirthRangeClick()
{
    if (birthRange_ != nullptr)
        birthRange_->ShowTool();
}

void TChronikaFm::SetTreeCheckPort(TreeCheckPort* treeCheck)
{
    if (treeCheck_ == nullptr && treeCheck != nullptr)
        new TreeFileDrop(*this, *treeCheck);
    treeCheck_ = treeCheck;
}

void TChronikaFm::FormStorage1RestorePlacement()
{
    if (log_ && viewLog1_->isChecked())
        log_->ShowLog();
}

} // namespace chronika
