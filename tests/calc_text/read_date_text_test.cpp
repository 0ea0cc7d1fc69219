// SPDX-License-Identifier: GPL-3.0-or-later
// The one reading of date texts: every form under Gregorian always, Britain
// and Julian always with the Gregorian days it names spelled out; the
// refusals with their messages; the forms each caller takes; and two
// oracles against the changeovers' own labels.
#include "calc/read_date_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "calc/date_text.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using A = DateApproximation;
using testing::CurrentYear;

// Checks ReadDateText from three sides: tables of texts with the days or the refusal expected,
// comparisons of its fast paths with its general path, and walks over the days that build texts
// from the changeovers' own labels and read them back. Read turns a result or a Failure into one
// Outcome, and Show turns that into text, so days and refusals are compared alike. The expected
// days are Gregorian, whichever calendar the text is read in. The long loops count every
// difference but print only the first few.
const Changeover& Britain = *ChangeoverNamed("britain");
// ChangeoverNamed gives a pointer that is dereferenced at once, so each name used here has to be
// one the table knows.
const Changeover& Russia = *ChangeoverNamed("russia");
const Changeover& Rome = *ChangeoverNamed("rome");

enum class Language { English, German };

// English takes the fixed settings as they are. German changes the short date form, its separator
// and both lists of month names, which lets a test show that English names are still read while
// German ones are set.
RegionalSettings SettingsIn(Language language)
{
    if (language == Language::English)
        return testing::Settings();
    RegionalSettings settings = testing::Settings("dd.MM.yyyy", ".");
    settings.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Some of these names end in a stop and some do not, as "Okt." and "Mai", so texts such as "3
    // Okt. 1851" meet a name that has its own stop.
    settings.ShortMonthNames = {"Jan.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
    return settings;
}

// The days read, or the message of the refusal.
using Outcome = std::variant<DateInterval, std::string>;

// Catches only Failure, the refusal a date text may meet; any other exception leaves the function
// and fails the test. Just the days are kept here; ShowWhole is there for tests that also compare
// the label and the kind.
Outcome Read(std::string_view text, const Changeover& calendar, DateForms forms,
             const RegionalSettings& settings)
{
    try {
        // The context holds the addresses of the settings and the calendar, so both must live
        // until ReadDateText has returned.
        return ReadDateText(text, DateContext{&settings, CurrentYear, &calendar}, forms).Days;
    } catch (const Failure& failure) {
        return std::string(failure.what());
    }
}

// The settings made here are a temporary. It lives to the end of the full expression, hence
// through the inner Read, and the Outcome returned holds no pointer to it.
Outcome Read(std::string_view text, const Changeover& calendar, DateForms forms = RegisterDateForms,
             Language language = Language::English)
{
    return Read(text, calendar, forms, SettingsIn(language));
}

// Makes one string of either alternative, so that a text refused where days were expected, or read
// where a refusal was expected, shows up as a plain difference. The approximation is shown as its
// number, which keeps "ABT 1806" apart from "1806".
std::string Show(const Outcome& outcome)
{
    if (const auto* message = std::get_if<std::string>(&outcome))
        return *message;
    // get_if gave null, so the outcome holds days and std::get cannot throw.
    const DateInterval& days = std::get<DateInterval>(outcome);
    const auto ymd = [](const Ymd& d) {
        return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day);
    };
    return ymd(days.First) + " to " + ymd(days.Last) + " approximation "
           + std::to_string(static_cast<int>(days.Approximation));
}

DateInterval Days(Ymd first, Ymd last, A approximation = A::None)
{
    return DateInterval{first, last, approximation};
}

// A single day is an interval whose two ends are equal, which is how the reader reports it too.
DateInterval Day(Ymd day, A approximation = A::None)
{
    return DateInterval{day, day, approximation};
}

// A register's text under the three calendars.
struct FormRow {
    const char* name;
    const char* text;
    Language language;
    // Gregorian days as read under each calendar. "11/02/1732" stays 11 February under Gregorian
    // always, but is 22 February under Britain, which still counted by the Julian calendar, then
    // 11 days behind.
    DateInterval gregorian;
    DateInterval britain;
    // The distance grows with the centuries: 11 days in 1732, 12 in 1851 (30 March is 11 April)
    // and 13 in 2051 (30 March is 12 April). In the year 850 it was only 4, so 1 January is 5
    // January.
    DateInterval julian;
};

void PrintTo(const FormRow& row, std::ostream* out)
{
    *out << row.name;
}

class EveryForm : public ::testing::TestWithParam<FormRow> {};

// Reads the same text three times with the same forms and settings; only the calendar changes.
// Rows for ISO days, escapes and dual years expect equal results in all three, since such a text
// settles its calendar itself.
TEST_P(EveryForm, names_the_days_written_so_in_each_calendar)
{
    const FormRow& row = GetParam();
    EXPECT_EQ(Show(Read(row.text, GregorianAlways, RegisterDateForms, row.language)), Show(row.gregorian));
    EXPECT_EQ(Show(Read(row.text, Britain, RegisterDateForms, row.language)), Show(row.britain));
    EXPECT_EQ(Show(Read(row.text, JulianAlways, RegisterDateForms, row.language)), Show(row.julian));
}

constexpr Language En = Language::English;
constexpr Language De = Language::German;
// The first and last day of the range stand in for the open end of a text with one bound: "BEF
// 1752" starts at the first, "AFT 1752" and "FROM 1805" run to the last.
constexpr Ymd Earliest{1, 1, 1};
constexpr Ymd Latest{9999, 12, 31};

// A dual year began on 25 March, so the day decides which of its two numbers counts: 24 March
// 1731/32 lies in 1732 and is 4 April 1732 in Gregorian days, while 25 March 1731/32 lies in 1731
// and is 5 April 1731. The whole year 1731/32 runs between these two. For "SEP 1752" Britain gives
// 12 to 30 September, because the month began on a Julian 1 September and ended on a Gregorian 30
// September.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryForm,
    ::testing::Values(
        // The short date form, in the calendar in force.
        FormRow{"short_form", "30/03/1851", En, Day({1851, 3, 30}), Day({1851, 3, 30}), Day({1851, 4, 11})},
        FormRow{"short_form_two_digit_year", "30/3/51", En, Day({2051, 3, 30}), Day({2051, 3, 30}),
                Day({2051, 4, 12})},
        FormRow{"short_form_before_britain_changed", "11/02/1732", En, Day({1732, 2, 11}), Day({1732, 2, 22}),
                Day({1732, 2, 22})},
        FormRow{"short_form_dotted_german", "30.03.1851", De, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        // Month names, English and the settings' own.
        FormRow{"day_month_year", "30 March 1851", En, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        FormRow{"month_day_comma_year", "March 30, 1851", En, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        FormRow{"hyphens", "30-Mar-1851", En, Day({1851, 3, 30}), Day({1851, 3, 30}), Day({1851, 4, 11})},
        FormRow{"english_beside_german_settings", "30 March 1851", De, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        FormRow{"german_name", "30 März 1851", De, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        FormRow{"german_capitals", "30 MÄRZ 1851", De, Day({1851, 3, 30}), Day({1851, 3, 30}),
                Day({1851, 4, 11})},
        FormRow{"german_abbreviation_with_its_stop", "3 Okt. 1851", De, Day({1851, 10, 3}),
                Day({1851, 10, 3}), Day({1851, 10, 15})},
        FormRow{"english_abbreviation_with_a_stop", "5 Sep. 1851", De, Day({1851, 9, 5}), Day({1851, 9, 5}),
                Day({1851, 9, 17})},
        FormRow{"three_digit_year", "1 Jan 850", En, Day({850, 1, 1}), Day({850, 1, 5}), Day({850, 1, 5})},
        // ISO 8601: Gregorian whatever is in force.
        FormRow{"iso", "1740-01-03", En, Day({1740, 1, 3}), Day({1740, 1, 3}), Day({1740, 1, 3})},
        FormRow{"iso_with_blanks", "  1740-01-03 ", De, Day({1740, 1, 3}), Day({1740, 1, 3}),
                Day({1740, 1, 3})},
        // GEDCOM: exact, partial, approximate, before, after, ranges.
        FormRow{"gedcom_day", "11 FEB 1732", En, Day({1732, 2, 11}), Day({1732, 2, 22}), Day({1732, 2, 22})},
        FormRow{"gedcom_month_of_the_changeover", "SEP 1752", En, Days({1752, 9, 1}, {1752, 9, 30}),
                Days({1752, 9, 12}, {1752, 9, 30}), Days({1752, 9, 12}, {1752, 10, 11})},
        FormRow{"gedcom_julian_february_of_29_days", "FEB 1700", En, Days({1700, 2, 1}, {1700, 2, 28}),
                Days({1700, 2, 11}, {1700, 3, 11}), Days({1700, 2, 11}, {1700, 3, 11})},
        FormRow{"gedcom_year_of_the_changeover", "1752", En, Days({1752, 1, 1}, {1752, 12, 31}),
                Days({1752, 1, 12}, {1752, 12, 31}), Days({1752, 1, 12}, {1753, 1, 11})},
        FormRow{"gedcom_january", "JAN 1752", En, Days({1752, 1, 1}, {1752, 1, 31}),
                Days({1752, 1, 12}, {1752, 2, 11}), Days({1752, 1, 12}, {1752, 2, 11})},
        FormRow{"gedcom_march", "MAR 1751", En, Days({1751, 3, 1}, {1751, 3, 31}),
                Days({1751, 3, 12}, {1751, 4, 11}), Days({1751, 3, 12}, {1751, 4, 11})},
        FormRow{"gedcom_german_month", "MÄRZ 1851", De, Days({1851, 3, 1}, {1851, 3, 31}),
                Days({1851, 3, 1}, {1851, 3, 31}), Days({1851, 3, 13}, {1851, 4, 12})},
        FormRow{"gedcom_about", "ABT 30 MAR 1851", En, Day({1851, 3, 30}, A::About),
                Day({1851, 3, 30}, A::About), Day({1851, 4, 11}, A::About)},
        FormRow{"gedcom_calculated_year", "CAL 1806", En, Days({1806, 1, 1}, {1806, 12, 31}, A::Calculated),
                Days({1806, 1, 1}, {1806, 12, 31}, A::Calculated),
                Days({1806, 1, 13}, {1807, 1, 12}, A::Calculated)},
        FormRow{"gedcom_estimated_month", "EST FEB 1700", En, Days({1700, 2, 1}, {1700, 2, 28}, A::Estimated),
                Days({1700, 2, 11}, {1700, 3, 11}, A::Estimated),
                Days({1700, 2, 11}, {1700, 3, 11}, A::Estimated)},
        FormRow{"gedcom_before", "BEF 1752", En, Days(Earliest, {1751, 12, 31}),
                Days(Earliest, {1752, 1, 11}), Days(Earliest, {1752, 1, 11})},
        FormRow{"gedcom_after", "AFT 1752", En, Days({1753, 1, 1}, Latest), Days({1753, 1, 1}, Latest),
                Days({1753, 1, 12}, Latest)},
        FormRow{"gedcom_between", "BET 1 SEP 1752 AND 30 SEP 1752", En, Days({1752, 9, 1}, {1752, 9, 30}),
                Days({1752, 9, 12}, {1752, 9, 30}), Days({1752, 9, 12}, {1752, 10, 11})},
        FormRow{"gedcom_period", "FROM 1805 TO 1806", En, Days({1805, 1, 1}, {1806, 12, 31}),
                Days({1805, 1, 1}, {1806, 12, 31}), Days({1805, 1, 13}, {1807, 1, 12})},
        FormRow{"gedcom_from_alone", "FROM 1805", En, Days({1805, 1, 1}, Latest), Days({1805, 1, 1}, Latest),
                Days({1805, 1, 13}, Latest)},
        FormRow{"gedcom_to_alone", "TO 1805", En, Days(Earliest, {1805, 12, 31}),
                Days(Earliest, {1805, 12, 31}), Days(Earliest, {1806, 1, 12})},
        FormRow{"gedcom_between_short_forms", "BET 01/09/1752 AND 30/09/1752", En,
                Days({1752, 9, 1}, {1752, 9, 30}), Days({1752, 9, 12}, {1752, 9, 30}),
                Days({1752, 9, 12}, {1752, 10, 11})},
        FormRow{"gedcom_before_iso", "BEF 1851-03-30", En, Days(Earliest, {1851, 3, 29}),
                Days(Earliest, {1851, 3, 29}), Days(Earliest, {1851, 3, 29})},
        // The calendar escapes override what is in force.
        FormRow{"julian_escape_551", "@#DJULIAN@ 11 FEB 1732", En, Day({1732, 2, 22}), Day({1732, 2, 22}),
                Day({1732, 2, 22})},
        FormRow{"julian_escape_70_leap_day", "JULIAN 29 FEB 1700", En, Day({1700, 3, 11}), Day({1700, 3, 11}),
                Day({1700, 3, 11})},
        FormRow{"about_a_julian_year", "ABT JULIAN 1700", En, Days({1700, 1, 11}, {1701, 1, 11}, A::About),
                Days({1700, 1, 11}, {1701, 1, 11}, A::About), Days({1700, 1, 11}, {1701, 1, 11}, A::About)},
        FormRow{"gregorian_escape_551", "@#DGREGORIAN@ 11 FEB 1732", En, Day({1732, 2, 11}),
                Day({1732, 2, 11}), Day({1732, 2, 11})},
        FormRow{"gregorian_escape_70_month", "GREGORIAN SEP 1752", En, Days({1752, 9, 1}, {1752, 9, 30}),
                Days({1752, 9, 1}, {1752, 9, 30}), Days({1752, 9, 1}, {1752, 9, 30})},
        // Dual years: Old Style, Julian whatever is in force.
        FormRow{"dual_year_day", "11 FEB 1731/32", En, Day({1732, 2, 22}), Day({1732, 2, 22}),
                Day({1732, 2, 22})},
        FormRow{"dual_year_month", "FEB 1731/32", En, Days({1732, 2, 12}, {1732, 3, 11}),
                Days({1732, 2, 12}, {1732, 3, 11}), Days({1732, 2, 12}, {1732, 3, 11})},
        FormRow{"dual_year_historical_year", "1731/32", En, Days({1731, 4, 5}, {1732, 4, 4}),
                Days({1731, 4, 5}, {1732, 4, 4}), Days({1731, 4, 5}, {1732, 4, 4})},
        FormRow{"dual_year_with_julian_escape", "@#DJULIAN@ 11 FEB 1731/32", En, Day({1732, 2, 22}),
                Day({1732, 2, 22}), Day({1732, 2, 22})},
        FormRow{"dual_year_in_the_short_form", "11/02/1731/32", En, Day({1732, 2, 22}), Day({1732, 2, 22}),
                Day({1732, 2, 22})},
        FormRow{"dual_year_after_lady_day_is_the_first_year", "15 APR 1699/00", En, Day({1699, 4, 25}),
                Day({1699, 4, 25}), Day({1699, 4, 25})},
        FormRow{"dual_year_on_24_march", "24 Mar 1731/2", En, Day({1732, 4, 4}), Day({1732, 4, 4}),
                Day({1732, 4, 4})},
        FormRow{"dual_year_on_25_march", "25 Mar 1731/1732", En, Day({1731, 4, 5}), Day({1731, 4, 5}),
                Day({1731, 4, 5})}),
    [](const auto& info) { return std::string(info.param.name); });

// What the changeovers other than Britain make of the texts that were
// read as Gregorian spans or days where the calendar in force refused them.
struct InForceRow {
    const char* name;
    const char* text;
    // The calendar is part of the row, since the shift and the days left out depend on the
    // changeover and one text alone would not tell them.
    const Changeover* calendar;
    DateInterval expected;
};

void PrintTo(const InForceRow& row, std::ostream* out)
{
    *out << row.name;
}

class InForce : public ::testing::TestWithParam<InForceRow> {};

TEST_P(InForce, reads_every_text_in_the_calendar_in_force)
{
    const InForceRow& row = GetParam();
    EXPECT_EQ(Show(Read(row.text, *row.calendar)), Show(row.expected));
}

// A span starts at the first day that carried the label and ends at the last. In Russia 31 January
// 1918 was followed by 14 February, so February has the days 14 to 28. In Rome 4 October 1582 is
// the Gregorian 14 October, so the range to 15 October covers just two neighbouring days. Julian 1
// January 9999 falls 73 days later, on 15 March, and that year's end is cut off at the last day of
// the range.
INSTANTIATE_TEST_SUITE_P(
    Table, InForce,
    ::testing::Values(
        InForceRow{"russia_about_is_the_day_itself", "ABT 30 MAR 1851", &Russia,
                   Day({1851, 4, 11}, A::About)},
        InForceRow{"russia_day", "30 MAR 1851", &Russia, Day({1851, 4, 11})},
        InForceRow{"russia_after_a_julian_year", "AFT 1752", &Russia, Days({1753, 1, 12}, Latest)},
        InForceRow{"russia_february_of_the_changeover", "FEB 1918", &Russia,
                   Days({1918, 2, 14}, {1918, 2, 28})},
        InForceRow{"russia_year_of_the_changeover", "1918", &Russia, Days({1918, 1, 14}, {1918, 12, 31})},
        InForceRow{"rome_october_1582", "OCT 1582", &Rome, Days({1582, 10, 11}, {1582, 10, 31})},
        InForceRow{"rome_between_the_changeover_days", "BET 4 OCT 1582 AND 15 OCT 1582", &Rome,
                   Days({1582, 10, 14}, {1582, 10, 15})},
        InForceRow{"julian_last_year_of_the_range", "9999", &JulianAlways, Days({9999, 3, 15}, Latest)}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
    const char* name;
    const char* text;
    const Changeover* calendar;
    // The whole message, not a part of it: the quoted text, the fixed words and the reason where
    // there is one. A change of wording in the reader has to be made here as well.
    const char* message;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, name_the_text_and_the_reason)
{
    const RefusalRow& row = GetParam();
    // A text that is wrongly read shows its days in place of the message, so the failure tells
    // what was made of it.
    EXPECT_EQ(Show(Read(row.text, *row.calendar)), row.message);
}

// Expands to four rows for one calendar, without a comma at the end, so that it can stand as an
// item in the list of values. The tag must be a string literal, as it is joined to the row's name
// at compile time, and must differ in each use, because GoogleTest does not accept two tests of
// the same name. The expected messages have no tag: the rule for short years is the same in every
// calendar.
#define SHORT_YEAR_ROWS(calendar, tag)                                                                       \
    RefusalRow{                                                                                              \
        "short_year_day_month_" tag, "30 March 51", calendar,                                                \
        "'30 March 51' is not a valid date: a year written with a month name has three or four digits"},     \
        RefusalRow{                                                                                          \
            "short_year_gedcom_" tag, "1 JAN 5", calendar,                                                   \
            "'1 JAN 5' is not a valid date: a year written with a month name has three or four digits"},     \
        RefusalRow{"short_year_month_first_" tag, "January 1, 99", calendar,                                 \
                   "'January 1, 99' is not a valid date: a year written with a month name has three or "     \
                   "four digits"},                                                                           \
        RefusalRow                                                                                           \
    {                                                                                                        \
        "short_year_hyphens_" tag, "1-JAN-1", calendar,                                                      \
            "'1-JAN-1' is not a valid date: a year written with a month name has three or four digits"       \
    }

// The range cuts in two ways: the Julian month "DEC 9999" begins past the last day and is refused,
// whereas the Julian year 9999 begins within the range and is read as far as the range goes. "MAR
// 1731/32" has no single span, since 1 to 24 March belong to 1732 and the days from the 25th to
// 1731. A day left out by a changeover is refused as the bound of a range too, and the message
// then quotes the whole range.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalRow{"gap_day_britain_gedcom", "5 SEP 1752", &Britain,
                   "'5 SEP 1752' is not a valid date: in Great Britain and its colonies 2 September 1752 was "
                   "followed by 14 September 1752"},
        RefusalRow{
            "gap_day_britain_last", "13 SEP 1752", &Britain,
            "'13 SEP 1752' is not a valid date: in Great Britain and its colonies 2 September 1752 was "
            "followed by 14 September 1752"},
        RefusalRow{"gap_day_britain_short_form", "05/09/1752", &Britain,
                   "'05/09/1752' is not a valid date: in Great Britain and its colonies 2 September 1752 was "
                   "followed by 14 September 1752"},
        RefusalRow{
            "gap_day_as_a_range_bound", "BET 5 SEP 1752 AND 1753", &Britain,
            "'BET 5 SEP 1752 AND 1753' is not a valid date: in Great Britain and its colonies 2 September "
            "1752 was followed by 14 September 1752"},
        RefusalRow{
            "gap_day_russia", "10 FEB 1918", &Russia,
            "'10 FEB 1918' is not a valid date: in Russia 31 January 1918 was followed by 14 February 1918"},
        RefusalRow{"julian_past_the_range", "31 DEC 9999", &JulianAlways,
                   "'31 DEC 9999' is not a valid date"},
        RefusalRow{"julian_month_past_the_range", "DEC 9999", &JulianAlways,
                   "'DEC 9999' is not a valid date"},
        RefusalRow{"gregorian_29_february_1700", "29 FEB 1700", &GregorianAlways,
                   "'29 FEB 1700' is not a valid date"},
        RefusalRow{"dual_year_not_the_next", "11 FEB 1731/33", &GregorianAlways,
                   "'11 FEB 1731/33' is not a valid date: the second year of 1731/33 must be 1732"},
        RefusalRow{"dual_historical_year_not_the_next", "1731/33", &Britain,
                   "'1731/33' is not a valid date: the second year of 1731/33 must be 1732"},
        RefusalRow{"dual_year_short_form_not_the_next", "11/02/1731/1", &Britain,
                   "'11/02/1731/1' is not a valid date: the second year of 1731/1 must be 1732"},
        RefusalRow{"dual_year_march_split_by_lady_day", "MAR 1731/32", &Britain,
                   "'MAR 1731/32' is not a valid date: the year 1731/32 began on 25 March, within its March; "
                   "write the day"},
        RefusalRow{"range_backwards", "BET 1806 AND 1805", &GregorianAlways,
                   "'BET 1806 AND 1805' is not a valid date: its end lies before its start"},
        RefusalRow{"before_the_first_day", "BEF 1 JAN 0001", &GregorianAlways,
                   "'BEF 1 JAN 0001' is not a valid date: no day of the calendar range lies before it"},
        RefusalRow{"after_the_last_day", "AFT 9999", &GregorianAlways,
                   "'AFT 9999' is not a valid date: no day of the calendar range lies after it"},
        RefusalRow{"between_without_and", "BET 1805", &GregorianAlways, "'BET 1805' is not a valid date"},
        RefusalRow{"keyword_alone", "ABT", &GregorianAlways, "'ABT' is not a valid date"},
        RefusalRow{"date_phrase", "(about Easter)", &GregorianAlways, "'(about Easter)' is not a valid date"},
        RefusalRow{"other_calendar", "@#DHEBREW@ 1 TSH 5600", &GregorianAlways,
                   "'@#DHEBREW@ 1 TSH 5600' is not a valid date"},
        RefusalRow{"day_without_month", "30 1851", &GregorianAlways, "'30 1851' is not a valid date"},
        RefusalRow{"five_digit_year", "1 JAN 18510", &GregorianAlways, "'1 JAN 18510' is not a valid date"},
        RefusalRow{"blank", "   ", &GregorianAlways, "'   ' is not a valid date"},
        SHORT_YEAR_ROWS(&GregorianAlways, "gregorian"), SHORT_YEAR_ROWS(&Britain, "britain"),
        SHORT_YEAR_ROWS(&JulianAlways, "julian"), SHORT_YEAR_ROWS(&Russia, "russia")),
    [](const auto& info) { return std::string(info.param.name); });

#undef SHORT_YEAR_ROWS

// Each caller takes its forms and refuses the others.
TEST(DateForms, each_caller_takes_only_its_forms)
{
    // Tells only whether the text was refused, not why; the wording of refusals is checked by the
    // table of refusals.
    const auto refused = [](std::string_view text, const Changeover& calendar, DateForms forms) {
        return std::holds_alternative<std::string>(Read(text, calendar, forms));
    };
    // The main window's fields: the short form alone, as DateFromText.
    for (const char* text :
         {"30 March 1851", "1851-03-30", "MAR 1851", "11/02/1731/32", "@#DJULIAN@ 11 FEB 1732"}) {
        EXPECT_TRUE(refused(text, GregorianAlways, FieldDateForms)) << text;
    }
    // The counterpart to the loop above, which would also pass if these forms refused every text.
    EXPECT_FALSE(refused("30/03/1851", GregorianAlways, FieldDateForms));
    // One day: no partial date, no range, no approximation.
    for (const char* text : {"MAR 1851", "1851", "ABT 1851", "BET 1805 AND 1806", "1731/32", "FEB 1731/32"}) {
        EXPECT_TRUE(refused(text, Britain, DayDateForms)) << text;
    }
    // A dual year is taken when a day is written with it and refused when it stands for a month or
    // a year, as "1731/32" above: the question is whether the text names one day.
    for (const char* text :
         {"30 March 1851", "1851-03-30", "11/02/1731/32", "11 FEB 1731/32", "@#DJULIAN@ 11 FEB 1732"}) {
        EXPECT_FALSE(refused(text, Britain, DayDateForms)) << text;
    }
    // The forms for the calculate command follow from the changeover: under Gregorian always just
    // the short form, under Britain every form that names one day.
    EXPECT_EQ(CalculateDateForms(GregorianAlways), FieldDateForms);
    EXPECT_EQ(CalculateDateForms(Britain), DayDateForms);
}

// Under Gregorian always the short form alone reads exactly as
// DateFromText, failures and all, on the fast path; the general path (which
// a form that cannot occur in these texts sends them down) reads alike.
TEST(ShortForm, reads_as_DateFromText_on_both_paths)
{
    const RegionalSettings settings = testing::Settings();
    constexpr DateForms general{.ShortForm = true, .CalendarEscapes = true};
    for (const char* text : {"1/1/1",
                             "31/12/9999",
                             "15/6",
                             "29/02/2000",
                             "29/02/1900",
                             "31/04/2001",
                             "1/2/3/4",
                             "",
                             "x",
                             "01/01/0000",
                             " 5 / 3 / 1850 ",
                             "05/03/1850/",
                             "1/1/0000000001",
                             "1/1/19011",
                             "30/3/51",
                             "1851",
                             "30 March 51",
                             "30 March 1851",
                             "1851-03-30",
                             "11/02/1731/32",
                             "ABT 1851",
                             "MAR 1851",
                             "1731/32",
                             "30/03/1851?",
                             "\t30/03/1851"}) {
        // Names the text in the report of each check below, which otherwise would show only the
        // two results.
        SCOPED_TRACE(text);
        // The expectation comes from YmdFromText and not from the list, so a text can be added
        // without working out what it should give, and a refusal must match in its message too.
        Outcome expected;
        try {
            const Ymd ymd = YmdFromText(text, settings, CurrentYear);
            expected = Day(ymd);
        } catch (const Failure& failure) {
            expected = std::string(failure.what());
        }
        EXPECT_EQ(Show(Read(text, GregorianAlways, FieldDateForms)), Show(expected));
        EXPECT_EQ(Show(Read(text, GregorianAlways, general)), Show(expected));
    }
}

// The days, the label and its calendar, or the message.
std::string ShowWhole(std::string_view text, const Changeover& calendar, DateForms forms,
                      const RegionalSettings& settings)
{
    try {
        const DateRead read = ReadDateText(text, DateContext{&settings, CurrentYear, &calendar}, forms);
        // The label and the kind go in beside the days because two paths could agree on the day
        // and still differ in the date as written or in the calendar it was read in.
        return Show(read.Days) + " label " + Show(Day(read.Label)) + " kind "
               + std::to_string(static_cast<int>(read.Kind));
    } catch (const Failure& failure) {
        return failure.what();
    }
}

// The fixed-width fast path agrees with the general path: a blank in front
// of the same text sends it there. Every day of 1582, 1700, 1752 and 1918
// and its neighbours, under every calendar, in the two fixed-width orders.
TEST(ShortForm, fixed_width_fast_path_reads_what_the_general_path_reads)
{
    const struct {
        const char* format;
        const char* separator;
    } forms[] = {{"dd/MM/yyyy", "/"}, {"yyyy-MM-dd", "-"}, {"dd-MM-yyyy", "-"}};
    for (const auto& form : forms) {
        const RegionalSettings settings = testing::Settings(form.format, form.separator);
        // The first letter of the format decides the order of the numbers printed below, so a new
        // format must begin with its year or its day.
        const bool yearFirst = form.format[0] == 'y';
        for (const Changeover& calendar : ChangeoverTable) {
            int failures = 0;
            // Four years with a changeover or a calendar difference in them, and 9999, where late
            // Julian dates fall past the end of the range and both paths must refuse them.
            for (const int year : {1582, 1700, 1752, 1918, 9999}) {
                // Months 0 and 13 and days 0 and 32 lie just outside what a date can have, and
                // days such as 31 April are met on the way, so refusals are compared as well as
                // readings.
                for (int month = 0; month <= 13; ++month) {
                    for (int day = 0; day <= 32; ++day) {
                        // Ten characters and the closing zero fit with room to spare, as each
                        // separator here is one byte; a much longer one would be cut off by
                        // snprintf.
                        char text[16];
                        // The format and the arguments switch together: year first prints four
                        // digits and then two and two, otherwise two, two and four. The leading
                        // zeros keep the width fixed, which the fast path depends on.
                        std::snprintf(text, sizeof text, yearFirst ? "%04d%s%02d%s%02d" : "%02d%s%02d%s%04d",
                                      yearFirst ? year : day, form.separator, month, form.separator,
                                      yearFirst ? day : year);
                        // Within this loop the name means the set of forms accepted and hides the
                        // array of date formats above.
                        for (const DateForms forms :
                             {RegisterDateForms, DayDateForms,
                              DateForms{.ShortForm = true, .CalendarEscapes = true}}) {
                            const std::string fast = ShowWhole(text, calendar, forms, settings);
                            std::string general =
                                ShowWhole(std::string(" ") + text, calendar, forms, settings);
                            // Only a refusal begins with a quote mark, since days begin with a
                            // number. Removing the character behind the quote takes out the added
                            // blank, and the two messages can be compared.
                            if (general.starts_with("' "))
                                general.erase(1, 1); // the message quotes the text
                            // The right side of the && runs only when the results differ, so every
                            // difference is counted while at most five are printed for each
                            // calendar and format.
                            if (fast != general && ++failures <= 5)
                                ADD_FAILURE() << calendar.Name << " " << text;
                        }
                    }
                }
            }
            // Fails with the full count, which shows whether the printed cases were all there
            // were.
            EXPECT_EQ(failures, 0) << calendar.Name << " " << form.format;
        }
    }
}

// Oracle: every day of the changeovers' neighbourhoods written "D MON YYYY"
// by its label in force reads back as that day, under every changeover.
TEST(Oracle, every_label_in_force_reads_as_its_day)
{
    static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const RegionalSettings settings = testing::Settings();
    for (const Changeover& calendar : ChangeoverTable) {
        int failures = 0;
        for (const int year : {1582, 1700, 1752, 1753, 1918, 1923}) {
            // The walk starts 20 days before the year and ends 20 days after it, so the turn of
            // the year is read under both calendars even where their labels for a day lie in
            // different years.
            const auto first = static_cast<std::int32_t>(DaySerialFromYmd(year, 1, 1)) - 20;
            const auto last = static_cast<std::int32_t>(DaySerialFromYmd(year, 12, 31)) + 20;
            for (std::int32_t serial = first; serial <= last; ++serial) {
                // The starting point is the serial, not the label: each day met is a real one, so
                // no label left out by a changeover is built and every text here has to be read.
                const Ymd label = DayInForceOfSerial(calendar, serial).Date;
                const std::string text = std::to_string(label.Day) + " " + Months[label.Month - 1] + " "
                                         + std::to_string(label.Year);
                // The way back from label to serial, by a function apart from the reader. It is
                // empty for a label that no day carried.
                const std::optional<TDateTime> expected =
                    DaySerialInForce(calendar, label.Year, label.Month, label.Day);
                const DateRead read =
                    ReadDateText(text, DateContext{&settings, CurrentYear, &calendar}, RegisterDateForms);
                const Ymd& day = read.Days.First;
                // The test for a value comes first because the optional is dereferenced further
                // on. The reading must be a single day, that day must have the serial the walk
                // started from, and the label must come back as written.
                const bool same = expected && read.Days.IsOneDay() && *expected == serial
                                  && DaySerialOfValidYmd(day.Year, day.Month, day.Day) == serial
                                  && read.Label == label;
                if (!same && ++failures <= 5)
                    ADD_FAILURE() << calendar.Name << " " << text;
            }
        }
        EXPECT_EQ(failures, 0) << calendar.Name;
    }
}

// Oracle: every month MON YYYY of 1500 to 2000 spans exactly the days whose
// label in force lies in that month, found by walking the days.
TEST(Oracle, every_month_spans_the_days_labelled_in_it)
{
    static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const RegionalSettings settings = testing::Settings();
    for (const Changeover* calendar : {&Britain, &Rome, &Russia, &JulianAlways, ChangeoverNamed("germany")}) {
        int failures = 0;
        // The days of the walk, a month's first and last as met.
        const auto begin = static_cast<std::int32_t>(DaySerialFromYmd(1500, 1, 20));
        // The walk ends within a month, whose last day is then never met, so it is not compared;
        // the month before it is the last one checked.
        const auto end = static_cast<std::int32_t>(DaySerialFromYmd(2000, 12, 1));
        // No label has month 0, so the first day of the walk counts as the start of a month.
        Ymd month{0, 0, 0};
        std::int32_t monthFirst = 0;
        for (std::int32_t serial = begin; serial <= end; ++serial) {
            const Ymd label = DayInForceOfSerial(*calendar, serial).Date;
            // Looks at the next day's label instead of the month's length, so a gap inside a month
            // does not end it: in Rome 4 October 1582 is followed by 15 October, and the walk
            // stays in October.
            const bool lastOfMonth = DayInForceOfSerial(*calendar, serial + 1).Date.Month != label.Month;
            if (label.Year != month.Year || label.Month != month.Month) {
                month = label;
                // Set on the first day met with a new label month. That need not be day 1: in
                // Russia February 1918 starts at the label 14.
                monthFirst = serial;
            }
            // Only the last day of a month has both ends known. January 1500 is passed over
            // because the walk starts in the middle of it and its first day was not met.
            if (!lastOfMonth || label.Year < 1500 || (label.Year == 1500 && label.Month == 1))
                continue;
            const std::string text = std::string(Months[label.Month - 1]) + " " + std::to_string(label.Year);
            const DateRead read =
                ReadDateText(text, DateContext{&settings, CurrentYear, calendar}, RegisterDateForms);
            const Ymd& first = read.Days.First;
            const Ymd& last = read.Days.Last;
            // At this point the serial is the month's last day, so the two ends found by walking
            // are compared with the two ends read.
            const bool same = DaySerialOfValidYmd(first.Year, first.Month, first.Day) == monthFirst
                              && DaySerialOfValidYmd(last.Year, last.Month, last.Day) == serial;
            if (!same && ++failures <= 5)
                ADD_FAILURE() << calendar->Name << " " << text;
        }
        EXPECT_EQ(failures, 0) << calendar->Name;
    }
}

// A family tree's values besides dates: INT's date marked interpreted, a
// phrase alone and another calendar's date kept without days; the
// register's forms refuse all three as before.
struct TreeValueRow {
    const char* name;
    const char* text;
    // A row that expects a refusal has a value here too, but it is not looked at: the exception
    // leaves the block before the comparison.
    DateValueKind value;
    std::string days; // Show's text of the days read, or of the refusal
};

void PrintTo(const TreeValueRow& row, std::ostream* out)
{
    *out << row.name;
}

class TreeValues : public ::testing::TestWithParam<TreeValueRow> {};

// Each row is read twice: with the tree's forms, where the kind of value or the refusal must
// match, and with the register's forms, which must refuse the text whatever the tree makes of it.
TEST_P(TreeValues, keep_what_names_no_day_and_read_the_rest)
{
    const TreeValueRow& row = GetParam();
    const RegionalSettings settings = testing::Settings();
    try {
        const DateRead read =
            ReadDateText(row.text, DateContext{&settings, CurrentYear, &Britain}, TreeDateForms);
        EXPECT_EQ(read.Value, row.value);
        // The days are compared only when the value names days; for a phrase or another calendar's
        // date the row leaves them empty and nothing is asked of them.
        if (read.Value == DateValueKind::Days)
            EXPECT_EQ(Show(read.Days), row.days);
    } catch (const Failure& failure) {
        // Also reached when a row that expects days is refused; the message then differs from the
        // days' text and the test fails with both shown.
        EXPECT_EQ(failure.what(), row.days);
    }
    EXPECT_TRUE(std::holds_alternative<std::string>(Read(row.text, Britain, RegisterDateForms)))
        << "the register's forms read " << row.text;
}

// The date after INT is read like any other and then marked: 11 February 1732 is Julian under
// Britain and gives 22 February. A bad date inside INT is refused with only the date quoted, '30
// FEB 1851', while an unclosed phrase is refused with the whole text. One month or calendar word
// in lower case is enough to show that "int" is read as INT.
INSTANTIATE_TEST_SUITE_P(
    Table, TreeValues,
    ::testing::Values(TreeValueRow{"interpreted_day", "INT 30 MAR 1851 (the census day)", DateValueKind::Days,
                                   Show(Day({1851, 3, 30}, A::Interpreted))},
                      TreeValueRow{"interpreted_julian_day", "int 11 FEB 1732 (Candlemas week)",
                                   DateValueKind::Days, Show(Day({1732, 2, 22}, A::Interpreted))},
                      TreeValueRow{"interpreted_dual_year", "INT 11 FEB 1731/32 (feast day)",
                                   DateValueKind::Days, Show(Day({1732, 2, 22}, A::Interpreted))},
                      TreeValueRow{"interpreted_without_its_phrase", "INT 1851", DateValueKind::Days,
                                   Show(Days({1851, 1, 1}, {1851, 12, 31}, A::Interpreted))},
                      TreeValueRow{
                          "interpreted_phrase_unclosed", "INT 1851 (a guess", DateValueKind::Days,
                          "'INT 1851 (a guess' is not a valid date: its phrase has no closing bracket"},
                      TreeValueRow{"interpreted_day_that_never_was", "INT 30 FEB 1851 (a slip)",
                                   DateValueKind::Days, "'30 FEB 1851' is not a valid date"},
                      TreeValueRow{"phrase_alone", "(before the war)", DateValueKind::Phrase, ""},
                      TreeValueRow{"phrase_with_blanks", "  (Lammas) ", DateValueKind::Phrase, ""},
                      TreeValueRow{"hebrew_551", "@#DHEBREW@ 5 TSH 5600", DateValueKind::OtherCalendar, ""},
                      TreeValueRow{"french_551", "@#DFRENCH R@ 1 VEND 12", DateValueKind::OtherCalendar, ""},
                      TreeValueRow{"french_70", "FRENCH_R 1 VEND 12", DateValueKind::OtherCalendar, ""},
                      TreeValueRow{"hebrew_70_in_a_range", "BET HEBREW 5600 AND HEBREW 5601",
                                   DateValueKind::OtherCalendar, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeValues, plain_dates_read_as_the_register_reads_them_and_say_when_a_year_was_dual)
{
    const RegionalSettings settings = testing::Settings();
    const DateContext context{&settings, CurrentYear, &Britain};
    for (const char* text : {"30 MAR 1851", "ABT 1806", "BET 1 SEP 1752 AND 30 SEP 1752",
                             "@#DJULIAN@ 1 FEB 1700", "11 FEB 1731/32", "1731/32"}) {
        const DateRead tree = ReadDateText(text, context, TreeDateForms);
        // The underscore is there because register is a reserved word in C++.
        const DateRead register_ = ReadDateText(text, context, RegisterDateForms);
        // Compares the whole results, so the label, the kind and the value must agree as well as
        // the days.
        EXPECT_EQ(tree, register_) << text;
        // In this list a slash occurs only in dual years, so looking for one gives the expected
        // flag. A short form such as 30/03/1851 would break that and cannot simply be added.
        EXPECT_EQ(tree.DualYear, std::string_view(text).find('/') != std::string_view::npos) << text;
    }
}

// The tree's fast path for "30 MAR 1851" against the general path, in every
// calendar kind: each day written so of years around the changeovers, the
// days no month has (31 FEB) and the days a changeover left out among them.
TEST(TreeValues, the_fast_path_of_a_gedcom_day_reads_as_the_general_path)
{
    static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    constexpr DateForms General{.DualYears = true, .Gedcom = true};
    const RegionalSettings settings = testing::Settings();
    int failures = 0;
    for (const Changeover* calendar : {&GregorianAlways, &Britain, &Russia, &JulianAlways}) {
        const DateContext context{&settings, CurrentYear, calendar};
        // 100 and 999 have three digits, the fewest a year beside a month name may have. The
        // others lie at or near changeovers or in plain years of either calendar, and 9999 brings
        // Julian dates past the end of the range.
        for (const int year : {100, 999, 1582, 1583, 1700, 1751, 1752, 1753, 1900, 1918, 2024, 9999}) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 0; day <= 32; ++day) {
                    const std::string text =
                        std::to_string(day) + " " + Months[month - 1] + " " + std::to_string(year);
                    std::string fast;
                    std::string general;
                    // Each path has its own try block, so a refusal by the first does not keep the
                    // second from running, and two refusals are compared by their messages.
                    try {
                        const DateRead read = ReadDateText(text, context, TreeDateForms);
                        fast = Show(read.Days) + " label " + Show(Day(read.Label)) + " kind "
                               + std::to_string(static_cast<int>(read.Kind));
                    } catch (const Failure& failure) {
                        fast = failure.what();
                    }
                    try {
                        const DateRead read = ReadDateText(text, context, General);
                        general = Show(read.Days) + " label " + Show(Day(read.Label)) + " kind "
                                  + std::to_string(static_cast<int>(read.Kind));
                    } catch (const Failure& failure) {
                        general = failure.what();
                    }
                    // Both paths get the very same text, so the messages can be compared as they
                    // are, and both results are printed because either path may be the one that is
                    // off.
                    if (fast != general && ++failures <= 5) {
                        ADD_FAILURE() << calendar->Name << " " << text << ": " << fast << " | " << general;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(TreeValues, dual_year_refusals_are_told_apart_from_other_refusals)
{
    // The first two fail because of the dual year itself, by a wrong second number and by a month
    // that 25 March splits. The others fail for a day no February has and for a day Britain left
    // out, and must not be taken for the same.
    for (const auto& [text, dual] : {std::pair{"11 FEB 1731/33", true}, std::pair{"MAR 1731/32", true},
                                     std::pair{"30 FEB 1851", false}, std::pair{"5 SEP 1752", false}}) {
        const Outcome outcome = Read(text, Britain, TreeDateForms);
        // Must stand before std::get, which would throw if the text had been read; the assertion
        // ends the test with the text named instead.
        ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << text;
        EXPECT_EQ(IsDualYearRefusal(std::get<std::string>(outcome)), dual) << text;
    }
}

} // namespace
} // namespace chronika
