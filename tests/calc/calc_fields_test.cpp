// SPDX-License-Identifier: GPL-3.0-or-later
// The calculate command's reading of its fields: which fields each mode
// reads, dates first, then Days, Months, Years, and which failure is
// reported when several texts are bad (the first read).
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_fields.h"
#include "calendar/failure.h"
#include "tests/calc/calculation_fixture.h"

namespace chronika {
namespace {

using testing::CurrentYear;
using testing::Day;
using testing::DayFirstEnglish;

struct ReadRow {
    const char* name;
    CalcMode mode;
    CalcFieldTexts texts;
    const char* failure; // nullptr: reads
};

// Fields a mode does not read hold "bad", which would fail if read.
const ReadRow Rows[] = {
    {"age reads the two dates", ModeAgeAtEvent, {"01/01/1901", "15/03/1905", "bad", "bad", "bad"}, nullptr},
    {"birth reads the event date and the age", ModeBirthDate, {"bad", "01/03/2001", "1", "2", "3"}, nullptr},
    {"event reads the birth date and the age", ModeEventDate, {"01/01/1901", "bad", "4", "2", "14"}, nullptr},
    {"age: birth before event", ModeAgeAtEvent, {"x", "y", "", "", ""}, "'x' is not a valid date"},
    {"age: a bad event after a good birth", ModeAgeAtEvent, {"01/01/1901", "y", "", "", ""},
     "'y' is not a valid date"},
    {"birth: the event date before the age", ModeBirthDate, {"", "y", "a", "b", "c"}, "'y' is not a valid date"},
    {"birth: days before months and years", ModeBirthDate, {"", "01/03/2001", "a", "b", "c"},
     "'c' is not a valid integer value"},
    {"birth: months before years", ModeBirthDate, {"", "01/03/2001", "a", "b", "1"},
     "'b' is not a valid integer value"},
    {"birth: years last", ModeBirthDate, {"", "01/03/2001", "a", "1", "1"}, "'a' is not a valid integer value"},
    {"event: the birth date before the age", ModeEventDate, {"x", "", "a", "b", "c"}, "'x' is not a valid date"},
    {"event: days before months and years", ModeEventDate, {"01/01/1901", "", "a", "b", "c"},
     "'c' is not a valid integer value"},
};

TEST(CalcInputFromFields, reads_what_the_mode_needs_in_order)
{
    for (const ReadRow& row : Rows) {
        SCOPED_TRACE(row.name);
        if (row.failure != nullptr) {
            try {
                CalcInputFromFields(row.texts, row.mode, DayFirstEnglish(), CurrentYear);
                ADD_FAILURE() << "read";
            } catch (const Failure& failure) {
                EXPECT_EQ(std::string(failure.what()), row.failure);
            }
            continue;
        }
        const CalcInput input = CalcInputFromFields(row.texts, row.mode, DayFirstEnglish(), CurrentYear);
        EXPECT_EQ(input.Mode, row.mode);
    }
}

TEST(CalcInputFromFields, gives_the_dates_and_age_it_read)
{
    const CalcInput age = CalcInputFromFields({"01/01/1901", "15/03/1905", "", "", ""}, ModeAgeAtEvent,
                                              DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(age.BirthDate, Day(1901, 1, 1));
    EXPECT_EQ(age.EventDate, Day(1905, 3, 15));
    EXPECT_EQ(age.Age, AgeSpan{});

    const CalcInput birth = CalcInputFromFields({"", "1/3/01", "1", "2", "3"}, ModeBirthDate,
                                                DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(birth.EventDate, Day(2001, 3, 1)); // "01" within 50 years back of 2025
    EXPECT_EQ(birth.BirthDate, 0);
    EXPECT_EQ(birth.Age, (AgeSpan{1, 2, 3}));

    const CalcInput event = CalcInputFromFields({"01/01/1901", "", "4", "$2", "14"}, ModeEventDate,
                                                DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(event.BirthDate, Day(1901, 1, 1));
    EXPECT_EQ(event.Age, (AgeSpan{4, 2, 14}));
}

} // namespace
} // namespace chronika
