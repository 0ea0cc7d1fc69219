// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/written_date.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Reads a written date into one day, or into nothing, with German month names in the settings and
// English ones accepted beside them. German builds those settings, the table test passes them to
// WrittenDateFromText with each text, and a second test calls the month lookup MonthFromName
// directly. A text that names no single existing day must give an empty optional, not a nearby
// day.
struct WrittenDateRow {
    const char* name;
    std::string text;
    std::optional<Ymd> expected;
};

void PrintTo(const WrittenDateRow& row, std::ostream* out) { *out << row.name; }

RegionalSettings German()
{
    RegionalSettings settings = testing::Settings("dd.MM.yyyy", ".");
    // The position gives the month, January first. März has a letter outside ASCII, so the row
    // with MÄRZ needs case matching beyond plain ASCII.
    settings.LongMonthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                               "August", "September", "Oktober", "November", "Dezember"};
    // Some entries carry a stop and some do not; the table reads Okt. both with its stop and
    // without.
    settings.ShortMonthNames = {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni", "Juli", "Aug.",
                                "Sep.", "Okt.", "Nov.", "Dez."};
    return settings;
}

class WrittenDates : public ::testing::TestWithParam<WrittenDateRow> {};

TEST_P(WrittenDates, read_as_the_day_they_name)
{
    EXPECT_EQ(WrittenDateFromText(GetParam().text, German()), GetParam().expected);
}

// The ISO form needs a two-digit month. In the worded forms the year 850 is read but 51 is
// refused. Days are checked against their month, so 29 Feb passes in 1852 and fails in 1851.
INSTANTIATE_TEST_SUITE_P(Table, WrittenDates, ::testing::Values(
    WrittenDateRow{"iso_8601", "1851-03-30", Ymd{1851, 3, 30}},
    WrittenDateRow{"iso_with_blanks_around", "  1851-03-30 ", Ymd{1851, 3, 30}},
    WrittenDateRow{"iso_not_a_day", "1851-02-29", std::nullopt},
    WrittenDateRow{"iso_leap_day", "1852-02-29", Ymd{1852, 2, 29}},
    WrittenDateRow{"iso_one_digit_month_refused", "1851-3-30", std::nullopt},
    WrittenDateRow{"english_full_name", "30 March 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"english_abbreviation", "30 Mar 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"gedcom_capitals", "30 MAR 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"lower_case", "30 march 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"abbreviation_with_full_stop", "5 Sep. 1851", Ymd{1851, 9, 5}},
    WrittenDateRow{"month_first_with_comma", "March 30, 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"month_first_without_comma", "Mar 30 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"regional_name", "30 März 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"regional_name_in_capitals", "30 MÄRZ 1851", Ymd{1851, 3, 30}},
    WrittenDateRow{"regional_abbreviation_with_its_stop", "3 Okt. 1851", Ymd{1851, 10, 3}},
    WrittenDateRow{"regional_abbreviation_without_its_stop", "3 Okt 1851", Ymd{1851, 10, 3}},
    WrittenDateRow{"three_digit_year", "1 Jan 850", Ymd{850, 1, 1}},
    WrittenDateRow{"two_digit_year_refused", "30 March 51", std::nullopt},
    WrittenDateRow{"day_past_month_end", "31 April 1851", std::nullopt},
    WrittenDateRow{"not_a_month", "30 Marz 1851", std::nullopt},
    WrittenDateRow{"partial_date_is_no_day", "March 1851", std::nullopt},
    WrittenDateRow{"four_words", "the 30 March 1851", std::nullopt},
    WrittenDateRow{"empty", "", std::nullopt}));

TEST(MonthNames, gedcom_codes_and_both_languages_name_the_same_month)
{
    const RegionalSettings german = German();
    for (const char* name : {"DEC", "dec", "December", "Dezember", "Dez.", "DEZ"}) {
        EXPECT_EQ(MonthFromName(name, german), 12) << name;
    }
    // Zero means no month. The beginning of a name is not enough, and a lone stop must not match
    // as an abbreviation with nothing left in it.
    EXPECT_EQ(MonthFromName("Decem", german), 0);
    EXPECT_EQ(MonthFromName(".", german), 0);
}

} // namespace
} // namespace chronika
