// SPDX-License-Identifier: GPL-3.0-or-later
// One record's cells read as range and the Birth Range window read them:
// the rule each record is read by, the days it gives, and the cell named
// when it cannot be read; and the person's summary both show.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "calc/record_cells.h"
#include "tests/support/fixed_settings.h"

namespace chronika {
namespace {

// Used where a test compares with a BirthSet, which works in serials; the table rows hold Ymd
// values instead.
DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

// The context stores the addresses of both arguments, so the settings and the calendar must
// outlive it. The tests keep the settings in a local variable for this reason; a temporary would
// be gone before the context is used. The year comes from the test support header and not from the
// clock, and the calendar is Gregorian throughout unless a test passes another.
DateContext Context(const RegionalSettings& settings, const Changeover& calendar = GregorianAlways)
{
    return DateContext{.Settings = &settings, .CurrentYear = testing::CurrentYear, .Calendar = &calendar};
}

// Rule is the rule expected after reading, which can differ from the one written in Cells: the
// first row writes years and expects Months. First and Last are both included in the range.
struct ReadCase {
    const char* Name;
    RecordCells Cells;
    AgeRule Rule; // the rule the record is read by
    Ymd First;
    Ymd Last;
};

// Gives GoogleTest a readable name for the row; otherwise a failing case would be shown as raw
// bytes.
void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordsRead : public ::testing::TestWithParam<ReadCase> {};

// Checks the rule first and the days after it, so a wrong range can be told apart from a wrongly
// chosen rule.
TEST_P(RecordsRead, by_the_rule_they_imply)
{
    const ReadCase& c = GetParam();
    const RegionalSettings settings = testing::DayFirstEnglish();
    const RecordReading read = RecordFromCells(c.Cells, Context(settings));
    // The rule's name is added to the message because the bare enum value would say little in a
    // failure.
    EXPECT_EQ(read.Record.Rule, c.Rule) << AgeRuleName(read.Record.Rule);
    // Must be an ASSERT: an empty set has no first or last day for the next lines to read.
    ASSERT_FALSE(read.Births.IsEmpty());
    EXPECT_EQ(YmdFromDaySerial(read.Births.First()), c.First);
    EXPECT_EQ(YmdFromDaySerial(read.Births.Last()), c.Last);
}

// A census can be named in the Event or the Census cell, and its rule applies when the rule cell
// is blank. An infant's months at a census are read by Months even if years is written: at 3
// months on 30 March 1851, a birth on 30 November would already make 4 months and one on 31
// December not yet 3, leaving 1 to 30 December. Numeric dates are day first, so 01/06/1880 is 1
// June. In his 5th year means aged 4, so the births for 1 May 1760 start on 2 May 1755.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordsRead,
    ::testing::Values(ReadCase{"census_infant_in_months_under_the_census_rule",
                               {.Event = "EW1851", .Years = "0", .Months = "3", .Rule = "years"},
                               AgeRule::Months,
                               {1850, 12, 1},
                               {1850, 12, 30}},
                      ReadCase{"census_infant_with_no_rule",
                               {.Census = "EW1851", .Years = "0", .Months = "3"},
                               AgeRule::Months,
                               {1850, 12, 1},
                               {1850, 12, 30}},
                      ReadCase{"census_infant_written_3_of_12",
                               {.Event = "EW1851", .Years = "3/12"},
                               AgeRule::Months,
                               {1850, 12, 1},
                               {1850, 12, 30}},
                      ReadCase{"census_aged_45",
                               {.Event = "EW1851", .Years = "45"},
                               AgeRule::Years,
                               {1805, 3, 31},
                               {1806, 3, 30}},
                      ReadCase{"census_bracket_by_the_census_rule",
                               {.Census = "US1830", .Years = "16-26"},
                               AgeRule::Bracket,
                               {1804, 6, 2},
                               {1814, 6, 1}},
                      ReadCase{"event_in_month_words",
                               {.Event = "30 March 1851", .Years = "45"},
                               AgeRule::Years,
                               {1805, 3, 31},
                               {1806, 3, 30}},
                      ReadCase{"event_in_iso",
                               {.Event = "1851-03-30", .Years = "45 years"},
                               AgeRule::Years,
                               {1805, 3, 31},
                               {1806, 3, 30}},
                      ReadCase{"event_in_gedcom",
                               {.Event = "30 MAR 1851", .Years = "45", .Months = "0", .Days = " "},
                               AgeRule::Years,
                               {1805, 3, 31},
                               {1806, 3, 30}},
                      ReadCase{"nth_year_written_out",
                               {.Event = "01/05/1760", .Years = "in his 5th year"},
                               AgeRule::NthYear,
                               {1755, 5, 2},
                               {1756, 5, 1}},
                      ReadCase{"years_and_months_written_in_the_years_cell",
                               {.Event = "03/08/1904", .Years = "79y 9m 29d", .Rule = "exact"},
                               AgeRule::Exact,
                               {1824, 10, 5},
                               {1824, 10, 5}},
                      ReadCase{"register_words_under_the_months_rule",
                               {.Event = "01/06/1880", .Years = "2 yrs 3 mos", .Rule = "months"},
                               AgeRule::Months,
                               {1878, 2, 2},
                               {1878, 3, 1}},
                      ReadCase{"weeks_are_seven_days",
                               {.Event = "01/06/1880", .Years = "3 weeks", .Rule = "exact"},
                               AgeRule::Exact,
                               {1880, 5, 11},
                               {1880, 5, 11}},
                      ReadCase{"blank_years_with_months",
                               {.Event = "01/06/1880", .Months = "3", .Rule = "months"},
                               AgeRule::Months,
                               {1880, 2, 2},
                               {1880, 3, 1}},
                      ReadCase{"born_on_the_day_of_the_census",
                               {.Event = "EW1851", .Years = "0", .Days = "0", .Rule = "exact"},
                               AgeRule::Exact,
                               {1851, 3, 30},
                               {1851, 3, 30}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

// Cell is the one the failure must point to, which is not always the one holding the odd value: an
// age written as text in the years cell is blamed on Years even when its months are the trouble.
struct RefusedCase {
    const char* Name;
    RecordCells Cells;
    RecordCell Cell;
    std::string Message;
};

void PrintTo(const RefusedCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordsRefused : public ::testing::TestWithParam<RefusedCase> {};

// The end of the message for an age with both months and days under a rule that reads neither. The
// rows put the rule's name in front; ages with months alone get a different wording, spelled out
// in their rows.
const std::string MonthsAndDaysUnread =
    "reads whole years, not months or days: exact, anniversary and thirty-day"
    " read months and days; months reads months";

// Only RecordCellFailure is caught, so a plain Failure or any other exception that escapes the
// reader fails the test as well.
TEST_P(RecordsRefused, name_the_cell_at_fault)
{
    const RefusedCase& c = GetParam();
    const RegionalSettings settings = testing::DayFirstEnglish();
    try {
        (void)RecordFromCells(c.Cells, Context(settings));
        // Reached only when the cells were read without a failure, which is wrong for each row of
        // this table.
        FAIL() << "read";
    } catch (const RecordCellFailure& failure) {
        // The cells are compared by name, so a mismatch prints the two names and not two numbers.
        EXPECT_EQ(RecordCellName(failure.Cell()), RecordCellName(c.Cell));
        // The expected message is a std::string, so this compares the text and not the pointer
        // from what().
        EXPECT_EQ(failure.what(), c.Message);
    }
}

// An age that the rule would cut short is refused, never silently trimmed. With separate cells the
// blame goes to Months when months and days are both unread, and to Days when the rule reads
// months but not days. An infant's 3 months, accepted at a census, are refused for a plain event
// under years, because only a census switches to Months. An age written out in full in the years
// cell must stand alone: 45y beside 2 months is refused even though it names no months itself.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordsRefused,
    ::testing::Values(
        RefusedCase{"tombstone_under_years",
                    {.Event = "03/08/1904", .Years = "79", .Months = "9", .Days = "29", .Rule = "years"},
                    RecordCell::Months,
                    "rule years " + MonthsAndDaysUnread},
        RefusedCase{"tombstone_written_in_one_cell_under_the_census_rule",
                    {.Event = "EW1851", .Years = "79 years 9 months 29 days"},
                    RecordCell::Years,
                    "rule years " + MonthsAndDaysUnread},
        RefusedCase{"months_that_years_would_drop",
                    {.Event = "30/03/1851", .Years = "45", .Months = "2147483647", .Rule = "years"},
                    RecordCell::Months,
                    "rule years reads whole years, not months: exact, anniversary, thirty-day and months "
                    "read months"},
        RefusedCase{"years_and_months_need_a_rule_that_reads_months",
                    {.Event = "30/03/1851", .Years = "25y 6m"},
                    RecordCell::Years,
                    "rule years reads whole years, not months: exact, anniversary, thirty-day and months "
                    "read months"},
        RefusedCase{"days_under_months",
                    {.Event = "01/06/1880", .Years = "0", .Months = "3", .Days = "4", .Rule = "months"},
                    RecordCell::Days,
                    "rule months reads whole months, not days: exact, anniversary and thirty-day read days"},
        RefusedCase{"infant_of_an_event_under_years",
                    {.Event = "01/06/1880", .Years = "0", .Months = "3"},
                    RecordCell::Months,
                    "rule years reads whole years, not months: exact, anniversary, thirty-day and months "
                    "read months"},
        RefusedCase{"no_age_at_all",
                    {.Event = "EW1851", .Years = " ", .Months = ""},
                    RecordCell::Years,
                    "no age given"},
        RefusedCase{"no_event", {.Years = "45"}, RecordCell::Event, "no event date or census"},
        RefusedCase{"an_event_of_a_month",
                    {.Event = "MAR 1851", .Years = "45"},
                    RecordCell::Event,
                    "'MAR 1851' is not one day: an age counts from the event's day"},
        RefusedCase{"an_event_that_is_no_date",
                    {.Event = "31/02/1861", .Years = "45"},
                    RecordCell::Event,
                    "'31/02/1861' is not a valid date"},
        RefusedCase{"an_unknown_census",
                    {.Census = "EW1850", .Years = "45"},
                    RecordCell::Census,
                    "'EW1850' is not a census (EW1841 to EW1921, US1790 to US1950)"},
        RefusedCase{"an_unknown_rule",
                    {.Event = "EW1851", .Years = "45", .Rule = "yearly"},
                    RecordCell::Rule,
                    "'yearly' is not a rule (exact, years, months, rounded5, nth-year, bracket, anniversary,"
                    " thirty-day, tombstone)"},
        RefusedCase{"a_bracket_without_its_rule",
                    {.Event = "30/03/1851", .Years = "16-26"},
                    RecordCell::Years,
                    "'16-26' is a bracket: give the rule bracket"},
        RefusedCase{"nth_year_under_another_rule",
                    {.Event = "30/03/1851", .Years = "in his 26th year", .Rule = "years"},
                    RecordCell::Years,
                    "'in his 26th year' is counted by the rule nth-year, not years"},
        RefusedCase{"a_limit_is_no_age",
                    {.Event = "30/03/1851", .Years = "< 1y"},
                    RecordCell::Years,
                    "'< 1y' is a limit, not an age: write a bracket (0-1, 45+) under the rule bracket"},
        RefusedCase{"months_written_twice",
                    {.Event = "30/03/1851", .Years = "25y 6m", .Months = "6", .Rule = "exact"},
                    RecordCell::Years,
                    "'25y 6m' is a whole age: leave the months and days cells blank"},
        RefusedCase{"a_written_age_beside_a_months_cell",
                    {.Event = "30/03/1851", .Years = "45y", .Months = "2", .Rule = "exact"},
                    RecordCell::Years,
                    "'45y' is a whole age: leave the months and days cells blank"},
        RefusedCase{"a_negative_day_count",
                    {.Event = "30/03/1851", .Years = "45", .Days = "-1", .Rule = "exact"},
                    RecordCell::Days,
                    "Age Cannot Be Negative"},
        RefusedCase{"zeroth_year",
                    {.Event = "30/03/1851", .Years = "0", .Rule = "nth-year"},
                    RecordCell::Years,
                    "Nth Year Starts At 1"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

TEST(RecordCells, an_event_is_read_in_the_calendar_in_force)
{
    const RegionalSettings settings = testing::DayFirstEnglish();
    // The year 1700 is a leap year in the Julian calendar but not in the Gregorian one, so this
    // date exists only in the first.
    const RecordCells cells{.Event = "29/02/1700", .Years = "0", .Days = "0", .Rule = "exact"};
    // Under the default Gregorian calendar the day does not exist, and the reader must refuse it
    // instead of moving it to 1 March.
    EXPECT_THROW((void)RecordFromCells(cells, Context(settings)), RecordCellFailure);
    // The same cells are read again and just the calendar changes. ChangeoverNamed returns a
    // pointer that is dereferenced unchecked, so the name must be one it knows.
    const RecordReading read = RecordFromCells(cells, Context(settings, *ChangeoverNamed("britain")));
    // Julian 29 February 1700 is Gregorian 11 March.
    EXPECT_EQ(read.Record.Event, (Ymd{1700, 3, 11}));
    // An exact age of 0 years and 0 days makes the birth the event day itself, so the converted
    // date must reach the birth set too.
    EXPECT_EQ(read.Births.First(), Day(1700, 3, 11));
}

TEST(RecordCells, the_default_rule_stands_for_a_blank_rule_cell_alone)
{
    const RegionalSettings settings = testing::DayFirstEnglish();
    // The choice shifts the answer by a year: on 1 May 1760, the 5th year means births from 2 May
    // 1755, while 5 completed years means births from 2 May 1754.
    const RecordReading blank =
        RecordFromCells({.Event = "01/05/1760", .Years = "5"}, Context(settings), AgeRule::NthYear);
    EXPECT_EQ(blank.Record.Rule, AgeRule::NthYear);
    // The default is the same as before, but the cell names a rule and that rule wins.
    const RecordReading named = RecordFromCells({.Event = "01/05/1760", .Years = "5", .Rule = "years"},
                                                Context(settings), AgeRule::NthYear);
    EXPECT_EQ(named.Record.Rule, AgeRule::Years);
}

TEST(PersonSummary, lists_few_days_and_counts_many)
{
    BirthRecords records;
    // One summary is refilled throughout the test, so SummarizeRecords has to reset each field; a
    // value left from an earlier call would fail one of the later checks.
    PersonSummary summary;
    SummarizeRecords(records, summary);
    // With no records there is nothing to narrow, and this counts as no answer, not as every day
    // being possible.
    EXPECT_FALSE(summary.HasAnswer());
    EXPECT_EQ(summary.Phrase, "");

    // Records are added and never removed, so each step below works on the common days of all
    // those before it. This first one spans 365 days, too many to list, so they are counted and
    // the list stays empty.
    records.Add(BirthSet::Interval(Day(1805, 3, 31), Day(1806, 3, 30)), 2);
    SummarizeRecords(records, summary);
    EXPECT_EQ(summary.DayCount, 365);
    EXPECT_EQ(summary.CandidateCount, 0u);
    EXPECT_EQ(summary.Phrase, "BET 31 MAR 1805 AND 30 MAR 1806");

    // Seven days is the most that are listed, eight are counted.
    records.Add(BirthSet::Interval(Day(1805, 3, 24), Day(1805, 4, 7)), 3);
    // The new record starts before the first one, so the common days run from 31 March to 7 April
    // 1805: one in March and seven in April, 8 in all.
    SummarizeRecords(records, summary);
    EXPECT_EQ(summary.DayCount, 8);
    EXPECT_EQ(summary.CandidateCount, 0u);
    // Starting a day later drops 31 March and leaves 1 to 7 April, exactly the limit.
    records.Add(BirthSet::Interval(Day(1805, 4, 1), Day(1805, 4, 7)), 4);
    SummarizeRecords(records, summary);
    // ASSERT protects the indexing below, which reads the first and the seventh entry. The braces
    // make a size_t copy of the constant, so both sides have the same type.
    ASSERT_EQ(summary.CandidateCount, std::size_t{PersonSummary::MaxCandidates});
    EXPECT_EQ(summary.Candidates[0], Day(1805, 4, 1));
    EXPECT_EQ(summary.Candidates[6], Day(1805, 4, 7));
    EXPECT_FALSE(summary.Conflict);

    // The year 1807 shares no day with the records so far, which turns the answer into a conflict.
    // The phrase and the seven listed days from the previous call must disappear.
    records.Add(BirthSet::Interval(Day(1807, 1, 1), Day(1807, 12, 31)), 5);
    SummarizeRecords(records, summary);
    EXPECT_FALSE(summary.HasAnswer());
    EXPECT_EQ(summary.Phrase, "");
    EXPECT_EQ(summary.CandidateCount, 0u);
    // The conflict must be present before it is dereferenced.
    ASSERT_TRUE(summary.Conflict);
    // Records 3 and 4 both end on 7 April 1805 and are equally far from 1 January 1807, so they
    // tie for the other place in the pair. The test names only the second record and leaves the
    // first open.
    EXPECT_EQ(summary.Conflict->Second, 5u);
}

} // namespace
} // namespace chronika
