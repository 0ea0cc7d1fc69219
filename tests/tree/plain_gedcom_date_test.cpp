// SPDX-License-Identifier: GPL-3.0-or-later
// The tree's short road for "30 MAR 1851" against calc's general reader,
// which it spares: the same day for every label of every calendar in
// force, and no answer where the general reader refuses or reads more
// than one plain day.
#include <array>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/read_date_text.h"
#include "calc/regional_settings.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "tree/plain_gedcom_date.h"

namespace chronika::tree {
namespace {

constexpr std::array<const char*, 12> Months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The general reader's day for a text it reads as one plain day (no
// approximation, no dual year); nothing for any other reading or a refusal.
std::optional<DaySerial> GeneralDay(const std::string& text, const Changeover& calendar)
{
    static const RegionalSettings English;
    try {
        const DateRead read = ReadDateText(text, DateContext{&English, 0, &calendar}, TreeDateForms);
        if (read.Value != DateValueKind::Days || !read.Days.IsOneDay() || read.DualYear
            || read.Days.Approximation != DateApproximation::None) {
            return std::nullopt;
        }
        return static_cast<DaySerial>(
            DaySerialOfValidYmd(read.Days.First.Year, read.Days.First.Month, read.Days.First.Day));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// Every label of the years, days 1 to 31 of each month (31 APR, 29 FEB
// 1900, the changeover's gap among them): the general reader reads it as
// one day exactly when the short road does, and to the same day. Stops
// after a few differences, each told.
void ExpectSameDays(const Changeover& calendar, int firstYear, int lastYear)
{
    int differ = 0;
    for (int year = firstYear; year <= lastYear && differ < 5; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const std::string text =
                    std::to_string(day) + ' ' + Months[month - 1] + ' ' + std::to_string(year);
                const std::optional<DaySerial> fast = PlainGedcomDay(text, calendar);
                const std::optional<DaySerial> general = GeneralDay(text, calendar);
                if (fast != general) {
                    ++differ;
                    ADD_FAILURE() << calendar.Name << ": '" << text << "' short road "
                                  << (fast ? std::to_string(*fast) : "none") << ", general reader "
                                  << (general ? std::to_string(*general) : "none");
                }
            }
        }
    }
}

TEST(PlainGedcomDate,
     reads_every_day_of_the_changeover_centuries_in_every_calendar_as_the_general_reader_does)
{
    // Every changeover falls between 1582 and 1923.
    for (const Changeover& calendar : ChangeoverTable)
        ExpectSameDays(calendar, 1500, 2000);
}

TEST(PlainGedcomDate, reads_every_four_digit_year_gregorian_and_julian_always_as_the_general_reader_does)
{
    ExpectSameDays(GregorianAlways, 1000, 9999);
    ExpectSameDays(JulianAlways, 1000, 9999);
}

// Texts near the form: the short road answers only where the general
// reader reads the same plain day, and leaves the rest to it.
TEST(PlainGedcomDate, leaves_every_other_text_to_the_general_reader)
{
    struct Case {
        const char* Name;
        const char* Text;
        bool Read; // by the short road
    };
    const Case cases[] = {
        {"one-digit day", "1 MAR 1851", true},
        {"two-digit day", "30 MAR 1851", true},
        {"day with a leading zero", "05 MAR 1851", true},
        {"last day of a year", "31 DEC 1999", true},
        {"day 0", "0 MAR 1851", false},
        {"day 00", "00 MAR 1851", false},
        {"day 32", "32 MAR 1851", false},
        {"three-digit day", "130 MAR 1851", false},
        {"month in lower case", "30 mar 1851", false},
        {"month in mixed case", "30 Mar 1851", false},
        {"month written out", "30 MARCH 1851", false},
        {"no month", "30 XYZ 1851", false},
        {"three-digit year", "30 MAR 851", false},
        {"year with a leading zero", "30 MAR 0851", false},
        {"five-digit year", "30 MAR 18510", false},
        {"dual year", "11 FEB 1731/32", false},
        {"two blanks", "30  MAR 1851", false},
        {"leading blank", " 30 MAR 1851", false},
        {"trailing blank", "30 MAR 1851 ", false},
        {"tab", "30\tMAR 1851", false},
        {"about", "ABT 30 MAR 1851", false},
        {"month and year", "MAR 1851", false},
        {"year", "1851", false},
        {"range", "BET 1850 AND 1851", false},
        {"escape", "@#DJULIAN@ 1 MAR 1851", false},
        {"sign in the year", "30 MAR +851", false},
        {"sign in the day", "+1 MAR 1851", false},
        {"empty", "", false},
        {"nine bytes", "1 MAR 185", false},
    };
    for (const Changeover& calendar : ChangeoverTable) {
        for (const Case& c : cases) {
            const std::optional<DaySerial> fast = PlainGedcomDay(c.Text, calendar);
            EXPECT_EQ(fast.has_value(), c.Read) << calendar.Name << ": " << c.Name;
            if (fast)
                EXPECT_EQ(fast, GeneralDay(c.Text, calendar)) << calendar.Name << ": " << c.Name;
        }
    }
}

} // namespace
} // namespace chronika::tree
