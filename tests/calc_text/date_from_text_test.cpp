// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Reads typed dates under different regional settings and checks the day they give or the message
// they fail with. The short date format decides only the order of day, month and year; the
// separator is a setting of its own, and the current year fills in a missing year or completes a
// short one. Three tables of readable texts share one test, a fourth holds the texts to refuse,
// and a final loop writes and reads back the whole calendar range.
struct DateRow {
    const char* name;
    const char* shortDateFormat;
    const char* separator;
    int currentYear;
    const char* text;
    Ymd expected;
};

// Puts the row's name into the failure output, where the struct would otherwise appear as bytes.
void PrintTo(const DateRow& row, std::ostream* out)
{
    *out << row.name;
}

class DateFromTextReads : public ::testing::TestWithParam<DateRow> {};

TEST_P(DateFromTextReads, gives_the_whole_day)
{
    const DateRow& row = GetParam();
    const TDateTime date =
        DateFromText(row.text, testing::Settings(row.shortDateFormat, row.separator), row.currentYear);
    // A typed date must carry no time of day, and YmdFromDaySerial alone might not show a
    // fraction.
    EXPECT_EQ(date, std::trunc(date));
    EXPECT_EQ(YmdFromDaySerial(date), row.expected);
}

// These formats give the field order to both the good and the bad tables. A change of order here
// changes what the texts mean: "5/3" is 5 March day first and 3 May month first.
constexpr const char* DayFirst = "dd/MM/yyyy";
constexpr const char* MonthFirst = "M/d/yyyy";
constexpr const char* YearFirst = "yyyy-MM-dd";

// A year of one or two digits goes into the hundred years that start 50 before the current one.
// For 2025 that is 1975 to 2074, so 75 gives 1975 and 74 gives 2074; for 2000 it is 1950 to 2049.
// The count of digits decides and not the value: "50" is 2050, but "050" and "0050" are the year
// 50. Blanks may surround the numbers, and a single separator may follow a full date.
INSTANTIATE_TEST_SUITE_P(
    DayFirst, DateFromTextReads,
    ::testing::Values(
        DateRow{"day_and_month_take_the_current_year", DayFirst, "/", 2025, "5/3", {2025, 3, 5}},
        DateRow{"blanks_around_every_part", DayFirst, "/", 2025, " 5 / 3 / 1850 ", {1850, 3, 5}},
        DateRow{"one_closing_separator", DayFirst, "/", 2025, "05/03/1850/", {1850, 3, 5}},
        DateRow{"two_digit_50_is_2050", DayFirst, "/", 2025, "05/03/50", {2050, 3, 5}},
        DateRow{"two_digit_75_is_1975", DayFirst, "/", 2025, "05/03/75", {1975, 3, 5}},
        DateRow{"two_digit_74_is_2074", DayFirst, "/", 2025, "05/03/74", {2074, 3, 5}},
        DateRow{"two_digit_99_is_1999", DayFirst, "/", 2025, "05/03/99", {1999, 3, 5}},
        DateRow{"two_digit_00_is_2000", DayFirst, "/", 2025, "05/03/00", {2000, 3, 5}},
        DateRow{"trailing_blanks", DayFirst, "/", 2025, "05/03/70  ", {2070, 3, 5}},
        DateRow{"one_digit_year_completed", DayFirst, "/", 2025, "1/1/1", {2001, 1, 1}},
        DateRow{"four_digit_year_50_kept", DayFirst, "/", 2025, "05/03/0050", {50, 3, 5}},
        DateRow{"three_digit_year_50_kept", DayFirst, "/", 2025, "05/03/050", {50, 3, 5}},
        DateRow{"leading_zeros_count_as_digits", DayFirst, "/", 2025, "0005/003/0000075", {75, 3, 5}},
        DateRow{"year_850", DayFirst, "/", 2025, "05/03/0850", {850, 3, 5}},
        DateRow{"first_day_of_range", DayFirst, "/", 2025, "01/01/0001", {1, 1, 1}},
        DateRow{"last_day_of_range", DayFirst, "/", 2025, "31/12/9999", {9999, 12, 31}},
        DateRow{"leap_day", DayFirst, "/", 2025, "29/02/2024", {2024, 2, 29}},
        DateRow{"leap_day_of_1600", DayFirst, "/", 2025, "29/02/1600", {1600, 2, 29}},
        DateRow{"current_1950_00_is_1900", DayFirst, "/", 1950, "05/03/00", {1900, 3, 5}},
        DateRow{"current_1950_99_is_1999", DayFirst, "/", 1950, "05/03/99", {1999, 3, 5}},
        DateRow{"current_2000_49_is_2049", DayFirst, "/", 2000, "05/03/49", {2049, 3, 5}},
        DateRow{"current_2000_50_is_1950", DayFirst, "/", 2000, "05/03/50", {1950, 3, 5}},
        DateRow{"current_2075_24_is_2124", DayFirst, "/", 2075, "05/03/24", {2124, 3, 5}},
        DateRow{"current_2075_25_is_2025", DayFirst, "/", 2075, "05/03/25", {2025, 3, 5}},
        DateRow{"dot_separator", "dd/MM/yyyy", ".", 2025, "5.3.1850", {1850, 3, 5}},
        DateRow{"two_byte_separator",
                "dd/MM/yyyy",
                "\xC2\xB7",
                2025,
                "05\xC2\xB7"
                "03\xC2\xB7"
                "1850",
                {1850, 3, 5}},
        DateRow{"short_date_format_order_not_its_separator",
                "dd.MM.yyyy",
                "/",
                2025,
                "05/03/1850",
                {1850, 3, 5}}),
    [](const ::testing::TestParamInfo<DateRow>& info) { return std::string(info.param.name); });

// The last row has "yy" in its format but reads 0850 as the year 850, so the format's year width
// has no say in how a year is taken.
INSTANTIATE_TEST_SUITE_P(
    MonthFirst, DateFromTextReads,
    ::testing::Values(DateRow{"month_day_year", MonthFirst, "/", 2025, "3/5/1850", {1850, 3, 5}},
                      DateRow{
                          "month_and_day_take_the_current_year", MonthFirst, "/", 2025, "3/5", {2025, 3, 5}},
                      DateRow{"two_digit_year", MonthFirst, "/", 2025, "12/31/99", {1999, 12, 31}},
                      DateRow{"default_format", "m/d/yy", "/", 2025, "03/05/0850", {850, 3, 5}}),
    [](const ::testing::TestParamInfo<DateRow>& info) { return std::string(info.param.name); });

// Two numbers are month and day here, the format's order with the year left out. In the last row
// "ee" holds the place of the year, so a format without any "y" still reads year first.
INSTANTIATE_TEST_SUITE_P(
    YearFirst, DateFromTextReads,
    ::testing::Values(
        DateRow{"year_month_day", YearFirst, "-", 2025, "1850-03-05", {1850, 3, 5}},
        DateRow{"two_numbers_are_month_and_day", YearFirst, "-", 2025, "3-5", {2025, 3, 5}},
        DateRow{"two_digit_year_first_completed", YearFirst, "-", 2025, "50-03-05", {2050, 3, 5}},
        DateRow{"four_digit_year_first_kept", YearFirst, "-", 2025, "0050-03-05", {50, 3, 5}},
        DateRow{"era_format_reads_year_first", "ee/MM/dd", "/", 2025, "1850/03/05", {1850, 3, 5}}),
    [](const ::testing::TestParamInfo<DateRow>& info) { return std::string(info.param.name); });

// Has no current year, because these texts must fail whatever it is; the test passes the fixed
// one.
struct BadDateRow {
    const char* name;
    const char* shortDateFormat;
    const char* separator;
    const char* text;
};

void PrintTo(const BadDateRow& row, std::ostream* out)
{
    *out << row.name;
}

class DateFromTextFails : public ::testing::TestWithParam<BadDateRow> {};

// Besides failing, the message must quote the text just as typed, with its blanks, tabs and
// separators, and not only the part that could not be read.
TEST_P(DateFromTextFails, with_the_whole_text_in_the_message)
{
    const BadDateRow& row = GetParam();
    const std::string text = row.text;
    try {
        DateFromText(text, testing::Settings(row.shortDateFormat, row.separator), testing::CurrentYear);
        // Ends the test at once. The message quotes the text, since blanks in it would otherwise
        // be hard to see.
        FAIL() << "read '" << text << "'";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "'" + text + "' is not a valid date");
    }
}

// Many rows sit one step from a text that reads: "5/3" is a date but "5/3/" is not, and one
// separator may close a full date but not two. The order is never guessed from the numbers: year
// first, "05-03-1850" has 1850 as its day and fails. In the last row the separator's first byte
// alone must not count as the separator. Its literal is split because a hexadecimal escape would
// take in the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateFromTextFails,
    ::testing::Values(BadDateRow{"other_separator", DayFirst, "/", "05.03.1850"},
                      BadDateRow{"five_digit_year", DayFirst, "/", "05/03/19011"},
                      BadDateRow{"year_10000", DayFirst, "/", "01/01/10000"},
                      BadDateRow{"blank_field_template", DayFirst, "/", "  /  /    "},
                      BadDateRow{"blank_field_template_dot", DayFirst, ".", "  .  .    "},
                      BadDateRow{"empty", DayFirst, "/", ""}, BadDateRow{"one_number", DayFirst, "/", "5"},
                      BadDateRow{"separator_without_third_number", DayFirst, "/", "5/3/"},
                      BadDateRow{"missing_first_number", DayFirst, "/", "/3/1850"},
                      BadDateRow{"missing_second_number", DayFirst, "/", "5//1850"},
                      BadDateRow{"two_closing_separators", DayFirst, "/", "5/3/1850//"},
                      BadDateRow{"fourth_number", DayFirst, "/", "5/3/1850/1"},
                      BadDateRow{"text_after_date", DayFirst, "/", "5/3/1850 x"},
                      BadDateRow{"year_after_blank_only", DayFirst, "/", "5/3 1850"},
                      BadDateRow{"sign", DayFirst, "/", "+5/3/1850"},
                      BadDateRow{"tab_is_no_blank", DayFirst, "/", "\t5/3/1850"},
                      BadDateRow{"month_name", DayFirst, "/", "5/Mar/1850"},
                      BadDateRow{"not_a_leap_year", DayFirst, "/", "29/02/2025"},
                      BadDateRow{"1900_not_a_leap_year", DayFirst, "/", "29/02/1900"},
                      BadDateRow{"april_31", DayFirst, "/", "31/04/2003"},
                      BadDateRow{"day_zero", DayFirst, "/", "00/01/2000"},
                      BadDateRow{"month_zero", DayFirst, "/", "01/00/2000"},
                      BadDateRow{"month_13", DayFirst, "/", "01/13/2000"},
                      BadDateRow{"year_zero", DayFirst, "/", "01/01/0000"},
                      BadDateRow{"month_first_reads_13_as_month", MonthFirst, "/", "13/5/1850"},
                      BadDateRow{"year_first_reads_day_first_text_wrongly", YearFirst, "-", "05-03-1850"},
                      BadDateRow{"half_a_two_byte_separator", DayFirst, "\xC2\xB7",
                                 "05\xC2"
                                 "03\xC2"
                                 "1850"}),
    [](const ::testing::TestParamInfo<BadDateRow>& info) { return std::string(info.param.name); });

// Every day of the calendar range written in the day-first field form reads
// back as itself.
TEST(DateFromTextRoundTrip, every_day_of_the_range_reads_back)
{
    const RegionalSettings settings = testing::Settings();
    // Kept outside the loop so that its memory is reused over more than three million days.
    std::string text;
    for (int serial = FirstDaySerial; serial <= LastDaySerial; ++serial) {
        // AppendTextFromDate adds to the end, so without this the dates would pile up in one text.
        text.clear();
        // The year has to come out in four digits for the early years to survive: year 50 written
        // as "50" would be read back as 2050.
        AppendTextFromDate(text, "dd/mm/yyyy", serial, settings);
        const TDateTime read = DateFromText(text, settings, testing::CurrentYear);
        // A plain comparison stops at the first wrong day, where a non-fatal check could report
        // millions of them.
        if (read != serial) {
            FAIL() << text << " read as " << read << ", written from " << serial;
        }
    }
}

} // namespace
} // namespace chronika
