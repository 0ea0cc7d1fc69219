#pragma once
// The calculate command's reading of its field texts, shared by the batch
// rows and the one-shot form: dates by DateFromText, ages by
// IntegerFromText, under the regional settings and the current year.
#include <string>
#include <string_view>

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
};

struct CalcFieldTexts {
    std::string_view Birth;
    std::string_view Event;
    std::string_view Years;
    std::string_view Months;
    std::string_view Days;
};

// "age", "birth", "event" (any case) or "0", "1", "2".
// Throws Failure("'<text>' is not a valid mode (age, birth or event)").
CalcMode ModeFromText(std::string_view text);

class CalcFieldReader {
public:
    explicit CalcFieldReader(const CalcDefaults& defaults);

    // Reads the fields that input.Mode needs into input, in the main
    // window's order, so the first text that fails is the one reported:
    //   age: birth, event   birth: event, days, months, years
    //   event: birth, days, months, years
    // Dates are read in the calendar in force under input.Calendar.InForce
    // (DateInForceFromText; DateFromText under Gregorian always).
    // Throws the Failure of DateFromText or IntegerFromText.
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
