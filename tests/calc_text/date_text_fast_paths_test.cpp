// SPDX-License-Identifier: GPL-3.0-or-later
// Short paths of their own read the fixed-width date forms (yyyy-MM-dd,
// dd/MM/yyyy), write small numbers and tell which patterns write dates
// without given bytes. Each must agree with the general path it spares.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "calc/integer_text.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using testing::CurrentYear;
using testing::Settings;

// Sends the same input down a short path and the general path and compares the results, with
// tables of fixed answers for negative numbers and pattern bytes. When reading, a Failure becomes
// nullopt, so two refusals agree whatever their messages say, while a refusal against a date is a
// mismatch. The long loops count mismatches and print only the first ten, which keeps a broken
// path from flooding the log.
std::optional<TDateTime> Read(const std::string& text, const RegionalSettings& settings)
{
    try {
        return DateFromText(text, settings, CurrentYear);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

struct FormRow {
    const char* name;
    const char* shortDateFormat;
    const char* separator;
};

void PrintTo(const FormRow& row, std::ostream* out)
{
    *out << row.name;
}

class FixedWidthForms : public ::testing::TestWithParam<FormRow> {};

// A trailing blank sends the same text down the general scanner.
TEST_P(FixedWidthForms, read_what_the_scanner_reads)
{
    const RegionalSettings settings = Settings(GetParam().shortDateFormat, GetParam().separator);
    const std::string sep = GetParam().separator;
    int failures = 0;
    // The && stops before ++failures when both readings agree, so only mismatches are counted.
    // Past ten they are still counted but no longer printed.
    const auto check = [&](const std::string& text) {
        if (Read(text, settings) != Read(text + " ", settings) && ++failures <= 10) {
            ADD_FAILURE() << "'" << text << "'";
        }
    };
    // Works for 0 to 99 only: 7 gives "07". The braces build a string of two characters;
    // parentheses would pick the constructor that takes a count and a character.
    const auto two = [](int value) { return std::string{char('0' + value / 10), char('0' + value % 10)}; };
    // Every pair of two-digit numbers, around four-digit ones both ways.
    for (int a = 0; a < 100; ++a) {
        for (int b = 0; b < 100; ++b) {
            // Makes 160000 texts per form, each read twice. Many are no dates, such as month 57,
            // so refusals are compared as well.
            for (const int year : {0, 1, 99, 1900, 2000, 2024, 2025, 9999}) {
                const std::string four = two(year / 100) + two(year % 100);
                check(four + sep + two(a) + sep + two(b));
                check(two(a) + sep + two(b) + sep + four);
            }
        }
    }
    // Near misses of the shapes: letters, blanks and other separators.
    for (const char* text :
         {"2024-05-1x", "2024-0x-17", "2x24-05-17", "2024 05-17", "2024-05 17", "12-05-2024", "12-05-20x4",
          "2024/05/17", "17/05/2024", "12-3-45-67", "2024--5-17", "-2024-5-17", "0000-00-00", "00-00-0000"}) {
        std::string replaced = text;
        for (char& c : replaced) {
            // Only dashes are swapped, so with a slash form "2024-05-1x" becomes "2024/05/1x",
            // while a text written with slashes keeps them and tests a wrong separator under the
            // other forms. Taking front() requires every separator in the table to be one byte.
            if (c == '-')
                c = sep.front();
        }
        check(replaced);
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedWidthForms,
                         ::testing::Values(FormRow{"year_first_dash", "yyyy-MM-dd", "-"},
                                           FormRow{"day_first_slash", "dd/MM/yyyy", "/"},
                                           FormRow{"month_first_dot", "MM.dd.yyyy", "."},
                                           FormRow{"day_first_comma", "dd,MM,yyyy", ","}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedWidthForms, leave_a_digit_or_blank_separator_to_the_scanner)
{
    // A separator of "0" cannot be told from the digits around it: "2024005017" is 2024, 05 and 17
    // joined by zeros. A blank one clashes with the trailing blank that picks the scanner. Here
    // the two readings need only agree; no particular date is demanded.
    for (const char* separator : {"0", " "}) {
        const RegionalSettings settings = Settings("yyyy-MM-dd", separator);
        for (const std::string text : {"2024 05 17", "2024005017", "20240517"}) {
            SCOPED_TRACE(std::string("separator '") + separator + "', '" + text + "'");
            EXPECT_EQ(Read(text, settings), Read(text + " ", settings));
        }
    }
}

// The fixed-width writer against the general one: the same pattern with its
// joints quoted goes the general way.
TEST(FixedWidthDate, writes_what_the_general_writer_writes)
{
    const RegionalSettings settings = Settings("dd.MM.yyyy", ".");
    const struct {
        const char* fixed;
        // Quotes the byte that the fixed form should write. A slash in the pattern stands for the
        // separator of the settings, "." here, while a dash or a blank is written as it is.
        const char* general;
    } pairs[] = {{"yyyy-MM-dd", "yyyy'-'MM'-'dd"},
                 {"dd/MM/yyyy", "dd'.'MM'.'yyyy"},
                 {"YYYY/mm/DD", "YYYY'.'mm'.'DD"},
                 {"dd mm yyyy", "dd' 'mm' 'yyyy"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.fixed);
        const std::optional<FixedWidthDate> form = FixedWidthDate::Of(pair.fixed, settings.DateSeparator);
        ASSERT_TRUE(form.has_value());
        int failures = 0;
        const auto check = [&](TDateTime date) {
            char text[FixedWidthDate::Chars];
            // The extent of the string comes from what Write returns, so the buffer needs no room
            // for a terminating zero.
            const std::string written(text, form->Write(text, YmdFromDaySerial(date)));
            if (written != TextFromDate(pair.general, date, settings) && ++failures <= 10) {
                ADD_FAILURE() << written;
            }
        };
        for (TDateTime date = FirstDaySerial; date <= LastDaySerial; date += 97) {
            check(date);
        }
        // The stride of 97 above only samples the range. These years are walked day by day to meet
        // every month end, the leap day of 2000 and, in 1899, the step from negative to positive
        // serials.
        for (const int year : {1, 1899, 1900, 2000, 9999}) {
            for (TDateTime date = DaySerialOfValidYmd(year, 1, 1); date <= DaySerialOfValidYmd(year, 12, 31);
                 ++date) {
                check(date);
            }
        }
    }
}

TEST(FixedWidthDate, leaves_every_other_pattern_to_the_general_writer)
{
    // Eight of these have the ten characters of a fixed form, so length alone cannot rule them
    // out; letter runs, case, order and joints must be checked too.
    for (const char* pattern : {"yyyy-MM-d ", "yyy-MM-ddd", "yyyy-Mm-dd", "yyyy'MM'dd", "dd-MM-yyy ",
                                "yyyy-dd-MM", "yyyyyMM-dd", "yyyy\"MM-dd", "dd-MM-yyyy ", ""}) {
        EXPECT_FALSE(FixedWidthDate::Of(pattern, "/").has_value()) << pattern;
    }
    // Neither pattern holds a slash, yet a separator that is not exactly one byte still rules out
    // the fixed form.
    EXPECT_FALSE(FixedWidthDate::Of("yyyy-MM-dd", "::").has_value());
    EXPECT_FALSE(FixedWidthDate::Of("yyyy-MM-dd", "").has_value());
}

TEST(PutDecimal, writes_what_to_chars_writes)
{
    const auto check = [](std::uint32_t value) {
        // Exactly enough for 4294967295, the longest value, with no terminator.
        char fast[10];
        char general[10];
        const std::string a(fast, PutDecimal(fast, value));
        const std::string b(general, std::to_chars(general, general + 10, value).ptr);
        return a == b;
    };
    int failures = 0;
    for (std::uint32_t value = 0; value < 100000; ++value) {
        if (!check(value) && ++failures <= 10)
            ADD_FAILURE() << value;
    }
    for (const std::uint32_t value : {999999U, 1000000U, 2147483647U, 2147483648U, 4294967295U}) {
        EXPECT_TRUE(check(value)) << value;
    }
    EXPECT_EQ(failures, 0);
}

TEST(PutDecimal, writes_negative_numbers_with_their_sign)
{
    const struct {
        const char* name;
        // The least value is written in its row as a subtraction, because 2147483648 alone does
        // not fit a 32-bit int and the minus sign applies only afterwards.
        std::int32_t value;
        const char* expected;
    } rows[] = {
        {"zero", 0, "0"},
        {"minus one", -1, "-1"},
        {"minus two digits", -42, "-42"},
        {"minus three digits", -100, "-100"},
        {"the least int", -2147483647 - 1, "-2147483648"},
        {"the greatest int", 2147483647, "2147483647"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Room for the sign and ten digits of -2147483648.
        char buffer[11];
        EXPECT_EQ(std::string(buffer, PutDecimal(buffer, row.value)), row.expected);
    }
}

// What a CSV field of these bytes needs is the batch writer's question
// (tests/cli/csv_writer_test.cpp).
TEST(NumericDatePatternBytes, tells_the_bytes_of_patterns_that_write_numbers_only)
{
    const struct {
        const char* name;
        const char* pattern;
        const char* separator;
        // The pattern with the separator appended, quotes and letters included, or nullopt if the
        // pattern would write a name. Three d or m letters in a row are enough for nullopt, even
        // mixed as in "dDm".
        std::optional<std::string> expected;
    } rows[] = {
        {"iso numbers", "yyyy-MM-dd", "/", "yyyy-MM-dd/"},
        {"day first by the separator", "dd/MM/yyyy", "/", "dd/MM/yyyy/"},
        {"empty pattern takes the short date format", "", "/", "dd/MM/yyyy/"},
        {"comma joint", "yyyy,MM,dd", "/", "yyyy,MM,dd/"},
        {"comma separator", "dd/MM/yyyy", ",", "dd/MM/yyyy,"},
        {"quote in quoted text", "'\"'yyyy", "/", "'\"'yyyy/"},
        {"month name", "d mmm yyyy", "/", std::nullopt},
        {"day name", "dddd d/m/yy", "/", std::nullopt},
        {"three day and month letters in a row", "dDm yyyy", "/", std::nullopt},
        {"separator from 0x80 up", "dd/MM/yyyy", "\xC2\xB7", "dd/MM/yyyy\xC2\xB7"},
        {"pattern byte from 0x80 up", "dd\xC2\xB7MM", "/", "dd\xC2\xB7MM/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RegionalSettings settings = Settings("dd/MM/yyyy", row.separator);
        EXPECT_EQ(NumericDatePatternBytes(row.pattern, settings), row.expected);
    }
}

// Every date of a numbers-only pattern is digits and the bytes it names.
TEST(NumericDatePatternBytes, names_every_byte_but_digits_of_the_dates_written)
{
    const RegionalSettings settings = Settings("dd/MM/yyyy", ".");
    for (const char* pattern : {"yyyy-MM-dd", "d/m/yy", "", "'on' d.M.yyyy", "yyyyMM"}) {
        SCOPED_TRACE(pattern);
        const std::optional<std::string> bytes = NumericDatePatternBytes(pattern, settings);
        ASSERT_TRUE(bytes.has_value());
        for (TDateTime date = FirstDaySerial; date <= LastDaySerial; date += 997) {
            // The check runs one way: each byte written must be a digit or be named, but named
            // bytes, such as the pattern's own letters, need not appear in the text.
            for (const char c : TextFromDate(pattern, date, settings)) {
                ASSERT_TRUE((c >= '0' && c <= '9') || bytes->find(c) != std::string::npos) << c;
            }
        }
    }
}

} // namespace
} // namespace chronika
