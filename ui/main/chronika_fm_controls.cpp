// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, made and placed as designed: the mode tabs
// over the three panels of fields, the format lists, the answer panel with
// its buttons and the status bar.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "calc/calc_fields.h"
#include "calc/date_patterns.h"
#include "ui/base/failure_reporter.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/mode_tab_bar.h"
#include "ui/main/pattern_list.h"

namespace chronika {

namespace {

// Sizes in pixels at 96 dpi, scaled by the screen's logical dpi as the
// window's places are.
constexpr int TabHeight = 25;
constexpr int TabWidth = 72;
constexpr int TabCaptionPadding = 3;
constexpr int AnswerHeight = 26;
constexpr int StatusBarHeight = 19;
constexpr int FieldHeight = 21;
constexpr int ButtonSize = 25;
constexpr int ButtonIconSize = 19;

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
    QLabel* birthLabel = AddLabel(QStringLiteral("Date Of  Birth"), "BirthLabel", panelBirth_, point(0, 4));
    birth_ = new DateField(settings_, today_, WeekendColumns::SaturdayAndSunday, panelBirth_);
    birth_->setObjectName(QStringLiteral("Birth"));
    birth_->setGeometry(rect(72, 4, 121, FieldHeight));
    NameAfterLabel(birth_, birthLabel);

    panelEvent_ = AddPanel("PanelEvent", form, rect(0, 56, 193, 33));
    QLabel* eventLabel = AddLabel(QStringLiteral("Date Of Event"), "EventLabel", panelEvent_, point(0, 4));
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
    NameAfterLabel(months_, AddLabel(QStringLiteral("Months"), "MonthsLabel", panelAge_, point(136, 4)));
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
    dateFmt_ = new PatternList(settings_, today_, form);
    dateFmt_->setObjectName(QStringLiteral("DateFmt"));
    dateFmt_->setGeometry(rect(96, 136, 129, FieldHeight));
    // Nothing is selected until the user or the stored settings pick an
    // entry: the empty qualifier (and the empty pattern).
    dateExt_->setCurrentIndex(-1);
    // One label, "Format", stands before both lists: it is the qualifier's
    // buddy (the first in the Tab order), and each list's name says which
    // part of the format it holds.
    formatLabel->setBuddy(dateExt_);
    dateExt_->setAccessibleName(QStringLiteral("Format qualifier"));
    dateFmt_->setAccessibleName(QStringLiteral("Format date pattern"));

    // The tab bar lies over the top edge of the form: the panels below it
    // start one pixel under its bottom edge.
    tabControl_ =
        new ModeTabBar(QSize(Scaled(TabWidth), Scaled(TabHeight)), Scaled(TabCaptionPadding), client);
    tabControl_->setObjectName(QStringLiteral("TabControl"));
    for (const char* caption : {"&Age at Event", "&Birth Date", "&Event Date"})
        tabControl_->addTab(QString::fromUtf8(caption));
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
    updateButton_ = new QPushButton(QIcon(QStringLiteral(":/icons/calculate.svg")), QString(), answerPanel);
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
    statusPanel_ = new QLabel(bar);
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

} // namespace chronika
