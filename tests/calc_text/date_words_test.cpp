// SPDX-License-Identifier: GPL-3.0-or-later
// The words every date reader shares: month names in two languages and
// GEDCOM's codes, the ISO day, the two windows of short years, the tokens.
#include "calc/date_words.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Pins the parts that date reading is built from: the lookup of month names, the comparison of
// words without regard to case, the strict ISO day, the completion of two-digit years and the
// splitting of a text into tokens. The settings built here carry German month names, so the
// lookups show that the English names and codes are still found beside them. The ISO and
// short-year tests run one function over a table of rows, while the names and tokens are checked
// directly.
RegionalSettings German()
{
    RegionalSettings settings = testing::Settings("dd.MM.yyyy", ".");
    settings.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    settings.ShortMonthNames = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    return settings;
}

TEST(MonthNames, gedcom_codes_and_both_languages_name_the_same_month)
{
    const RegionalSettings german = German();
    // The stop after an abbreviation may be missing or added: the settings hold "Dez.", yet "DEZ"
    // and "dez" are found, and so is "Dec." with a stop that the code DEC lacks.
    for (const char* name :
         {"DEC", "dec", "December", "Dezember", "Dez.", "DEZ", "dez", "DECEMBER", "Dec."}) {
        EXPECT_EQ(MonthFromName(name, german), 12) << name;
    }
    EXPECT_EQ(MonthFromName("März", german), 3);
    // In UTF-8 the letters Ä and ä are 0xC3 0x84 and 0xC3 0xA4, so the folding has to reach the
    // second byte of a two-byte letter.
    EXPECT_EQ(MonthFromName("MÄRZ", german), 3);
    EXPECT_EQ(MonthFromName("märz", german), 3);
    // The lookup answers 0 when no month has the name. The start of a name is not enough
    // ("Decem"), and a letter without its umlaut is another letter ("Marz").
    EXPECT_EQ(MonthFromName("Decem", german), 0);
    EXPECT_EQ(MonthFromName("Marz", german), 0);
    EXPECT_EQ(MonthFromName(".", german), 0);
    EXPECT_EQ(MonthFromName("", german), 0);
}

// The C library's tolower would fold by the process's locale; this folding
// is the same whatever it is, and folds only letters.
TEST(MonthNames, case_folding_touches_letters_only)
{
    EXPECT_TRUE(SameWordIgnoringCase("ÉTÉ", "été"));
    EXPECT_TRUE(SameWordIgnoringCase("@#DJULIAN@", "@#djulian@"));
    // The second bytes differ by the same 0x20 that parts É (0xC3 0x89) from é (0xC3 0xA9), so
    // folding by that bit alone would call the two signs equal.
    EXPECT_FALSE(
        SameWordIgnoringCase("×", "÷")); // 0xC3 0x97 and 0xC3 0xB7: not a capital and its small letter
    EXPECT_FALSE(SameWordIgnoringCase("[", "{")); // 0x5B | 0x20 is 0x7B
    EXPECT_FALSE(SameWordIgnoringCase("JAN", "JANUARY"));
}

struct IsoRow {
    const char* name;
    const char* text;
    std::optional<Ymd> expected;
};

// GoogleTest finds this function through the row's namespace and prints the name; otherwise it
// would dump the bytes of the struct, pointers included.
void PrintTo(const IsoRow& row, std::ostream* out)
{
    *out << row.name;
}

class IsoDays : public ::testing::TestWithParam<IsoRow> {};

TEST_P(IsoDays, read_as_gregorian_days)
{
    EXPECT_EQ(IsoDayFromText(GetParam().text), GetParam().expected);
}

// The two rows with a sign have the ten characters of a proper day, so a check of the length does
// not refuse them; each place for a digit must hold a digit. 1700 is no leap year here because a
// Gregorian century year must divide by 400.
INSTANTIATE_TEST_SUITE_P(Table, IsoDays,
                         ::testing::Values(IsoRow{"a_day", "1851-03-30", Ymd{1851, 3, 30}},
                                           IsoRow{"leap_day", "1852-02-29", Ymd{1852, 2, 29}},
                                           IsoRow{"no_gregorian_leap_day_in_1700", "1700-02-29",
                                                  std::nullopt},
                                           IsoRow{"first_and_last_day", "0001-01-01", Ymd{1, 1, 1}},
                                           IsoRow{"year_zero", "0000-01-01", std::nullopt},
                                           IsoRow{"one_digit_month", "1851-3-30", std::nullopt},
                                           IsoRow{"sign_in_the_month", "1851--3-30", std::nullopt},
                                           IsoRow{"plus_in_the_year", "+851-03-30", std::nullopt},
                                           IsoRow{"slashes", "1851/03/30", std::nullopt},
                                           IsoRow{"trailing_blank", "1851-03-30 ", std::nullopt},
                                           IsoRow{"month_13", "1851-13-01", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowRow {
    const char* name;
    int year;
    ShortYearWindow window;
    int expected;
};

void PrintTo(const WindowRow& row, std::ostream* out)
{
    *out << row.name;
}

class ShortYears : public ::testing::TestWithParam<WindowRow> {};

// Both windows in 2025: the calculate command's 1975..2074, the fields' 1965..2064.
TEST_P(ShortYears, fall_within_their_window)
{
    EXPECT_EQ(CompleteShortYear(GetParam().year, testing::CurrentYear, GetParam().window),
              GetParam().expected);
}

// Each window spans a hundred years, so a two-digit year has one completion in it. The calculate
// window starts at 1975, which makes 75 the first and 74 the last year; the fields' window starts
// ten years earlier, so the same holds for 65 and 64.
INSTANTIATE_TEST_SUITE_P(Table, ShortYears,
                         ::testing::Values(WindowRow{"calculate_first_year", 75, CalculateShortYears, 1975},
                                           WindowRow{"calculate_last_year", 74, CalculateShortYears, 2074},
                                           WindowRow{"calculate_zero", 0, CalculateShortYears, 2000},
                                           WindowRow{"calculate_99", 99, CalculateShortYears, 1999},
                                           WindowRow{"field_first_year", 65, FieldShortYears, 1965},
                                           WindowRow{"field_last_year", 64, FieldShortYears, 2064},
                                           WindowRow{"field_70", 70, FieldShortYears, 1970},
                                           WindowRow{"field_99", 99, FieldShortYears, 1999}),
                         [](const auto& info) { return std::string(info.param.name); });

// One DateTokens serves all the calls, so a call has to replace the tokens of the one before: the
// count goes from 4 to 2. The literal with the two-byte separator is split because a hex escape
// takes in every hex digit behind it and would swallow the 02.
TEST(DateTokens, keep_numbers_words_and_the_marks_between)
{
    DateTokens tokens;
    ASSERT_TRUE(DateTokensOf(" 11-Feb. ,1731/32", "/", tokens));
    ASSERT_EQ(tokens.Count, 4u);
    EXPECT_EQ(tokens[0].Value, 11);
    EXPECT_EQ(tokens[1].Text, "Feb");
    EXPECT_EQ(tokens[1].Before, "-");
    // Before holds all the marks since the previous token, blanks included: the stop after Feb,
    // the blank and the comma arrive as one string.
    EXPECT_EQ(tokens[2].Before, ". ,");
    EXPECT_TRUE(tokens[3].SlashBefore());
    EXPECT_EQ(tokens[3].Value, 32);

    // A separator beyond ASCII parts numbers; it is no word.
    ASSERT_TRUE(DateTokensOf("11\xC2\xB7"
                             "02",
                             "\xC2\xB7", tokens));
    ASSERT_EQ(tokens.Count, 2u);
    EXPECT_EQ(tokens[1].Before, "\xC2\xB7");

    EXPECT_FALSE(DateTokensOf("(about Easter)", "/", tokens));
    EXPECT_FALSE(DateTokensOf("1/1/1234567890", "/", tokens));
    EXPECT_FALSE(DateTokensOf("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", "/", tokens));
}

} // namespace
} // namespace chronika
