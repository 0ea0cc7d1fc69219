// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/written_age.h"

namespace chronika {
namespace {

using R = AgeReading;

// Reads ages as records word them into a WrittenAge, which pairs a kind of reading with years,
// months and days, and writes plain spans back as GEDCOM ages. The table drives WrittenAgeFromText
// alone and expects an empty optional for a refused text. The writing test starts from spans,
// without a reading first.
struct WrittenAgeRow {
    const char* name;
    std::string text;
    std::optional<WrittenAge> expected;
};

void PrintTo(const WrittenAgeRow& row, std::ostream* out)
{
    *out << row.name;
}

class WrittenAges : public ::testing::TestWithParam<WrittenAgeRow> {};

TEST_P(WrittenAges, read_as_the_age_they_name)
{
    EXPECT_EQ(WrittenAgeFromText(GetParam().text), GetParam().expected);
}

// The wording picks the reading: 2m 3d is an Exact span, while 3 mo and 3/12 give InfantMonths.
// Weeks have no field of their own, so 2w 3d becomes 2 * 7 + 3 = 17 days. CHILD and infant turn
// into upper limits, below 8 years and below 1. The ordinal is kept as written, 5 for the 5th
// year, and 0th is refused. Parts must run from larger to smaller units without repeats.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenAges,
    ::testing::Values(
        WrittenAgeRow{"gedcom_all_parts", "45y 2m 3d", WrittenAge{R::Exact, {45, 2, 3}}},
        WrittenAgeRow{"gedcom_without_blanks", "45y2m3d", WrittenAge{R::Exact, {45, 2, 3}}},
        WrittenAgeRow{"gedcom_years", "45y", WrittenAge{R::Exact, {45, 0, 0}}},
        WrittenAgeRow{"gedcom_capitals", "45Y 2M", WrittenAge{R::Exact, {45, 2, 0}}},
        WrittenAgeRow{"gedcom_months_days", "2m 3d", WrittenAge{R::Exact, {0, 2, 3}}},
        WrittenAgeRow{"gedcom_weeks", "2w 3d", WrittenAge{R::Exact, {0, 0, 17}}},
        WrittenAgeRow{"gedcom_below", "< 1y", WrittenAge{R::Below, {1, 0, 0}}},
        WrittenAgeRow{"gedcom_above", ">45y", WrittenAge{R::Above, {45, 0, 0}}},
        WrittenAgeRow{"gedcom_child", "CHILD", WrittenAge{R::Below, {8, 0, 0}}},
        WrittenAgeRow{"gedcom_infant", "infant", WrittenAge{R::Below, {1, 0, 0}}},
        WrittenAgeRow{"gedcom_stillborn", "Stillborn", WrittenAge{R::Exact, {0, 0, 0}}},
        WrittenAgeRow{"infant_fraction", "3/12", WrittenAge{R::InfantMonths, {0, 3, 0}}},
        WrittenAgeRow{"infant_fraction_with_blanks", " 3 / 12 ", WrittenAge{R::InfantMonths, {0, 3, 0}}},
        WrittenAgeRow{"infant_mo", "3 mo", WrittenAge{R::InfantMonths, {0, 3, 0}}},
        WrittenAgeRow{"infant_mos_with_stop", "11 mos.", WrittenAge{R::InfantMonths, {0, 11, 0}}},
        WrittenAgeRow{"infant_months", "3 months", WrittenAge{R::InfantMonths, {0, 3, 0}}},
        WrittenAgeRow{"infant_month", "1 Month", WrittenAge{R::InfantMonths, {0, 1, 0}}},
        WrittenAgeRow{"nth_year_his", "in his 5th year", WrittenAge{R::NthYear, {5, 0, 0}}},
        WrittenAgeRow{"nth_year_her_first", "In her 1st year", WrittenAge{R::NthYear, {1, 0, 0}}},
        WrittenAgeRow{"nth_year_the_22nd", "in the 22nd year", WrittenAge{R::NthYear, {22, 0, 0}}},
        WrittenAgeRow{"nth_year_zeroth_refused", "in his 0th year", std::nullopt},
        WrittenAgeRow{"fraction_not_of_twelve", "3/10", std::nullopt},
        WrittenAgeRow{"parts_out_of_order", "3d 2m", std::nullopt},
        WrittenAgeRow{"part_twice", "2y 3y", std::nullopt},
        WrittenAgeRow{"plain_number_is_not_a_written_age", "45", std::nullopt},
        WrittenAgeRow{"half_year", "1 1/2", std::nullopt},
        WrittenAgeRow{"five_digits", "10000y", std::nullopt},
        WrittenAgeRow{"unit_word", "3 mon", std::nullopt}, WrittenAgeRow{"sign_alone", "<", std::nullopt},
        WrittenAgeRow{"empty", "", std::nullopt}));

TEST(GedcomAges, written_with_their_nonzero_parts)
{
    EXPECT_EQ(GedcomFromAge({45, 2, 3}), "45y 2m 3d");
    EXPECT_EQ(GedcomFromAge({45, 0, 0}), "45y");
    // Nothing is carried into a larger unit: 14 days do not become weeks, nor 50 months years.
    EXPECT_EQ(GedcomFromAge({0, 0, 14}), "14d");
    EXPECT_EQ(GedcomFromAge({0, 50, 0}), "50m");
    // With no nonzero part to write, the days are still written, so the text is not empty.
    EXPECT_EQ(GedcomFromAge({0, 0, 0}), "0d");
}

} // namespace
} // namespace chronika
