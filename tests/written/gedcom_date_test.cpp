// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/gedcom_date.h"
#include "calc/read_date_text.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using A = DateApproximation;

// Feeds GEDCOM date texts to the register reader, compares the day interval it gives and, where
// there is one, writes it back with GedcomFromInterval. Each text goes from the table through
// Read, which turns a thrown Failure into an empty optional, so accepted and refused texts share
// one comparison. The text written back may differ from the one read, because the interval keeps
// days and an approximation but not the wording. Two further tests give intervals to the writer
// directly.
struct GedcomRow {
    const char* name;
    std::string text;
    std::optional<DateInterval> expected;
    // Left empty in rows that expect a refusal, where it is not compared.
    std::string writtenBack; // GedcomFromInterval of the interval read
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of its raw
// bytes, so it must stay in the namespace of GedcomRow.
void PrintTo(const GedcomRow& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomDates : public ::testing::TestWithParam<GedcomRow> {};

// A register's cell, Gregorian always; nothing for a text refused.
std::optional<DateInterval> Read(std::string_view text)
{
    // DateContext takes the address of these settings, so they have to live through the call
    // below.
    const RegionalSettings settings = testing::Settings();
    try {
        return ReadDateText(text, DateContext{&settings, testing::CurrentYear}, RegisterDateForms).Days;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

TEST_P(GedcomDates, read_as_intervals_and_written_back)
{
    const GedcomRow& row = GetParam();
    const std::optional<DateInterval> read = Read(row.text);
    // Fatal, so that a wrong reading ends the row here instead of failing again on the text made
    // from it.
    ASSERT_EQ(read, row.expected);
    if (read) {
        EXPECT_EQ(GedcomFromInterval(*read), row.writtenBack);
    }
}

// BEF ends the day before the date's first day and AFT starts the day after its last: BEF 1851
// ends on 31 Dec 1850, AFT FEB 1851 starts on 1 Mar 1851. FROM and TO include their year, so FROM
// 1805 comes back as AFT 1804. BEF 1 JAN 0001 and AFT 9999 would leave no day and are refused.
// Julian 1700 runs from 11 Jan 1700 to 11 Jan 1701, which is no whole Gregorian year, so it comes
// back as a range without ABT.
INSTANTIATE_TEST_SUITE_P(
    Table, GedcomDates,
    ::testing::Values(
        GedcomRow{"exact", "30 MAR 1851", DateInterval{{1851, 3, 30}, {1851, 3, 30}}, "30 MAR 1851"},
        GedcomRow{"exact_in_any_case", "30 mar 1851", DateInterval{{1851, 3, 30}, {1851, 3, 30}},
                  "30 MAR 1851"},
        GedcomRow{"month_of_a_leap_year", "FEB 1852", DateInterval{{1852, 2, 1}, {1852, 2, 29}}, "FEB 1852"},
        GedcomRow{"year", "1851", DateInterval{{1851, 1, 1}, {1851, 12, 31}}, "1851"},
        GedcomRow{"about", "ABT 1806", DateInterval{{1806, 1, 1}, {1806, 12, 31}, A::About}, "ABT 1806"},
        GedcomRow{"calculated", "CAL MAR 1806", DateInterval{{1806, 3, 1}, {1806, 3, 31}, A::Calculated},
                  "CAL MAR 1806"},
        GedcomRow{"estimated", "est 2 Jan 1806", DateInterval{{1806, 1, 2}, {1806, 1, 2}, A::Estimated},
                  "EST 2 JAN 1806"},
        GedcomRow{"before_a_year", "BEF 1851", DateInterval{{1, 1, 1}, {1850, 12, 31}}, "BEF 1851"},
        GedcomRow{"before_a_day", "BEF 30 MAR 1851", DateInterval{{1, 1, 1}, {1851, 3, 29}},
                  "BEF 30 MAR 1851"},
        GedcomRow{"after_a_month", "AFT FEB 1851", DateInterval{{1851, 3, 1}, {9999, 12, 31}},
                  "AFT FEB 1851"},
        GedcomRow{"after_a_day", "AFT 30 MAR 1851", DateInterval{{1851, 3, 31}, {9999, 12, 31}},
                  "AFT 30 MAR 1851"},
        GedcomRow{"between_years", "BET 1805 AND 1806", DateInterval{{1805, 1, 1}, {1806, 12, 31}},
                  "BET 1 JAN 1805 AND 31 DEC 1806"},
        GedcomRow{"between_days", "BET 31 MAR 1805 AND 30 MAR 1806",
                  DateInterval{{1805, 3, 31}, {1806, 3, 30}}, "BET 31 MAR 1805 AND 30 MAR 1806"},
        GedcomRow{"between_one_month", "BET 1 MAR 1805 AND 31 MAR 1805",
                  DateInterval{{1805, 3, 1}, {1805, 3, 31}}, "MAR 1805"},
        GedcomRow{"period", "FROM 1805 TO 1806", DateInterval{{1805, 1, 1}, {1806, 12, 31}},
                  "BET 1 JAN 1805 AND 31 DEC 1806"},
        GedcomRow{"open_period_from", "FROM 1805", DateInterval{{1805, 1, 1}, {9999, 12, 31}}, "AFT 1804"},
        GedcomRow{"open_period_to", "TO 1805", DateInterval{{1, 1, 1}, {1805, 12, 31}}, "BEF 1806"},
        GedcomRow{"gregorian_escape_551", "@#DGREGORIAN@ 30 MAR 1851",
                  DateInterval{{1851, 3, 30}, {1851, 3, 30}}, "30 MAR 1851"},
        GedcomRow{"gregorian_escape_70", "BET GREGORIAN 1805 AND GREGORIAN 1806",
                  DateInterval{{1805, 1, 1}, {1806, 12, 31}}, "BET 1 JAN 1805 AND 31 DEC 1806"},
        GedcomRow{"written_date_inside", "ABT March 30, 1851",
                  DateInterval{{1851, 3, 30}, {1851, 3, 30}, A::About}, "ABT 30 MAR 1851"},
        GedcomRow{"iso_date_inside", "BEF 1851-03-30", DateInterval{{1, 1, 1}, {1851, 3, 29}},
                  "BEF 30 MAR 1851"},
        GedcomRow{"three_digit_year", "ABT 850", DateInterval{{850, 1, 1}, {850, 12, 31}, A::About},
                  "ABT 850"},
        GedcomRow{"range_backwards", "BET 1806 AND 1805", std::nullopt, ""},
        GedcomRow{"between_without_and", "BET 1805", std::nullopt, ""},
        GedcomRow{"before_the_first_day", "BEF 1 JAN 0001", std::nullopt, ""},
        GedcomRow{"after_the_last_day", "AFT 9999", std::nullopt, ""},
        GedcomRow{"julian_day_551", "@#DJULIAN@ 11 FEB 1732", DateInterval{{1732, 2, 22}, {1732, 2, 22}},
                  "22 FEB 1732"},
        GedcomRow{"julian_leap_day_70", "JULIAN 29 FEB 1700", DateInterval{{1700, 3, 11}, {1700, 3, 11}},
                  "11 MAR 1700"},
        GedcomRow{"julian_year_about", "ABT JULIAN 1700",
                  DateInterval{{1700, 1, 11}, {1701, 1, 11}, A::About}, "BET 11 JAN 1700 AND 11 JAN 1701"},
        GedcomRow{"julian_between", "BET @#DJULIAN@ 1 MAR 1750 AND @#DJULIAN@ 2 SEP 1752",
                  DateInterval{{1750, 3, 12}, {1752, 9, 13}}, "BET 12 MAR 1750 AND 13 SEP 1752"},
        GedcomRow{"julian_before_the_first_day", "@#DJULIAN@ 1 JAN 0001", std::nullopt, ""},
        GedcomRow{"julian_not_a_day", "JULIAN 29 FEB 1701", std::nullopt, ""},
        GedcomRow{"date_phrase", "(about Easter)", std::nullopt, ""},
        GedcomRow{"interpreted", "INT 1851 (census)", std::nullopt, ""},
        GedcomRow{"keyword_alone", "ABT", std::nullopt, ""},
        GedcomRow{"day_without_month", "30 1851", std::nullopt, ""},
        GedcomRow{"blank", "   ", std::nullopt, ""}));

TEST(GedcomWriting, a_range_drops_its_approximation_and_keeps_its_bounds)
{
    // This is neither one day nor a whole month or year, so it needs the BET form, which has no
    // place for About.
    const DateInterval interval{{1805, 3, 31}, {1806, 3, 30}, A::About};
    EXPECT_EQ(GedcomFromInterval(interval), "BET 31 MAR 1805 AND 30 MAR 1806");
}

TEST(GedcomWriting, range_ends_are_days_and_open_ends_years_or_months_where_they_are_one)
{
    // Both ends fall on month boundaries, yet a closed range spells out its days.
    EXPECT_EQ(GedcomFromInterval({{1805, 3, 1}, {1806, 12, 31}}), "BET 1 MAR 1805 AND 31 DEC 1806");
    // BEF names the unit that follows the last day: 28 Feb 1805 ends its month, so March is next.
    // An interval ending on 31 Dec needs only the year, as with the year 99 below.
    EXPECT_EQ(GedcomFromInterval({{1, 1, 1}, {1805, 2, 28}}), "BEF MAR 1805");
    EXPECT_EQ(GedcomFromInterval({{1805, 3, 1}, {9999, 12, 31}}), "AFT FEB 1805");
    EXPECT_EQ(GedcomFromInterval({{1, 1, 1}, {99, 12, 31}}), "BEF 100");
    // Years are padded to three digits, so 45 becomes 045.
    EXPECT_EQ(GedcomFromInterval({{45, 6, 1}, {45, 6, 1}}), "1 JUN 045");
}

} // namespace
} // namespace chronika
