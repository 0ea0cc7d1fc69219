// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/old_style_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "calendar/changeover_table.h"

namespace chronika {

namespace {

// The name is the key between an entry and its changeover: it is kept as the entry's data,
// ChangeoverAction() searches by it, and Options() looks the changeover up from it.
QString NameOf(const Changeover& changeover)
{
    return QString::fromLatin1(changeover.Name.data(), qsizetype(changeover.Name.size()));
}

// "Great Britain and its colonies, 1752"; the two rows without a changeover
// as "Off (Gregorian Always)" and "Julian Always".
QString CaptionOf(const Changeover& changeover)
{
    // The two special rows are recognised by address, so the caller must pass the objects
    // themselves; a copy would be captioned like a dated changeover.
    if (&changeover == &GregorianAlways)
        return QStringLiteral("Off (Gregorian Always)");
    if (&changeover == &JulianAlways)
        return QStringLiteral("Julian Always");
    return QString::fromUtf8(changeover.Caption.data(), qsizetype(changeover.Caption.size()))
           + QStringLiteral(", %1").arg(changeover.FirstGregorianDay.Year);
}

} // namespace

// The menu is a child of the parent widget, while the action group is a child of this object.
OldStyleMenu::OldStyleMenu(QWidget* parent)
    : QObject(parent), menu_(new QMenu(QStringLiteral("Old Style Dates"), parent)),
      changeovers_(new QActionGroup(this))
{
    menu_->setObjectName(QStringLiteral("OldStyleDatesMenu"));
    MenuAction()->setObjectName(QStringLiteral("OldStyleDates"));
    // The check mark says whether the option is on; the submenu sets it.
    MenuAction()->setCheckable(true);
    // Checking one entry unchecks the previous one, so SetOptions() needs only to check the new
    // choice.
    changeovers_->setExclusive(true);

    const auto addChangeover = [this](const Changeover& changeover) {
        QAction* action = menu_->addAction(CaptionOf(changeover));
        action->setObjectName(QStringLiteral("OldStyle_") + NameOf(changeover));
        action->setData(NameOf(changeover));
        action->setCheckable(true);
        changeovers_->addAction(action);
        // triggered() comes from a user's choice, not from setChecked(), which is why SetOptions()
        // can set the marks without emitting Changed(). The submenu's own mark is brought up to
        // date first, so that receivers of Changed() find it right.
        connect(action, &QAction::triggered, this, [this] {
            ShowOnOff();
            emit Changed();
        });
    };
    // Off, the changeovers in the table's order (by date), Julian always.
    addChangeover(GregorianAlways);
    menu_->addSeparator();
    // The two special rows have their own places at the top and bottom; without this test a table
    // that holds them would list them twice.
    for (const Changeover& changeover : ChangeoverTable)
        if (&changeover != &GregorianAlways && &changeover != &JulianAlways)
            addChangeover(changeover);
    addChangeover(JulianAlways);
    menu_->addSeparator();
    markJulian_ = menu_->addAction(QStringLiteral("Mark Julian Dates (O.S.)"));
    markJulian_->setObjectName(QStringLiteral("OldStyleMarks"));
    dualYears_ = menu_->addAction(QStringLiteral("Dual Years before 25 March (1731/32)"));
    dualYears_->setObjectName(QStringLiteral("OldStyleDualYears"));
    for (QAction* option : {markJulian_, dualYears_}) {
        option->setCheckable(true);
        // These pass straight on to Changed() without ShowOnOff(), because the submenu's mark
        // depends on the changeover alone.
        connect(option, &QAction::triggered, this, &OldStyleMenu::Changed);
    }
    // Has to come last: it checks entries and both options, which must exist by then.
    SetOptions(CalendarOptions{});
}

QAction* OldStyleMenu::MenuAction() const
{
    return menu_->menuAction();
}

QAction* OldStyleMenu::ChangeoverAction(const QString& name) const
{
    for (QAction* action : changeovers_->actions())
        if (action->data().toString() == name)
            return action;
    return nullptr;
}

CalendarOptions OldStyleMenu::Options() const
{
    // Starts from the defaults, so InForce keeps its default value when no entry is checked or the
    // name is not found.
    CalendarOptions options;
    if (const QAction* chosen = changeovers_->checkedAction())
        if (const Changeover* changeover = ChangeoverNamed(chosen->data().toString().toStdString()))
            options.InForce = changeover;
    options.OldStyleMarks = markJulian_->isChecked();
    options.DualYears = dualYears_->isChecked();
    return options;
}

void OldStyleMenu::SetOptions(const CalendarOptions& options)
{
    // InForce must not be null. A changeover without an entry leaves the earlier choice checked,
    // while the two options below are still set.
    if (QAction* action = ChangeoverAction(NameOf(*options.InForce)))
        action->setChecked(true);
    markJulian_->setChecked(options.OldStyleMarks);
    dualYears_->setChecked(options.DualYears);
    ShowOnOff();
}

void OldStyleMenu::ShowOnOff()
{
    // Worked out afresh from the checked entry, so a toggle of this entry itself does not last
    // past the next choice or SetOptions().
    MenuAction()->setChecked(IsOn());
}

} // namespace chronika
