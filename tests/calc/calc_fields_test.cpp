// SPDX-License-Identifier: GPL-3.0-or-later
// The calculate command's reading of its fields: which fields each mode
// reads, dates first, then Days, Months, Years, and which failure is
// reported when several texts are bad (the first read).
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_fields.h"
#include "calc/calc_modes.h"
#include "calendar/failure.h"
#include "tests/calc/calculation_fixture.h"

namespace chronika {
namespace {

using testing::CurrentYear;
using testing::Day;
using testing::DayFirstEnglish;

// Checks how the five texts of the calculate command become a CalcInput, and that the mode table
// agrees with itself on what a mode reads. The texts stand in the order birth, event, years,
// months, days, while reading takes the dates first and then days, months, years, so of three bad
// age texts the last one is reported. A table of rows drives the first test; the later ones check
// the values read, the visiting order in CalcModes and the words that name a mode.
struct ReadRow {
    const char* name;
    CalcMode mode;
    CalcFieldTexts texts;
    const char* failure; // nullptr: reads
};

// Fields a mode does not read hold "bad", which would fail if read.
const ReadRow Rows[] = {
    {"age reads the two dates", ModeAgeAtEvent, {"01/01/1901", "15/03/1905", "bad", "bad", "bad"}, nullptr},
    {"birth reads the event date and the age", ModeBirthDate, {"bad", "01/03/2001", "1", "2", "3"}, nullptr},
    {"event reads the birth date and the age", ModeEventDate, {"01/01/1901", "bad", "4", "2", "14"}, nullptr},
    {"age: birth before event", ModeAgeAtEvent, {"x", "y", "", "", ""}, "'x' is not a valid date"},
    {"age: a bad event after a good birth",
     ModeAgeAtEvent,
     {"01/01/1901", "y", "", "", ""},
     "'y' is not a valid date"},
    {"birth: the event date before the age",
     ModeBirthDate,
     {"", "y", "a", "b", "c"},
     "'y' is not a valid date"},
    {"birth: days before months and years",
     ModeBirthDate,
     {"", "01/03/2001", "a", "b", "c"},
     "'c' is not a valid integer value"},
    {"birth: months before years",
     ModeBirthDate,
     {"", "01/03/2001", "a", "b", "1"},
     "'b' is not a valid integer value"},
    {"birth: years last",
     ModeBirthDate,
     {"", "01/03/2001", "a", "1", "1"},
     "'a' is not a valid integer value"},
    {"event: the birth date before the age",
     ModeEventDate,
     {"x", "", "a", "b", "c"},
     "'x' is not a valid date"},
    {"event: days before months and years",
     ModeEventDate,
     {"01/01/1901", "", "a", "b", "c"},
     "'c' is not a valid integer value"},
};

TEST(CalcInputFromFields, reads_what_the_mode_needs_in_order)
{
    for (const ReadRow& row : Rows) {
        // One TEST runs over the whole table, so this trace is what tells which row a failed check
        // belongs to.
        SCOPED_TRACE(row.name);
        if (row.failure != nullptr) {
            try {
                CalcInputFromFields(row.texts, row.mode, DayFirstEnglish(), CurrentYear);
                // Reached only when nothing was thrown. The check is non-fatal, so the remaining
                // rows still run.
                ADD_FAILURE() << "read";
            } catch (const Failure& failure) {
                EXPECT_EQ(std::string(failure.what()), row.failure);
            }
            continue;
        }
        // A Failure thrown here escapes the loop and fails the test, which is how a "bad" text
        // shows up if the mode reads a field it should skip.
        const CalcInput input = CalcInputFromFields(row.texts, row.mode, DayFirstEnglish(), CurrentYear);
        EXPECT_EQ(input.Mode, row.mode);
    }
}

TEST(CalcInputFromFields, gives_the_dates_and_age_it_read)
{
    const CalcInput age = CalcInputFromFields({"01/01/1901", "15/03/1905", "", "", ""}, ModeAgeAtEvent,
                                              DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(age.BirthDate, Day(1901, 1, 1));
    EXPECT_EQ(age.EventDate, Day(1905, 3, 15));
    // The age texts are empty, yet raise no error because this mode does not read them, and the
    // span stays zero.
    EXPECT_EQ(age.Age, AgeSpan{});

    const CalcInput birth =
        CalcInputFromFields({"", "1/3/01", "1", "2", "3"}, ModeBirthDate, DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(birth.EventDate, Day(2001, 3, 1)); // "01" within 50 years back of 2025
    // The empty birth text is skipped too, so the date keeps its zero.
    EXPECT_EQ(birth.BirthDate, 0);
    EXPECT_EQ(birth.Age, (AgeSpan{1, 2, 3}));

    // The months text "$2" reads as 2, so an age field takes a leading dollar sign as well as
    // plain digits.
    const CalcInput event = CalcInputFromFields({"01/01/1901", "", "4", "$2", "14"}, ModeEventDate,
                                                DayFirstEnglish(), CurrentYear);
    EXPECT_EQ(event.BirthDate, Day(1901, 1, 1));
    EXPECT_EQ(event.Age, (AgeSpan{4, 2, 14}));
}

// The mode table's fields give the reading order; every caller derives
// from it, so a change of the table shows here first.
TEST(CalcModes, visit_the_fields_each_mode_reads_dates_first)
{
    // Indexed by the mode's number, 0 for age, 1 for birth and 2 for event, so the entries must
    // stay in that order.
    const char* const expected[] = {"birth event ", "event days months years ", "birth days months years "};
    for (const CalcModeRow& row : CalcModes) {
        std::string visited;
        // One callback takes date fields and the other age fields; both append to the same string,
        // so its words come out in visiting order across the two kinds.
        VisitCalcFields(
            row.Mode,
            [&](CalcDateField field) { visited += field == CalcDateField::Birth ? "birth " : "event "; },
            [&](CalcAgeField field) {
                visited += field == CalcAgeField::Days     ? "days "
                           : field == CalcAgeField::Months ? "months "
                                                           : "years ";
            });
        EXPECT_EQ(visited, expected[row.Mode]) << row.Word;
        EXPECT_EQ(visited.find("birth") != std::string::npos, row.Reads.Birth) << row.Word;
        EXPECT_EQ(visited.find("event") != std::string::npos, row.Reads.Event) << row.Word;
        // "years" can stand for the whole age, since the comparison with expected has already
        // shown that the three parts come together or not at all.
        EXPECT_EQ(visited.find("years") != std::string::npos, row.Reads.Age) << row.Word;
        EXPECT_EQ(row.Operands.find("BIRTH") != std::string_view::npos, row.Reads.Birth) << row.Word;
        EXPECT_EQ(row.Operands.find("EVENT") != std::string_view::npos, row.Reads.Event) << row.Word;
        // Operands names the age as years, months, days, the order of the texts and not the order
        // of reading.
        EXPECT_EQ(row.Operands.find("YEARS MONTHS DAYS") != std::string_view::npos, row.Reads.Age)
            << row.Word;
    }
}

TEST(CalcModes, words_in_any_case_and_numbers_name_a_mode_and_nothing_else_does)
{
    struct Case {
        const char* text;
        std::optional<CalcMode> mode;
    };
    // A word must match in full: "ag", "ages" and " age" name nothing. The byte C1 is "A" with its
    // top bit set, so a comparison that dropped that bit would wrongly take the last text for
    // "AGE".
    for (const Case& c :
         {Case{"age", ModeAgeAtEvent}, Case{"AGE", ModeAgeAtEvent}, Case{"0", ModeAgeAtEvent},
          Case{"Birth", ModeBirthDate}, Case{"1", ModeBirthDate}, Case{"EVENT", ModeEventDate},
          Case{"2", ModeEventDate}, Case{"ag", std::nullopt}, Case{"ages", std::nullopt},
          Case{" age", std::nullopt}, Case{"3", std::nullopt}, Case{"", std::nullopt},
          Case{"a\x01e", std::nullopt}, Case{"\xC1GE", std::nullopt}}) {
        EXPECT_EQ(CalcModeFromWord(c.text), c.mode) << c.text;
    }
    EXPECT_EQ(CalcModeWords(), "age, birth or event");
}

} // namespace
} // namespace chronika
