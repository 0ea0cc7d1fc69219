// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile and broken files: the reader refuses what is not GEDCOM with a
// clear message and reads the rest of a damaged tree with notices, never
// crashing and never slowing down more than linearly. The sizes are small
// enough for a unit test, large enough that quadratic work would show as a
// hang (200,000 children or CONC lines, a 10 MB line).
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "calendar/failure.h"
#include "tests/tree/gedcom_text.h"
#include "tree/gedcom_reader.h"

namespace chronika::tree {
namespace {

using testing::Gedcom;

// Feeds the reader text that is not GEDCOM, damaged trees and very large input, and checks the
// refusal, the notices and what is still read. FailureOf turns a refusal into its message so that
// tests can compare it as a string; the other tests read the tree directly. Progress and Cancel,
// passed in TreeReadOptions, show how far a read got and stop it midway. Random input comes from
// fixed seeds, so a failure can be repeated.
std::string FailureOf(std::string_view bytes)
{
    try {
        // The tree is dropped, as only the outcome counts. An exception that is not a Failure
        // leaves this function and fails the test.
        ReadFamilyTreeBytes(bytes);
    } catch (const Failure& failure) {
        return failure.what();
    }
    // Differs from the expected messages, so a text that is read by mistake fails the comparison
    // and shows why.
    return "(read)";
}

TEST(ReaderHostile, what_is_not_gedcom_is_refused_with_a_clear_message)
{
    // The standard fixes the output of mt19937 for a seed, so these bytes are the same on all
    // platforms.
    std::mt19937 random(23);
    std::string binary = "\x7F"
                         "ELF";
    for (int i = 0; i < 100000; ++i) {
        binary += static_cast<char>(random() & 0xFF);
    }
    EXPECT_EQ(FailureOf(binary), "the text is not a GEDCOM file: it does not begin with 0 HEAD");
    EXPECT_EQ(FailureOf("name,born\nAnn,1800\n"),
              "the text is not a GEDCOM file: it does not begin with 0 HEAD");
    // The tag must be HEAD as a whole; beginning with it is not enough.
    EXPECT_EQ(FailureOf("0 HEADER\n"), "the text is not a GEDCOM file: it does not begin with 0 HEAD");
    // The length of 7 keeps the NUL in the string; without it the text would end at HEAD.
    EXPECT_EQ(FailureOf(std::string("0 HEAD\0", 7)),
              "the text is not a GEDCOM file: it does not begin with 0 HEAD");
    EXPECT_EQ(FailureOf(""), "the text is not a GEDCOM file: it is empty");
    // A byte-order mark and blank lines alone count as empty, so the message is the one for an
    // empty file.
    EXPECT_EQ(FailureOf("\xEF\xBB\xBF\n  \r\n"), "the text is not a GEDCOM file: it is empty");
    // A UTF-16 file without its byte-order mark is not read as one.
    EXPECT_EQ(FailureOf(testing::Utf16("0 HEAD\n", false)),
              "the text is not a GEDCOM file: it does not begin with 0 HEAD");
}

// Neither input holds a line break, so a reader that waited for the end of the first line would go
// through all 50 MB before refusing. Progress shows how far it went.
TEST(ReaderHostile, a_binary_file_is_refused_from_its_first_bytes_not_after_its_first_line)
{
    const std::string zeros(50'000'000, '\0');
    // HEAP differs from HEAD only in its last letter, so the refusal has to come from the decoded
    // text, not from the first byte.
    const std::string utf16 = "\xFF\xFE" + testing::Utf16("0 HEAP", false) + std::string(50'000'000, 'x');
    // Pointers keep the two 50 MB strings from being copied into the list.
    for (const std::string* bytes : {&zeros, &utf16}) {
        // Stays 0 if the refusal comes before any progress is told, which also meets the limit
        // below.
        std::uint64_t read = 0;
        TreeReadOptions options;
        options.Progress = [&read](std::uint64_t bytesRead, std::uint64_t) { read = bytesRead; };
        EXPECT_THROW(ReadFamilyTreeBytes(*bytes, options), Failure);
        EXPECT_LT(read, 1'000'000U);
    }
}

TEST(ReaderHostile, blank_lines_and_blanks_before_the_header_are_passed_by)
{
    const FamilyTree tree = ReadFamilyTreeBytes("\xEF\xBB\xBF\r\n   0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
    EXPECT_EQ(tree.Encoding, TreeEncoding::Utf8Bom);
    EXPECT_EQ(tree.Ending, LineEnding::CrLf);
    EXPECT_EQ(tree.People.size(), 1U);
}

// A good header commits the reader to the file: what follows it may give notices but must not
// throw.
TEST(ReaderHostile, a_file_that_turns_to_binary_after_its_header_gives_notices_and_ends)
{
    std::mt19937 random(7);
    std::string bytes = Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann"});
    for (int i = 0; i < 2'000'000; ++i) {
        bytes += static_cast<char>(random() & 0xFF);
    }
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);
    // At least one, since random bytes may happen to form another record.
    ASSERT_GE(tree.People.size(), 1U);
    EXPECT_EQ(tree.Text(tree.People[0].Name).substr(0, 3), "Ann");
    EXPECT_FALSE(tree.Notices.empty());
    EXPECT_LE(tree.Notices.size(), 10001U); // listed one by one up to a limit, then counted
}

// The limit takes away a line's value, not its place: the line still counts in the numbering and
// its bytes in the record ends, with all three kinds of break.
TEST(ReaderHostile, a_10_mb_line_is_passed_by_with_a_notice_and_the_rest_is_read)
{
    for (const std::string_view ending : {"\n", "\r\n", "\r"}) {
        const std::string longNote = "1 NOTE " + std::string(10'000'000, 'x');
        const std::string longName = "1 NAME " + std::string(3'000'000, 'y');
        const std::string bytes = Gedcom(
            {"0 HEAD", "0 @I1@ INDI", longNote, "1 BIRT", "2 DATE 1800", "0 @I2@ INDI", longName, "0 TRLR"},
            ending);
        const FamilyTree tree = ReadFamilyTreeBytes(bytes);
        ASSERT_EQ(tree.People.size(), 2U);
        ASSERT_EQ(tree.People[0].EventCount, 1U);
        EXPECT_EQ(tree.EventsOf(tree.People[0])[0].Line, 4U);
        EXPECT_EQ(tree.Text(tree.EventsOf(tree.People[0])[0].Date), "1800");
        EXPECT_EQ(tree.People[0].RecordEnd, bytes.find("0 @I2@"));
        EXPECT_EQ(tree.People[1].RecordEnd, bytes.find("0 TRLR"));
        // A name that is too long is left empty, not cut to the limit.
        EXPECT_TRUE(tree.People[1].Name.IsEmpty());
        ASSERT_EQ(tree.Notices.size(), 2U);
        EXPECT_EQ(tree.Notices[0].Line, 3U);
        EXPECT_EQ(tree.Notices[0].Message, "the line is longer than 1 MiB; its value is passed by");
        EXPECT_EQ(tree.Notices[1].Line, 7U);
    }
}

TEST(ReaderHostile, a_line_just_under_the_limit_is_kept_whole)
{
    // The 7 characters before the value and 1,048,568 after them make 1,048,575, one byte under 1
    // MiB.
    const std::string note = "1 NOTE " + std::string((1 << 20) - 8, 'x');
    ASSERT_LT(note.size(), std::size_t{1} << 20);
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", note, "1 NAME Ann", "0 TRLR"}));
    EXPECT_TRUE(tree.Notices.empty());
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann");
}

// The xrefs start at I0, so the number in an xref is also the person's index, and the last child
// must be 199,999.
TEST(ReaderHostile, a_family_of_200000_children_links_each_once)
{
    constexpr int Children = 200'000;
    std::string bytes = "0 HEAD\n";
    for (int i = 0; i < Children; ++i) {
        bytes += "0 @I" + std::to_string(i) + "@ INDI\n";
    }
    bytes += "0 @F1@ FAM\n";
    for (int i = 0; i < Children; ++i) {
        bytes += "1 CHIL @I" + std::to_string(i) + "@\n";
    }
    bytes += "0 TRLR\n";
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);
    EXPECT_TRUE(tree.Notices.empty());
    ASSERT_EQ(tree.Families[0].ChildCount, static_cast<std::uint32_t>(Children));
    EXPECT_EQ(tree.ChildrenOf(tree.Families[0])[Children - 1], static_cast<std::uint32_t>(Children - 1));
    for (const Person& person : tree.People) {
        // ASSERT stops at the first wrong person instead of reporting up to 200,000 of them.
        ASSERT_EQ(tree.FamiliesAsChild(person).size(), 1U);
    }
}

TEST(ReaderHostile, one_child_listed_200000_times_is_linked_once_and_the_notices_are_counted)
{
    std::string bytes = "0 HEAD\n0 @I1@ INDI\n0 @F1@ FAM\n";
    for (int i = 0; i < 200'000; ++i) {
        bytes += "1 CHIL @I1@\n";
    }
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);
    EXPECT_EQ(tree.Families[0].ChildCount, 1U);
    ASSERT_EQ(tree.Notices.size(), 10001U);
    EXPECT_EQ(tree.Notices[0].Line, 5U);
    EXPECT_EQ(tree.Notices.back().Message,
              "189999 more lines and links were passed by, not listed one by one");
    EXPECT_EQ(tree.Notices.back().Line, 200'003U);
}

// The name would be 1 + 2 * 200,000 bytes. It is cut at 4096, inside a CONC value: a, 2047 times
// bc, then a b. The whole chain gives one notice, at the NAME line.
TEST(ReaderHostile, a_200000_deep_conc_chain_keeps_a_name_of_4096_bytes_and_passes_notes_by)
{
    std::string bytes = "0 HEAD\n0 @I1@ INDI\n1 NAME a\n";
    for (int i = 0; i < 200'000; ++i) {
        bytes += "2 CONC bc\n";
    }
    bytes += "1 NOTE n\n";
    for (int i = 0; i < 200'000; ++i) {
        bytes += "2 CONC note\n";
    }
    bytes += "1 BIRT\n2 DATE 1800\n0 TRLR\n";
    const FamilyTree tree = ReadFamilyTreeBytes(bytes);
    EXPECT_EQ(tree.Text(tree.People[0].Name).size(), 4096U);
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Line, 3U);
    EXPECT_EQ(tree.Notices[0].Message,
              "the NAME with its continuations is longer than 4096 bytes; the rest is passed by");
    EXPECT_EQ(tree.People[0].EventCount, 1U);
    // The pool holds the name and a few short texts, so the note and its continuations cannot have
    // been stored in it.
    EXPECT_LT(tree.Pool.size(), 4200U);
}

TEST(ReaderHostile, a_cancelled_read_stops_with_its_own_exception)
{
    std::string bytes = "0 HEAD\n";
    while (bytes.size() < 12'000'000) {
        bytes += "0 @I1@ INDI\n1 NAME Ann\n";
    }
    std::atomic<bool> cancel{false};
    std::vector<std::uint64_t> told;
    TreeReadOptions options;
    // The options hold only a pointer, so the flag must outlive the read.
    options.Cancel = &cancel;
    options.Progress = [&](std::uint64_t read, std::uint64_t total) {
        EXPECT_EQ(total, 12'000'000U + (bytes.size() - 12'000'000));
        told.push_back(read);
        // Set from within the read, so a later look at the flag has to stop it before the
        // 12,000,004 bytes are through.
        cancel = read >= 8'000'000;
    };
    EXPECT_THROW(ReadFamilyTreeBytes(bytes, options), TreeReadCancelled);
    ASSERT_GE(told.size(), 2U);
    EXPECT_LT(told.back(), bytes.size());
}

TEST(ReaderHostile, progress_is_told_piece_by_piece_up_to_the_whole_file)
{
    std::string bytes = "0 HEAD\n";
    while (bytes.size() < 10'000'000) {
        bytes += "0 @I1@ INDI\n1 NAME Ann\n";
    }
    std::vector<std::uint64_t> told;
    TreeReadOptions options;
    options.Progress = [&](std::uint64_t read, std::uint64_t) { told.push_back(read); };
    ReadFamilyTreeBytes(bytes, options);
    // Three calls at least show that progress comes during the read and not only at its end.
    ASSERT_GE(told.size(), 3U);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), bytes.size());
}

} // namespace
} // namespace chronika::tree
