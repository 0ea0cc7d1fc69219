// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A date field: a one-line edit whose text is always the ten-character
// template ("05/03/1850", "  /  /    "), typed over digit by digit, checked
// and tidied when the user leaves it, with date keys and a drop-down
// calendar. text() is what the calculation reads.
#include <QLineEdit>

#include "calc/field_date_text.h"
#include "calc/regional_settings.h"
#include "calc/today.h"
#include "ui/fields/calendar_popup.h"

class QToolButton;

namespace chronika {

class DateField : public QLineEdit {
    Q_OBJECT
public:
    DateField(const RegionalSettings& settings, TodayClock today, WeekendColumns weekends,
              QWidget* parent = nullptr);
    ~DateField() override;

    // The program sets the text: fitted into the template, not re-read.
    void SetFieldText(const QString& text);
    // Restart: the blank template, which stays blank until a date is entered.
    void Empty();

    // The calendar in force for the check on leaving, the date keys, T and
    // the calendar; Gregorian always until set. The text stays as it is.
    void SetChangeover(const Changeover& changeover);
    const Changeover& ChangeoverInForce() const { return *changeover_; }

    void OpenCalendar();
    bool IsCalendarOpen() const;
    CalendarPopup* Calendar() const { return calendar_; }
    QToolButton* DropDownButton() const { return dropDown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FieldEditState EditState() const;
    void Apply(const FieldEditState& state);
    void SetTemplateText(const std::u32string& text);
    void CalendarKeyPress(QKeyEvent* event);
    // Types the key's text as the template allows; false for a key that
    // types nothing.
    bool TypeKeyText(const QKeyEvent* event);
    void ApplyDateKey(int days);
    void Reread();
    void CheckOnExit();
    // "''<text>'' is not a valid date", with the reason for a day left out.
    std::string NotADateMessage(std::u32string_view text) const;
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelectionOrNext();
    void CloseCalendar();
    void TakeCalendarDate();
    int CurrentYear() const;
    std::u32string FieldText(TDateTime date) const;

    RegionalSettings settings_;
    TodayClock today_;
    const Changeover* changeover_ = &GregorianAlways;
    FieldTemplate template_;
    CalendarPopup* calendar_;
    QToolButton* dropDown_;
    // The text on entering or last set by the program, for Escape.
    QString heldText_;
    // After a refused leave: the click that tried to leave is swallowed
    // until the failure has been shown.
    bool swallowingClick_ = false;
};

} // namespace chronika
