// SPDX-License-Identifier: GPL-3.0-or-later
// GEDCOM date values written in the calendar in force: a Julian day behind
// the edition's escape, whole months and years only within one calendar,
// and every value read back by GEDCOM's own reading to the same days.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/gedcom_date.h"
#include "calc/read_date_text.h"
#include "calendar/julian_calendar.h"

namespace chronika {
namespace {

using A = DateApproximation;

// A Julian triple as our (Gregorian) one.
Ymd J(int year, int month, int day)
{
    // The day serial is the bridge between the calendars: J(1732, 2, 12) comes out as 23 Feb 1732.
    // J(1700, 2, 29) is a real Julian day although Gregorian 1700 has no such date; it becomes 11
    // Mar 1700.
    return YmdFromDaySerial(JulianSerialOfValidYmd(year, month, day));
}

// The interval is held in Gregorian triples even where J built it; the calendar decides only how
// it is written.
struct InForceRow {
    // Ends the test's name through the lambda in the instantiation, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    DateInterval interval;
    const char* calendar;
    const char* v551;
    const char* v7;
};

void PrintTo(const InForceRow& row, std::ostream* out)
{
    *out << row.name;
}

// Tests made from the table are registered under Table/GedcomInForce, which keeps them apart from
// the plain TEST further down that uses the same suite name.
class GedcomInForce : public ::testing::TestWithParam<InForceRow> {};

TEST_P(GedcomInForce, writes_each_date_in_its_calendar)
{
    const InForceRow& row = GetParam();
    const Changeover* calendar = ChangeoverNamed(row.calendar);
    // Stops at a calendar name that gives no changeover, before the null pointer is handed to the
    // writer.
    ASSERT_NE(calendar, nullptr);
    // Both editions get the same interval and calendar, so the texts may differ only in the
    // escape: @#DJULIAN@ in V551, JULIAN in V7, and none before a Gregorian date in either.
    EXPECT_EQ(GedcomFromInterval(row.interval, {calendar, GedcomEdition::V551}), row.v551);
    EXPECT_EQ(GedcomFromInterval(row.interval, {calendar, GedcomEdition::V7}), row.v7);
}

// Under britain 14 Sep 1752 follows 2 Sep, so that month begins in one calendar and ends in the
// other, and each end of its range carries its own. Open ends look at the neighbouring day in its
// calendar: J(1731, 1, 31) is 11 Feb in Gregorian, but the Julian day after it is 1 Feb, which
// gives BEF FEB 1731. The Julian day before J(1751, 1, 1) closes 1750, which gives AFT 1750.
INSTANTIATE_TEST_SUITE_P(Table, GedcomInForce,
                         ::testing::Values(InForceRow{"julian_day_under_britain",
                                                      {J(1732, 2, 12), J(1732, 2, 12)},
                                                      "britain",
                                                      "@#DJULIAN@ 12 FEB 1732",
                                                      "JULIAN 12 FEB 1732"},
                                           InForceRow{"gregorian_day_after_the_changeover",
                                                      {{1752, 9, 14}, {1752, 9, 14}},
                                                      "britain",
                                                      "14 SEP 1752",
                                                      "14 SEP 1752"},
                                           InForceRow{"the_same_day_without_a_changeover",
                                                      {J(1732, 2, 12), J(1732, 2, 12)},
                                                      "gregorian",
                                                      "23 FEB 1732",
                                                      "23 FEB 1732"},
                                           InForceRow{"julian_leap_month",
                                                      {J(1700, 2, 1), J(1700, 2, 29)},
                                                      "britain",
                                                      "@#DJULIAN@ FEB 1700",
                                                      "JULIAN FEB 1700"},
                                           InForceRow{"julian_year_approximated",
                                                      {J(1700, 1, 1), J(1700, 12, 31), A::About},
                                                      "julian",
                                                      "ABT @#DJULIAN@ 1700",
                                                      "ABT JULIAN 1700"},
                                           InForceRow{"a_month_split_by_the_changeover_is_a_range",
                                                      {J(1752, 9, 1), {1752, 9, 30}},
                                                      "britain",
                                                      "BET @#DJULIAN@ 1 SEP 1752 AND 30 SEP 1752",
                                                      "BET JULIAN 1 SEP 1752 AND 30 SEP 1752"},
                                           InForceRow{"before_a_julian_month",
                                                      {{1, 1, 1}, J(1731, 1, 31)},
                                                      "britain",
                                                      "BEF @#DJULIAN@ FEB 1731",
                                                      "BEF JULIAN FEB 1731"},
                                           InForceRow{"after_a_julian_year",
                                                      {J(1751, 1, 1), {9999, 12, 31}},
                                                      "britain",
                                                      "AFT @#DJULIAN@ 1750",
                                                      "AFT JULIAN 1750"},
                                           InForceRow{"a_range_of_small_years_keeps_three_digits",
                                                      {{45, 6, 1}, {46, 6, 1}},
                                                      "gregorian",
                                                      "BET 1 JUN 045 AND 1 JUN 046",
                                                      "BET 1 JUN 045 AND 1 JUN 046"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The writer and the reader are one language: every interval of whole
// months and years near the ends, across the changeovers and in between,
// written in the calendar in force reads back under it to its own days.
TEST(GedcomInForce, values_read_back_to_their_days_in_the_calendar_they_were_written_in)
{
    const RegionalSettings english;
    for (const char* calendar : {"gregorian", "britain", "julian", "russia"}) {
        const Changeover* inForce = ChangeoverNamed(calendar);
        // 12 to 30 Sep 1752 is the British month with the changeover in it, 11 Feb to 11 Mar 1700
        // is the Julian February, and 14 Feb 1918 is the first Gregorian day under russia. The
        // year 1851 is whole in Gregorian but runs from 20 Dec 1850 to 19 Dec 1851 in Julian, so
        // there it turns into a range and loses Estimated.
        for (const DateInterval interval :
             {DateInterval{{1851, 3, 30}, {1851, 3, 30}}, DateInterval{{1851, 3, 1}, {1851, 3, 31}},
              DateInterval{{1851, 1, 1}, {1851, 12, 31}, A::Estimated},
              DateInterval{{1805, 3, 31}, {1806, 3, 30}}, DateInterval{{1, 1, 3}, {1805, 2, 28}},
              DateInterval{{1805, 3, 1}, {9999, 12, 31}}, DateInterval{{5, 1, 3}, {99, 12, 31}},
              DateInterval{{1752, 9, 12}, {1752, 9, 30}}, DateInterval{{1700, 2, 11}, {1700, 3, 11}},
              DateInterval{{1731, 2, 22}, {1732, 2, 22}}, DateInterval{{1918, 2, 14}, {1918, 2, 28}}}) {
            const std::string written = GedcomFromInterval(interval, GedcomWriting{.Calendar = inForce});
            const DateRead read =
                ReadDateText(written, DateContext{&english, 2025, inForce}, RegisterDateForms);
            // Not fatal, so one bad pair does not hide the others among the 44; the message names
            // the calendar and the text, which the test's name cannot.
            EXPECT_EQ(read.Days.First, interval.First) << calendar << ": " << written;
            EXPECT_EQ(read.Days.Last, interval.Last) << calendar << ": " << written;
            // GEDCOM has no approximated range: BET ... AND ... drops the word.
            if (!written.starts_with("BET "))
                EXPECT_EQ(read.Days.Approximation, interval.Approximation) << calendar << ": " << written;
        }
    }
}

TEST(QualifierWords, abt_and_circa_are_abt_and_nothing_else_is)
{
    // Case and trailing blanks, a tab included, do not matter.
    for (const char* about : {"Abt ", "abt", "ABT  ", "C ", "c", "C\t"}) {
        EXPECT_EQ(ApproximationOfQualifier(about), A::About) << about;
    }
    // The whole text must be the word: a leading blank, a longer word or more text after it gives
    // None.
    for (const char* none : {"", " ", "Bapt ", "Ca ", "About ", "Abt x", " C"}) {
        EXPECT_EQ(ApproximationOfQualifier(none), A::None) << none;
    }
}

} // namespace
} // namespace chronika
