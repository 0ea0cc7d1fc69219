// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What chronika-calc hands the calculate command's reading of its fields
// (calc/calc_fields.h): the defaults of the command line, the mode word, and
// the batch's reader that remembers the dates of the last row.
#include <optional>
#include <string>
#include <string_view>

#include "calc/age_rule.h"
#include "calc/calc_fields.h"
#include "calc/calculation.h"
#include "calc/regional_settings.h"
#include "calendar/day_serial.h"

namespace chronika {

// What the command line fixes for every calculation.
struct CalcDefaults {
    RegionalSettings Settings;
    int CurrentYear = 0;
    std::string Pattern;
    std::string Qualifier;
    bool MonthsOnly = false;
    // The changeover (Gregorian always unless --calendar) and --dual-years.
    CalendarOptions Calendar;
    // --rule: how the ages of the batch's birth and event rows were
    // recorded; nothing: counted, as the main window counts them.
    std::optional<AgeRule> Rule;
};

// A word or number of the mode table (calc_modes.h): "age", "birth",
// "event" (any case) or "0", "1", "2". Throws Failure("'<text>' is not a valid mode (age, birth or event)").
CalcMode ModeFromText(std::string_view text);

class CalcFieldReader {
public:
    explicit CalcFieldReader(const CalcDefaults& defaults);

    // ReadCalcFields for input.Mode, dates read in the calendar in force
    // under input.Calendar.InForce (ReadDateText with CalculateDateForms, as
    // the main window reads them), each date column remembering its last
    // text read.
    // Throws the Failure of the first text that does not convert.
    void Read(const CalcFieldTexts& texts, CalcInput& input);
    // The dates of the last Read as Gregorian triples, for the dates it read.
    const Ymd& BirthYmd() const noexcept { return birth_.Triple; }
    const Ymd& EventYmd() const noexcept { return event_.Triple; }

private:
    // A register repeats dates down a column (a census's one census day,
    // one person's many events); reading is a pure function of the text, so
    // each column keeps its last text read.
    struct LastDate {
        std::string Text;
        const Changeover* Calendar = nullptr;
        TDateTime Date = 0;
        Ymd Triple;
        bool Filled = false;
    };

    TDateTime ReadDate(std::string_view text, const Changeover& calendar, LastDate& last) const;

    const CalcDefaults& defaults_;
    LastDate birth_;
    LastDate event_;
};

} // namespace chronika
