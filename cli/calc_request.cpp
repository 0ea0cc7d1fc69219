// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calc_request.h"

#include "calc/read_date_text.h"
#include "calendar/failure.h"
#include "cli/reused_string.h"

namespace chronika {

// Turns the text cells of a calculation into typed input: the mode word into a mode, and dates
// into day serials under the calendar in force. CalcFieldReader gives ReadCalcFields a callback
// that sends each date to the cache of its own column, so a date repeated in the next row is not
// parsed again. The input's mode and calendar must be set before Read.
CalcMode ModeFromText(std::string_view text)
{
    if (const std::optional<CalcMode> mode = CalcModeFromWord(text)) {
        return *mode;
    }
    throw Failure("'" + std::string(text) + "' is not a valid mode (" + CalcModeWords() + ")");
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
TDateTime CalcFieldReader::ReadDate(std::string_view text, const Changeover& calendar, LastDate& last) const
{
    if (last.Filled && text == last.Text && last.Calendar == &calendar) {
        return last.Date;
    }
    // The forms of the main window's fields, which name one day each.
    const Ymd ymd = ReadDateText(text, DateContext{&defaults_.Settings, defaults_.CurrentYear, &calendar},
                                 CalculateDateForms(calendar))
                        .Days.First;
    const TDateTime date = DaySerialOfValidYmd(ymd.Year, ymd.Month, ymd.Day);
    // The cache is changed only after the reading has succeeded, so a text that throws leaves the
    // earlier entry as it was.
    CopyInto(last.Text, text);
    last.Calendar = &calendar;
    last.Date = date;
    last.Triple = ymd;
    last.Filled = true;
    return date;
}

} // namespace chronika
