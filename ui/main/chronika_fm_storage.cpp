// The main window's stored properties, in the order they are written and
// read. Values go through the controls' ordinary setters: a date text is
// fitted into the field's template (not re-read), an age value is clamped and
// rounded, a check mark is set without running its command.
#include <QAction>
#include <QComboBox>

#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"
#include "ui/main/chronika_fm.h"
#include "ui/storage/form_storage.h"
#include "ui/storage/stored_property.h"

namespace chronika {

namespace {

StoredProperty DateText(const QString& key, DateField* field)
{
    return StoredProperty::Text(key, [field] { return field->text(); },
                                [field](const QString& text) { field->SetFieldText(text); });
}

StoredProperty AgeValue(const QString& key, AgeField* field)
{
    return StoredProperty::Number(key, [field] { return double(field->Value()); },
                                  [field](double value) { field->SetValue(value); });
}

StoredProperty CheckMark(const QString& key, QAction* action, std::function<void(bool)> andThen = {})
{
    return StoredProperty::Checked(key, [action] { return action->isChecked(); },
                                   [action, andThen](bool checked) {
                                       action->setChecked(checked);
                                       if (andThen)
                                           andThen(checked);
                                   });
}

StoredProperty ListIndex(const QString& key, QComboBox* list)
{
    return StoredProperty::ItemIndex(key, [list] { return list->currentIndex(); },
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
    return StoredProperty::Text(key, [list] { return list->currentText(); }, [](const QString&) {});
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

} // namespace chronika
