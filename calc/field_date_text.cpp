// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/field_date_text.h"

#include <algorithm>

#include "calc/date_text.h"
#include "calc/date_words.h"

namespace chronika {

namespace {

// ASCII digits only: a digit of another script is refused, so FieldTextParts may subtract U'0' and
// get 0 to 9.
bool IsDigit(char32_t c) noexcept
{
    return c >= U'0' && c <= U'9';
}

// Blanks every digit position of [from, to).
void BlankRange(const FieldTemplate& form, std::u32string& text, int from, int to)
{
    // Separator positions are left alone, so the text keeps the layout that the position
    // arithmetic of the other functions relies on.
    for (int i = from; i < to; ++i)
        if (form.IsDigitPosition(i))
            text[static_cast<std::size_t>(i)] = U' ';
}

// A selection of more than one character turns into blanks before a typed
// character or a paste; the cursor goes to its start.
void BlankSelection(const FieldTemplate& form, FieldEditState& state)
{
    const int start = state.SelectionStart();
    const int end = state.SelectionEnd();
    // A single selected character stays: a typed digit overwrites it, and a jump to the next group
    // must not erase it.
    if (end - start > 1)
        BlankRange(form, state.Text, start, end);
    // Anchor follows Cursor, so no selection is left and the caller can work from Cursor alone.
    state.Cursor = state.Anchor = start;
}

// Gives the year for completing short years to the functions that receive only today's serial.
int CurrentYearOf(TDateTime today) noexcept
{
    return YmdFromDaySerial(today).Year;
}

} // namespace

std::string FieldDateForm(DateOrder order)
{
    switch (order) {
    case DateOrder::DayMonthYear:
        return "DD/MM/YYYY";
    case DateOrder::MonthDayYear:
        return "MM/DD/YYYY";
    case DateOrder::YearMonthDay:
        break;
    }
    // Year first is also the answer for a value outside the enumeration, so there is always a form
    // of ten characters.
    return "YYYY/MM/DD";
}

char32_t FieldSeparator(const RegionalSettings& settings)
{
    const std::u32string separator = Utf32FromUtf8(settings.DateSeparator);
    // Only the first character of a longer separator counts, since the template gives each
    // separator one position.
    return separator.empty() ? U'/' : separator.front();
}

FieldTemplate::FieldTemplate(DateOrder order, char32_t separator)
    : form_(FieldDateForm(order)), separator_(separator)
{
}

FieldTemplate::FieldTemplate(const RegionalSettings& settings)
    : FieldTemplate(DateOrderOf(settings), FieldSeparator(settings))
{
}

bool FieldTemplate::IsDigitPosition(int position) const noexcept
{
    // form_ marks its separators with "/" whatever separator_ is, so the test is against "/". A
    // position outside the template is no digit position.
    return position >= 0 && position < Length && form_[static_cast<std::size_t>(position)] != '/';
}

std::u32string FieldTemplate::Blank() const
{
    std::u32string text(Length, U' ');
    for (int i = 0; i < Length; ++i)
        if (!IsDigitPosition(i))
            text[static_cast<std::size_t>(i)] = separator_;
    return text;
}

bool FieldTemplate::IsBlank(std::u32string_view text) const
{
    // Where the separators stand does not matter, and an empty text counts as blank too.
    for (char32_t c : text)
        if (c != U' ' && c != separator_)
            return false;
    return true;
}

std::u32string FieldTemplate::Fit(std::u32string_view text) const
{
    std::u32string result = Blank();
    int groupStart = 0;
    std::u32string_view rest = text;
    bool pieceLeft = true;
    while (groupStart < Length && pieceLeft) {
        int groupEnd = groupStart;
        while (groupEnd < Length && IsDigitPosition(groupEnd))
            ++groupEnd;
        // The last group takes the whole rest; the others stop at a separator.
        std::u32string_view piece = rest;
        // Separators left in the rest are not cut in the last group: "1/2/1850/3" ends with the
        // piece "1850/3", of which "50/3" is kept.
        if (groupEnd < Length) {
            const auto cut = rest.find(separator_);
            if (cut == std::u32string_view::npos) {
                // Without a separator the whole rest belongs to this group, and the loop ends
                // after placing it, so later groups stay blank.
                pieceLeft = false;
            } else {
                piece = rest.substr(0, cut);
                rest = rest.substr(cut + 1);
            }
        }
        const auto width = static_cast<std::size_t>(groupEnd - groupStart);
        if (piece.size() > width)
            piece = piece.substr(piece.size() - width);
        // Replaces as many characters as it writes, so the length stays ten. In "1/2/1850" the
        // piece "1" in a group of two goes to 0 + 2 - 1 = 1.
        result.replace(static_cast<std::size_t>(groupStart) + width - piece.size(), piece.size(), piece);
        // Steps over the separator. After the last group this is Length + 1, which ends the loop.
        groupStart = groupEnd + 1;
    }
    return result;
}

int FieldTemplate::DigitPositionFrom(int position) const noexcept
{
    position = std::max(position, 0);
    while (position < Length && !IsDigitPosition(position))
        ++position;
    return position;
}

int FieldTemplate::NextGroupStart(int position) const noexcept
{
    while (position < Length && IsDigitPosition(position))
        ++position;
    // The loop stops on a separator, so the next group starts one further. From a separator
    // position this is the group right after it.
    return position < Length ? position + 1 : Length;
}

FieldTyping TypeIntoField(const FieldTemplate& form, FieldEditState state, char32_t character)
{
    BlankSelection(form, state);
    // A cursor standing on a separator counts as standing on the digit after it.
    const int position = form.DigitPositionFrom(state.Cursor);
    if (IsDigit(character)) {
        if (position >= FieldTemplate::Length)
            return {state, true};
        state.Text[static_cast<std::size_t>(position)] = character;
        // Moves past a separator at once: in DD/MM/YYYY a digit typed at 1 leaves the cursor at 3.
        state.Cursor = state.Anchor = form.DigitPositionFrom(position + 1);
        return {state, false};
    }
    if (character == form.Separator()) {
        // After two digits the cursor has already passed the separator: the
        // user's own separator there confirms the jump instead of skipping
        // the whole next group ("12/04/1851" must not become "12/  /04..").
        if (position > 0 && position < FieldTemplate::Length && !form.IsDigitPosition(position - 1))
            return {state, false};
        // With only "1" typed in DD/MM/YYYY the position is 1, so the separator jumps to 3. In the
        // last group there is nowhere to go and the key is refused.
        const int next = form.NextGroupStart(position);
        if (next >= FieldTemplate::Length)
            return {state, true};
        state.Cursor = state.Anchor = next;
        return {state, false};
    }
    return {state, true};
}

FieldEditState DeleteInField(const FieldTemplate& form, FieldEditState state)
{
    if (state.SelectionEnd() > state.SelectionStart()) {
        BlankRange(form, state.Text, state.SelectionStart(), state.SelectionEnd());
        // SelectionStart is evaluated before either end is assigned, so both get the old start.
        state.Cursor = state.Anchor = state.SelectionStart();
        return state;
    }
    // Without a selection the cursor stays put; on a separator, the digit after it is blanked.
    const int position = form.DigitPositionFrom(state.Cursor);
    if (position < FieldTemplate::Length)
        state.Text[static_cast<std::size_t>(position)] = U' ';
    return state;
}

FieldEditState BackspaceInField(const FieldTemplate& form, FieldEditState state)
{
    if (state.SelectionEnd() > state.SelectionStart())
        return DeleteInField(form, state);
    // Passes over a separator to the digit before it: from 3 in DD/MM/YYYY the digit at 1 goes and
    // the cursor stops there. At the start of the text nothing changes.
    int position = state.Cursor - 1;
    while (position >= 0 && !form.IsDigitPosition(position))
        --position;
    if (position >= 0) {
        state.Text[static_cast<std::size_t>(position)] = U' ';
        state.Cursor = state.Anchor = position;
    }
    return state;
}

FieldEditState PasteIntoField(const FieldTemplate& form, FieldEditState state, std::u32string_view pasted)
{
    // Unlike typing, a paste blanks even a single selected character, as the pasted text may not
    // reach a digit there.
    if (state.SelectionEnd() > state.SelectionStart())
        BlankRange(form, state.Text, state.SelectionStart(), state.SelectionEnd());
    int position = state.SelectionStart();
    for (char32_t c : pasted) {
        if (position >= FieldTemplate::Length)
            break;
        // The forms never have two separators in a row, so one step reaches a digit position.
        // "12041851" and "12/04/1851" pasted at 0 both give 12/04/1851.
        if (!form.IsDigitPosition(position)) {
            ++position;
            if (c == form.Separator())
                continue;
            if (position >= FieldTemplate::Length)
                break;
        }
        // A separator that comes early fills its digit position with a blank: "1/2/1850" becomes
        // "1 /2 /1850", which FieldTextParts still reads as 1, 2 and 1850.
        state.Text[static_cast<std::size_t>(position)] = IsDigit(c) ? c : U' ';
        ++position;
    }
    state.Cursor = state.Anchor = position;
    return state;
}

std::optional<Ymd> FieldTextParts(std::u32string_view text, const RegionalSettings& settings, int currentYear)
{
    const std::string form = FieldDateForm(DateOrderOf(settings));
    // Day, month and year, each at most four digits: no overflow.
    int parts[3] = {0, 0, 0};
    bool seen[3] = {false, false, false};
    // A text shorter than the form is read as far as it goes; parts not reached stay unseen.
    const std::size_t length = std::min(text.size(), form.size());
    for (std::size_t i = 0; i < length; ++i) {
        // The form's letter at the same index tells which part a character belongs to, so one loop
        // serves all three orders.
        const int part = form[i] == 'D' ? 0 : form[i] == 'M' ? 1 : form[i] == 'Y' ? 2 : -1;
        if (part < 0 || text[i] == U' ')
            continue;
        if (!IsDigit(text[i]))
            return std::nullopt;
        // Blanks are skipped, so " 1" and "1 " both give 1.
        parts[part] = parts[part] * 10 + static_cast<int>(text[i] - U'0');
        seen[part] = true;
    }
    // Asks for a digit, not for a value above 0: a day "00" passes here as 0 and is left to the
    // caller's check.
    if (!seen[0] || !seen[1] || !seen[2])
        return std::nullopt;
    const int year = parts[2] < 100 ? CompleteShortYear(parts[2], currentYear, FieldShortYears) : parts[2];
    return Ymd{year, parts[1], parts[0]};
}

std::optional<TDateTime> DateFromFieldText(std::u32string_view text, const RegionalSettings& settings,
                                           int currentYear, const Changeover& changeover)
{
    const auto parts = FieldTextParts(text, settings, currentYear);
    if (!parts)
        return std::nullopt;
    // The parts become a day only here, so the changeover decides which labels exist.
    return DaySerialInForce(changeover, parts->Year, parts->Month, parts->Day);
}

std::u32string FieldTextFromDate(TDateTime date, const RegionalSettings& settings,
                                 const Changeover& changeover)
{
    const std::string form = FieldDateForm(DateOrderOf(settings));
    if (IsGregorianAlways(changeover))
        return Utf32FromUtf8(TextFromDate(form, date, settings));
    std::string text;
    // The label is worked out by the changeover first, and the form is then filled from it rather
    // than from the Gregorian date.
    AppendTextOfLabel(text, form, DayInForceOfSerial(changeover, date).Date, date, false, settings);
    return Utf32FromUtf8(text);
}

std::u32string FieldTextAfterDateKey(std::u32string_view text, const RegionalSettings& settings,
                                     DaySerial today, int days, const Changeover& changeover)
{
    // The days are added to the fallback as well: "+" on a blank field gives tomorrow, not today.
    const TDateTime date =
        DateFromFieldText(text, settings, CurrentYearOf(today), changeover).value_or(today) + days;
    const bool inRange = date >= FirstDaySerial && date <= LastDaySerial;
    return FieldTextFromDate(inRange ? date : today, settings, changeover);
}

FieldLeaveOutcome CheckFieldOnLeaving(std::u32string_view text, const RegionalSettings& settings,
                                      int currentYear, const Changeover& changeover)
{
    const FieldTemplate form(settings);
    // Tested before reading, as a blank text has no parts and would otherwise be reported as no
    // date.
    if (form.IsBlank(text))
        return {FieldLeaveOutcome::Kind::StaysBlank, std::u32string(text)};
    if (const auto date = DateFromFieldText(text, settings, currentYear, changeover))
        return {FieldLeaveOutcome::Kind::Rewritten, FieldTextFromDate(*date, settings, changeover)};
    return {FieldLeaveOutcome::Kind::NotADate, std::u32string(text)};
}

std::string FieldNotADateMessage(std::u32string_view text)
{
    return "''" + Utf8FromUtf32(text) + "'' is not a valid date";
}

std::u32string FieldTextReread(std::u32string_view text, const RegionalSettings& settings, DaySerial today,
                               const Changeover& changeover)
{
    const auto date = DateFromFieldText(text, settings, CurrentYearOf(today), changeover);
    // A blank text fails in FieldTextParts and so turns into today, whereas CheckFieldOnLeaving
    // keeps it blank.
    return FieldTextFromDate(date.value_or(today), settings, changeover);
}

} // namespace chronika
