// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's stored properties, in the order they are written and
// read. Values go through the controls' ordinary setters: a date text is
// fitted into the field's template (not re-read), an age value is clamped and
// rounded, a check mark is set without running its command.
#include <QAction>
#include <QComboBox>

#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"
#include "ui/main/old_style_menu.h"
#include "ui/main/sectioned_form_storage.h"
#include "ui/storage/stored_property.h"

namespace chronika {

namespace {

StoredProperty DateText(const QString& key, DateField* field)
{
    return StoredProperty::Text(
        key, [field] { return field->text(); }, [field](const QString& text) { field->SetFieldText(text); });
}

StoredProperty AgeValue(const QString& key, AgeField* field)
{
    return StoredProperty::Number(
        key, [field] { return double(field->Value()); }, [field](double value) { field->SetValue(value); });
}

StoredProperty CheckMark(const QString& key, QAction* action, std::function<void(bool)> andThen = {})
{
    return StoredProperty::Checked(
        key, [action] { return action->isChecked(); },
        [action, andThen](bool checked) {
            action->setChecked(checked);
            if (andThen)
                andThen(checked);
        });
}

StoredProperty ListIndex(const QString& key, QComboBox* list)
{
    return StoredProperty::ItemIndex(
        key, [list] { return list->currentIndex(); },
        [list](int index) {
            // A position outside the list leaves the selection.
            if (index >= -1 && index < list->count())
                list->setCurrentIndex(index);
        });
}

// The lists take no free text, and their selection is what the ItemIndex
// key names: a stored list text is written for the record and ignored on
// reading, so a hand-edited file whose two keys disagree still restores the
// entry its ItemIndex names ("DateFmt_Text" is read after "DateFmt_ItemIndex").
StoredProperty ListText(const QString& key, QComboBox* list)
{
    return StoredProperty::Text(
        key, [list] { return list->currentText(); }, [](const QString&) {});
}

} // namespace

void TChronikaFm::AddStoredProps(FormStorage& storage)
{
    storage.AddStoredProp(DateText(QStringLiteral("Birth_Text"), birth_));
    storage.AddStoredProp(ListIndex(QStringLiteral("DateFmt_ItemIndex"), dateFmt_));
    storage.AddStoredProp(ListText(QStringLiteral("DateExt_Text"), dateExt_));
    storage.AddStoredProp(AgeValue(QStringLiteral("Days_Value"), days_));
    storage.AddStoredProp(AgeValue(QStringLiteral("Months_Value"), months_));
    storage.AddStoredProp(AgeValue(QStringLiteral("Years_Value"), years_));
    storage.AddStoredProp(DateText(QStringLiteral("Event_Text"), event_));
    storage.AddStoredProp(CheckMark(QStringLiteral("AutoCopy_Checked"), autoCopy_));
    storage.AddStoredProp(CheckMark(QStringLiteral("ViewLog1_Checked"), viewLog1_));
    storage.AddStoredProp(CheckMark(QStringLiteral("AgesinMonthsOnly1_Checked"), agesInMonthsOnly1_));
    // The hints follow a restored Tool Tips mark at once, as they do when the
    // user toggles it.
    storage.AddStoredProp(CheckMark(QStringLiteral("TipsToggle_Checked"), tipsToggle_,
                                    [this](bool checked) { SetHintDisplay(checked); }));
    storage.AddStoredProp(ListText(QStringLiteral("DateFmt_Text"), dateFmt_));
    storage.AddStoredProp(ListIndex(QStringLiteral("DateExt_ItemIndex"), dateExt_));
}

// The Old Style Dates choice keeps a section of its own, "OldStyle": the
// changeover by the batch calculator's name ("britain"; "gregorian" is Off)
// and the two marks. A name the program does not know leaves Off.
void TChronikaFm::AddOldStyleSection(SectionedFormStorage& storage)
{
    const auto apply = [this](auto change) {
        CalendarOptions options = oldStyle_->Options();
        change(options);
        oldStyle_->SetOptions(options);
        OldStyleChange();
    };
    std::vector<StoredProperty> properties;
    properties.push_back(StoredProperty::Text(
        QStringLiteral("Changeover"),
        [this] {
            const std::string_view name = oldStyle_->Options().InForce->Name;
            return QString::fromLatin1(name.data(), qsizetype(name.size()));
        },
        [apply](const QString& name) {
            if (const Changeover* changeover = ChangeoverNamed(name.toStdString()))
                apply([changeover](CalendarOptions& options) { options.InForce = changeover; });
        }));
    properties.push_back(StoredProperty::Checked(
        QStringLiteral("Marks_Checked"), [this] { return oldStyle_->Options().OldStyleMarks; },
        [apply](bool checked) { apply([checked](CalendarOptions& o) { o.OldStyleMarks = checked; }); }));
    properties.push_back(StoredProperty::Checked(
        QStringLiteral("DualYears_Checked"), [this] { return oldStyle_->Options().DualYears; },
        [apply](bool checked) { apply([checked](CalendarOptions& o) { o.DualYears = checked; }); }));
    storage.AddOwnSection(QStringLiteral("OldStyle"), std::move(properties),
                          [this] { return oldStyle_->Options() == CalendarOptions{}; });
}

} // namespace chronika
