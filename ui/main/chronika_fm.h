// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: three mode tabs, the date and age fields of the chosen
// calculation, the qualifier and pattern lists, the answer line with its
// calculate and copy buttons, a status bar and the menu. Component and
// handler names are those the settings file and start-up know it by.
#include <QMainWindow>
#include <memory>

#include "calc/regional_settings.h"
#include "calc/today.h"
#include "ui/main/help_menu_port.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QWidget;

namespace chronika {

class AboutBoxPort;
class AgeField;
class CalendarsWindow;
class OldStyleMenu;
class CalculationLogPort;
class DateField;
class FormStorage;
class SectionedFormStorage;
class ModeTabBar;
class ToolWindowPort;
class TreeCheckPort;

class TChronikaFm : public QMainWindow {
    Q_OBJECT
public:
    // help may be null until start-up wires the program's help.
    TChronikaFm(const RegionalSettings& settings, TodayClock today, HelpMenuPort* help = nullptr,
                QWidget* parent = nullptr);
    ~TChronikaFm() override;

    // Start-up turns the stored settings on: the window's section is then read
    // each time before it is shown, written when it closes and, failing that,
    // when it is destroyed. Without it (the window alone, as in its own tests)
    // nothing is read or written.
    void EnableFormStorage(const QString& settingsFilePath);
    void setVisible(bool visible) override;

    // The log window and the About box are created after this window, so
    // start-up hands them in afterwards. Until then their commands keep only
    // their check marks.
    void SetLogPort(CalculationLogPort* log) { log_ = log; }
    void SetAboutPort(AboutBoxPort* about) { about_ = about; }
    // The Birth Range window, opened from the Tools menu.
    void SetBirthRangePort(ToolWindowPort* birthRange) { birthRange_ = birthRange; }
    // The family-tree check: Tools > Check Family Tree…, and a .ged file
    // dropped on this window (TreeFileDrop).
    void SetTreeCheckPort(TreeCheckPort* treeCheck);

    // Controls by role name.
    QTabBar* TabControl() const;
    QWidget* PanelBirth() const { return panelBirth_; }
    QWidget* PanelEvent() const { return panelEvent_; }
    QWidget* PanelAge() const { return panelAge_; }
    DateField* Birth() const { return birth_; }
    DateField* Event() const { return event_; }
    AgeField* Years() const { return years_; }
    AgeField* Months() const { return months_; }
    AgeField* Days() const { return days_; }
    QComboBox* DateExt() const { return dateExt_; }
    QComboBox* DateFmt() const { return dateFmt_; }
    QWidget* Answer() const { return answer_; }
    QPushButton* UpdateButton() const { return updateButton_; }
    QPushButton* BBCopy() const { return bbCopy_; }
    QLineEdit* Answer2() const { return answer2_; }
    QStatusBar* StatusBar() const;
    QString StatusText() const;

    // Menu entries by component name.
    QAction* File1() const { return file1_; }
    QAction* Exit1() const { return exit1_; }
    QAction* Restart1() const { return restart1_; }
    QAction* Options1() const { return options1_; }
    QAction* TipsToggle() const { return tipsToggle_; }
    QAction* AutoCopy() const { return autoCopy_; }
    QAction* ViewLog1() const { return viewLog1_; }
    QAction* AgesinMonthsOnly1() const { return agesInMonthsOnly1_; }
    QAction* Alwaysontop1() const { return alwaysOnTop1_; }
    QAction* About1() const { return about1_; }
    QAction* About2() const { return about2_; }
    QAction* ViewHelp1() const { return viewHelp1_; }
    QAction* SearchHelp1() const { return searchHelp1_; }
    QAction* HelpIndex() const { return helpIndex_; }
    QAction* HelpContents1() const { return helpContents1_; }
    // Options > Old Style Dates, and Tools > Calendars with its window
    // (made on first use).
    OldStyleMenu* OldStyle() const { return oldStyle_; }
    QAction* ToolsMenu() const { return toolsMenu_; }
    QAction* CalendarsAction() const { return calendarsAction_; }
    CalendarsWindow* Calendars() const { return calendars_; }
    QAction* BirthRangeAction() const { return birthRangeAction_; }
    QAction* CheckTreeAction() const { return checkTreeAction_; }

    // Shows or hides the hints that follow the Tool Tips option (the copy
    // button's); the calculate button's hint always shows.
    void SetHintDisplay(bool shown);

    // Command handlers. They may throw Failure: the connections run them
    // through RunCommand. The option handlers run after the menu entry has
    // flipped its own check mark and act on the mark as it now stands.
    void TabControlChange();
    void FormActivate();
    void UpdateButtonClick();
    void BBCopyClick();
    void ClearButtonClick();
    void CloseButtonClick();
    void TipsToggleClick();
    void ViewLog1Click();
    void Alwaysontop1Click();
    void AboutClick();
    void ViewHelp1Click();
    void SearchHelp1Click();
    void HelpIndexClick();
    void HelpContents1Click();
    void OldStyleChange();
    void CalendarsClick();
    void BirthRangeClick();
    // Runs once the stored settings are restored, at the first showing.
    void FormStorage1RestorePlacement();

signals:
    // The window has agreed to close and written its section, any failure
    // message answered; Qt hides it right after. The program ends on it.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void AddStoredProps(FormStorage& storage);
    void AddOldStyleSection(SectionedFormStorage& storage);
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void SetTabOrder();
    void ApplyPanelsOfMode(int mode);
    void CopyAnswer();
    void SetStatusText(const QString& text);
    void RunHelp(HelpMenuCommand command);
    void BindCommand(QAction* action, void (TChronikaFm::*handler)());
    int Scaled(int pixels) const;

    RegionalSettings settings_;
    TodayClock today_;
    HelpMenuPort* help_;
    std::unique_ptr<FormStorage> formStorage1_;
    QString settingsFilePath_; // the Calendars window keeps its placement there too
    CalculationLogPort* log_ = nullptr;
    AboutBoxPort* about_ = nullptr;
    ToolWindowPort* birthRange_ = nullptr;
    TreeCheckPort* treeCheck_ = nullptr;
    qreal scale_ = 1.0;

    ModeTabBar* tabControl_ = nullptr;
    QWidget* panelBirth_ = nullptr;
    QWidget* panelEvent_ = nullptr;
    QWidget* panelAge_ = nullptr;
    DateField* birth_ = nullptr;
    DateField* event_ = nullptr;
    AgeField* years_ = nullptr;
    AgeField* months_ = nullptr;
    AgeField* days_ = nullptr;
    QComboBox* dateExt_ = nullptr;
    QComboBox* dateFmt_ = nullptr;
    QWidget* answer_ = nullptr;
    QPushButton* updateButton_ = nullptr;
    QPushButton* bbCopy_ = nullptr;
    QLineEdit* answer2_ = nullptr;
    QLabel* statusPanel_ = nullptr;

    QAction* file1_ = nullptr;
    QAction* exit1_ = nullptr;
    QAction* restart1_ = nullptr;
    QAction* options1_ = nullptr;
    QAction* tipsToggle_ = nullptr;
    QAction* autoCopy_ = nullptr;
    QAction* viewLog1_ = nullptr;
    QAction* agesInMonthsOnly1_ = nullptr;
    QAction* alwaysOnTop1_ = nullptr;
    QAction* about1_ = nullptr;
    QAction* about2_ = nullptr;
    QAction* viewHelp1_ = nullptr;
    QAction* searchHelp1_ = nullptr;
    QAction* helpIndex_ = nullptr;
    QAction* helpContents1_ = nullptr;
    OldStyleMenu* oldStyle_ = nullptr;
    QAction* toolsMenu_ = nullptr;
    QAction* calendarsAction_ = nullptr;
    CalendarsWindow* calendars_ = nullptr;
    QAction* birthRangeAction_ = nullptr;
    QAction* checkTreeAction_ = nullptr;
};

} // namespace chronika
