// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculate command's reading of its fields, the one the main window and
// chronika-calc share: which fields a mode reads, in which order, and how.
#include <string_view>

#include "calc/calculation.h"
#include "calc/calendar_options.h"
#include "calc/integer_text.h"
#include "calc/regional_settings.h"

namespace chronika {

// The texts of the five fields (those a mode does not read may be anything).
struct CalcFieldTexts {
    std::string_view Birth;
    std::string_view Event;
    std::string_view Years;
    std::string_view Months;
    std::string_view Days;
};

enum class CalcDateField { Birth, Event };

// Reads the fields that mode needs into input (its Mode, and the dates or
// age the mode reads), dates first, then Days, Months, Years:
//   age: Birth, Event   birth: Event, Days, Months, Years
//   event: Birth, Days, Months, Years
// Reading stops at the first text that does not convert, so that one is the
// failure reported. Dates go through readDate(text, CalcDateField), ages
// through IntegerFromText; a reader that keeps what it read (the batch's)
// wraps this, so the order stays written once.
template <typename DateReader>
void ReadCalcFields(const CalcFieldTexts& texts, CalcMode mode, DateReader&& readDate, CalcInput& input)
{
    input.Mode = mode;
    switch (mode) {
    case ModeAgeAtEvent:
        input.BirthDate = readDate(texts.Birth, CalcDateField::Birth);
        input.EventDate = readDate(texts.Event, CalcDateField::Event);
        return;
    case ModeBirthDate:
        input.EventDate = readDate(texts.Event, CalcDateField::Event);
        break;
    case ModeEventDate:
        input.BirthDate = readDate(texts.Birth, CalcDateField::Birth);
        break;
    }
    input.Age.Days = IntegerFromText(texts.Days);
    input.Age.Months = IntegerFromText(texts.Months);
    input.Age.Years = IntegerFromText(texts.Years);
}

// ReadCalcFields with DateInForceFromText under settings, currentYear and
// calendar.InForce (DateFromText's reading under Gregorian always): the
// input of the calculation the fields ask for, its Calendar set, or the
// Failure of the first text that does not convert. Pattern, qualifier and
// months-only are the caller's to set.
CalcInput CalcInputFromFields(const CalcFieldTexts& texts, CalcMode mode,
                              const RegionalSettings& settings, int currentYear,
                              const CalendarOptions& calendar = {});

} // namespace chronika
