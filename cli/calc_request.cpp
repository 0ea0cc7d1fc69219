// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calc_request.h"

#include <algorithm>
#include <array>

#include "calc/read_date_text.h"
#include "calendar/failure.h"
#include "cli/reused_string.h"

namespace chronika {

namespace {

// text is lowerWord in any case. For a lowercase ASCII letter, c | 0x20 is
// that letter only for the letter itself and its capital: no library call,
// and no regional setting can make another byte match.
bool SameLetters(std::string_view text, std::string_view lowerWord) noexcept
{
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] | 0x20) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

CalcMode ModeFromText(std::string_view text)
{
    static constexpr std::array<std::string_view, 3> Words{"age", "birth", "event"};
    static constexpr std::array<std::string_view, 3> Numbers{"0", "1", "2"};
    for (int mode = ModeAgeAtEvent; mode <= ModeEventDate; ++mode) {
        if (SameLetters(text, Words[mode]) || text == Numbers[mode]) {
            return static_cast<CalcMode>(mode);
        }
    }
    throw Failure("'" + std::string(text) + "' is not a valid mode (age, birth or event)");
}

CalcFieldReader::CalcFieldReader(const CalcDefaults& defaults) : defaults_(defaults) {}

void CalcFieldReader::Read(const CalcFieldTexts& texts, CalcInput& input)
{
    const Changeover& calendar = *input.Calendar.InForce;
    ReadCalcFields(
        texts, input.Mode,
        [this, &calendar](std::string_view text, CalcDateField field) {
            return ReadDate(text, calendar, field == CalcDateField::Birth ? birth_ : event_);
        },
        input);
}

// The date as the calendar in force reads it, keeping its Gregorian triple.
TDateTime CalcFieldReader::ReadDate(std::string_view text, const Changeover& calendar,
                                    LastDate& last) const
{
    if (last.Filled && text == last.Text && last.Calendar == &calendar) {
        return last.Date;
    }
    // The forms of the main window's fields, which name one day each.
    const Ymd ymd = ReadDateText(text, DateContext{&defaults_.Settings, defaults_.CurrentYear, &calendar},
                                 CalculateDateForms(calendar))
                        .Days.First;
    const TDateTime date = DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day);
    CopyInto(last.Text, text);
    last.Calendar = &calendar;
    last.Date = date;
    last.Triple = ymd;
    last.Filled = true;
    return date;
}

} // namespace chronika
