// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculate command's reading of its fields, the one the main window and
// chronika-calc share: which fields a mode reads, in which order, and how.
#include <string_view>

#include "calc/calc_modes.h"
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
enum class CalcAgeField { Days, Months, Years };

// The order in which the calculate command reads the fields of a mode, written
// once: readDate(CalcDateField) for the dates the mode reads (calc_modes.h),
// birth before event, then readAge(CalcAgeField) for Days, Months, Years
// where the mode reads an age:
//   age: Birth, Event   birth: Event, Days, Months, Years
//   event: Birth, Days, Months, Years
// A reader that throws stops the reading, so the first text that does not
// convert is the failure reported. Readers of other kinds of values (the
// batch's written dates and ages) visit the fields through this.
template <typename DateReader, typename AgeReader>
void VisitCalcFields(CalcMode mode, DateReader&& readDate, AgeReader&& readAge)
{
    const CalcFieldsRead& reads = CalcModeRowOf(mode).Reads;
    if (reads.Birth) {
        readDate(CalcDateField::Birth);
    }
    if (reads.Event) {
        readDate(CalcDateField::Event);
    }
    if (reads.Age) {
        readAge(CalcAgeField::Days);
        readAge(CalcAgeField::Months);
        readAge(CalcAgeField::Years);
    }
}

// Reads the fields that mode needs into input (its Mode, and the dates or
// age the mode reads) in VisitCalcFields' order. Dates go through
// readDate(text, CalcDateField), ages through IntegerFromText; a reader that
// keeps what it read (the batch's) wraps this, so the order stays written
// once.
template <typename DateReader>
void ReadCalcFields(const CalcFieldTexts& texts, CalcMode mode, DateReader&& readDate, CalcInput& input)
{
    input.Mode = mode;
    VisitCalcFields(
        mode,
        [&](CalcDateField field) {
            if (field == CalcDateField::Birth)
                input.BirthDate = readDate(texts.Birth, field);
            else
                input.EventDate = readDate(texts.Event, field);
        },
        [&](CalcAgeField field) {
            switch (field) {
            case CalcAgeField::Days:
                input.Age.Days = IntegerFromText(texts.Days);
                break;
            case CalcAgeField::Months:
                input.Age.Months = IntegerFromText(texts.Months);
                break;
            case CalcAgeField::Years:
                input.Age.Years = IntegerFromText(texts.Years);
                break;
            }
        });
}

// ReadCalcFields with DateInForceFromText under settings, currentYear and
// calendar.InForce (DateFromText's reading under Gregorian always): the
// input of the calculation the fields ask for, its Calendar set, or the
// Failure of the first text that does not convert. Pattern, qualifier and
// months-only are the caller's to set.
CalcInput CalcInputFromFields(const CalcFieldTexts& texts, CalcMode mode, const RegionalSettings& settings,
                              int currentYear, const CalendarOptions& calendar = {});

} // namespace chronika
