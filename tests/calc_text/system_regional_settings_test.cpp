// SPDX-License-Identifier: GPL-3.0-or-later
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/system_regional_settings.h"
#include "platform/system_regional_settings_p.h"
#include "tests/support/test_locales.h"

namespace chronika {
namespace {

using testing::TestLocaleAvailable;

// One row is one test: format goes in, and shortDateFormat and separator are what must come out.
// The name becomes the test's suffix, so it has to be unique within the table and hold only
// letters, digits and underscores.
struct StrftimeRow {
    const char* name;
    const char* format;
    const char* shortDateFormat;
    const char* separator;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would print the row as raw bytes.
void PrintTo(const StrftimeRow& row, std::ostream* out)
{
    *out << row.name;
}

class StrftimeDateFormat : public ::testing::TestWithParam<StrftimeRow> {};

TEST_P(StrftimeDateFormat, reads_as_short_date_format_and_separator)
{
    const StrftimeRow& row = GetParam();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // A result of nothing compares unequal to the expected settings, so a refused format fails
    // here without being dereferenced.
    EXPECT_EQ(ShortDateSettingsFromStrftime(row.format),
              (ShortDateSettings{row.shortDateFormat, row.separator}));
}

// In the expected format a slash stands for the separator: "%d.%m.%Y" gives "dd/MM/yyyy" with "."
// beside it. The first separator found is the one taken. In the multibyte row it turns into "/",
// while the two later, different characters stay as literal text. A slash that is itself literal
// must therefore be quoted, or it would be shown as the separator.
INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeDateFormat,
    ::testing::Values(StrftimeRow{"british", "%d/%m/%y", "dd/MM/yy", "/"},
                      StrftimeRow{"american", "%m/%d/%Y", "MM/dd/yyyy", "/"},
                      StrftimeRow{"german", "%d.%m.%Y", "dd/MM/yyyy", "."},
                      StrftimeRow{"iso", "%Y-%m-%d", "yyyy/MM/dd", "-"},
                      StrftimeRow{"iso_shorthand", "%F", "yyyy/MM/dd", "-"},
                      StrftimeRow{"american_shorthand", "%D", "MM/dd/yy", "/"},
                      StrftimeRow{"blank_padded_day", "%e.%m.%Y", "d/MM/yyyy", "."},
                      StrftimeRow{"unpadded_day_and_month", "%-d.%-m.%Y", "d/M/yyyy", "."},
                      StrftimeRow{"alternative_digits_as_digits", "%Od/%Om/%Y", "dd/MM/yyyy", "/"},
                      StrftimeRow{"blanks_beside_separators", "%Y. %m. %d.", "yyyy/ MM/ dd/", "."},
                      StrftimeRow{"multibyte_separators", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
                                  "yyyy/MM\xE6\x9C\x88"
                                  "dd\xE6\x97\xA5",
                                  "\xE5\xB9\xB4"},
                      StrftimeRow{"literal_letters_quoted", "%d/%m/%Y h", "dd/MM/yyyy 'h'", "/"},
                      StrftimeRow{"literal_slash_quoted", "%d.%m.%Y/", "dd/MM/yyyy'/'", "."},
                      StrftimeRow{"literal_apostrophe_quoted", "%d.%m.'%y", "dd/MM/\"'\"yy", "."},
                      StrftimeRow{"literal_percent", "%d.%m.%Y%%", "dd/MM/yyyy%", "."}),
    [](const ::testing::TestParamInfo<StrftimeRow>& info) { return std::string(info.param.name); });

// No expected columns are needed, because every row must give the same answer, nothing.
struct UnusableRow {
    const char* name;
    const char* format;
};

void PrintTo(const UnusableRow& row, std::ostream* out)
{
    *out << row.name;
}

class StrftimeDateFormatUnusable : public ::testing::TestWithParam<UnusableRow> {};

TEST_P(StrftimeDateFormatUnusable, gives_nothing)
{
    EXPECT_EQ(ShortDateSettingsFromStrftime(GetParam().format), std::nullopt);
}

// Each row breaks one condition: day, month and year must each occur once, as numbers, with a
// separator of one character that is not blank. The limit counts characters and not bytes, since
// "--" is refused here while a three-byte character is accepted in the table above. Likewise "%Ey"
// is refused although "%Od" is read as plain digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeDateFormatUnusable,
    ::testing::Values(UnusableRow{"empty", ""}, UnusableRow{"lone_percent", "%"},
                      UnusableRow{"month_name", "%d %b %Y"}, UnusableRow{"day_name", "%a %d/%m/%Y"},
                      UnusableRow{"no_separator", "%Y%m%d"},
                      UnusableRow{"two_character_separator", "%d -- %m -- %Y"},
                      UnusableRow{"blank_only_separator", "%d %m %Y"}, UnusableRow{"no_year", "%d/%m"},
                      UnusableRow{"day_twice", "%d/%m/%Y/%d"}, UnusableRow{"era_year", "%Ey/%m/%d"}),
    [](const ::testing::TestParamInfo<UnusableRow>& info) { return std::string(info.param.name); });

// Sets locale variables for one test and puts the old values back.
class SystemRegionalSettings : public ::testing::Test {
protected:
    // Clears the variables before each test, so that the locale of the machine running it cannot
    // decide the result.
    void SetUp() override
    {
        for (Saved& saved : saved_) {
            const char* value = std::getenv(saved.variable);
            // The value is copied because the pointer from getenv may not survive the unsetenv
            // below. An unset variable is kept apart from one set to an empty string, so each can
            // be put back as it was.
            saved.value = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(saved.variable);
        }
    }
    // GoogleTest calls this even when an ASSERT has ended the test body early, so a failed test
    // does not leak its locale into the next one.
    void TearDown() override
    {
        for (const Saved& saved : saved_) {
            if (saved.value)
                setenv(saved.variable, saved.value->c_str(), 1);
            else
                unsetenv(saved.variable);
        }
    }
    // The last argument makes setenv overwrite an existing value. Only the variables listed in
    // saved_ are put back, so a test that sets another one must restore it itself.
    static void Set(const char* variable, const char* value) { setenv(variable, value, 1); }

private:
    struct Saved {
        const char* variable;
        std::optional<std::string> value;
    };
    Saved saved_[3]{{"LC_ALL", {}}, {"LC_TIME", {}}, {"LANG", {}}};
};

// The English defaults, whose short date format the reader gives a four-digit year.
RegionalSettings SystemDefaults()
{
    RegionalSettings settings;
    settings.ShortDateFormat = "m/d/yyyy";
    return settings;
}

// Nothing is set here, as SetUp has already removed all three variables.
TEST_F(SystemRegionalSettings, no_locale_variables_give_the_defaults)
{
    EXPECT_EQ(ReadSystemRegionalSettings(), SystemDefaults());
}

TEST_F(SystemRegionalSettings, c_and_posix_locales_give_the_defaults)
{
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
        Set("LC_ALL", name);
        // The name is added to the message, since the loop would otherwise not tell which locale
        // failed.
        EXPECT_EQ(ReadSystemRegionalSettings(), SystemDefaults()) << name;
    }
}

TEST_F(SystemRegionalSettings, missing_locale_gives_the_defaults)
{
    // A locale that cannot be loaded falls back to the defaults without an error, which is why the
    // tests below first assert that theirs is installed. Otherwise a missing locale would look
    // like a wrong format.
    Set("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(ReadSystemRegionalSettings(), SystemDefaults());
}

TEST_F(SystemRegionalSettings, british_locale)
{
    ASSERT_TRUE(TestLocaleAvailable("en_GB.UTF-8"));
    Set("LANG", "en_GB.UTF-8");
    RegionalSettings expected;
    expected.ShortDateFormat = "dd/MM/yyyy";
    // Comparing whole objects also requires the separator and the month and day names to equal the
    // defaults. Only the short date format may differ.
    EXPECT_EQ(ReadSystemRegionalSettings(), expected);
}

TEST_F(SystemRegionalSettings, american_locale)
{
    ASSERT_TRUE(TestLocaleAvailable("en_US.UTF-8"));
    Set("LANG", "en_US.UTF-8");
    RegionalSettings expected;
    expected.ShortDateFormat = "MM/dd/yyyy";
    EXPECT_EQ(ReadSystemRegionalSettings(), expected);
}

TEST_F(SystemRegionalSettings, german_locale)
{
    ASSERT_TRUE(TestLocaleAvailable("de_DE.UTF-8"));
    // This goes through LC_TIME where the two tests above use LANG, so that both variables are
    // exercised.
    Set("LC_TIME", "de_DE.UTF-8");
    const RegionalSettings settings = ReadSystemRegionalSettings();
    EXPECT_EQ(settings.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(settings.DateSeparator, ".");
    // Month lists count from 0, so index 2 is March and index 9 is October. The two escaped bytes
    // are the UTF-8 form of the umlaut.
    EXPECT_EQ(settings.LongMonthNames[2], "M\xC3\xA4rz");
    EXPECT_EQ(settings.ShortMonthNames[9], "Okt");
    // Day lists start with Sunday at 0 and end with Saturday at 6.
    EXPECT_EQ(settings.LongDayNames[0], "Sonntag");
    EXPECT_EQ(settings.ShortDayNames[6], "Sa");
}

TEST_F(SystemRegionalSettings, latin1_locale_names_arrive_in_utf8)
{
    ASSERT_TRUE(TestLocaleAvailable("de_DE.ISO-8859-1"));
    Set("LC_ALL", "de_DE.ISO-8859-1");
    const RegionalSettings settings = ReadSystemRegionalSettings();
    // In ISO-8859-1 the umlaut is the single byte E4, so getting C3 A4 shows that the name was
    // converted from the locale's own encoding.
    EXPECT_EQ(settings.LongMonthNames[2], "M\xC3\xA4rz");
    EXPECT_EQ(settings.DateSeparator, ".");
}

TEST_F(SystemRegionalSettings, hungarian_locale_reads_year_first)
{
    ASSERT_TRUE(TestLocaleAvailable("hu_HU.UTF-8"));
    Set("LC_ALL", "hu_HU.UTF-8");
    const RegionalSettings settings = ReadSystemRegionalSettings();
    // Checks the order of the parts without fixing the exact format text.
    EXPECT_EQ(DateOrderOf(settings), DateOrder::YearMonthDay);
    EXPECT_EQ(settings.DateSeparator, "-");
}

TEST_F(SystemRegionalSettings, lc_all_before_lc_time_before_lang)
{
    ASSERT_TRUE(TestLocaleAvailable("de_DE.UTF-8"));
    ASSERT_TRUE(TestLocaleAvailable("en_US.UTF-8"));
    Set("LANG", "en_US.UTF-8");
    Set("LC_TIME", "de_DE.UTF-8");
    // LANG alone would give the American slash, so the dot shows that LC_TIME wins. Setting LC_ALL
    // to "C" then overrides both, although they are still set.
    EXPECT_EQ(ReadSystemRegionalSettings().DateSeparator, ".");
    Set("LC_ALL", "C");
    EXPECT_EQ(ReadSystemRegionalSettings(), SystemDefaults());
}

TEST_F(SystemRegionalSettings, program_locale_stays_as_it_was)
{
    ASSERT_TRUE(TestLocaleAvailable("de_DE.UTF-8"));
    Set("LC_ALL", "de_DE.UTF-8");
    // With a null locale setlocale only reports the current one. The text is copied because a
    // later setlocale call may overwrite the returned string.
    const std::string before = setlocale(LC_ALL, nullptr);
    ReadSystemRegionalSettings();
    EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), before);
}

// 25569 is the serial of 1 January 1970, where the system clock counts from.
TDateTime UtcDaySerialNow()
{
    // Whole days come from rounding down: second 86399 still gives 25569, and second 86400 gives
    // 25570.
    return std::floor(static_cast<double>(std::time(nullptr)) / 86400.0) + 25569;
}

TEST(TodayFromSystemClock, is_todays_date_in_local_time)
{
    // TZ is not among the variables the fixture above restores, so this test saves it by hand.
    const char* savedZone = std::getenv("TZ");
    const std::optional<std::string> saved = savedZone ? std::optional<std::string>(savedZone) : std::nullopt;
    setenv("TZ", "UTC0", 1);
    // The clock is read on both sides of the call, so the test still passes if midnight UTC falls
    // in between.
    const TDateTime before = UtcDaySerialNow();
    const TDateTime today = TodayFromSystemClock();
    const TDateTime after = UtcDaySerialNow();
    EXPECT_TRUE(today == before || today == after) << today << " not " << before;

    // Fourteen hours ahead of UTC the local date is the UTC date or the next.
    setenv("TZ", "XST-14", 1);
    // POSIX zone strings count westward, so "XST-14" lies ahead of UTC. At 09:59 UTC the local
    // date is still the same, and from 10:00 it is the next day.
    const TDateTime ahead = TodayFromSystemClock();
    EXPECT_TRUE(ahead == before || ahead == before + 1 || ahead == after + 1) << ahead;

    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read TZ again, so that later tests do not keep the zone set here.
    tzset();
}

} // namespace
} // namespace chronika
