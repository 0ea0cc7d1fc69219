// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every main window test shares: fixed regional settings and today,
// fakes of the log window, the About box and help that record what the
// window asks of them, and the window shown and active as a user sees it.
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/base/window_ports.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/help_menu_port.h"

namespace chronika::testing {

class FakeLogPort : public CalculationLogPort {
public:
    void AppendLogLine(const QString& line) override { calls << QStringLiteral("append ") + line; }
    void ClearAndRehead() override { calls << QStringLiteral("clear and rehead"); }
    void ShowLog() override { calls << QStringLiteral("show"); }
    void HideLog() override { calls << QStringLiteral("hide"); }
    bool SettleUnsavedLog(QWidget*) override
    {
        ++settled;
        return mayGoOn;
    }
    QStringList calls;
    int settled = 0;     // times the main window asked before going on
    bool mayGoOn = true; // the user's answer: false for Cancel
};

class FakeAboutPort : public AboutBoxPort {
public:
    void ShowAbout() override { ++shown; }
    int shown = 0;
};

class FakeHelpPort : public HelpMenuPort {
public:
    void RunHelpCommand(HelpMenuCommand command, QWidget* owner) override
    {
        commands.push_back(command);
        owners.push_back(owner);
    }
    void LocateHelpFile() override { ++located; }
    void QuitHelp() override { ++quits; }
    int located = 0;
    std::vector<HelpMenuCommand> commands;
    std::vector<QWidget*> owners;
    int quits = 0;
};

struct ShownMainWindow {
    ShownMainWindow() : window(DayFirstEnglish(), &FixedToday, &help)
    {
        window.SetLogPort(&log);
        window.SetAboutPort(&about);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    FakeLogPort log;
    FakeAboutPort about;
    FakeHelpPort help;
    WidgetTestFixture fixture;
    TChronikaFm window;
};

inline void ClickTab(TChronikaFm& window, int index)
{
    QTabBar* tabs = window.TabControl();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Types into a field as a user does after entering it: the whole text
// selected, then the keys.
inline void TypeInto(QLineEdit* field, const QString& keys)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, keys);
}

// Empties an age field with the keyboard.
inline void EraseField(QLineEdit* field)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

inline void PressEnterIn(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace chronika::testing
