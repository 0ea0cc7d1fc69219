// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a date text to its triple, and writing a date given as a triple:
// the same texts and dates as through serials.
#include <gtest/gtest.h>

#include <string>

#include "calc/date_text.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using testing::CurrentYear;
using testing::Settings;

// Checks the reading of a text to a year, month and day and the writing of such a triple, against
// literal expectations and against the functions that work on serials. The read rows go through
// YmdFromText, and the serial of the triple must equal what DateFromText gives for the same text,
// so the two readers cannot drift apart. Refusals are compared by their message. The writing is
// pinned by literal texts first and then by a walk over the day range that compares
// AppendTextFromYmd with TextFromDate.
struct ReadCase {
    const char* Name;
    const char* Format;
    const char* Text;
    Ymd Expected;
};

class YmdFromTextReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(YmdFromTextReads, gives_the_triple_of_the_date_read)
{
    const ReadCase& c = GetParam();
    const RegionalSettings settings = Settings(c.Format);
    const Ymd ymd = YmdFromText(c.Text, settings, CurrentYear);
    EXPECT_EQ(ymd, c.Expected);
    EXPECT_EQ(DaySerialFromYmd(ymd.Year, ymd.Month, ymd.Day), DateFromText(c.Text, settings, CurrentYear));
}

// The two-digit rows sit on both sides of the window's edge: with 2025 as the current year, 75
// becomes 1975 and 74 becomes 2074. The lambda makes Name part of the test's name, so a new row
// needs a name of its own, in letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, YmdFromTextReads,
    ::testing::Values(ReadCase{"day_first", "dd/MM/yyyy", "15/06/2025", {2025, 6, 15}},
                      ReadCase{"year_first_fixed_width", "yyyy/MM/dd", "2024/02/29", {2024, 2, 29}},
                      ReadCase{"two_digit_year_before_the_window", "dd/MM/yyyy", "1/2/75", {1975, 2, 1}},
                      ReadCase{"two_digit_year_after_the_window", "dd/MM/yyyy", "1/2/74", {2074, 2, 1}},
                      ReadCase{"no_year_is_this_year", "MM/dd/yyyy", "12/31", {2025, 12, 31}},
                      ReadCase{"first_day_of_the_range", "dd/MM/yyyy", "01/01/0001", {1, 1, 1}},
                      ReadCase{"last_day_of_the_range", "dd/MM/yyyy", "31/12/9999", {9999, 12, 31}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

TEST(YmdFromTextFails, as_the_date_reading_does)
{
    const RegionalSettings settings = Settings();
    for (const char* text : {"29/02/2025", "31/04/2025", "00/01/2025", "1/13/2025", "abc", ""}) {
        try {
            YmdFromText(text, settings, CurrentYear);
            // Reached only when nothing was thrown. ADD_FAILURE records the miss and lets the loop
            // go on, so one run shows every text that was wrongly read.
            ADD_FAILURE() << "'" << text << "' was read";
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

struct WriteCase {
    const char* Name;
    const char* Pattern;
    Ymd Date;
    const char* Expected;
};

class AppendTextFromYmdWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AppendTextFromYmdWrites, behind_what_the_text_holds)
{
    const WriteCase& c = GetParam();
    // The text starts non-empty so that a writer that cleared or overwrote its target would fail:
    // the marks must still stand in front of the date.
    std::string text = "> ";
    AppendTextFromYmd(text, c.Pattern, c.Date, Settings());
    EXPECT_EQ(text, std::string("> ") + c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, AppendTextFromYmdWrites,
    ::testing::Values(
        WriteCase{"fixed_width_year_first", "yyyy-MM-dd", {2025, 6, 15}, "2025-06-15"},
        WriteCase{"short_date_format_for_no_pattern", "", {2025, 6, 5}, "05/06/2025"},
        WriteCase{"one_digit_day_and_month", "d/m/yy", {2001, 2, 3}, "3/2/01"},
        WriteCase{"day_and_month_names", "dddd d mmmm yyyy", {2025, 6, 15}, "Sunday 15 June 2025"},
        WriteCase{"short_day_name_of_the_first_day", "ddd dd/mm/yyyy", {1, 1, 1}, "Mon 01/01/0001"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Name); });

// Every 7th day over the range, so that every weekday is met, by patterns
// that take each writer's path.
TEST(AppendTextFromYmdWrites, what_the_serial_writes)
{
    const RegionalSettings settings = Settings();
    for (const char* pattern : {"yyyy-MM-dd", "dd/MM/yyyy", "d.m.yy", "ddd d mmm yyyy", "dddd 'x' mmmm"}) {
        for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; serial += 7) {
            // Declared inside the loop because AppendTextFromYmd adds to what the string holds;
            // one string kept across days would collect every date written before.
            std::string byTriple;
            AppendTextFromYmd(byTriple, pattern, YmdFromDaySerial(serial), settings);
            // ASSERT_EQ ends the test at the first day that differs; EXPECT_EQ could print a
            // failure for each day of the walk.
            ASSERT_EQ(byTriple, TextFromDate(pattern, serial, settings)) << pattern << " " << serial;
        }
    }
}

} // namespace
} // namespace chronika
