// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it starts, its modes, activation, options and menus.
#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolTip>

#include "main_window_fixture.h"
#include "ui/main/old_style_menu.h"

using namespace chronika;
using namespace chronika::testing;

namespace {
// Each prompt belongs to the mode that calculates the thing in its name, so AgePrompt asks for the
// two dates and no age. The trailing space is part of the text, as QCOMPARE matches the status
// line character by character.
const QString AgePrompt = QStringLiteral("Please Enter Birth and Event Dates ");
const QString BirthPrompt = QStringLiteral("Please Enter Event Date and Age at Event ");
const QString EventPrompt = QStringLiteral("Please Enter Birth Date and Age ");

// The text a hint shows when the mouse rests on a control, or "" when none.
QString HintShownOver(QWidget* control)
{
    // A hidden tip lingers a moment; wait until it is gone.
    QToolTip::hideText();
    // The wait ends as soon as the tip is gone. If it stays up past the time limit, the marker
    // text returned matches no expected hint, so the caller's comparison fails instead of reading
    // the old tip as a new one.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("<the previous hint would not go>");
    // The event carries the same point twice, in the control's own coordinates and in screen
    // coordinates, because a tool tip event is handled in the first and its tip is placed by the
    // second.
    QHelpEvent rest(QEvent::ToolTip, control->rect().center(),
                    control->mapToGlobal(control->rect().center()));
    // The event is delivered before sendEvent() returns, so the next line can look at once, with
    // no hover delay to sit out and no real mouse to move.
    QApplication::sendEvent(control, &rest);
    // Only visibility tells a suppressed hint from a shown one, since text() alone could not. A
    // null QString compares equal to an empty one, so callers may expect either.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
} // namespace

// Most tests here build a ShownMainWindow, drive the window by tab clicks, key presses or
// triggered actions, and then read its widgets or the calls its log, about and help objects have
// recorded. Tests of the state before the first activation build a bare TChronikaFm instead. Each
// test has a window of its own, so no mode or option carries over to the next. A slot ending in
// _data fills the table for the slot of the same name, which Qt Test then runs once for each row.
class MainWindowModesTest : public QObject {
    Q_OBJECT
private slots:
    void starts_in_birth_date_mode_with_its_design_values();
    void first_activation_hides_only_the_birth_panel();
    void menu_entries_have_their_captions_shortcuts_and_marks();
    void a_tab_applies_its_row_of_the_mode_table_data();
    void a_tab_applies_its_row_of_the_mode_table();
    void access_key_of_the_selected_tab_applies_its_row();
    void access_keys_select_their_tabs_data();
    void access_keys_select_their_tabs();
    void clicking_the_selected_tab_changes_nothing();
    void hidden_panels_leave_their_places_empty();
    void coming_back_to_the_window_keeps_the_panels_of_the_mode_data();
    void coming_back_to_the_window_keeps_the_panels_of_the_mode();
    void tool_tips_off_hides_the_copy_hint_but_not_the_calculate_hint();
    void view_log_shows_and_hides_the_log();
    void restore_reaction_shows_the_log_only_when_view_log_is_checked();
    void always_on_top_keeps_the_window_in_place_and_active();
    void about_shows_the_about_box();
    void help_entries_reach_help_with_the_window_as_owner();
    void exit_closes_the_window_and_quits_help();
    void keyboard_order_runs_through_the_controls_as_listed();
};

// The window is built but not shown, so what is read here comes from construction alone, before
// any activation has hidden a panel.
void MainWindowModesTest::starts_in_birth_date_mode_with_its_design_values()
{
    // Declared before the window, which holds a pointer to it, so that it is destroyed after the
    // window.
    FakeHelpPort help;
    TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);

    QCOMPARE(window.objectName(), QStringLiteral("ChronikaFm"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Chronika"));
    QCOMPARE(window.TabControl()->count(), 3);
    QCOMPARE(window.TabControl()->tabText(0), QStringLiteral("&Age at Event"));
    QCOMPARE(window.TabControl()->tabText(1), QStringLiteral("&Birth Date"));
    QCOMPARE(window.TabControl()->tabText(2), QStringLiteral("&Event Date"));
    QCOMPARE(window.TabControl()->currentIndex(), 1);
    QCOMPARE(window.StatusText(), BirthPrompt);
    QVERIFY(window.Answer2()->text().isEmpty());
    QCOMPARE(window.DateExt()->count(), 3);
    QCOMPARE(window.DateExt()->itemText(1), QStringLiteral("Abt "));
    QCOMPARE(window.DateExt()->itemText(2), QStringLiteral("C "));
    // Qt by default moves to the first entry when an empty combo box is filled, so filling the
    // list is not enough to leave it at -1. The same holds for DateFmt below.
    QCOMPARE(window.DateExt()->currentIndex(), -1);
    QCOMPARE(window.DateFmt()->count(), 10);
    QCOMPARE(window.DateFmt()->itemText(0), QStringLiteral("dd mmmm yyyyy"));
    QCOMPARE(window.DateFmt()->itemText(9), QStringLiteral("mmmm yyyy"));
    QCOMPARE(window.DateFmt()->currentIndex(), -1);
    QVERIFY(window.DateFmt()->currentText().isEmpty());
    QVERIFY(!window.DateFmt()->isEditable());
    QVERIFY(!window.DateExt()->isEditable());
    // Birth is enabled too, although the mode table disables it in Birth Date mode: a row is
    // applied by a command on a tab, not by construction. The object name in the message tells
    // which of the five fields failed.
    for (QWidget* field : std::initializer_list<QWidget*>{window.Birth(), window.Event(), window.Years(),
                                                          window.Months(), window.Days()})
        QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
    QCOMPARE(window.UpdateButton()->toolTip(), QStringLiteral("Calculates Result"));
    QCOMPARE(window.BBCopy()->toolTip(), QStringLiteral("Copy to Clipboard"));
    // An icon without an image gives a null pixmap, so this catches a picture that did not load,
    // which a look at the button's other properties would not.
    QVERIFY(!window.UpdateButton()->icon().pixmap(19).isNull());
    QVERIFY(!window.BBCopy()->icon().pixmap(19).isNull());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));
}

// Birth Date is the starting mode, so its answer's panel is the one to go. isHidden() is asked
// rather than isVisible() because it reports the panel's own state, whatever its parents are
// doing.
void MainWindowModesTest::first_activation_hides_only_the_birth_panel()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    QVERIFY(window.PanelBirth()->isHidden());
    QVERIFY(!window.PanelEvent()->isHidden());
    QVERIFY(!window.PanelAge()->isHidden());
    // Activation touches neither the enabling nor the prompt.
    QVERIFY(window.Birth()->isEnabled());
    QCOMPARE(window.StatusText(), BirthPrompt);
}

void MainWindowModesTest::menu_entries_have_their_captions_shortcuts_and_marks()
{
    FakeHelpPort help;
    TChronikaFm window(DayFirstEnglish(), &FixedToday, &help);

    // One row for each menu entry. An empty shortcut in the table is compared like the others, so
    // an entry that gained a shortcut would fail too.
    struct Entry {
        QAction* action;
        const char* caption;
        QKeySequence shortcut;
        bool checkable;
        bool checked;
    };
    const Entry entries[] = {
        {window.File1(), "&File", {}, false, false},
        {window.Exit1(), "E&xit", {}, false, false},
        {window.Restart1(), "&Restart", {}, false, false},
        {window.Options1(), "Options", {}, false, false},
        {window.TipsToggle(), "Tool Tips", QKeySequence(QStringLiteral("Ctrl+T")), true, true},
        {window.AutoCopy(), "Auto Copy to Clipboard", QKeySequence(QStringLiteral("Ctrl+A")), true, false},
        {window.ViewLog1(), "View &Log", QKeySequence(QStringLiteral("Ctrl+L")), true, false},
        {window.AgesinMonthsOnly1(), "Ages in Months Only", QKeySequence(QStringLiteral("Ctrl+M")), true,
         false},
        {window.Alwaysontop1(), "Always on top", {}, true, false},
        {window.About1(), "&Help", {}, false, false},
        {window.About2(), "About", {}, false, false},
        {window.ViewHelp1(), "View &Help", QKeySequence(QStringLiteral("F1")), false, false},
        {window.SearchHelp1(), "&Search Help", {}, false, false},
        {window.HelpIndex(), "Help &Index", {}, false, false},
        {window.HelpContents1(), "Help &Contents", {}, false, false},
    };
    // The captions are compared with their ampersands, which set the access keys, so moving an
    // ampersand counts as a change. The checked column holds the state at start: Tool Tips is the
    // one option that begins switched on.
    for (const Entry& entry : entries) {
        QCOMPARE(entry.action->text(), QString::fromLatin1(entry.caption));
        QCOMPARE(entry.action->shortcut(), entry.shortcut);
        QCOMPARE(entry.action->isCheckable(), entry.checkable);
        QCOMPARE(entry.action->isChecked(), entry.checked);
    }

    // Menu bar: File, Restart (no submenu), Options, Tools, Help; File holds
    // Exit only; Tools opens the windows of their own (Birth Range,
    // Calendars), and Options ends in the Old Style Dates submenu after a
    // separator.
    const QList<QAction*> bar = window.menuBar()->actions();
    // List comparison is by order as well as content. The extra parentheses keep the commas inside
    // the braces from being taken as separate macro arguments.
    QCOMPARE(bar, (QList<QAction*>{window.File1(), window.Restart1(), window.Options1(), window.ToolsMenu(),
                                   window.About1()}));
    QVERIFY(window.Restart1()->menu() == nullptr);
    QCOMPARE(window.File1()->menu()->actions(), QList<QAction*>{window.Exit1()});
    QList<QAction*> options = window.Options1()->menu()->actions();
    // Five options, the separator and the submenu make seven. A failed QCOMPARE leaves the test,
    // so index 5 below is sure to exist.
    QCOMPARE(options.size(), 7);
    QVERIFY(options[5]->isSeparator());
    // takeLast() returns the submenu's entry and removes it, and removeLast() then drops the
    // separator, which leaves the five plain options to be compared in order.
    QCOMPARE(options.takeLast(), window.OldStyle()->MenuAction());
    options.removeLast();
    QCOMPARE(options, (QList<QAction*>{window.TipsToggle(), window.AutoCopy(), window.ViewLog1(),
                                       window.AgesinMonthsOnly1(), window.Alwaysontop1()}));
    QCOMPARE(
        window.ToolsMenu()->menu()->actions(),
        (QList<QAction*>{window.BirthRangeAction(), window.CalendarsAction(), window.CheckTreeAction()}));
    QCOMPARE(window.About1()->menu()->actions(),
             (QList<QAction*>{window.About2(), window.ViewHelp1(), window.SearchHelp1(), window.HelpIndex(),
                              window.HelpContents1()}));
}

// In each row the field being calculated is the one disabled, and its panel is the one hidden. The
// enabled and shown columns agree throughout, but they are checked apart because the first
// activation changes only the panels.
void MainWindowModesTest::a_tab_applies_its_row_of_the_mode_table_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("birthEnabled");
    QTest::addColumn<bool>("eventEnabled");
    QTest::addColumn<bool>("agesEnabled");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("birthShown");
    QTest::addColumn<bool>("eventShown");
    QTest::addColumn<bool>("ageShown");
    // Tab 0 calculates the age: Birth and Event stay enabled and shown, while Years, Months and
    // Days are disabled and their panel is hidden.
    QTest::newRow("age at event: both dates, no age")
        << 0 << true << true << false << AgePrompt << true << true << false;
    QTest::newRow("birth date: event date and age")
        << 1 << false << true << true << BirthPrompt << false << true << true;
    QTest::newRow("event date: birth date and age")
        << 2 << true << false << true << EventPrompt << true << false << true;
}

void MainWindowModesTest::a_tab_applies_its_row_of_the_mode_table()
{
    QFETCH(int, tab);
    QFETCH(bool, birthEnabled);
    QFETCH(bool, eventEnabled);
    QFETCH(bool, agesEnabled);
    QFETCH(QString, prompt);
    QFETCH(bool, birthShown);
    QFETCH(bool, eventShown);
    QFETCH(bool, ageShown);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    // A click on the tab already selected applies nothing, so the test first goes to another one.
    // For tab 1, where the window starts, that is (1 + 1) % 3 = 2; for tab 2 it wraps round to 0.
    // Without this step the row for tab 1 would see the untouched starting state.
    ClickTab(window, (tab + 1) % 3);
    ClickTab(window, tab);

    QCOMPARE(window.TabControl()->currentIndex(), tab);
    QCOMPARE(window.Birth()->isEnabled(), birthEnabled);
    QCOMPARE(window.Event()->isEnabled(), eventEnabled);
    QCOMPARE(window.Years()->isEnabled(), agesEnabled);
    QCOMPARE(window.Months()->isEnabled(), agesEnabled);
    QCOMPARE(window.Days()->isEnabled(), agesEnabled);
    QCOMPARE(window.StatusText(), prompt);
    QCOMPARE(!window.PanelBirth()->isHidden(), birthShown);
    QCOMPARE(!window.PanelEvent()->isHidden(), eventShown);
    QCOMPARE(!window.PanelAge()->isHidden(), ageShown);
}

// The access key and the mouse differ on the selected tab: the key applies the row again, while a
// click leaves everything alone, as clicking_the_selected_tab_changes_nothing checks.
void MainWindowModesTest::access_key_of_the_selected_tab_applies_its_row()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // The prompt says what the selected tab asks for from the start; the
    // fields wait for the tab's command to be enabled as its row says.
    QCOMPARE(window.StatusText(), BirthPrompt);
    QVERIFY(window.Birth()->isEnabled());

    // The key goes to whatever has the focus, as it would for a user. This needs an active window,
    // since focusWidget() is null when nothing in the application has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);

    QCOMPARE(window.TabControl()->currentIndex(), 1);
    QCOMPARE(window.StatusText(), BirthPrompt);
    // This is the check that tells: the index and the prompt were the same before the key, and
    // only the disabled field shows that the row was applied.
    QVERIFY(!window.Birth()->isEnabled());
}

// The Alt+B row names the tab that is already selected, so the table covers both an access key
// that changes the tab and one that does not.
void MainWindowModesTest::access_keys_select_their_tabs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("Alt+A: age at event") << int(Qt::Key_A) << 0 << AgePrompt;
    QTest::newRow("Alt+B: birth date") << int(Qt::Key_B) << 1 << BirthPrompt;
    QTest::newRow("Alt+E: event date") << int(Qt::Key_E) << 2 << EventPrompt;
}

void MainWindowModesTest::access_keys_select_their_tabs()
{
    QFETCH(int, key);
    QFETCH(int, tab);
    QFETCH(QString, prompt);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // After a calculation's blank the access key brings a prompt back.
    TypeInto(window.Event(), QStringLiteral("01011901"));
    PressEnterIn(window.Event());
    // Checked before the key is pressed, so that the prompt found afterwards must have come from
    // the key. In the Alt+B row the expected prompt is the starting one, and without this step it
    // could simply have been left over. The blank is one space, not an empty text.
    QCOMPARE(window.StatusText(), QStringLiteral(" "));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);

    QCOMPARE(window.TabControl()->currentIndex(), tab);
    QCOMPARE(window.StatusText(), prompt);
}

void MainWindowModesTest::clicking_the_selected_tab_changes_nothing()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    ClickTab(window, 1);

    QCOMPARE(window.StatusText(), BirthPrompt);
    // The prompt reads the same whether or not the row is applied. Birth would be disabled by the
    // Birth Date row, so its still being enabled shows that the click ran nothing.
    QVERIFY(window.Birth()->isEnabled());
}

void MainWindowModesTest::hidden_panels_leave_their_places_empty()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // Both places are taken before any tab is clicked. geometry() is relative to the parent, so a
    // move of the whole window would not disturb the comparison.
    const QRect eventPlace = window.PanelEvent()->geometry();
    const QRect agePlace = window.PanelAge()->geometry();

    ClickTab(window, 2); // hides the event panel
    // With the event panel gone, the age panel must not slide into the gap.
    QCOMPARE(window.PanelAge()->geometry(), agePlace);
    ClickTab(window, 0); // hides the age panel
    QCOMPARE(window.PanelEvent()->geometry(), eventPlace);
    // The design height of 56 is meant for 96 dots per inch and grows with the screen: at 96 it
    // stays 56, at 120 it is 70 and at 144 it is 84.
    QCOMPARE(window.PanelEvent()->geometry().top(), qRound(56 * window.logicalDpiY() / 96.0));
}

// Birth Date mode has no row because it could not tell right from wrong: its panels are the ones
// the first activation leaves, so hiding the birth panel again would go unnoticed there. In both
// rows below the birth panel must stay shown.
void MainWindowModesTest::coming_back_to_the_window_keeps_the_panels_of_the_mode_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("birthShown");
    QTest::addColumn<bool>("eventShown");
    QTest::addColumn<bool>("ageShown");
    QTest::newRow("age at event: birth shown, ages hidden") << 0 << true << true << false;
    QTest::newRow("event date: event date hidden") << 2 << true << false << true;
}

void MainWindowModesTest::coming_back_to_the_window_keeps_the_panels_of_the_mode()
{
    QFETCH(int, tab);
    QFETCH(bool, birthShown);
    QFETCH(bool, eventShown);
    QFETCH(bool, ageShown);
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    ClickTab(window, tab);
    QWidget other; // stands for the log window or the About box
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    // The main window has to lose the activation before it can gain it again. Without this wait
    // the second activateWindow() might find it still active, and no return would be tested.
    QVERIFY(QTest::qWaitForWindowActive(&other));

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Were the birth panel hidden on every activation and not just the first, both rows would fail
    // here.
    QCOMPARE(!window.PanelBirth()->isHidden(), birthShown);
    QCOMPARE(!window.PanelEvent()->isHidden(), eventShown);
    QCOMPARE(!window.PanelAge()->isHidden(), ageShown);
}

// Tool Tips governs the copy button's hint alone. The calculate button's hint is checked while the
// option is off, and the copy hint once more after it is switched back on.
void MainWindowModesTest::tool_tips_off_hides_the_copy_hint_but_not_the_calculate_hint()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    QCOMPARE(HintShownOver(window.BBCopy()), QStringLiteral("Copy to Clipboard"));

    window.TipsToggle()->trigger();

    QVERIFY(!window.TipsToggle()->isChecked());
    // HintShownOver() has waited for the earlier tip to go, so an empty result means that no new
    // one came up.
    QCOMPARE(HintShownOver(window.BBCopy()), QString());
    QCOMPARE(HintShownOver(window.UpdateButton()), QStringLiteral("Calculates Result"));

    window.TipsToggle()->trigger();

    QCOMPARE(HintShownOver(window.BBCopy()), QStringLiteral("Copy to Clipboard"));
    // The tip is put away here so that it does not linger into the next test.
    QToolTip::hideText();
}

void MainWindowModesTest::view_log_shows_and_hides_the_log()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    window.ViewLog1()->trigger();
    QVERIFY(window.ViewLog1()->isChecked());
    window.ViewLog1()->trigger();
    QVERIFY(!window.ViewLog1()->isChecked());

    // The whole list is compared, so a second "show", a missing "hide" or a stray line added to
    // the log would each fail.
    QCOMPARE(shown.log.calls, (QStringList{QStringLiteral("show"), QStringLiteral("hide")}));
}

void MainWindowModesTest::restore_reaction_shows_the_log_only_when_view_log_is_checked()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    // Called directly, with View Log unchecked as at start: restoring the placement must then
    // leave the log alone.
    window.FormStorage1RestorePlacement();
    QVERIFY(shown.log.calls.isEmpty());

    window.ViewLog1()->setChecked(true); // as the settings store sets it: no command runs
    window.FormStorage1RestorePlacement();
    // Exactly one "show" is expected. If setChecked() had run the command as well, there would be
    // two.
    QCOMPARE(shown.log.calls, QStringList{QStringLiteral("show")});
}

// Qt hides a window when its flags are changed while it is shown, so after each switch it has to
// be shown again, in its old place and with its other flags kept. The checks after both triggers
// cover this.
void MainWindowModesTest::always_on_top_keeps_the_window_in_place_and_active()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    const QRect place = window.geometry();

    window.Alwaysontop1()->trigger();

    QVERIFY(window.Alwaysontop1()->isChecked());
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), place);
    // Activation comes from the window system and may arrive late, so it is waited for and not
    // read at once.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The flags the window was built with survive.
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));

    window.Alwaysontop1()->trigger();

    QVERIFY(!window.Alwaysontop1()->isChecked());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), place);
}

void MainWindowModesTest::about_shows_the_about_box()
{
    ShownMainWindow shown;

    shown.window.About2()->trigger();

    QCOMPARE(shown.about.shown, 1);
}

void MainWindowModesTest::help_entries_reach_help_with_the_window_as_owner()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    window.ViewHelp1()->trigger();
    window.SearchHelp1()->trigger();
    window.HelpIndex()->trigger();
    window.HelpContents1()->trigger();

    // The commands must arrive in the order the entries were triggered, one for each entry.
    QCOMPARE(shown.help.commands,
             (std::vector<HelpMenuCommand>{HelpMenuCommand::ViewHelp, HelpMenuCommand::SearchHelp,
                                           HelpMenuCommand::HelpIndex, HelpMenuCommand::HelpContents}));
    // The cast gives both sides the type QWidget*, since QCOMPARE wants two values of one type.
    for (QWidget* owner : shown.help.owners)
        QCOMPARE(owner, static_cast<QWidget*>(&window));
}

void MainWindowModesTest::exit_closes_the_window_and_quits_help()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;

    window.Exit1()->trigger();

    QVERIFY(!window.isVisible());
    // Counted while the window object still exists, so the one quit comes from closing the window
    // and not from its destruction.
    QCOMPARE(shown.help.quits, 1);
}

void MainWindowModesTest::keyboard_order_runs_through_the_controls_as_listed()
{
    ShownMainWindow shown;
    TChronikaFm& window = shown.window;
    // At start every field is enabled; with the birth panel shown as well,
    // every control is reachable and the whole order can be walked.
    window.PanelBirth()->show();
    // The walk starts from a known control. Tab passes over hidden and disabled widgets, so the
    // expected order holds only while all the controls are shown and enabled.
    window.Birth()->setFocus(Qt::TabFocusReason);

    QStringList order{window.Birth()->objectName()};
    // The starting control and ten presses make the eleven names below. Each press goes to the
    // control that has just received the focus, so one wrong step shifts all the names after it.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }

    QCOMPARE(order, (QStringList{"Birth", "Event", "Years", "Months", "Days", "DateExt", "DateFmt",
                                 "UpdateButton", "Answer2", "BBCopy", "TabControl"}));
}

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file, and its
// slots can be found only when the generated code is compiled along with it.
CHRONIKA_WIDGET_TEST_MAIN(MainWindowModesTest)
#include "main_window_modes_test.moc"
