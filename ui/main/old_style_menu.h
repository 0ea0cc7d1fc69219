// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Old Style Dates" choice of the Options menu: a submenu of the
// changeovers, "Off (Gregorian Always)" first and chosen at start, the
// changeovers by date and "Julian Always", then whether Julian dates are
// marked "(O.S.)" and written with dual years. The entry that opens the
// submenu carries a check mark while a changeover other than Off is chosen.
// The calculate command and the date fields follow the choice; Changed()
// tells the window to hand it on.
#include <QList>
#include <QObject>

#include "calc/calendar_options.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace chronika {

class OldStyleMenu : public QObject {
    Q_OBJECT
public:
    explicit OldStyleMenu(QWidget* parent);

    QMenu* Menu() const { return menu_; }
    // The Options menu's entry that opens the submenu.
    QAction* MenuAction() const;
    // The entry of a changeover by its name ("britain", "gregorian" for Off).
    QAction* ChangeoverAction(const QString& name) const;
    QAction* MarkJulianAction() const { return markJulian_; }
    QAction* DualYearsAction() const { return dualYears_; }

    CalendarOptions Options() const;
    bool IsOn() const { return !IsGregorianAlways(*Options().InForce); }
    // Sets the marks as the user would, without running Changed.
    void SetOptions(const CalendarOptions& options);

signals:
    void Changed();

private:
    void ShowOnOff();

    QMenu* menu_;
    QActionGroup* changeovers_;
    QAction* markJulian_ = nullptr;
    QAction* dualYears_ = nullptr;
};

} // namespace chronika
