// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chronika {
namespace {

using namespace std::string_literals;

// ---- Reading ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    // nullopt means the key was not found, which differs from "", a key that is there with nothing
    // after its equals sign.
    std::optional<std::string> expected;
};

// Each row parses its own text from memory, so these tests touch no file on disk.
class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, finds_the_value_the_file_holds)
{
    const auto& c = GetParam();
    EXPECT_EQ(ProfileFile::FromBytes(c.file).ReadString(c.section, c.key), c.expected);
}

// Well past the 2047 bytes a value may have, so one row can check the cut and another that an
// overlong line does not swallow the next.
const std::string longValue(3000, 'x');

// Some rows fix a choice between two readings: ""x"" loses only its outer pair and gives "x", and
// the unclosed header [B both opens B and ends A. The garbage row needs the s suffix, because it
// contains NUL bytes and a plain C string would end at the first of them.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileRead,
    testing::Values(
        ReadCase{"section_and_key_match_without_regard_to_case", "[tchronikafm]\nbirth_text=01/01/1901\n",
                 "TChronikaFm", "Birth_Text", "01/01/1901"},
        ReadCase{"key_of_another_section_is_not_found", "[TViewLogFm]\nShowCmd=1\n[TChronikaFm]\n",
                 "TChronikaFm", "ShowCmd", std::nullopt},
        ReadCase{"key_before_any_section_is_not_found", "ShowCmd=1\n[TChronikaFm]\n", "TChronikaFm",
                 "ShowCmd", std::nullopt},
        ReadCase{"missing_file_text_has_no_keys", "", "TChronikaFm", "ShowCmd", std::nullopt},
        ReadCase{"first_of_two_equal_keys_wins", "[S]\nK=first\nk=second\n", "S", "K", "first"},
        ReadCase{"first_of_two_equal_sections_wins", "[S]\nK=first\n[s]\nK=second\n", "S", "K", "first"},
        ReadCase{"empty_value_is_found_and_empty", "[S]\nBirth_Text=\n", "S", "Birth_Text", ""},
        ReadCase{"crlf_lines_read_like_lf", "[S]\r\nK=v\r\nL=w\r\n", "S", "L", "w"},
        ReadCase{"blanks_around_key_and_value_are_dropped", "[ S ]\n  K \t=  a b \t\n", "S", "K", "a b"},
        ReadCase{"double_quotes_lose_one_pair", "[S]\nK=\"\"x\"\"\n", "S", "K", "\"x\""},
        ReadCase{"single_quotes_lose_their_pair", "[S]\nK='x'\n", "S", "K", "x"},
        ReadCase{"mismatched_quotes_stay", "[S]\nK=\"x'\n", "S", "K", "\"x'"},
        ReadCase{"lone_quote_stays", "[S]\nK=\"\n", "S", "K", "\""},
        ReadCase{"value_runs_to_end_of_line_with_equals_signs", "[S]\nK=a=b\n", "S", "K", "a=b"},
        ReadCase{"value_is_cut_at_2047_bytes", "[S]\nK=" + longValue + "\n", "S", "K",
                 std::string(2047, 'x')},
        ReadCase{"long_line_does_not_hide_the_next_key", "[S]\nJunk" + longValue + "\nK=v\n", "S", "K", "v"},
        ReadCase{"header_cut_short_still_opens_its_section", "[A]\nK=a\n[B\nK=b\n", "B", "K", "b"},
        ReadCase{"header_cut_short_ends_the_section_before", "[A]\n[B\nK=b\n", "A", "K", std::nullopt},
        ReadCase{"truncated_last_line_is_read", "[S]\nK=12", "S", "K", "12"},
        ReadCase{"binary_garbage_around_keys_is_skipped",
                 "\x00\xff\xfe[\x01]\n\x00=\x02\n[S]\n\xff\xfe\n=\nK=v\n\x00\x00"s, "S", "K", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* name;
    const char* text;
    // nullopt where the text as a whole is not an integer that fits an int.
    std::optional<int> expected;
};

class ProfileInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, reads_decimal_or_hexadecimal)
{
    EXPECT_EQ(ProfileIntegerFromText(GetParam().text), GetParam().expected);
}

// 0x1F is 1 * 16 + 15 = 31, and a sign may stand before the prefix but not after it. The smallest
// int is written as -2147483647 - 1 because 2147483648 alone does not fit an int. One past the
// largest int gives nothing rather than a wrapped or clamped number.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileInteger,
    testing::Values(IntegerCase{"decimal", "224", 224}, IntegerCase{"negative", "-1", -1},
                    IntegerCase{"plus_sign", "+7", 7}, IntegerCase{"hexadecimal", "0x1F", 31},
                    IntegerCase{"hexadecimal_capital_x", "0X1f", 31},
                    IntegerCase{"negative_hexadecimal", "-0x10", -16},
                    IntegerCase{"largest_int", "2147483647", 2147483647},
                    IntegerCase{"smallest_int", "-2147483648", -2147483647 - 1},
                    IntegerCase{"past_int_is_no_integer", "2147483648", std::nullopt},
                    IntegerCase{"empty_is_no_integer", "", std::nullopt},
                    IntegerCase{"blank_inside_is_no_integer", "1 2", std::nullopt},
                    IntegerCase{"fraction_is_no_integer", "1.5", std::nullopt},
                    IntegerCase{"word_is_no_integer", "abc", std::nullopt},
                    IntegerCase{"bare_prefix_is_no_integer", "0x", std::nullopt},
                    IntegerCase{"two_signs_are_no_integer", "--5", std::nullopt},
                    IntegerCase{"sign_after_prefix_is_no_integer", "0x-5", std::nullopt},
                    IntegerCase{"trailing_letters_are_no_integer", "12abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileReadInteger, missing_or_malformed_key_gives_the_default)
{
    // A is valid hexadecimal and gives 16; B is there but is no number, and C is missing, so both
    // fall back to the 5 passed in.
    const auto file = ProfileFile::FromBytes("[S]\nA=0x10\nB=ten\n");
    EXPECT_EQ(file.ReadInteger("S", "A", 5), 16);
    EXPECT_EQ(file.ReadInteger("S", "B", 5), 5);
    EXPECT_EQ(file.ReadInteger("S", "C", 5), 5);
}

// The whole section at once reads each value as ReadString does: keys in
// lower case, quotes stripped, only the first matching section, nothing of
// the next one.
TEST(ProfileReadSection, reads_every_key_of_the_first_matching_section_as_read_string_does)
{
    // The wanted section stands between two others and comes again at the end in another spelling.
    // Its own lines hold a key with blanks, a quoted value, a line without an equals sign and a
    // repeated key.
    const auto file =
        ProfileFile::FromBytes("[Other]\nRecord1=no\n[birthrange]\nRecords = 2\nRECORD1=\"a;b\"\n"
                               "junk line\nRecord1=second\n[Next]\nRecord2=no\n[BirthRange]\nRecord3=no\n");
    const auto entries = file.ReadSection("BirthRange");
    // records, record1 and record1 again: the repeated key is kept in file order, while ReadString
    // would return only the first. The junk line adds no entry, and Record3 of the later section
    // is not merged in.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Key, "records");
    EXPECT_EQ(entries[0].Value, "2");
    EXPECT_EQ(entries[1].Key, "record1");
    EXPECT_EQ(entries[1].Value, *file.ReadString("BirthRange", "Record1"));
    EXPECT_EQ(entries[2].Value, "second");
    // A section that is not there gives an empty list, not an error.
    EXPECT_TRUE(ProfileFile::FromBytes("[A]\nx=1\n").ReadSection("B").empty());
}

TEST(ProfileRead, thousands_of_sections_still_find_the_last_one)
{
    std::string text;
    // Each section takes about 119 bytes, so the text comes to nearly 600,000 bytes, and the
    // wanted section is the very last.
    for (int i = 0; i < 5000; ++i)
        text += "[Section" + std::to_string(i) + "]\nKey=" + std::string(100, 'v') + "\n";
    text += "[TViewLogFm]\nShowCmd=3\n";
    // The lower-case names also check that matching ignores case at the far end of a large file.
    // The default 0 differs from the stored 3, so a miss would show.
    EXPECT_EQ(ProfileFile::FromBytes(text).ReadInteger("tviewlogfm", "showcmd", 0), 3);
}

// ---- Writing ---------------------------------------------------------------

struct WriteCase {
    const char* name;
    // The whole text before and after the write. Comparing all of it shows any change to lines
    // that the write should have left alone.
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, changes_only_its_key)
{
    const auto& c = GetParam();
    auto file = ProfileFile::FromBytes(c.before);
    file.WriteString(c.section, c.key, c.value);
    // The write changes the text in memory, and Bytes gives that text back whole.
    EXPECT_EQ(file.Bytes(), c.after);
}

// A value that already has a matching pair of quotes gets one more pair, because reading strips
// one: "x" is stored as ""x"" and comes back as "x". A lone quote is no pair and needs none. In
// a\r\nb both the CR and the LF turn into a blank, hence the two blanks in the result, since a
// line break would end the value and start a new line.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    testing::Values(
        WriteCase{"empty_file_gets_section_and_key", "", "TViewLogFm", "FormVersion", "0",
                  "[TViewLogFm]\nFormVersion=0\n"},
        WriteCase{"new_section_goes_to_end_of_file", "[A]\nK=1\n", "B", "K", "2", "[A]\nK=1\n[B]\nK=2\n"},
        WriteCase{"new_key_goes_to_end_of_its_section", "[A]\nK=1\n[B]\nK=2\n", "a", "L", "3",
                  "[A]\nK=1\nL=3\n[B]\nK=2\n"},
        WriteCase{"new_key_goes_before_blank_lines_that_part_sections", "[A]\nK=1\n\n[B]\n", "A", "L", "3",
                  "[A]\nK=1\nL=3\n\n[B]\n"},
        WriteCase{"existing_key_is_replaced_in_place_keeping_its_spelling", "[A]\nshowcmd=1\nK=1\n", "A",
                  "ShowCmd", "3", "[A]\nshowcmd=3\nK=1\n"},
        WriteCase{"empty_value_is_written", "", "S", "Birth_Text", "", "[S]\nBirth_Text=\n"},
        WriteCase{"double_quoted_value_gets_one_more_pair", "", "S", "K", "\"x\"", "[S]\nK=\"\"x\"\"\n"},
        WriteCase{"single_quoted_value_gets_double_quotes", "", "S", "K", "'x'", "[S]\nK=\"'x'\"\n"},
        WriteCase{"value_with_one_quote_is_written_as_is", "", "S", "K", "\"x", "[S]\nK=\"x\n"},
        WriteCase{"line_break_in_value_becomes_a_blank", "", "S", "K", "a\r\nb", "[S]\nK=a  b\n"},
        WriteCase{"crlf_file_is_written_with_lf_keeping_other_lines", "; note\r\n[A]\r\njunk\r\nK=1\r\n", "A",
                  "K", "2", "; note\n[A]\njunk\nK=2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWrite, integers_are_written_in_decimal)
{
    auto file = ProfileFile::FromBytes("");
    file.WriteInteger("S", "Left", -12);
    // Written in decimal however the number was spelled in the source: 0x20 comes out as 32.
    file.WriteInteger("S", "Top", 0x20);
    EXPECT_EQ(file.Bytes(), "[S]\nLeft=-12\nTop=32\n");
}

TEST(ProfileWrite, every_value_reads_back_as_written)
{
    // The values that quoting and parsing could spoil: empty, lone and paired quotes, a mismatched
    // pair, an equals sign and text that looks like a section header.
    for (const std::string value : {"", "\"", "'", "\"\"", "\"x\"", "'x'", "\"x'", "a=b", "Abt", "[x]"}) {
        auto file = ProfileFile::FromBytes("");
        file.WriteString("S", "K", value);
        // The bytes are parsed afresh, so the value has to survive in the text itself. The value
        // is added to the message, since the loop would otherwise not say which one failed.
        EXPECT_EQ(ProfileFile::FromBytes(file.Bytes()).ReadString("S", "K"), value) << value;
    }
}

} // namespace
} // namespace chronika
