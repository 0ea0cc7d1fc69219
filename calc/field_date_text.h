// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date fields' own rules, without a window: the ten-character template,
// fitting a text into it, typing, deleting and pasting on it, the field's
// reading of its text and the date keys. The widget (ui/fields) only feeds
// keys and clipboard texts through these functions.
#include <optional>
#include <string>
#include <string_view>

#include "calc/regional_settings.h"
#include "calc/utf8.h" // the field texts are UTF-32; the settings and the date writer speak UTF-8
#include "calendar/changeover_table.h"
#include "calendar/day_serial.h"

namespace chronika {

// "DD/MM/YYYY", "MM/DD/YYYY" or "YYYY/MM/DD": the form in which a date field
// writes its date, a pattern of TextFromDate ("/" writes the separator).
std::string FieldDateForm(DateOrder order);

// The settings' date separator as one character ("/" when none is given).
char32_t FieldSeparator(const RegionalSettings& settings);

// Where the text of a date field may hold what: ten positions laid out like
// FieldDateForm, digits or blanks in the groups, the separator between them.
class FieldTemplate {
public:
    FieldTemplate(DateOrder order, char32_t separator);
    explicit FieldTemplate(const RegionalSettings& settings);

    static constexpr int Length = 10;

    const std::string& Form() const noexcept { return form_; }
    char32_t Separator() const noexcept { return separator_; }
    bool IsDigitPosition(int position) const noexcept;
    // "  /  /    " with the separator.
    std::u32string Blank() const;
    // True for a text of nothing but blanks and separators.
    bool IsBlank(std::u32string_view text) const;

    // Lays a text set by the program into the template, group by group: cut
    // at the separators, each piece aligned right in its group (cut to its
    // rightmost characters when too long). No test on the characters:
    // "1/2/1850" -> " 1/ 2/1850", "1850" -> "50/  /    ".
    std::u32string Fit(std::u32string_view text) const;

    // First digit position at or after position; Length when none is left.
    int DigitPositionFrom(int position) const noexcept;
    // First position of the group after the one holding position; Length
    // when position lies in the last group.
    int NextGroupStart(int position) const noexcept;

private:
    std::string form_;
    char32_t separator_;
};

// The text being edited, with the cursor and the selection as a line edit
// holds them: the selection runs between Anchor and Cursor.
struct FieldEditState {
    std::u32string Text;
    int Cursor = 0;
    int Anchor = 0;

    int SelectionStart() const noexcept { return Anchor < Cursor ? Anchor : Cursor; }
    int SelectionEnd() const noexcept { return Anchor < Cursor ? Cursor : Anchor; }
    friend bool operator==(const FieldEditState&, const FieldEditState&) = default;
};

// A typed character: a digit is placed at the next digit position, the
// separator jumps to the next group, anything else is refused (the caller
// beeps). A selection of more than one character is blanked first, also
// for a character then refused.
struct FieldTyping {
    FieldEditState State;
    bool Refused = false;
};
FieldTyping TypeIntoField(const FieldTemplate& form, FieldEditState state, char32_t character);

// Delete and Backspace: digits become blanks, the separators stay; with a
// selection, the selected digits.
FieldEditState DeleteInField(const FieldTemplate& form, FieldEditState state);
FieldEditState BackspaceInField(const FieldTemplate& form, FieldEditState state);

// Pasting lays the text in from the cursor (after blanking a selection): a
// separator position keeps the separator and passes the character on unless
// it is the separator; a digit position takes a digit, a blank for anything else.
FieldEditState PasteIntoField(const FieldTemplate& form, FieldEditState state, std::u32string_view pasted);

// Every function below that reads or writes a date takes the changeover in
// force: the text is the day's label in the calendar in force on it
// (Julian 29/02/1700 under Britain; 05/09/1752 there is no date). Without
// one every date is Gregorian.

// The day, month and year a date field's text holds, not yet checked as a
// date: each part from its positions of FieldDateForm, blanks left out,
// digits only; every year below 100 falls within 60 years back and 39
// ahead of currentYear ("0050" too). Nothing when a part is missing or
// holds anything but digits.
std::optional<Ymd> FieldTextParts(std::u32string_view text, const RegionalSettings& settings,
                                  int currentYear);

// The date field's own reading of its text: FieldTextParts that name a day
// in the calendar in force.
std::optional<TDateTime> DateFromFieldText(std::u32string_view text, const RegionalSettings& settings,
                                           int currentYear, const Changeover& changeover = GregorianAlways);

// The date written in FieldDateForm with the settings' separator, by its
// label in the calendar in force.
std::u32string FieldTextFromDate(TDateTime date, const RegionalSettings& settings,
                                 const Changeover& changeover = GregorianAlways);

// Keypad "+" and "-" (days = 1 or -1): the field's date, or today when the
// text is no date, moved by days; today when the result leaves
// 1 Jan 0001 .. 31 Dec 9999.
std::u32string FieldTextAfterDateKey(std::u32string_view text, const RegionalSettings& settings,
                                     DaySerial today, int days,
                                     const Changeover& changeover = GregorianAlways);

// What leaving a date field does with its text.
struct FieldLeaveOutcome {
    enum class Kind { StaysBlank, Rewritten, NotADate } What;
    std::u32string Text; // the rewritten text, or the text as left
};
FieldLeaveOutcome CheckFieldOnLeaving(std::u32string_view text, const RegionalSettings& settings,
                                      int currentYear, const Changeover& changeover = GregorianAlways);

// "''<text>'' is not a valid date": two apostrophes each side, as the date
// fields report a text that is no date when the user leaves them.
std::string FieldNotADateMessage(std::u32string_view text);

// Re-reading at creation and on a change of system settings: a date is
// rewritten in FieldDateForm, anything else (blank too) becomes today.
std::u32string FieldTextReread(std::u32string_view text, const RegionalSettings& settings, DaySerial today,
                               const Changeover& changeover = GregorianAlways);

} // namespace chronika
