// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's one-line form of a Birth Range record.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "calc/written_record.h"

namespace chronika {
namespace {

// Checks the text form of a record in both directions: table rows are written and read back by one
// parameterised test, and another feeds in lines that must be refused. Two more tests take a
// record on to its event day or the births it allows, where a written age gets its meaning.
struct LineCase {
    const char* Name;
    WrittenRecord Record;
    const char* Line;
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.Name;
}

class RecordLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordLines, write_and_read_back)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(RecordLine(c.Record), c.Line);
    EXPECT_EQ(RecordFromLine(c.Line), std::optional<WrittenRecord>(c.Record));
}

// Ages left out of a row are zero, so {45} is written 45;0;0. The fourth age value is a bracket's
// upper end, written behind the first as in 16-26.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordLines,
    ::testing::Values(
        LineCase{"census", {"EW1851", {}, {45}, AgeRule::Years}, "EW1851;45;0;0;years"},
        LineCase{"gravestone",
                 {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::ThirtyDay},
                 "1904-08-03;79;9;29;thirty-day"},
        LineCase{"gravestone_by_both_counts",
                 {"", {1904, 8, 3}, {79, 9, 29}, AgeRule::Tombstone},
                 "1904-08-03;79;9;29;tombstone"},
        LineCase{"bracket", {"US1830", {}, {16, 0, 0, 26}, AgeRule::Bracket}, "US1830;16-26;0;0;bracket"},
        LineCase{"open_bracket",
                 {"US1790", {}, {16, 0, 0, OpenBracket}, AgeRule::Bracket},
                 "US1790;16+;0;0;bracket"},
        // Kept as written (the store then skips it: no birth fits), never as 16+.
        LineCase{
            "a_negative_top", {"US1830", {}, {16, 0, 0, -1}, AgeRule::Bracket}, "US1830;16--1;0;0;bracket"},
        LineCase{"early_year", {"", {850, 3, 5}, {0, 3}, AgeRule::Months}, "0850-03-05;0;3;0;months"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST(RecordLines, that_were_not_written_so_read_as_nothing)
{
    for (const char* line :
         {"", "EW1851;45;0;0", "EW1851;45;0;0;yearly", "EW1939;45;0;0;years", "1851-02-30;45;0;0;years",
          "EW1851;x;0;0;years", "EW1851;45;0;0;years;more", "US1830;16;0;0;bracket"}) {
        EXPECT_EQ(RecordFromLine(line), std::nullopt) << line;
    }
}

TEST(RecordLines, census_records_take_the_census_day)
{
    const WrittenRecord record{"EW1851", {}, {45}, AgeRule::Years};
    EXPECT_EQ(EventOf(record), (Ymd{1851, 3, 30}));
    // Born on 31 March 1805 he would turn 46 the day after the census; born on 30 March 1806 he
    // turns 45 on the day itself.
    EXPECT_EQ(BirthSetOfRecord(record),
              BirthSet::Interval(static_cast<DaySerial>(DaySerialFromYmd(1805, 3, 31)),
                                 static_cast<DaySerial>(DaySerialFromYmd(1806, 3, 30))));
}

TEST(RecordLines, a_census_infant_kept_under_the_census_rule_reads_by_months)
{
    const std::optional<WrittenRecord> record = RecordFromLine("EW1851;0;3;0;years");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Rule, AgeRule::Months);
    // A birth on 30 November 1850 makes four full months by 30 March 1851, so 1 December is the
    // first that gives three.
    EXPECT_EQ(YmdFromDaySerial(BirthSetOfRecord(*record).First()), (Ymd{1850, 12, 1}));
}

} // namespace
} // namespace chronika
