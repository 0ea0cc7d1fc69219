// SPDX-License-Identifier: GPL-3.0-or-later
// The date and age fields' rules without a window: template, typing,
// pasting, the field's own reading, date keys and the age field's range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/age_value.h"
#include "calc/field_date_text.h"

namespace chronika {
namespace {

// Checks the rules of the date and age fields as plain functions, with no window or event loop.
// Most groups are tables: a struct describes one case, a parameterised test runs the function
// under test on it, and the case's name becomes the test's name. The date tests share three
// settings, one for each date order, and a fixed current year and today. Editing functions take a
// text with cursor and anchor and return the new state, so a test can chain them, as the typing
// test does. The age tests use number ranges in place of settings.
RegionalSettings Settings(const char* shortDateFormat, const char* separator)
{
    RegionalSettings settings;
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = separator;
    return settings;
}
const RegionalSettings DayFirst = Settings("dd/MM/yyyy", "/");
// The single letters M and d do not shorten the field: its groups still have two positions for
// month and day.
const RegionalSettings MonthFirst = Settings("M/d/yyyy", "/");
const RegionalSettings YearFirst = Settings("yyyy-MM-dd", "-");
// Fixes the window for years below 100 at 1965 to 2064, from 60 years back to 39 ahead.
constexpr int CurrentYear = 2025;
const TDateTime Today = DaySerialFromYmd(2025, 6, 15);

// The rules work on UTF-32, where one character is one element, so a cursor position counts
// characters even when the separator takes several bytes in UTF-8.
std::u32string U32(const char* text)
{
    return Utf32FromUtf8(text);
}
std::string U8(const std::u32string& text)
{
    return Utf8FromUtf32(text);
}

// --- Template -------------------------------------------------------------

TEST(FieldTemplateTest, FormAndBlankFollowTheDateOrder)
{
    // The form is written with slashes and depends on the order alone. The blank template below
    // uses the separator from the settings, hence the hyphens for the year-first one.
    EXPECT_EQ(FieldDateForm(DateOrder::DayMonthYear), "DD/MM/YYYY");
    EXPECT_EQ(FieldDateForm(DateOrder::MonthDayYear), "MM/DD/YYYY");
    EXPECT_EQ(FieldDateForm(DateOrder::YearMonthDay), "YYYY/MM/DD");
    EXPECT_EQ(U8(FieldTemplate(DayFirst).Blank()), "  /  /    ");
    EXPECT_EQ(U8(FieldTemplate(MonthFirst).Blank()), "  /  /    ");
    EXPECT_EQ(U8(FieldTemplate(YearFirst).Blank()), "    -  -  ");
}

TEST(FieldTemplateTest, DatesAreWrittenInTheFieldForm)
{
    const TDateTime march5th1850 = DaySerialFromYmd(1850, 3, 5);
    EXPECT_EQ(U8(FieldTextFromDate(march5th1850, DayFirst)), "05/03/1850");
    EXPECT_EQ(U8(FieldTextFromDate(march5th1850, MonthFirst)), "03/05/1850");
    EXPECT_EQ(U8(FieldTextFromDate(march5th1850, YearFirst)), "1850-03-05");
    // The year is padded to four digits, so the text keeps its length and reads back as the year
    // 850.
    EXPECT_EQ(U8(FieldTextFromDate(DaySerialFromYmd(850, 3, 5), DayFirst)), "05/03/0850");
}

struct FitCase {
    const char* name;
    // Points at one of the settings above, which live as long as the program, so a case can be
    // copied freely.
    const RegionalSettings* settings;
    const char* text;
    const char* fitted;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

// Fit splits the text at the separator and aligns each piece right in its group. A piece that is
// too long loses characters on its left: 123/4567/89012 becomes 23/67/9012, and 1850 without
// separators leaves 50 in the day.
TEST_P(FitTest, LaysTheTextIntoTheTemplateGroupByGroup)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(U8(FieldTemplate(*c.settings).Fit(U32(c.text))), c.fitted);
}

// The last case shows that only the configured separator splits. Under a hyphen, 1850/03/05 is a
// single piece, and its last four characters, 3/05, land in the year group.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(FitCase{"empty_gives_blank", &DayFirst, "", "  /  /    "},
                      FitCase{"short_pieces_align_right", &DayFirst, "1/2/1850", " 1/ 2/1850"},
                      FitCase{"trimmed_blank_template", &DayFirst, "/  /", "  /  /    "},
                      FitCase{"no_separator_fills_first_group", &DayFirst, "1850", "50/  /    "},
                      FitCase{"full_date_unchanged", &DayFirst, "05/03/1850", "05/03/1850"},
                      FitCase{"long_pieces_keep_rightmost", &DayFirst, "123/4567/89012", "23/67/9012"},
                      FitCase{"two_groups_leave_year_blank", &DayFirst, "5/3", " 5/ 3/    "},
                      FitCase{"characters_not_tested", &DayFirst, "ab/cd/efgh", "ab/cd/efgh"},
                      FitCase{"year_first_groups", &YearFirst, "1850-3-5", "1850- 3- 5"},
                      FitCase{"year_first_slash_is_no_separator", &YearFirst, "1850/03/05", "3/05-  -  "}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Typing ---------------------------------------------------------------

struct TypingCase {
    const char* name;
    const RegionalSettings* settings;
    const char* start; // text before typing
    int cursor;        // cursor before typing
    // Equal to the cursor when nothing is selected. It may lie before or after the cursor, so the
    // editing functions must accept a selection made in either direction.
    int anchor;        // other end of the selection
    const char* typed; // characters typed one by one
    const char* text;  // text afterwards
    int finalCursor;
    int refusals; // beeps
};

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

// Feeds the characters in one at a time, passing the state returned for one on to the next, as
// happens when a user types.
TEST_P(TypingTest, TypedCharactersFollowTheTemplate)
{
    const TypingCase& c = GetParam();
    const FieldTemplate form(*c.settings);
    FieldEditState state{U32(c.start), c.cursor, c.anchor};
    int refusals = 0;
    for (char32_t character : U32(c.typed)) {
        const FieldTyping typing = TypeIntoField(form, state, character);
        refusals += typing.Refused ? 1 : 0;
        // The new state is taken even after a refusal, because a refused character can still
        // change the text. With month and year selected, x is refused, yet 05/03/1850 is left with
        // the day alone.
        state = typing.State;
    }
    EXPECT_EQ(U8(state.Text), c.text);
    EXPECT_EQ(state.Cursor, c.finalCursor);
    EXPECT_EQ(refusals, c.refusals);
}

// Digits overwrite and step over separators, while a typed separator moves to the start of the
// next group. At position 3, already a group start, it moves nothing and is accepted, so a
// separator typed after a full group does not skip the month. In the last group there is nowhere
// to go and it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        TypingCase{"separator_jumps_to_next_group", &DayFirst, "  /  /    ", 0, 0, "5/3/1850", "5 /3 /1850",
                   10, 0},
        TypingCase{"digits_pass_over_separators", &DayFirst, "  /  /    ", 0, 0, "05031850", "05/03/1850", 10,
                   0},
        TypingCase{"separator_after_full_group_confirms", &DayFirst, "05/03/1850", 0, 0, "12/04/1851",
                   "12/04/1851", 10, 0},
        TypingCase{"separator_at_group_start_skips_nothing", &DayFirst, "  /  /    ", 3, 3, "/", "  /  /    ",
                   3, 0},
        TypingCase{"separator_at_first_position_skips_day", &DayFirst, "  /  /    ", 0, 0, "/", "  /  /    ",
                   3, 0},
        TypingCase{"separator_in_last_group_refused", &DayFirst, "05/03/1   ", 7, 7, "/", "05/03/1   ", 7, 1},
        TypingCase{"digit_past_the_end_refused", &DayFirst, "05/03/1850", 10, 10, "1", "05/03/1850", 10, 1},
        TypingCase{"letters_and_blanks_refused", &DayFirst, "05/03/1850", 0, 0, "x .", "05/03/1850", 0, 3},
        TypingCase{"cursor_on_separator_types_after_it", &DayFirst, "05/03/1850", 2, 2, "7", "05/73/1850", 4,
                   0},
        TypingCase{"selection_blanked_then_digit_placed", &DayFirst, "05/03/1850", 10, 0, "7", "7 /  /    ",
                   1, 0},
        TypingCase{"selection_blanked_even_when_refused", &DayFirst, "05/03/1850", 3, 10, "x", "05/  /    ",
                   3, 1},
        TypingCase{"one_selected_character_not_blanked", &DayFirst, "05/03/1850", 1, 0, "9", "95/03/1850", 1,
                   0},
        TypingCase{"month_first_order", &MonthFirst, "  /  /    ", 0, 0, "3/5/1850", "3 /5 /1850", 10, 0},
        TypingCase{"year_first_order", &YearFirst, "    -  -  ", 0, 0, "1850-3-5", "1850-3 -5 ", 9, 0},
        TypingCase{"year_first_slash_refused", &YearFirst, "    -  -  ", 0, 0, "18/", "18  -  -  ", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Deleting, pasting ----------------------------------------------------

TEST(FieldEditingTest, BackspaceBlanksTheDigitBeforeTheCursorPastSeparators)
{
    const FieldTemplate form(DayFirst);
    // The cursor stands after the separator at position 2, so the digit blanked is the one at
    // position 1, and the cursor ends there.
    const FieldEditState after = BackspaceInField(form, {U32("05/03/1850"), 3, 3});
    EXPECT_EQ(U8(after.Text), "0 /03/1850");
    EXPECT_EQ(after.Cursor, 1);
    // At the start there is nothing before the cursor, and the text comes back unchanged.
    EXPECT_EQ(U8(BackspaceInField(form, {U32("05/03/1850"), 0, 0}).Text), "05/03/1850");
}

TEST(FieldEditingTest, DeleteBlanksTheNextDigitAndKeepsTheCursor)
{
    const FieldTemplate form(DayFirst);
    // The cursor stands on the separator at position 2. Delete passes over it and blanks position
    // 3, but the cursor stays, unlike with Backspace.
    const FieldEditState after = DeleteInField(form, {U32("05/03/1850"), 2, 2});
    EXPECT_EQ(U8(after.Text), "05/ 3/1850");
    EXPECT_EQ(after.Cursor, 2);
}

TEST(FieldEditingTest, DeletingASelectionKeepsTheSeparators)
{
    const FieldTemplate form(YearFirst);
    // The selection runs backwards here, with the cursor at the end and the anchor at the start.
    EXPECT_EQ(U8(DeleteInField(form, {U32("1850-03-05"), 10, 0}).Text), "    -  -  ");
    // Positions 3 to 6 are covered, as the end at 7 is not included. The last digit of the year
    // and both month digits go blank, and the hyphen between them stays. With a selection,
    // Backspace blanks what is selected and not the digit before it.
    EXPECT_EQ(U8(BackspaceInField(form, {U32("1850-03-05"), 3, 7}).Text), "185 -  -05");
}

struct PasteCase {
    const char* name;
    const RegionalSettings* settings;
    const char* start;
    int cursor;
    int anchor;
    const char* pasted;
    const char* text;
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

// Pasting starts at the cursor, or at the start of a selection once that has been blanked. Unlike
// typing, it has no refusals: characters that do not fit turn into blanks.
TEST_P(PasteTest, PastedTextIsLaidInFromTheCursor)
{
    const PasteCase& c = GetParam();
    const FieldEditState after =
        PasteIntoField(FieldTemplate(*c.settings), {U32(c.start), c.cursor, c.anchor}, U32(c.pasted));
    EXPECT_EQ(U8(after.Text), c.text);
}

// In 5.3.1850 each dot fills the second position of its group with a blank. Letters blank the
// digits they fall on, so ab removes the day. Pasting 19011 at position 6 fills the year with 1901
// and drops the last digit, as the template has no more room.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"whole_date", &DayFirst, "  /  /    ", 0, 0, "05/03/1850", "05/03/1850"},
        PasteCase{"other_separator_becomes_blank", &DayFirst, "  /  /    ", 0, 0, "5.3.1850", "5 /3 /1850"},
        PasteCase{"digits_run_over_separators", &DayFirst, "  /  /    ", 0, 0, "05031850", "05/03/1850"},
        PasteCase{"letters_become_blanks", &DayFirst, "05/03/1850", 0, 0, "ab", "  /03/1850"},
        PasteCase{"cut_off_at_the_end", &DayFirst, "05/03/    ", 6, 6, "19011", "05/03/1901"},
        PasteCase{"selection_blanked_first", &DayFirst, "05/03/1850", 0, 10, "7", "7 /  /    "},
        PasteCase{"year_first", &YearFirst, "    -  -  ", 0, 0, "1850-03-05", "1850-03-05"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The field's reading --------------------------------------------------

struct ReadingCase {
    const char* name;
    const RegionalSettings* settings;
    const char* text;
    // Month and day are ignored when the year is 0. A real date cannot collide with that mark,
    // since a written year of 0000 is completed to 2000.
    int year, month, day; // 0 0 0: no date
};

class FieldReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(FieldReadingTest, ReadsTheFieldTextWithItsOwnYearWindow)
{
    const ReadingCase& c = GetParam();
    const auto date = DateFromFieldText(U32(c.text), *c.settings, CurrentYear);
    if (c.year == 0) {
        EXPECT_FALSE(date.has_value());
    } else {
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(YmdFromDaySerial(*date), (Ymd{c.year, c.month, c.day}));
    }
}

// The rows on either side of the limit are 64 and 65. 2064 is 39 years ahead and is kept, while
// 2065 would be 40 ahead, so 65 becomes 1965. From 100 up the year stands as written. A missing
// part, a letter or a day the month does not have gives no date, and nothing is guessed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReadingTest,
    ::testing::Values(ReadingCase{"blank_padded_parts", &DayFirst, " 5/ 3/1850", 1850, 3, 5},
                      ReadingCase{"four_digit_year_850", &DayFirst, "05/03/0850", 850, 3, 5},
                      ReadingCase{"year_0050_completed", &DayFirst, "05/03/0050", 2050, 3, 5},
                      ReadingCase{"year_0000_completed", &DayFirst, "05/03/0000", 2000, 3, 5},
                      ReadingCase{"year_70_sixty_back", &DayFirst, "05/03/70  ", 1970, 3, 5},
                      ReadingCase{"year_64_thirty_nine_ahead", &DayFirst, "05/03/64  ", 2064, 3, 5},
                      ReadingCase{"year_65_falls_back", &DayFirst, "05/03/65  ", 1965, 3, 5},
                      ReadingCase{"year_100_as_written", &DayFirst, "05/03/0100", 100, 3, 5},
                      ReadingCase{"leap_day_2000", &DayFirst, "29/02/2000", 2000, 2, 29},
                      ReadingCase{"no_leap_day_1900", &DayFirst, "29/02/1900", 0, 0, 0},
                      ReadingCase{"february_31st", &DayFirst, "31/02/1901", 0, 0, 0},
                      ReadingCase{"year_missing", &DayFirst, "05/03/    ", 0, 0, 0},
                      ReadingCase{"month_missing", &DayFirst, "05/  /1850", 0, 0, 0},
                      ReadingCase{"blank_template", &DayFirst, "  /  /    ", 0, 0, 0},
                      ReadingCase{"letter_in_day", &DayFirst, "0a/03/1850", 0, 0, 0},
                      ReadingCase{"month_13", &DayFirst, "05/13/1850", 0, 0, 0},
                      ReadingCase{"day_zero", &DayFirst, "00/03/1850", 0, 0, 0},
                      ReadingCase{"month_first", &MonthFirst, "03/05/1850", 1850, 3, 5},
                      ReadingCase{"month_first_day_31", &MonthFirst, "12/31/1850", 1850, 12, 31},
                      ReadingCase{"year_first", &YearFirst, "1850-03-05", 1850, 3, 5},
                      ReadingCase{"year_first_short_year", &YearFirst, "  50-03-05", 2050, 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Date keys, leaving, re-reading -----------------------------------------

struct DateKeyCase {
    const char* name;
    const char* text;
    // Days to move, negative for back; the keypad keys move by one.
    int days;
    const char* result;
};

class DateKeyTest : public ::testing::TestWithParam<DateKeyCase> {};

// The text is read as a date first and the days are added to it. If it is no date, the days are
// added to today instead.
TEST_P(DateKeyTest, KeypadPlusAndMinusMoveTheFieldDate)
{
    const DateKeyCase& c = GetParam();
    EXPECT_EQ(U8(FieldTextAfterDateKey(U32(c.text), DayFirst, Today, c.days)), c.result);
}

// Two ways of falling back to today differ. 31/02/1901 is no date, so plus gives the day after
// today, 16/06/2025. 31/12/9999 is a date, but its next day is out of range, so the result is
// today unmoved, 15/06/2025.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateKeyTest,
    ::testing::Values(DateKeyCase{"plus_across_february_1900", "28/02/1900", 1, "01/03/1900"},
                      DateKeyCase{"plus_into_leap_day", "28/02/1904", 1, "29/02/1904"},
                      DateKeyCase{"minus_across_new_year", "01/01/1901", -1, "31/12/1900"},
                      DateKeyCase{"minus_on_blank_is_yesterday", "  /  /    ", -1, "14/06/2025"},
                      DateKeyCase{"plus_on_no_date_is_tomorrow", "31/02/1901", 1, "16/06/2025"},
                      DateKeyCase{"untidy_text_read_first", " 5/ 3/1850", 1, "06/03/1850"},
                      DateKeyCase{"beyond_9999_gives_today", "31/12/9999", 1, "15/06/2025"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldLeavingTest, BlankStaysDatesAreTidiedOtherTextIsRefused)
{
    using Kind = FieldLeaveOutcome::Kind;
    // Blank is an outcome of its own, neither a date nor a refusal, so a field may be left empty.
    const auto blank = CheckFieldOnLeaving(U32("  /  /    "), DayFirst, CurrentYear);
    EXPECT_EQ(blank.What, Kind::StaysBlank);
    EXPECT_EQ(U8(blank.Text), "  /  /    ");

    const auto untidy = CheckFieldOnLeaving(U32(" 5/ 3/1850"), DayFirst, CurrentYear);
    EXPECT_EQ(untidy.What, Kind::Rewritten);
    EXPECT_EQ(U8(untidy.Text), "05/03/1850");

    const auto shortYear = CheckFieldOnLeaving(U32("05/03/0050"), DayFirst, CurrentYear);
    // A four-digit year below 100 is completed just like a two-digit one.
    EXPECT_EQ(U8(shortYear.Text), "05/03/2050");

    const auto yearFirst = CheckFieldOnLeaving(U32("  50- 3- 5"), YearFirst, CurrentYear);
    EXPECT_EQ(U8(yearFirst.Text), "2050-03-05");

    const auto refused = CheckFieldOnLeaving(U32("31/02/1901"), DayFirst, CurrentYear);
    EXPECT_EQ(refused.What, Kind::NotADate);
    // A refused text is handed back as it was, so the field can go on showing what was typed.
    EXPECT_EQ(U8(refused.Text), "31/02/1901");
    // The message from the rules has no full stop, while the one the field reports ends with one.
    // Changing either affects a different test.
    EXPECT_EQ(FieldNotADateMessage(refused.Text), "''31/02/1901'' is not a valid date");
}

// Re-reading differs from leaving in what it does without a date: a blank text and an impossible
// date both become today, and there is no refusal.
TEST(FieldRereadTest, DatesAreTidiedAnythingElseBecomesToday)
{
    EXPECT_EQ(U8(FieldTextReread(U32(" 1/ 1/1901"), DayFirst, Today)), "01/01/1901");
    EXPECT_EQ(U8(FieldTextReread(U32("  /  /    "), DayFirst, Today)), "15/06/2025");
    EXPECT_EQ(U8(FieldTextReread(U32("31/02/1901"), DayFirst, Today)), "15/06/2025");
    // The text has slashes although the setting asks for hyphens, and it is still read. The year
    // 01 completes to 2001, and the result is written with the configured separator.
    EXPECT_EQ(U8(FieldTextReread(U32("  01/01/01"), YearFirst, Today)), "2001-01-01");
}

TEST(FieldSeparatorTest, TakesTheFirstCharacterOfTheSetting)
{
    EXPECT_EQ(FieldSeparator(Settings("dd.MM.yyyy", ".")), U'.');
    // U+2215 takes three bytes in UTF-8, so the separator must be taken as a whole character. A
    // single byte of it would break the template.
    EXPECT_EQ(U8(FieldTemplate(Settings("dd\u2215MM\u2215yyyy", "\u2215")).Blank()), "  \u2215  \u2215    ");
}

// --- Age fields -------------------------------------------------------------

constexpr AgeRange Years{0, 999};
// Both limits belong to the range: stepping up from 365 stays at 365.
constexpr AgeRange Days{0, 365};

TEST(AgeValueTest, TextIsReadAsAWholeNumberOrTheLowestValue)
{
    EXPECT_EQ(AgeValueFromText("42", Years), 42);
    // A dollar sign introduces hexadecimal, so 1F is 16 plus 15.
    EXPECT_EQ(AgeValueFromText("$1F", Years), 31);
    EXPECT_EQ(AgeValueFromText("+7", Years), 7);
    // The text must be a number as a whole; the 12 in front of the letter is not used.
    EXPECT_EQ(AgeValueFromText("12a", Years), 0);
    // The fallback is the lower limit of the range, which need not be 0.
    EXPECT_EQ(AgeValueFromText("", AgeRange{5, 9}), 5);
}

struct StepCase {
    const char* name;
    const char* text;
    int step;
    AgeRange range;
    const char* result;
};

class AgeStepTest : public ::testing::TestWithParam<StepCase> {};

// A step reads the text, falling back to the lower limit, adds the step and holds the result in
// the range. The outcome is written as plain decimal, so the form of the old text is lost: 007
// becomes 8, and $10, which is 16, steps down to 15.
TEST_P(AgeStepTest, StepsClampAndWritePlainDecimal)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(SteppedAgeText(c.text, c.step, c.range), c.result);
}

// From 12a the step starts at 0, so up gives 1 and down is held at 0. The largest 32-bit integer
// plus one does not fit an int, so the value must be limited or widened before the addition.
INSTANTIATE_TEST_SUITE_P(Cases, AgeStepTest,
                         ::testing::Values(StepCase{"up_to_the_limit", "998", 1, Years, "999"},
                                           StepCase{"stays_at_the_top", "999", 1, Years, "999"},
                                           StepCase{"stays_at_the_bottom", "0", -1, Years, "0"},
                                           StepCase{"not_a_number_steps_up_to_1", "12a", 1, Years, "1"},
                                           StepCase{"not_a_number_steps_down_to_0", "12a", -1, Years, "0"},
                                           StepCase{"leading_zeros_dropped", "007", 1, Years, "8"},
                                           StepCase{"hexadecimal_read", "$10", -1, Years, "15"},
                                           StepCase{"far_above_held", "5000", 1, Years, "999"},
                                           StepCase{"largest_integer_does_not_overflow", "2147483647", 1,
                                                    Years, "999"},
                                           StepCase{"days_range", "365", 1, Days, "365"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another test source defines a struct of the same name. Both are in unnamed namespaces, so the
// two can be linked into one program.
struct LeaveCase {
    const char* name;
    const char* text;
    AgeRange range;
    const char* result;
};

class AgeLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// Leaving rewrites the text only when it is a whole number outside the range. A number inside
// keeps its sign and leading zeros, and a text that is no number is kept too, in contrast to a
// step, which replaces it.
TEST_P(AgeLeaveTest, WholeNumbersOutsideTheRangeTakeTheNearerLimit)
{
    const LeaveCase& c = GetParam();
    EXPECT_EQ(AgeTextOnLeaving(c.text, c.range), c.result);
}

// $FFFF is 65535, well above 365, so it is replaced by the limit in decimal.
INSTANTIATE_TEST_SUITE_P(Cases, AgeLeaveTest,
                         ::testing::Values(LeaveCase{"years_1000_to_999", "1000", Years, "999"},
                                           LeaveCase{"days_400_to_365", "400", Days, "365"},
                                           LeaveCase{"negative_to_0", "-5", Years, "0"},
                                           LeaveCase{"plus_sign_kept", "+7", Years, "+7"},
                                           LeaveCase{"leading_zeros_kept", "007", Years, "007"},
                                           LeaveCase{"not_a_number_kept", "12a", Years, "12a"},
                                           LeaveCase{"empty_kept", "", Years, ""},
                                           LeaveCase{"hexadecimal_above_to_limit", "$FFFF", Days, "365"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values set by the program are rounded to a whole number and held in the range. Together, 2.5 and
// 3.5 tell rounding to even from rounding halves up, which would give 3 for the first.
TEST(AgeValueTest, ProgramSetValuesAreHeldAndRounded)
{
    EXPECT_EQ(AgeTextFromValue(12, Years), "12");
    EXPECT_EQ(AgeTextFromValue(1000, Years), "999");
    EXPECT_EQ(AgeTextFromValue(-3, Years), "0");
    EXPECT_EQ(AgeTextFromValue(7.4, Years), "7");
    EXPECT_EQ(AgeTextFromValue(2.5, Years), "2"); // half to even
    EXPECT_EQ(AgeTextFromValue(3.5, Years), "4");
    // NaN compares false with both limits, so a plain range check would let it through; it has to
    // end as the lower limit.
    EXPECT_EQ(AgeTextFromValue(std::numeric_limits<double>::quiet_NaN(), Years), "0");
}

// This filter is narrower than the reading: a dollar sign cannot be typed, though $1F is read as a
// number. A minus can be typed although both ranges start at 0, and leaving turns the negative
// number into 0.
TEST(AgeValueTest, OnlyDigitsAndSignsAreTyped)
{
    EXPECT_TRUE(IsAgeFieldCharacter(U'0'));
    EXPECT_TRUE(IsAgeFieldCharacter(U'9'));
    EXPECT_TRUE(IsAgeFieldCharacter(U'+'));
    EXPECT_TRUE(IsAgeFieldCharacter(U'-'));
    EXPECT_FALSE(IsAgeFieldCharacter(U'a'));
    EXPECT_FALSE(IsAgeFieldCharacter(U' '));
    EXPECT_FALSE(IsAgeFieldCharacter(U'$'));
}

} // namespace
} // namespace chronika
