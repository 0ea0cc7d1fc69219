// SPDX-License-Identifier: GPL-3.0-or-later
// The date fields' rules under a changeover: the field's reading and
// writing, the check on leaving and the date keys in the calendar in force.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/field_date_text.h"
#include "calendar/changeover_table.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;
constexpr int CurrentYear = 2025;

std::string U8(const std::u32string& text)
{
    return Utf8FromUtf32(text);
}
std::u32string U32(const std::string& text)
{
    return Utf32FromUtf8(text);
}

struct LeaveCase {
    const char* Name;
    const char* Changeover;
    const char* Text;
    FieldLeaveOutcome::Kind Kind;
    const char* After;
};

class FieldLeavingInForce : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(FieldLeavingInForce, ChecksInTheCalendarInForce)
{
    const LeaveCase& c = GetParam();
    const FieldLeaveOutcome outcome =
        CheckFieldOnLeaving(U32(c.Text), DayFirstEnglish(), CurrentYear, *ChangeoverNamed(c.Changeover));
    EXPECT_EQ(outcome.What, c.Kind);
    EXPECT_EQ(U8(outcome.Text), c.After);
}

using Kind = FieldLeaveOutcome::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLeavingInForce,
    ::testing::Values(
        LeaveCase{"julian_leap_day_1700_under_julian", "julian", "29/02/1700", Kind::Rewritten, "29/02/1700"},
        LeaveCase{"julian_leap_day_1700_in_britain", "britain", "29/ 2/1700", Kind::Rewritten, "29/02/1700"},
        LeaveCase{"no_leap_day_1700_in_germany", "germany", "29/02/1700", Kind::NotADate, "29/02/1700"},
        LeaveCase{"no_leap_day_1700_gregorian", "gregorian", "29/02/1700", Kind::NotADate, "29/02/1700"},
        LeaveCase{"left_out_day_in_britain", "britain", "03/09/1752", Kind::NotADate, "03/09/1752"},
        LeaveCase{"last_left_out_day_in_britain", "britain", "13/09/1752", Kind::NotADate, "13/09/1752"},
        LeaveCase{"left_out_day_in_rome", "rome", "10/10/1582", Kind::NotADate, "10/10/1582"},
        LeaveCase{"left_out_day_in_russia", "russia", "01/02/1918", Kind::NotADate, "01/02/1918"},
        LeaveCase{"day_after_gap_in_russia", "russia", "14/02/1918", Kind::Rewritten, "14/02/1918"},
        LeaveCase{"short_year_completes_then_gregorian", "britain", "05/03/70  ", Kind::Rewritten,
                  "05/03/1970"},
        LeaveCase{"blank_stays_blank", "britain", "  /  /    ", Kind::StaysBlank, "  /  /    "}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FieldDateKeysInForce, StepAcrossTheGapAndFromToday)
{
    const RegionalSettings settings = DayFirstEnglish();
    const DaySerial today = testing::FixedToday();
    const Changeover& britain = *ChangeoverNamed("britain");
    EXPECT_EQ(U8(FieldTextAfterDateKey(U32("02/09/1752"), settings, today, 1, britain)), "14/09/1752");
    EXPECT_EQ(U8(FieldTextAfterDateKey(U32("14/09/1752"), settings, today, -1, britain)), "02/09/1752");
    // A text that is no date steps from today, labelled as in force.
    EXPECT_EQ(U8(FieldTextAfterDateKey(U32("  /  /    "), settings, today, -1, JulianAlways)), "01/06/2025");
    EXPECT_EQ(U8(FieldTextReread(U32("05/09/1752"), settings, today, britain)), "15/06/2025");
    EXPECT_EQ(U8(FieldTextReread(U32("29/02/1700"), settings, today, britain)), "29/02/1700");
}

// Around each changeover, every day's field text reads back as that day,
// and the days run on one serial after another across the gap.
TEST(FieldTextInForce, RoundTripsEveryDayAroundEachChangeover)
{
    const RegionalSettings settings = DayFirstEnglish();
    for (const Changeover& changeover : ChangeoverTable) {
        // A field's year below 100 is completed, so the walk starts at 100.
        const int year = std::clamp(changeover.FirstGregorianDay.Year, 102, 9997);
        const TDateTime from = DaySerialFromYmd(year - 2, 1, 1);
        const TDateTime to = DaySerialFromYmd(year + 2, 12, 31);
        for (TDateTime date = from; date <= to; ++date) {
            const std::u32string text = FieldTextFromDate(date, settings, changeover);
            ASSERT_EQ(DateFromFieldText(text, settings, CurrentYear, changeover), date)
                << changeover.Name << " " << U8(text);
        }
    }
}

// Under Gregorian always the field is the field without Old Style dates.
TEST(FieldTextInForce, GregorianAlwaysReadsAndWritesAsWithoutAChangeover)
{
    const RegionalSettings settings = DayFirstEnglish();
    // From the year 100: a field completes any year below it.
    for (TDateTime date = DaySerialFromYmd(100, 1, 1); date <= LastDaySerial; date += 97) {
        const std::u32string text = FieldTextFromDate(date, settings);
        ASSERT_EQ(FieldTextFromDate(date, settings, GregorianAlways), text);
        ASSERT_EQ(DateFromFieldText(text, settings, CurrentYear, GregorianAlways), date);
    }
    EXPECT_EQ(DateFromFieldText(U32("29/02/1700"), settings, CurrentYear), std::nullopt);
}

} // namespace
} // namespace chronika
