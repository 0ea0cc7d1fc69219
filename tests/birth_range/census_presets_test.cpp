// SPDX-License-Identifier: GPL-3.0-or-later
// The census table: every census day and rule, and how an infant's age in
// months is read.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "calc/bracket_text.h"
#include "calc/census_presets.h"
#include "calc/gedcom_date.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

// The presets are written out as text and compared in one go, so a missing, extra, reordered or
// altered row fails the test. A new census needs its line here, in the same place as in the table.
TEST(CensusPresets, hold_every_census_day_and_its_rule)
{
    // Code, day, rule: the whole table, spelled out.
    const std::string expected = "EW1841 1841-6-6 rounded5\n"
                                 "EW1851 1851-3-30 years\n"
                                 "EW1861 1861-4-7 years\n"
                                 "EW1871 1871-4-2 years\n"
                                 "EW1881 1881-4-3 years\n"
                                 "EW1891 1891-4-5 years\n"
                                 "EW1901 1901-3-31 years\n"
                                 "EW1911 1911-4-2 years\n"
                                 "EW1921 1921-6-19 years\n"
                                 "US1790 1790-8-2 bracket\n"
                                 "US1800 1800-8-4 bracket\n"
                                 "US1810 1810-8-6 bracket\n"
                                 "US1820 1820-8-7 bracket\n"
                                 "US1830 1830-6-1 bracket\n"
                                 "US1840 1840-6-1 bracket\n"
                                 "US1850 1850-6-1 years\n"
                                 "US1860 1860-6-1 years\n"
                                 "US1870 1870-6-1 years\n"
                                 "US1880 1880-6-1 years\n"
                                 "US1890 1890-6-2 years\n"
                                 "US1900 1900-6-1 years\n"
                                 "US1910 1910-4-15 years\n"
                                 "US1920 1920-1-1 years\n"
                                 "US1930 1930-4-1 years\n"
                                 "US1940 1940-4-1 years\n"
                                 "US1950 1950-4-1 years\n";
    std::string table;
    std::set<std::string_view> codes;
    for (const CensusPreset& preset : CensusPresets()) {
        // Months and days are written without leading zeros, so 6 June 1841 becomes 1841-6-6, as
        // in the expected text.
        table += std::string(preset.Code) + " " + std::to_string(preset.Day.Year) + "-"
                 + std::to_string(preset.Day.Month) + "-" + std::to_string(preset.Day.Day) + " "
                 + std::string(AgeRuleName(preset.Rule)) + "\n";
        // insert reports false in second when the code is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(codes.insert(preset.Code).second) << preset.Code;
        // Dropping the two-letter prefix leaves the year: US1880 gives 1880, which must appear in
        // the caption "United States 1880".
        EXPECT_NE(preset.Caption.find(preset.Code.substr(2)), std::string_view::npos) << preset.Caption;
        // Only the censuses that wrote ages at last birthday wrote infants' months.
        EXPECT_EQ(preset.InfantMonths, preset.Rule == AgeRule::Years) << preset.Code;
    }
    EXPECT_EQ(table, expected);
}

TEST(CensusPresets, are_found_by_code)
{
    // ASSERT stops the test here if the code is missing, because the next line dereferences the
    // pointer.
    ASSERT_NE(CensusPresetByCode("US1880"), nullptr);
    EXPECT_EQ(CensusPresetByCode("US1880")->Caption, "United States 1880");
    EXPECT_EQ(CensusPresetByCode("EW1939"), nullptr);
    // The lookup is case-sensitive, and a code it doesn't hold gives a null pointer instead of a
    // failure.
    EXPECT_EQ(CensusPresetByCode("us1880"), nullptr);
}

TEST(CensusPresets, read_an_infant_in_months_where_the_census_wrote_them)
{
    const CensusPreset& us1880 = *CensusPresetByCode("US1880");
    const CensusPreset& ew1841 = *CensusPresetByCode("EW1841");
    // Three conditions must meet before an age is read in months: the census wrote infants'
    // months, the years are 0 and months are given. Each line below breaks one of them and falls
    // back to the preset's own rule.
    EXPECT_EQ(PresetRuleFor(us1880, RecordedAge{0, 3}), AgeRule::Months);
    EXPECT_EQ(PresetRuleFor(us1880, RecordedAge{0}), AgeRule::Years);
    EXPECT_EQ(PresetRuleFor(us1880, RecordedAge{4, 3}), AgeRule::Years);
    EXPECT_EQ(PresetRuleFor(ew1841, RecordedAge{0, 3}), AgeRule::Rounded5);
}

struct PhraseCase {
    const char* Name;
    BirthSet Set;
    const char* Phrase;
};

// GoogleTest finds this overload through the row's namespace and prints the name when a case
// fails, instead of the bytes of the struct.
void PrintTo(const PhraseCase& row, std::ostream* out)
{
    *out << row.Name;
}

DaySerial Day(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialFromYmd(year, month, day));
}

class GedcomPhrases : public ::testing::TestWithParam<PhraseCase> {};

// The phrase depends on the first and last day alone: one date when they are the same, BET and AND
// when they differ, and an empty string when the set has no days.
TEST_P(GedcomPhrases, write_one_day_or_between)
{
    EXPECT_EQ(GedcomPhrase(GetParam().Set), GetParam().Phrase);
}

// The two days are neighbours, so the BET phrase covers exactly the days listed. With a gap
// between them it would also cover days that are not in the set.
const DaySerial TwoDays[] = {Day(1901, 1, 30), Day(1901, 1, 31)};

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomPhrases,
    ::testing::Values(PhraseCase{"census_year", BirthSet::Interval(Day(1805, 3, 31), Day(1806, 3, 30)),
                                 "BET 31 MAR 1805 AND 30 MAR 1806"},
                      PhraseCase{"one_day", BirthSet::Interval(Day(1824, 10, 4), Day(1824, 10, 4)),
                                 "4 OCT 1824"},
                      PhraseCase{"listed_days", BirthSet::Listed(TwoDays), "BET 30 JAN 1901 AND 31 JAN 1901"},
                      PhraseCase{"first_year", BirthSet::Interval(Day(1, 1, 1), Day(9, 12, 31)),
                                 "BET 1 JAN 1 AND 31 DEC 9"},
                      PhraseCase{"nothing", BirthSet{}, ""}),
    [](const ::testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.Name); });

// UnderYears is the first age outside the bracket: 16-26 covers ages 16 to 25. For a bracket with
// no top, such as 45+, it must equal OpenBracket.
struct BracketCase {
    const char* Name;
    const char* Text;
    std::int32_t Years;
    std::optional<std::int32_t> UnderYears;
};

void PrintTo(const BracketCase& row, std::ostream* out)
{
    *out << row.Name;
}

class Brackets : public ::testing::TestWithParam<BracketCase> {};

// The text is read into an age and written back from it, so the reader and the writer must agree
// on every row. Changing the format of one without the other fails here.
TEST_P(Brackets, read_and_write_back)
{
    const BracketCase& c = GetParam();
    RecordedAge age;
    ReadBracket(c.Text, age);
    EXPECT_EQ(age.Years, c.Years);
    EXPECT_EQ(age.UnderYears, c.UnderYears);
    EXPECT_EQ(BracketText(age), c.Text);
}

// In 16--1 the first dash separates the two ages and the second is the sign of the top, so the
// reader must not split at the last dash.
INSTANTIATE_TEST_SUITE_P(Table, Brackets,
                         ::testing::Values(BracketCase{"to_under", "16-26", 16, 26},
                                           BracketCase{"and_over", "45+", 45, OpenBracket},
                                           BracketCase{"from_birth", "0-10", 0, 10},
                                           // A top of -1 is a number like any other, never the open bracket.
                                           BracketCase{"a_negative_top_stays_a_number", "16--1", 16, -1}),
                         [](const ::testing::TestParamInfo<BracketCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(Brackets, other_texts_fail_with_a_message)
{
    // One age serves all the calls, and the test makes no claim about what it holds after a failed
    // read.
    RecordedAge age;
    // A lone number has neither a dash nor a plus, 16- has no top, and a-b has no numbers.
    EXPECT_THROW(ReadBracket("16", age), Failure);
    EXPECT_THROW(ReadBracket("16-", age), Failure);
    EXPECT_THROW(ReadBracket("a-b", age), Failure);
    try {
        ReadBracket("16 to 26", age);
        // Reached only if ReadBracket returned normally; without it, a text that was wrongly
        // accepted would pass the test.
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // what() returns a C string, so the contents are compared with STREQ; EXPECT_EQ on two
        // char pointers would compare addresses.
        EXPECT_STREQ(failure.what(), "'16 to 26' is not an age bracket (A-B or A+)");
    }
}

} // namespace
} // namespace chronika
