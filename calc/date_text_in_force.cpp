// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/date_text_in_force.h"

#include "calc/date_text.h"
#include "calc/read_date_text.h"
#include "calendar/failure.h"

namespace chronika {

namespace {

// The days a dual year marks: the year began on 25 March (Lady Day), so
// 1 January to 24 March still counted as the year before.
bool IsBeforeLadyDay(const Ymd& date) noexcept
{
    return date.Month < 3 || (date.Month == 3 && date.Day <= 24);
}

} // namespace

DateInForce DateInForceFromText(std::string_view text, const RegionalSettings& settings, int currentYear,
                                const Changeover& changeover)
{
    const DateRead read =
        ReadDateText(text, DateContext{&settings, currentYear, &changeover}, CalculateDateForms(changeover));
    // These forms name one day each: no partial date, no range.
    const Ymd& day = read.Days.First;
    return DateInForce{DaySerialOfValidYmd(day.Year, day.Month, day.Day), read.Label, read.Kind};
}

bool WritesDualYear(const CalendarOptions& options, const DayInForce& day) noexcept
{
    return options.DualYears && day.Kind == CalendarKind::Julian && day.Date.Year >= 2
           && day.Date.Year <= options.InForce->LastLadyDayYear && IsBeforeLadyDay(day.Date);
}

void AppendTextInForce(std::string& out, std::string_view pattern, TDateTime date,
                       const RegionalSettings& settings, const CalendarOptions& options)
{
    // Also refuses NaN: every comparison with it is false.
    if (!(date > FirstDaySerial - 1 && date < LastDaySerial + 1))
        throw Failure("Invalid Date");
    const DayInForce day = DayInForceOfSerial(*options.InForce, date);
    if (day.Kind == CalendarKind::Gregorian) {
        AppendTextFromYmd(out, pattern, day.Date, settings);
        return;
    }
    AppendTextOfLabel(out, pattern, day.Date, date, WritesDualYear(options, day), settings);
    if (options.OldStyleMarks)
        out += OldStyleMark;
}

std::string TextInForce(std::string_view pattern, TDateTime date, const RegionalSettings& settings,
                        const CalendarOptions& options)
{
    std::string out;
    AppendTextInForce(out, pattern, date, settings, options);
    return out;
}

} // namespace chronika
