// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "calc/integer_text.h"
#include "calendar/failure.h"

namespace chronika {
namespace {

// Pins which texts IntegerFromText reads to a 32-bit value and which it refuses. One table pairs
// texts with values; the other holds texts that must throw a Failure quoting the text. Together
// they fix the form: blanks in front, at most one sign, an optional hex prefix, then digits up to
// the very end. A decimal number must fit the signed range, while hex digits fill the 32 bits and
// can come out negative.
struct IntegerRow {
    const char* name;
    const char* text;
    std::int32_t expected;
};

void PrintTo(const IntegerRow& row, std::ostream* out)
{
    *out << row.name;
}

class IntegerFromTextReads : public ::testing::TestWithParam<IntegerRow> {};

TEST_P(IntegerFromTextReads, gives_the_value)
{
    EXPECT_EQ(IntegerFromText(GetParam().text), GetParam().expected);
}

// Hex digits are taken as a bit pattern and the sign is applied afterwards: $FFFFFFFF is -1, so
// -$FFFFFFFF is 1, and -$80000000 wraps round to the smallest value again. Leading zeros do not
// count towards the eight hex digits allowed. The smallest value is written as -2147483647 - 1
// because 2147483648, which a minus would then negate, does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerFromTextReads,
    ::testing::Values(IntegerRow{"decimal", "42", 42}, IntegerRow{"leading_blank", " 42", 42},
                      IntegerRow{"leading_blanks", "   7", 7}, IntegerRow{"plus_sign", "+42", 42},
                      IntegerRow{"minus_sign", "-42", -42}, IntegerRow{"leading_zeros", "007", 7},
                      IntegerRow{"lone_zero", "0", 0}, IntegerRow{"minus_zero", "-0", 0},
                      IntegerRow{"many_leading_zeros", "00000000002147483647", 2147483647},
                      IntegerRow{"largest", "2147483647", 2147483647},
                      IntegerRow{"smallest", "-2147483648", -2147483647 - 1},
                      IntegerRow{"dollar_hex_upper_case", "$1F", 31},
                      IntegerRow{"zero_x_hex_lower_case", "0x1f", 31}, IntegerRow{"dollar_hex", "$10", 16},
                      IntegerRow{"zero_upper_x_hex", "0X10", 16}, IntegerRow{"x_hex", "x10", 16},
                      IntegerRow{"upper_x_hex", "X10", 16}, IntegerRow{"negated_hex", "-$10", -16},
                      IntegerRow{"plus_hex", "+$10", 16}, IntegerRow{"blank_then_hex", " $A", 10},
                      IntegerRow{"hex_all_bits_is_minus_one", "$FFFFFFFF", -1},
                      IntegerRow{"hex_all_bits_negated_is_one", "-$FFFFFFFF", 1},
                      IntegerRow{"hex_largest", "$7FFFFFFF", 2147483647},
                      IntegerRow{"hex_sign_bit", "$80000000", -2147483647 - 1},
                      IntegerRow{"hex_sign_bit_negated_wraps", "-$80000000", -2147483647 - 1},
                      IntegerRow{"hex_leading_zeros_not_significant", "$000000000FF", 255}),
    [](const ::testing::TestParamInfo<IntegerRow>& info) { return std::string(info.param.name); });

struct BadIntegerRow {
    const char* name;
    const char* text;
};

void PrintTo(const BadIntegerRow& row, std::ostream* out)
{
    *out << row.name;
}

class IntegerFromTextFails : public ::testing::TestWithParam<BadIntegerRow> {};

TEST_P(IntegerFromTextFails, with_the_whole_text_in_the_message)
{
    const std::string text = GetParam().text;
    try {
        IntegerFromText(text);
        // FAIL records the failure and returns from the test body, so a text that was wrongly read
        // is reported here and not by the handler below.
        FAIL() << "read '" << text << "'";
    } catch (const Failure& failure) {
        // The text is quoted as it was given, blanks included: "42 " must appear as '42 ' with its
        // blank inside the quotes.
        EXPECT_EQ(std::string(failure.what()), "'" + text + "' is not a valid integer value");
    }
}

// The limits are tested one step past each end: 2147483648 and -2147483649. Blanks may stand only
// in front of the sign or number, and a tab is not one of them. The sign comes before the prefix,
// so "$-1" fails where "-$10" is read, and "00x10" fails because the prefix has a single zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerFromTextFails,
    ::testing::Values(
        BadIntegerRow{"trailing_blank", "42 "}, BadIntegerRow{"seven_trailing_blank", "7 "},
        BadIntegerRow{"empty", ""}, BadIntegerRow{"only_blanks", "   "}, BadIntegerRow{"exponent", "1e3"},
        BadIntegerRow{"inner_blank", "4 2"}, BadIntegerRow{"letter_after_digits", "12a"},
        BadIntegerRow{"decimal_point", "1.0"}, BadIntegerRow{"one_past_largest", "2147483648"},
        BadIntegerRow{"one_past_smallest", "-2147483649"},
        BadIntegerRow{"far_too_large", "99999999999999999999"}, BadIntegerRow{"lone_minus", "-"},
        BadIntegerRow{"lone_plus", "+"}, BadIntegerRow{"two_signs", "+-1"},
        BadIntegerRow{"blank_after_sign", "- 1"}, BadIntegerRow{"tab_is_no_blank", "\t7"},
        BadIntegerRow{"lone_dollar", "$"}, BadIntegerRow{"lone_zero_x", "0x"}, BadIntegerRow{"lone_x", "x"},
        BadIntegerRow{"sign_after_prefix", "$-1"}, BadIntegerRow{"blank_after_prefix", "$ 1"},
        BadIntegerRow{"not_a_hex_digit", "$1G"}, BadIntegerRow{"nine_significant_hex_digits", "$100000000"},
        BadIntegerRow{"decimal_zero_then_x_later", "00x10"}, BadIntegerRow{"leading_letter", "a1"}),
    [](const ::testing::TestParamInfo<BadIntegerRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika
