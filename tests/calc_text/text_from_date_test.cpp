// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/date_patterns.h"
#include "calc/date_text.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Feeds patterns, dates and settings to TextFromDate and compares the written text with a fixed
// expectation. Each row of the tables becomes its own test case: the date turns into a serial
// through DaySerialFromYmd, the pattern is written under the day-first settings, and the whole
// string must match. The cases after the tables change the settings, append behind existing text,
// or pass serials at and beyond the ends of the range. Repeat builds the long patterns and texts
// that meet the 256-character limit.
std::string Repeat(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The name is also the suffix of the test case, so within one instantiation it must be unique and
// hold just letters, digits and underscores. The pattern and the expected text are std::string
// because some rows build them with Repeat.
struct WriteRow {
    const char* name;
    std::string pattern;
    Ymd date;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it, a failure would print the bytes of the struct.
void PrintTo(const WriteRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextFromDateWrites : public ::testing::TestWithParam<WriteRow> {};

TEST_P(TextFromDateWrites, the_expected_text)
{
    const WriteRow& row = GetParam();
    const TDateTime date = DaySerialFromYmd(row.date.Year, row.date.Month, row.date.Day);
    EXPECT_EQ(TextFromDate(row.pattern, date, testing::Settings()), row.expected);
}

// Shared by the three instantiations below, so that a case is reported as, for example,
// Tokens/TextFromDateWrites.the_expected_text/d_day_without_zero.
auto RowName = [](const ::testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); };

// Day, month and year are all short of their full width, so padding shows: "dd" gives 05, "mm"
// gives 03 and "yyyy" gives 0850, while "yy" takes the last two digits, 50.
constexpr Ymd March5Of850{850, 3, 5};         // a Saturday
constexpr Ymd December25Of2024{2024, 12, 25}; // a Wednesday

// The length of a run of one letter picks the form: for d and m, one letter is the bare number,
// two pad it, three give the short name and four the long one; for y, up to two letters give two
// digits and three or more give four. A change of case ends the run, so "yyyY" is "yyy" and then
// "Y", written 0850 and 50. Text between quotes is copied without its marks, and a slash inside
// them stays a slash whatever the separator is.
INSTANTIATE_TEST_SUITE_P(
    Tokens, TextFromDateWrites,
    ::testing::Values(
        WriteRow{"d_day_without_zero", "d", March5Of850, "5"},
        WriteRow{"dd_day_two_digits", "dd", March5Of850, "05"},
        WriteRow{"ddd_short_day_name", "ddd", March5Of850, "Sat"},
        WriteRow{"dddd_long_day_name", "dddd", March5Of850, "Saturday"},
        WriteRow{"d_two_digit_day", "d", December25Of2024, "25"},
        WriteRow{"dddd_wednesday", "dddd", December25Of2024, "Wednesday"},
        WriteRow{"m_month_without_zero", "m", March5Of850, "3"},
        WriteRow{"mm_month_two_digits", "mm", March5Of850, "03"},
        WriteRow{"mmm_short_month_name", "mmm", March5Of850, "Mar"},
        WriteRow{"mmmm_long_month_name", "mmmm", March5Of850, "March"},
        WriteRow{"mmmmm_long_month_name", "mmmmm", March5Of850, "March"},
        WriteRow{"m_two_digit_month", "m", December25Of2024, "12"},
        WriteRow{"y_two_digits", "y", March5Of850, "50"}, WriteRow{"yy_two_digits", "yy", March5Of850, "50"},
        WriteRow{"yyy_four_digits", "yyy", March5Of850, "0850"},
        WriteRow{"yyyy_four_digits", "yyyy", March5Of850, "0850"},
        WriteRow{"yyyyy_as_four", "yyyyy", March5Of850, "0850"},
        WriteRow{"yy_of_year_2024", "yy", December25Of2024, "24"},
        WriteRow{"yyyy_of_year_1", "yyyy", Ymd{1, 1, 1}, "0001"},
        WriteRow{"yy_of_year_1", "yy", Ymd{1, 1, 1}, "01"},
        WriteRow{"ddd_of_1_january_0001_monday", "ddd", Ymd{1, 1, 1}, "Mon"},
        WriteRow{"last_day_of_range", "dddd dd mm yyyy", Ymd{9999, 12, 31}, "Friday 31 12 9999"},
        WriteRow{"upper_case_letters", "DD/MM/YYYY", March5Of850, "05/03/0850"},
        WriteRow{"upper_case_names", "DDDD MMMM", March5Of850, "Saturday March"},
        WriteRow{"mixed_case_run_is_two_tokens", "dD", March5Of850, "55"},
        WriteRow{"mixed_case_month_run_is_two_tokens", "mM", December25Of2024, "1212"},
        WriteRow{"mixed_case_year_run_is_two_tokens", "yyyY", March5Of850, "085050"},
        WriteRow{"slash_writes_separator", "d/m/yy", December25Of2024, "25/12/24"},
        WriteRow{"two_slashes_two_separators", "d//m", March5Of850, "5//3"},
        WriteRow{"apostrophes_quote", "'dd' dd", March5Of850, "dd 05"},
        WriteRow{"double_quotes_quote", "\"mmmm\" mmmm", March5Of850, "mmmm March"},
        WriteRow{"quoted_slash_is_not_separator", "d'/'m", March5Of850, "5/3"},
        WriteRow{"other_mark_inside_quotes", "'it\"s' d", March5Of850, "it\"s 5"},
        WriteRow{"empty_quotes_write_nothing", "d''m", March5Of850, "53"},
        WriteRow{"unclosed_quote_runs_to_the_end", "d 'of mmmm", March5Of850, "5 of mmmm"},
        WriteRow{"other_characters_themselves", "dd, mmm. yyyy-x", March5Of850, "05, Mar. 0850-x"},
        WriteRow{"non_ascii_characters_themselves", "d\xC3\xA9m", March5Of850,
                 "5\xC3\xA9"
                 "3"},
        WriteRow{"sat_05_march_0850", "ddd dd mmmm yyyy", March5Of850, "Sat 05 March 0850"},
        WriteRow{"empty_pattern_short_date_format", "", March5Of850, "05/03/0850"}),
    RowName);

constexpr Ymd January1Of1901{1901, 1, 1}; // a Tuesday

// The rows address DateFmtPatterns by index, so they fix the order of that table as well as its
// patterns: moving an entry fails the rows whose index then yields another text. An empty pattern
// stands for no selection and takes the short date format of the settings.
INSTANTIATE_TEST_SUITE_P(
    DateFmt, TextFromDateWrites,
    ::testing::Values(
        WriteRow{"position_0", std::string(DateFmtPatterns[0]), January1Of1901, "01 January 1901"},
        WriteRow{"position_1", std::string(DateFmtPatterns[1]), January1Of1901, "01 Jan 1901"},
        WriteRow{"position_2", std::string(DateFmtPatterns[2]), January1Of1901, "January 01 1901"},
        WriteRow{"position_3", std::string(DateFmtPatterns[3]), January1Of1901, "Jan 01 1901"},
        WriteRow{"position_4", std::string(DateFmtPatterns[4]), January1Of1901, "Tue 01 January 1901"},
        WriteRow{"position_5", std::string(DateFmtPatterns[5]), January1Of1901, "Tue 01 Jan 1901"},
        WriteRow{"position_6", std::string(DateFmtPatterns[6]), January1Of1901, "Tuesday January 01 1901"},
        WriteRow{"position_7", std::string(DateFmtPatterns[7]), January1Of1901, "Tuesday Jan 01 1901"},
        WriteRow{"position_8", std::string(DateFmtPatterns[8]), January1Of1901, "Jan 1901"},
        WriteRow{"position_9", std::string(DateFmtPatterns[9]), January1Of1901, "January 1901"},
        WriteRow{"nothing_selected", "", January1Of1901, "01/01/1901"},
        WriteRow{"year_850_yyyy", "yyyy", Ymd{850, 1, 1}, "0850"},
        WriteRow{"year_50_yyyyy", "yyyyy", Ymd{50, 1, 1}, "0050"}),
    RowName);

// The limit applies to the written text, not to the pattern, and counts UTF-8 characters. With 255
// x and two quoted euro signs, the first sign is character 256 and is kept whole, which makes 258
// bytes; the quote mark takes no place in the count. A name may be cut in the middle: 254 x leave
// room for just "Ma" of March.
INSTANTIATE_TEST_SUITE_P(
    Length, TextFromDateWrites,
    ::testing::Values(
        WriteRow{"256_characters_kept", Repeat("x", 256), March5Of850, Repeat("x", 256)},
        WriteRow{"cut_after_256_characters", Repeat("x", 300), March5Of850, Repeat("x", 256)},
        WriteRow{"cut_counts_characters_not_bytes", "'" + Repeat("\xC3\xA9", 300) + "'", March5Of850,
                 Repeat("\xC3\xA9", 256)},
        WriteRow{"cut_never_splits_a_character", Repeat("x", 255) + "'\xE2\x82\xAC\xE2\x82\xAC'", March5Of850,
                 Repeat("x", 255) + "\xE2\x82\xAC"},
        WriteRow{"cut_inside_a_name", Repeat("x", 254) + "mmmm", March5Of850, Repeat("x", 254) + "Ma"}),
    RowName);

TEST(TextFromDateSettings, empty_pattern_under_month_first_short_format)
{
    // The short date format goes through the same token rules as a given pattern, so the single
    // letters M and d write 1 without a zero and yy writes 01.
    EXPECT_EQ(TextFromDate("", DaySerialFromYmd(1901, 1, 1), testing::Settings("M/d/yy")), "1/1/01");
}

TEST(TextFromDateSettings, empty_pattern_writes_the_separator_for_slash)
{
    // The slashes of the short date format are placeholders too, so the separator replaces them
    // even though the caller passed no pattern.
    EXPECT_EQ(TextFromDate("", DaySerialFromYmd(1850, 3, 5), testing::Settings("dd/MM/yyyy", ".")),
              "05.03.1850");
    EXPECT_EQ(TextFromDate("", DaySerialFromYmd(1850, 3, 5), testing::Settings("yyyy/MM/dd", "-")),
              "1850-03-05");
}

TEST(TextFromDateSettings, empty_short_date_format_falls_back_to_the_default)
{
    // Pattern and short date format are both empty, so neither can supply tokens; the default that
    // steps in writes day and month unpadded and the year in two digits.
    EXPECT_EQ(TextFromDate("", DaySerialFromYmd(1901, 1, 1), testing::Settings("")), "1/1/01");
}

TEST(TextFromDateSettings, two_byte_separator)
{
    // The separator is a string, not a single char, and goes in whole for each slash. The expected
    // literal is split after each separator because a hex escape takes in all hex digits that
    // follow: "\xB703" would be read as one escape.
    EXPECT_EQ(
        TextFromDate("dd/mm/yyyy", DaySerialFromYmd(1850, 3, 5), testing::Settings("dd/MM/yyyy", "\xC2\xB7")),
        "05\xC2\xB7"
        "03\xC2\xB7"
        "1850");
}

TEST(TextFromDateSettings, names_come_from_the_settings)
{
    RegionalSettings german = testing::Settings("dd/MM/yyyy", ".");
    // The name arrays count from 0, so index 2 is March, and the day names start at Sunday, so
    // index 6 is Saturday.
    german.LongMonthNames[2] = "M\xC3\xA4rz";
    german.ShortMonthNames[2] = "M\xC3\xA4r";
    german.LongDayNames[6] = "Samstag";
    german.ShortDayNames[6] = "Sa";
    // The point after d is copied as an ordinary character, while the point between the spaces
    // comes from the slash, which writes this setting's separator.
    EXPECT_EQ(TextFromDate("dddd, d. mmmm yyyy / ddd mmm", DaySerialFromYmd(850, 3, 5), german),
              "Samstag, 5. M\xC3\xA4rz 0850 . Sa M\xC3\xA4r");
}

TEST(TextFromDateSettings, time_of_day_is_not_written)
{
    // The serial is truncated toward zero before the date is taken. Day 0 is 30 Dec 1899, so 1.75
    // falls on day 1, and -1.5 on day -1, 29 Dec; rounding down would give 28 Dec.
    EXPECT_EQ(TextFromDate("", 1.75, testing::Settings()), "31/12/1899");
    EXPECT_EQ(TextFromDate("", -1.5, testing::Settings()), "29/12/1899");
}

TEST(AppendTextFromDate, appends_behind_a_qualifier)
{
    std::string text = "C ";
    AppendTextFromDate(text, DateFmtPatterns[8], DaySerialFromYmd(1901, 1, 1), testing::Settings());
    EXPECT_EQ(text, "C Jan 1901");
}

TEST(AppendTextFromDate, cuts_only_what_it_appends)
{
    std::string text = "Abt ";
    AppendTextFromDate(text, Repeat("x", 300), DaySerialFromYmd(1901, 1, 1), testing::Settings());
    // The limit starts at the point of appending: the four characters already there do not count,
    // and the result is 260 characters long.
    EXPECT_EQ(text, "Abt " + Repeat("x", 256));
}

struct OutsideRow {
    const char* name;
    TDateTime date;
};

void PrintTo(const OutsideRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextFromDateRefuses : public ::testing::TestWithParam<OutsideRow> {};

// A refused date must leave the target string as it was, so the range has to be settled before the
// first character is appended.
TEST_P(TextFromDateRefuses, dates_outside_the_calendar_range)
{
    std::string text = "kept";
    try {
        AppendTextFromDate(text, "dd/mm/yyyy", GetParam().date, testing::Settings());
        // Reached when nothing was thrown; FAIL then leaves the test and shows what was written.
        FAIL() << "wrote " << text;
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Invalid Date");
    }
    EXPECT_EQ(text, "kept");
}

// The first two rows are the nearest whole days outside the range. The huge values and infinity do
// not fit an integer, so they must be refused before any conversion to one. Not-a-number compares
// false with both limits, so a check that merely asks whether the date is below the first or above
// the last day would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Values, TextFromDateRefuses,
    ::testing::Values(OutsideRow{"day_before_1_january_0001", FirstDaySerial - 1},
                      OutsideRow{"day_after_31_december_9999", LastDaySerial + 1},
                      OutsideRow{"far_before", -1e300}, OutsideRow{"far_after", 1e300},
                      OutsideRow{"not_a_number", std::numeric_limits<double>::quiet_NaN()},
                      OutsideRow{"infinity", std::numeric_limits<double>::infinity()}),
    [](const ::testing::TestParamInfo<OutsideRow>& info) { return std::string(info.param.name); });

TEST(TextFromDateRange, fractions_at_the_ends_of_the_range_are_written)
{
    // The limits hold for the truncated day: half a day before the first serial, -693593.5 becomes
    // -693593, and half a day after the last, 2958465.5 becomes 2958465.
    EXPECT_EQ(TextFromDate("dd/mm/yyyy", FirstDaySerial - 0.5, testing::Settings()), "01/01/0001");
    EXPECT_EQ(TextFromDate("dd/mm/yyyy", LastDaySerial + 0.5, testing::Settings()), "31/12/9999");
}

} // namespace
} // namespace chronika
