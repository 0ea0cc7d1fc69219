// SPDX-License-Identifier: GPL-3.0-or-later
// A short date format from the system always writes the century: Debian's
// en_GB and C formats have a two-digit year, which would make 1806 "06".
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "calc/short_date_year.h"
#include "calendar/day_serial.h"
#include "platform/system_regional_settings.h"
#include "tests/support/test_locales.h"

namespace chronika {
namespace {

// The format is widened and compared with expected. Rows whose two strings are equal check that
// the text is left alone.
struct YearRow {
    const char* name;
    const char* format;
    const char* expected;
};

void PrintTo(const YearRow& row, std::ostream* out)
{
    *out << row.name;
}

class FourDigitYear : public ::testing::TestWithParam<YearRow> {};

TEST_P(FourDigitYear, widens_one_and_two_letter_years_only)
{
    EXPECT_EQ(WithFourDigitYear(GetParam().format), GetParam().expected);
}

// A run of one or two equal year letters grows to four, and longer runs stay. Case separates runs,
// so "yY" counts as two single letters and becomes "yyyyYYYY". Quoted text is skipped, up to the
// end of the string if the quote is never closed. An apostrophe inside double quotes opens no
// quote of its own, so the "yy" after it is still widened.
INSTANTIATE_TEST_SUITE_P(
    Formats, FourDigitYear,
    ::testing::Values(YearRow{"british_two_letters", "dd/MM/yy", "dd/MM/yyyy"},
                      YearRow{"default_two_letters", "m/d/yy", "m/d/yyyy"},
                      YearRow{"one_letter", "d/M/y", "d/M/yyyy"},
                      YearRow{"capital_letters_keep_their_case", "DD/MM/YY", "DD/MM/YYYY"},
                      YearRow{"year_first", "yy/MM/dd", "yyyy/MM/dd"},
                      YearRow{"four_letters_stay", "dd/MM/yyyy", "dd/MM/yyyy"},
                      YearRow{"three_letters_stay", "dd/MM/yyy", "dd/MM/yyy"},
                      YearRow{"five_letters_stay", "dd mmmm yyyyy", "dd mmmm yyyyy"},
                      YearRow{"mixed_case_is_two_tokens", "dd/MM/yY", "dd/MM/yyyyYYYY"},
                      YearRow{"single_quoted_letters_untouched", "dd/MM/yy 'yy'", "dd/MM/yyyy 'yy'"},
                      YearRow{"double_quoted_letters_untouched", "\"y\"dd/MM/yy", "\"y\"dd/MM/yyyy"},
                      YearRow{"unclosed_quote_runs_to_the_end", "dd/MM/yy 'yy", "dd/MM/yyyy 'yy"},
                      YearRow{"apostrophe_quoted_in_double_quotes", "dd/MM/\"'\"yy", "dd/MM/\"'\"yyyy"},
                      YearRow{"no_year", "dd/MM", "dd/MM"}, YearRow{"empty", "", ""}),
    [](const ::testing::TestParamInfo<YearRow>& info) { return std::string(info.param.name); });

// Sets LC_ALL, which decides before LC_TIME and LANG, and puts it back.
class LocaleVariable {
public:
    explicit LocaleVariable(const char* name)
    {
        // The old value is copied before setenv replaces it, as the pointer from getenv may not
        // stay valid.
        if (const char* value = std::getenv("LC_ALL"))
            saved_ = value;
        setenv("LC_ALL", name, 1);
    }
    // Runs however the test body is left, including by a failed ASSERT.
    ~LocaleVariable()
    {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would put the old value back a second time, possibly over a value set in the
    // meantime.
    LocaleVariable(const LocaleVariable&) = delete;
    LocaleVariable& operator=(const LocaleVariable&) = delete;

private:
    // Empty when LC_ALL was not set, in which case the destructor removes the variable.
    std::optional<std::string> saved_;
};

// Holds the expected result of both steps: the format read from the locale, and the text that
// format then produces.
struct LocaleRow {
    const char* name;
    const char* locale;
    const char* shortDateFormat;
    const char* written; // 30 March 1806 by the empty pattern
};

void PrintTo(const LocaleRow& row, std::ostream* out)
{
    *out << row.name;
}

class SystemShortDateYear : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(SystemShortDateYear, writes_the_whole_year_with_the_empty_pattern)
{
    const LocaleRow& row = GetParam();
    ASSERT_TRUE(chronika::testing::TestLocaleAvailable(row.locale));
    // The object needs a name. An unnamed temporary would be destroyed at the end of this
    // statement and restore LC_ALL before the settings are read.
    const LocaleVariable variable(row.locale);
    const RegionalSettings settings = ReadSystemRegionalSettings();
    EXPECT_EQ(settings.ShortDateFormat, row.shortDateFormat);
    // The year 1806 shows a lost century at once, as two digits would leave "06". The settings
    // read above are passed on, so the slashes in the format come out as the locale's separator.
    EXPECT_EQ(TextFromDate("", DaySerialFromYmd(1806, 3, 30), settings), row.written);
}

// British and German share the format "dd/MM/yyyy" and differ only in the separator, giving
// 30/03/1806 and 30.03.1806. The "C" row uses single letters, so March is written as 3 without a
// leading zero.
INSTANTIATE_TEST_SUITE_P(Locales, SystemShortDateYear,
                         ::testing::Values(LocaleRow{"british", "en_GB.UTF-8", "dd/MM/yyyy", "30/03/1806"},
                                           LocaleRow{"american", "en_US.UTF-8", "MM/dd/yyyy", "03/30/1806"},
                                           LocaleRow{"german", "de_DE.UTF-8", "dd/MM/yyyy", "30.03.1806"},
                                           LocaleRow{"c", "C", "m/d/yyyy", "3/30/1806"}),
                         [](const ::testing::TestParamInfo<LocaleRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace chronika
