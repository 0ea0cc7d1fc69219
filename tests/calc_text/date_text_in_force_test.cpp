// SPDX-License-Identifier: GPL-3.0-or-later
// Date texts read and written in the calendar in force under a changeover:
// the short date form, dual years, month names, the gap, the "(O.S.)" mark.
#include "calc/date_text_in_force.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "calendar/julian_calendar.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using testing::CurrentYear;
using testing::Settings;

// Checks conversion in both directions between texts and days whose calendar depends on a
// changeover. Reading yields a day serial together with its label and calendar; writing takes a
// serial and options and yields the label in force. Fixed tables pin down the readings, the
// refusals with their exact messages, and the texts written. Loops then tie the two directions
// together by reading back what was written, and hold the Gregorian-only case to the results of
// DateFromText and TextFromDate.
const Changeover& Britain = *ChangeoverNamed("britain");

// Washington's birth: Julian 11 February 1731/32, Gregorian 22 February 1732.
constexpr std::int32_t WashingtonBorn = -61307;

// Returns the message of the refusal. A text that is accepted by mistake gives "no failure", so
// the comparison in the caller fails and shows what happened instead of passing silently.
std::string FailureOf(std::string_view text, const RegionalSettings& settings, const Changeover& changeover)
{
    try {
        DateInForceFromText(text, settings, CurrentYear, changeover);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

struct ReadRow {
    const char* name;
    const char* text;
    const char* shortDateFormat;
    const char* separator;
    const Changeover* changeover;
    // Serial, label and calendar are compared together, so a right day under the wrong label still
    // fails.
    DateInForce expected;
};

void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

class DateInForceReading : public ::testing::TestWithParam<ReadRow> {};

TEST_P(DateInForceReading, reads_the_day_and_its_label)
{
    const ReadRow& row = GetParam();
    EXPECT_EQ(DateInForceFromText(row.text, Settings(row.shortDateFormat, row.separator), CurrentYear,
                                  *row.changeover),
              row.expected);
}

// The label carries the historical year, counted from 1 January: 1732, even where the text says
// 1731/32.
constexpr DateInForce Washington{WashingtonBorn, {1732, 2, 11}, CalendarKind::Julian};

// A dual year gives its second year up to 24 March and its first from 25 March: 24/03/1731/32 is
// 24 March 1732, 42 days after Washington's birth (-61307 + 42 = -61265), but 25/03/1731/32 lies
// in 1731. Serials run on across the changeover while labels jump: 2 September 1752 is -53798 and
// 14 September is -53797. Under JulianAlways, 6 April 1903 is Gregorian 19 April, serial 1205, and
// the range starts at 3 January 0001 because that is Gregorian 1 January.
INSTANTIATE_TEST_SUITE_P(
    Table, DateInForceReading,
    ::testing::Values(
        ReadRow{"dual_year_in_the_short_form", "11/02/1731/32", "dd/MM/yyyy", "/", &Britain, Washington},
        ReadRow{"dual_year_of_one_digit_with_short_month", "11 Feb 1731/2", "dd/MM/yyyy", "/", &Britain,
                Washington},
        ReadRow{"dual_year_of_four_digits_with_long_month", "11 February 1731/1732", "dd/MM/yyyy", "/",
                &Britain, Washington},
        ReadRow{"month_name_in_any_case_with_hyphens", "11-feb-1731/32", "dd/MM/yyyy", "/", &Britain,
                Washington},
        ReadRow{"month_name_first_with_a_comma", "February 11, 1732", "dd/MM/yyyy", "/", &Britain,
                Washington},
        ReadRow{"historical_year_without_dual_year", "11/02/1732", "dd/MM/yyyy", "/", &Britain, Washington},
        ReadRow{"month_first_dual_year", "02/11/1731/32", "MM/dd/yyyy", "/", &Britain, Washington},
        ReadRow{"year_first_dual_year", "1731/32-02-11", "yyyy-MM-dd", "-", &Britain, Washington},
        ReadRow{"dotted_short_form_with_a_slashed_dual_year", "11.02.1731/32", "dd.MM.yyyy", ".", &Britain,
                Washington},
        ReadRow{"short_form_with_a_separator_beyond_ascii",
                "11\xC2\xB7"
                "02\xC2\xB7"
                "1732",
                "dd.MM.yyyy", "\xC2\xB7", &Britain, Washington},
        ReadRow{"dual_year_with_a_separator_beyond_ascii",
                "11\xC2\xB7"
                "02\xC2\xB7"
                "1731/32",
                "dd.MM.yyyy", "\xC2\xB7", &Britain, Washington},
        ReadRow{"dual_year_on_24_March", "24/03/1731/32", "dd/MM/yyyy", "/", &Britain,
                DateInForce{-61265, {1732, 3, 24}, CalendarKind::Julian}},
        // From 25 March a dual year's day lies in its first year, as GEDCOM's own 15 APR 1699/00.
        ReadRow{"dual_year_in_june_is_in_the_first_year", "11 Jun 1731/32", "dd/MM/yyyy", "/", &Britain,
                DateInForce{JulianSerialOfValidYmd(1731, 6, 11), {1731, 6, 11}, CalendarKind::Julian}},
        ReadRow{"dual_year_on_25_March_is_in_the_first_year", "25/03/1731/32", "dd/MM/yyyy", "/", &Britain,
                DateInForce{JulianSerialOfValidYmd(1731, 3, 25), {1731, 3, 25}, CalendarKind::Julian}},
        ReadRow{"dual_year_across_a_century", "01/01/1699/00", "dd/MM/yyyy", "/", &Britain,
                DateInForce{-73036, {1700, 1, 1}, CalendarKind::Julian}},
        ReadRow{"julian_leap_day_of_1700", "29/02/1700", "dd/MM/yyyy", "/", &Britain,
                DateInForce{-72977, {1700, 2, 29}, CalendarKind::Julian}},
        ReadRow{"last_julian_day_of_britain", "02/09/1752", "dd/MM/yyyy", "/", &Britain,
                DateInForce{-53798, {1752, 9, 2}, CalendarKind::Julian}},
        ReadRow{"first_gregorian_day_of_britain", "14/09/1752", "dd/MM/yyyy", "/", &Britain,
                DateInForce{-53797, {1752, 9, 14}, CalendarKind::Gregorian}},
        ReadRow{"two_digit_year_completes_as_in_the_short_form", "1/1/99", "dd/MM/yyyy", "/", &Britain,
                DateInForce{36161, {1999, 1, 1}, CalendarKind::Gregorian}},
        ReadRow{"gregorian_always_reads_the_gregorian_label", "22/02/1732", "dd/MM/yyyy", "/",
                &GregorianAlways, DateInForce{WashingtonBorn, {1732, 2, 22}, CalendarKind::Gregorian}},
        ReadRow{"julian_always_reads_1903_as_julian", "06/04/1903", "dd/MM/yyyy", "/", &JulianAlways,
                DateInForce{1205, {1903, 4, 6}, CalendarKind::Julian}},
        ReadRow{"julian_always_first_day", "03/01/0001", "dd/MM/yyyy", "/", &JulianAlways,
                DateInForce{FirstDaySerial, {1, 1, 3}, CalendarKind::Julian}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
    const char* name;
    const char* text;
    const Changeover* changeover;
    // Compared as a whole, so a change of wording in the reader must be made here too.
    const char* message;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class DateInForceRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(DateInForceRefusal, names_the_text_and_the_reason)
{
    const RefusalRow& row = GetParam();
    EXPECT_EQ(FailureOf(row.text, Settings(), *row.changeover), row.message);
}

// A reason follows the plain message in two cases only: a second year that is not the next one,
// and a day dropped by the changeover. The second year is matched on the digits given, so 1731/1
// fails because 1732 ends in 2. In Germany 29 February 1700 falls in the gap after 18 February,
// whereas 29 February 1800 under Britain is simply no Gregorian date and gets no reason. The
// Julian range ends on 19 October 9999, which is Gregorian 31 December, 73 days ahead.
INSTANTIATE_TEST_SUITE_P(
    Table, DateInForceRefusal,
    ::testing::Values(
        RefusalRow{"second_year_not_the_next", "11/02/1731/33", &Britain,
                   "'11/02/1731/33' is not a valid date: the second year of 1731/33 must be 1732"},
        RefusalRow{"second_year_of_one_wrong_digit", "11 Feb 1731/1", &Britain,
                   "'11 Feb 1731/1' is not a valid date: the second year of 1731/1 must be 1732"},
        RefusalRow{"second_year_of_four_wrong_digits", "11 February 1731/1733", &Britain,
                   "'11 February 1731/1733' is not a valid date: the second year of 1731/1733 must be 1732"},
        RefusalRow{"a_day_left_out_in_britain", "05/09/1752", &Britain,
                   "'05/09/1752' is not a valid date: in Great Britain and its colonies 2 September 1752 "
                   "was followed by 14 September 1752"},
        RefusalRow{"the_julian_leap_day_left_out_in_germany", "29 Feb 1700", ChangeoverNamed("germany"),
                   "'29 Feb 1700' is not a valid date: in Protestant German states 18 February 1700 "
                   "was followed by 1 March 1700"},
        RefusalRow{"gregorian_29_February_1800_under_britain", "29/02/1800", &Britain,
                   "'29/02/1800' is not a valid date"},
        RefusalRow{"unknown_month_name", "11 Fbr 1732", &Britain, "'11 Fbr 1732' is not a valid date"},
        RefusalRow{"dual_year_joined_by_the_wrong_mark", "11 Feb 1731-32", &Britain,
                   "'11 Feb 1731-32' is not a valid date"},
        RefusalRow{"two_month_names", "Feb Mar 1732", &Britain, "'Feb Mar 1732' is not a valid date"},
        RefusalRow{"five_numbers", "11/02/1731/32/1", &Britain, "'11/02/1731/32/1' is not a valid date"},
        RefusalRow{"other_characters", "11/02/1731/32?", &Britain, "'11/02/1731/32?' is not a valid date"},
        RefusalRow{"julian_1_January_0001_lies_before_the_range", "01/01/0001", &JulianAlways,
                   "'01/01/0001' is not a valid date"},
        RefusalRow{"julian_after_19_October_9999", "20/10/9999", &JulianAlways,
                   "'20/10/9999' is not a valid date"},
        RefusalRow{"gregorian_always_takes_no_dual_year", "11/02/1731/32", &GregorianAlways,
                   "'11/02/1731/32' is not a valid date"},
        RefusalRow{"gregorian_always_takes_no_month_name", "22 Feb 1732", &GregorianAlways,
                   "'22 Feb 1732' is not a valid date"},
        RefusalRow{"gregorian_always_has_no_29_February_1700", "29/02/1700", &GregorianAlways,
                   "'29/02/1700' is not a valid date"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateInForceFromText, under_gregorian_always_reads_as_DateFromText)
{
    const RegionalSettings settings = Settings();
    // Mixes texts that are read with texts that are refused, including a date without a year, an
    // empty text, blanks around the numbers and a trailing separator.
    for (const char* text : {"1/1/1", "31/12/9999", "15/6", "29/02/2000", "29/02/1900", "31/04/2001",
                             "1/2/3/4", "", "x", "01/01/0000", " 5 / 3 / 1850 ", "05/03/1850/"}) {
        SCOPED_TRACE(text);
        std::string expected;
        TDateTime date = 0;
        try {
            date = DateFromText(text, settings, CurrentYear);
        } catch (const Failure& failure) {
            expected = failure.what();
        }
        // An empty message stands for success, which relies on each Failure having a text that is
        // not empty.
        if (expected.empty()) {
            EXPECT_EQ(DateInForceFromText(text, settings, CurrentYear, GregorianAlways).Date, date);
        } else {
            EXPECT_EQ(FailureOf(text, settings, GregorianAlways), expected);
        }
    }
}

struct WriteRow {
    const char* name;
    TDateTime date;
    const char* pattern;
    // Holds the changeover, then whether to write dual years, then whether to add the mark. Left
    // at its defaults it writes the Gregorian label.
    CalendarOptions options;
    const char* text;
};

void PrintTo(const WriteRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextInForceWriting : public ::testing::TestWithParam<WriteRow> {};

TEST_P(TextInForceWriting, writes_the_label_in_force)
{
    const WriteRow& row = GetParam();
    EXPECT_EQ(TextInForce(row.pattern, row.date, Settings(), row.options), row.text);
}

// Being constexpr, these need &Britain to be a constant expression, so ChangeoverNamed has to
// remain usable at compile time.
constexpr CalendarOptions BritainPlain{&Britain, false, false};
constexpr CalendarOptions BritainDual{&Britain, true, false};
constexpr CalendarOptions BritainDualMarked{&Britain, true, true};

// Dual years appear only from 1 January to 24 March: -61265 would still get one, -61264 is plain
// 25/03/1732. The second year has two digits even across a century (1699/00) or after yy (31/32).
// Having the option on is not enough: 14 February 1752 and the Russian row stay single. The mark
// goes on Julian days only, so it is gone on 14 September 1752. Day names follow the serial, not
// the label: Wednesday the 2nd is followed by Thursday the 14th.
INSTANTIATE_TEST_SUITE_P(
    Table, TextInForceWriting,
    ::testing::Values(
        WriteRow{"washington_with_dual_year_and_mark", WashingtonBorn, "dd mmmm yyyy", BritainDualMarked,
                 "11 February 1731/32 (O.S.)"},
        WriteRow{"washington_with_dual_year", WashingtonBorn, "dd mmmm yyyy", BritainDual,
                 "11 February 1731/32"},
        WriteRow{"washington_historical_year", WashingtonBorn, "dd mmmm yyyy", BritainPlain,
                 "11 February 1732"},
        WriteRow{"washington_gregorian_always", WashingtonBorn, "dd mmmm yyyy", CalendarOptions{},
                 "22 February 1732"},
        WriteRow{"day_name_of_the_day_itself", WashingtonBorn, "dddd dd mmm yyyyy", BritainDual,
                 "Friday 11 Feb 1731/32"},
        WriteRow{"short_date_format_with_dual_year", WashingtonBorn, "", BritainDualMarked,
                 "11/02/1731/32 (O.S.)"},
        WriteRow{"two_digit_year_with_dual_year", WashingtonBorn, "dd/mm/yy", BritainDual, "11/02/31/32"},
        WriteRow{"dual_year_across_a_century", -73036, "dd/mm/yyyy", BritainDual, "01/01/1699/00"},
        WriteRow{"no_dual_year_from_25_March", -61264, "dd/mm/yyyy", BritainDual, "25/03/1732"},
        WriteRow{"no_dual_year_in_1752_which_began_on_1_January", -53999, "dd/mm/yyyy", BritainDualMarked,
                 "14/02/1752 (O.S.)"},
        WriteRow{"julian_leap_day_of_1700", -72977, "ddd dd/mm/yyyy", BritainPlain, "Thu 29/02/1700"},
        WriteRow{"last_julian_day_of_britain", -53798, "dddd d mmmm yyyy", BritainDualMarked,
                 "Wednesday 2 September 1752 (O.S.)"},
        WriteRow{"first_gregorian_day_has_no_mark", -53797, "dddd d mmmm yyyy", BritainDualMarked,
                 "Thursday 14 September 1752"},
        WriteRow{"russia_writes_no_dual_years", 6619, "dd/mm/yyyy",
                 CalendarOptions{ChangeoverNamed("russia"), true, true}, "31/01/1918 (O.S.)"},
        WriteRow{"julian_always_in_1903", 1205, "dd/mm/yyyy", CalendarOptions{&JulianAlways, false, true},
                 "06/04/1903 (O.S.)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendTextInForce, refuses_dates_outside_the_range_and_leaves_the_text)
{
    std::string out = "kept";
    // The nearest days outside, one at each end, which catch a bound that is off by one.
    for (const TDateTime date : {TDateTime{FirstDaySerial - 1}, TDateTime{LastDaySerial + 1}}) {
        try {
            AppendTextInForce(out, "dd/mm/yyyy", date, Settings(), BritainDualMarked);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), "Invalid Date");
        }
    }
    // The range has to be checked before anything is appended; a partial date left behind by a
    // refusal would show up here.
    EXPECT_EQ(out, "kept");
}

// Every day from 1500 to 1950 under every changeover, written with dual
// years in three forms, reads back as the same day.
TEST(DateInForce, every_text_written_reads_back_as_its_day)
{
    const RegionalSettings settings = Settings();
    // The casts give the loop whole-number serials to count with and to compare against the day
    // read back.
    const auto first = static_cast<std::int32_t>(DaySerialFromYmd(1500, 1, 1));
    const auto last = static_cast<std::int32_t>(DaySerialFromYmd(1950, 12, 31));
    for (const Changeover& changeover : ChangeoverTable) {
        if (IsGregorianAlways(changeover))
            continue; // no dual years nor names to read
        SCOPED_TRACE(changeover.Name);
        const CalendarOptions options{&changeover, true, false};
        int failures = 0;
        for (std::int32_t serial = first; serial <= last; ++serial) {
            // The settings stay the same for all three patterns, so "mmmm d, yyyy" reads back only
            // if the month name overrides the day-first order of the short form.
            for (const char* pattern : {"dd/mm/yyyy", "d mmm yyyy", "mmmm d, yyyy"}) {
                const std::string text = TextInForce(pattern, serial, settings, options);
                // Only the serial is compared. Between January and 24 March the text may carry a
                // dual year such as 1731/32, and choosing the wrong half would move the day by a
                // year.
                if (DateInForceFromText(text, settings, CurrentYear, changeover).Date != serial
                    && ++failures <= 5) {
                    ADD_FAILURE() << text;
                }
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

// Gregorian always writes exactly what TextFromDate writes.
TEST(TextInForce, under_gregorian_always_writes_as_TextFromDate)
{
    const RegionalSettings settings = Settings();
    // Both extras are switched on deliberately: under GregorianAlways they must add nothing to the
    // text.
    const CalendarOptions marked{&GregorianAlways, true, true};
    for (std::int32_t serial = FirstDaySerial; serial <= LastDaySerial; serial += 331) {
        for (const char* pattern : {"", "dddd dd mmmm yyyy", "yy/m/d"}) {
            // Stops at the first difference, unlike the counted loops, since one wrong day already
            // breaks the equality.
            ASSERT_EQ(TextInForce(pattern, serial, settings, marked),
                      TextFromDate(pattern, serial, settings));
        }
    }
}

} // namespace
} // namespace chronika
