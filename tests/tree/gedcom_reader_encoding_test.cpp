// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's encodings and line endings: each the way real files come,
// the names decoded to UTF-8 and each record's end counted in the file's own
// bytes (where the annotated copy adds its lines).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/tree/gedcom_text.h"
#include "tree/gedcom_reader.h"

namespace chronika::tree {
namespace {

using testing::Gedcom;
using testing::Utf16;

// Builds small GEDCOM files in memory, reads them with ReadFamilyTreeBytes and compares the tree
// with what was written. An encoding case supplies a header, one name line and a byte-order mark;
// Encoded lays the text out as bytes or UTF-16, and the mark goes in front afterwards. An ending
// case puts one text together with LF, CR LF or CR. Expected record ends are searched for in the
// finished bytes, so they are file offsets, not offsets in the decoded text.
enum class Form { Bytes, Utf16LE, Utf16BE };

// One row of the encoding table. Version, Char and NameLine are parts of the text, Bom and Written
// say how it becomes bytes, and the last three fields are what the reader must report.
struct EncodingCase {
    const char* Case;
    // Raw bytes put before the encoded text as they are, empty for none. They are not passed
    // through Encoded, so a UTF-16 row spells its mark in its own byte order.
    std::string_view Bom;
    Form Written;
    std::string_view Version;
    std::string_view Char;     // the header's CHAR line, or empty
    // With Form::Bytes these bytes reach the reader unchanged, so the ANSEL and Windows-1252 rows
    // spell their letters as hex escapes. With the UTF-16 forms the text must be UTF-8.
    std::string_view NameLine; // as the file holds it (before UTF-16)
    TreeEncoding Encoding;
    GedcomVersion ReadVersion;
    std::string_view Read; // the name as read, UTF-8
};

// Turns text into the bytes of the given form, without a byte-order mark. The test uses it both to
// write the file and to build the search key for the record's end, so the two agree.
std::string Encoded(Form form, std::string_view text)
{
    switch (form) {
    case Form::Utf16LE:
        return Utf16(text, false);
    case Form::Utf16BE:
        return Utf16(text, true);
    case Form::Bytes:
        break;
    }
    return std::string(text);
}

class ReaderEncoding : public ::testing::TestWithParam<EncodingCase> {};

// The header, the person and the event are the same in all rows; only the encoding, the version
// and the name differ. A row without Char leaves the CHAR line out altogether.
TEST_P(ReaderEncoding, reads_the_name_in_utf8_and_ends_the_record_at_its_own_bytes)
{
    const EncodingCase& c = GetParam();
    std::string text = "0 HEAD\n1 GEDC\n2 VERS " + std::string(c.Version) + "\n";
    if (!c.Char.empty()) {
        text += std::string(c.Char) + "\n";
    }
    text += "0 @I1@ INDI\n" + std::string(c.NameLine) + "\n1 BIRT\n2 DATE 1 JAN 1800\n0 TRLR\n";
    // The mark is joined after encoding; put into the text before, it would itself be turned into
    // UTF-16.
    const std::string bytes = std::string(c.Bom) + Encoded(c.Written, text);

    const FamilyTree tree = ReadFamilyTreeBytes(bytes);

    EXPECT_EQ(tree.Encoding, c.Encoding);
    EXPECT_EQ(tree.Version, c.ReadVersion);
    EXPECT_EQ(tree.Ending, LineEnding::Lf);
    // An ASSERT, because the lines below index People[0].
    ASSERT_EQ(tree.People.size(), 1U);
    EXPECT_EQ(tree.Text(tree.People[0].Name), c.Read);
    EXPECT_EQ(tree.Text(tree.People[0].Xref), "I1");
    ASSERT_EQ(tree.People[0].EventCount, 1U);
    EXPECT_EQ(tree.Text(tree.EventsOf(tree.People[0])[0].Date), "1 JAN 1800");
    // The record ends where the next one starts, with the mark counted. In the gedcom_7_0_x row: 3
    // bytes of mark, 31 - 3 = 28 of header, 12 for the INDI line, 12 for the name (ë takes two), 7
    // and 18 for the event, so 80.
    EXPECT_EQ(tree.People[0].RecordEnd, bytes.find(Encoded(c.Written, "0 TRLR")));
    // The streamed Notices[0] is evaluated only when the check fails, and then there is a notice
    // to show.
    EXPECT_TRUE(tree.Notices.empty()) << tree.Notices[0].Message;
}

// Case becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. Some literals are cut after a hex escape because a following e, a or c would be
// read as more hex digits. In ansel_two_marks_keep_their_order, E8 E5 a comes out as a, CC 88, CC
// 84: the letter first, then the marks in file order.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReaderEncoding,
    ::testing::Values(
        EncodingCase{"utf8_without_bom", "", Form::Bytes, "5.5.1", "1 CHAR UTF-8", "1 NAME Renée /Østergård/",
                     TreeEncoding::Utf8, GedcomVersion::V551, "Renée /Østergård/"},
        EncodingCase{"utf8_with_bom", "\xEF\xBB\xBF", Form::Bytes, "5.5.1", "1 CHAR UTF-8",
                     "1 NAME Renée /Østergård/", TreeEncoding::Utf8Bom, GedcomVersion::V551,
                     "Renée /Østergård/"},
        EncodingCase{"gedcom_7_is_utf8_without_char", "", Form::Bytes, "7.0", "", "1 NAME Zoë /Ødegaard/",
                     TreeEncoding::Utf8, GedcomVersion::V7, "Zoë /Ødegaard/"},
        EncodingCase{"gedcom_7_0_x", "\xEF\xBB\xBF", Form::Bytes, "7.0.14", "", "1 NAME Zoë",
                     TreeEncoding::Utf8Bom, GedcomVersion::V7, "Zoë"},
        EncodingCase{"gedcom_5_5", "", Form::Bytes, "5.5", "1 CHAR UTF-8", "1 NAME Ann", TreeEncoding::Utf8,
                     GedcomVersion::V551, "Ann"},
        EncodingCase{"unicode_with_an_8_bit_file_is_utf8", "", Form::Bytes, "5.5.1", "1 CHAR UNICODE",
                     "1 NAME Renée", TreeEncoding::Utf8, GedcomVersion::V551, "Renée"},
        EncodingCase{"utf16_little_endian", "\xFF\xFE", Form::Utf16LE, "5.5.1", "1 CHAR UNICODE",
                     "1 NAME Renée /Östra/ \xF0\x9D\x94\x84", TreeEncoding::Utf16LE, GedcomVersion::V551,
                     "Renée /Östra/ \xF0\x9D\x94\x84"},
        EncodingCase{"utf16_big_endian", "\xFE\xFF", Form::Utf16BE, "5.5.1", "1 CHAR UNICODE",
                     "1 NAME Renée /Östra/ \xF0\x9D\x94\x84", TreeEncoding::Utf16BE, GedcomVersion::V551,
                     "Renée /Östra/ \xF0\x9D\x94\x84"},
        // ANSEL: the mark before its letter, one or two of them, and a spacing letter.
        EncodingCase{"ansel_mark_goes_after_its_letter", "", Form::Bytes, "5.5.1", "1 CHAR ANSEL",
                     "1 NAME Ren\xE2"
                     "ee /\xA2stergaard/",
                     TreeEncoding::Ansel, GedcomVersion::V551,
                     "Rene\xCC\x81"
                     "e /Østergaard/"},
        EncodingCase{"ansel_two_marks_keep_their_order", "", Form::Bytes, "5.5.1", "1 CHAR ANSEL",
                     "1 NAME \xE8\xE5"
                     "a \xF0"
                     "c \xB1"
                     "odz",
                     TreeEncoding::Ansel, GedcomVersion::V551, "a\xCC\x88\xCC\x84 c\xCC\xA7 łodz"},
        EncodingCase{"ansi_is_windows_1252", "", Form::Bytes, "5.5.1", "1 CHAR ANSI",
                     "1 NAME Ren\xE9"
                     "e /\x8Aimek/",
                     TreeEncoding::Latin1, GedcomVersion::V551, "Renée /Šimek/"},
        EncodingCase{"latin1", "", Form::Bytes, "5.5.1", "1 CHAR ISO-8859-1", "1 NAME \xD8ster \xDF",
                     TreeEncoding::Latin1, GedcomVersion::V551, "Øster ß"},
        EncodingCase{"latin1_in_lower_case", "", Form::Bytes, "5.5.1", "1 CHAR latin1", "1 NAME J\xF6rg",
                     TreeEncoding::Latin1, GedcomVersion::V551, "Jörg"}),
    [](const auto& info) { return std::string(info.param.Case); });

// E9 followed by a plain e is no UTF-8 sequence, so that one byte is replaced and the rest of the
// name stays.
TEST(ReaderEncoding, bytes_that_are_no_utf8_read_as_replacement_characters_with_a_notice)
{
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI",
                                                        "1 NAME Ren\xE9"
                                                        "e",
                                                        "0 TRLR"}));
    ASSERT_EQ(tree.People.size(), 1U);
    // EF BF BD is U+FFFD in UTF-8, so the five bytes of the name become seven.
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ren\xEF\xBF\xBD"
                                              "e");
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Line, 4U);
    EXPECT_NE(tree.Notices[0].Message.find("U+FFFD"), std::string::npos);
}

// An unknown CHAR value does not stop the read; the notice quotes the value and the person is
// still there.
TEST(ReaderEncoding, an_unknown_character_set_is_read_as_utf8_with_a_notice)
{
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "1 CHAR IBMPC", "0 @I1@ INDI", "1 NAME Ann", "0 TRLR"}));
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_NE(tree.Notices[0].Message.find("'IBMPC' is not known"), std::string::npos);
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann");
}

struct EndingCase {
    const char* Name;
    // Put after each line by Gedcom, the last one included; its size also enters the expected
    // record end.
    std::string_view Break;
    LineEnding Ending;
};

class ReaderEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ReaderEnding, splits_the_lines_and_ends_each_record_after_its_last_break)
{
    const EndingCase& c = GetParam();
    const std::string bytes =
        Gedcom({"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "0 @I1@ INDI", "  1 NAME Ann /Lee/", "\t1 BIRT",
                "    2 DATE 2 FEB 1802", "", "0 @I2@ INDI", "1 NAME Bo", "0 TRLR"},
               c.Break);
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);

    EXPECT_EQ(tree.Ending, c.Ending);
    ASSERT_EQ(tree.People.size(), 2U);
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann /Lee/");
    EXPECT_EQ(tree.People[0].Line, 4U);
    EXPECT_EQ(tree.People[1].Line, 9U);
    ASSERT_EQ(tree.People[0].EventCount, 1U);
    EXPECT_EQ(tree.EventsOf(tree.People[0])[0].DateLine, 7U);
    // The blank line after the record is not the record's.
    EXPECT_EQ(tree.People[0].RecordEnd,
              bytes.find("2 FEB 1802") + std::string_view("2 FEB 1802").size() + c.Break.size());
    EXPECT_EQ(tree.People[1].RecordEnd, bytes.find("0 TRLR"));
    EXPECT_TRUE(tree.Notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, ReaderEnding,
                         ::testing::Values(EndingCase{"lf", "\n", LineEnding::Lf},
                                           EndingCase{"cr_lf", "\r\n", LineEnding::CrLf},
                                           EndingCase{"cr", "\r", LineEnding::Cr}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without a final break or a TRLR the end of the file closes both the line and the record, here at
// byte 29.
TEST(ReaderEnding, a_last_line_without_a_break_is_read_and_ends_its_record_at_the_file_end)
{
    const std::string bytes = "0 HEAD\n0 @I1@ INDI\n1 NAME Ann";
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);
    ASSERT_EQ(tree.People.size(), 1U);
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann");
    EXPECT_EQ(tree.People[0].RecordEnd, bytes.size());
}

TEST(ReaderEnding, a_lone_cr_in_an_lf_file_still_ends_a_line)
{
    // If the CR did not end the line, the NAME would be part of the INDI line and the person would
    // have no name.
    const FamilyTree tree = ReadFamilyTreeBytes("0 HEAD\n0 @I1@ INDI\r1 NAME Ann\n0 TRLR\n");
    EXPECT_EQ(tree.Ending, LineEnding::Lf);
    ASSERT_EQ(tree.People.size(), 1U);
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann");
}

} // namespace
} // namespace chronika::tree
