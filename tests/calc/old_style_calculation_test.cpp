// SPDX-License-Identifier: GPL-3.0-or-later
// The calculations under a changeover: counted on the days themselves (the
// Gregorian equivalents), answer and logged dates written in the calendar
// in force on each.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/log_line.h"
#include "calculation_fixture.h"
#include "calendar/changeover_table.h"
#include "calendar/julian_calendar.h"

namespace chronika {
namespace {

using testing::Day;
using testing::DayFirstEnglish;

// Runs calculations whose dates lie on both sides of a change from the Julian to the Gregorian
// calendar. A day is a single serial whichever calendar names it, so the counting needs no special
// case; the calendar options come in only when the answer and the log line are written. This
// helper gives the serial of a Julian date, with the year counted from 1 January, so 11 February
// 1731/32 is passed as 1732.
TDateTime JulianDay(int year, int month, int day)
{
    return DaySerialFromJulianYmd(year, month, day);
}

// With both flags on, dates before the changeover end in "(O.S.)", and those early in the year
// carry a double year: 1 March is written 1699/00, while 2 September 1752 keeps a single one.
const CalendarOptions BritainDualMarked{ChangeoverNamed("britain"), true, true};

struct OldStyleRow {
    const char* name;
    CalcInput input;
    const char* answer;
    const char* logLine;
};

// Shows the row by its name when a test fails.
void PrintTo(const OldStyleRow& row, std::ostream* out)
{
    *out << row.name;
}

class OldStyleCalculation : public ::testing::TestWithParam<OldStyleRow> {};

// The calendar options reach the answer through the input, but FormatLogLine needs them as an
// argument of its own; without it the log would not follow the changeover the answer was written
// with.
TEST_P(OldStyleCalculation, counts_on_the_days_and_writes_the_labels_in_force)
{
    const OldStyleRow& row = GetParam();
    const CalcOutcome outcome = RunCalculation(row.input, DayFirstEnglish());
    EXPECT_EQ(outcome.AnswerText, row.answer);
    EXPECT_EQ(FormatLogLine(outcome, row.input.DatePattern, DayFirstEnglish(), row.input.Calendar),
              row.logLine);
}

// Britain went from 2 September 1752 straight to 14 September, so those two dates are one day
// apart although their labels differ by twelve. 1700 was a leap year only in the Julian calendar:
// its 29 February is the same day as the Gregorian 11 March. The third and the last row therefore
// start from one serial and add one day, and differ only in the labels, 1 March 1699/00 (O.S.)
// against 12 March 1700.
INSTANTIATE_TEST_SUITE_P(
    Table, OldStyleCalculation,
    ::testing::Values(
        // Washington: born 11 February 1731/32 O.S. (22 February 1732 N.S.),
        // died 14 December 1799: the age runs from 22 February 1732 (the years
        // come off the event first: 14 March 1732 less 22 February is 21 days).
        OldStyleRow{"age_across_1752_from_an_old_style_birth",
                    {ModeAgeAtEvent,
                     JulianDay(1732, 2, 11),
                     Day(1799, 12, 14),
                     {},
                     false,
                     "dd mmmm yyyy",
                     "",
                     BritainDualMarked},
                    "67 Years 9 Months 21 Days ",
                    "11 February 1731/32 (O.S.),14 December 1799,67,9,21"},
        OldStyleRow{"age_across_the_gap_of_1752",
                    {ModeAgeAtEvent,
                     JulianDay(1752, 9, 2),
                     Day(1752, 9, 14),
                     {},
                     false,
                     "dd/mm/yyyy",
                     "",
                     BritainDualMarked},
                    "0 Years 0 Months 1 Days ",
                    "02/09/1752 (O.S.),14/09/1752,0,0,1"},
        OldStyleRow{"event_date_after_the_julian_leap_day_of_1700",
                    {ModeEventDate,
                     JulianDay(1700, 2, 29),
                     0,
                     {0, 0, 1},
                     false,
                     "dd mmmm yyyy",
                     "Abt ",
                     BritainDualMarked},
                    "Abt 01 March 1699/00 (O.S.)",
                    "29 February 1699/00 (O.S.),01 March 1699/00 (O.S.),0,0,1"},
        OldStyleRow{
            "birth_date_the_day_before_the_first_gregorian_day",
            {ModeBirthDate, 0, Day(1752, 9, 14), {0, 0, 1}, false, "dd mmmm yyyy", "", BritainDualMarked},
            "02 September 1752 (O.S.)",
            "02 September 1752 (O.S.),14 September 1752,0,0,1"},
        OldStyleRow{"gregorian_always_keeps_every_answer",
                    {ModeEventDate, Day(1700, 3, 11), 0, {0, 0, 1}, false, "dd mmmm yyyy", "", {}},
                    "12 March 1700",
                    "11 March 1700,12 March 1700,0,0,1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika
