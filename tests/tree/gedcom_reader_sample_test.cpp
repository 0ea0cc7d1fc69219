// SPDX-License-Identifier: GPL-3.0-or-later
// A real tree: Gramps' example sample.ged (see data/NOTICE), read from its
// file as the check command reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/failure.h"
#include "tests/tree/gedcom_text.h"
#include "tree/gedcom_reader.h"

namespace chronika::tree {
namespace {

using testing::EventTags;
using Strings = std::vector<std::string>;

// Checks the tree built from one genuine file against counts, names, dates and line numbers taken
// from that file, so a change to the data file means changing the numbers here. The tests share
// only this path and the lookup below; each reads for itself, so their order doesn't matter.
// Inside a tree, people and families refer to one another by index, and stored text is turned back
// into characters through tree.Text.
const std::filesystem::path Sample = std::filesystem::path(CHRONIKA_TREE_TEST_DATA) / "sample.ged";

// Scans in file order and returns the first match, or nullptr if there is none. The xref is given
// without its @ signs: "I37" finds the record "0 @I37@ INDI". The pointer leads into tree.People,
// so it holds only while that tree lives unchanged.
const Person* Find(const FamilyTree& tree, std::string_view xref)
{
    for (const Person& person : tree.People) {
        if (tree.Text(person.Xref) == xref) {
            return &person;
        }
    }
    return nullptr;
}

TEST(ReaderSample, reads_every_person_and_family_of_gramps_sample)
{
    const FamilyTree tree = ReadFamilyTreeFile(Sample);
    // grep -c '^0 @[^@]*@ INDI' sample.ged: 42; grep -c '^0 @[^@]*@ FAM' sample.ged: 15
    EXPECT_EQ(tree.People.size(), 42U);
    EXPECT_EQ(tree.Families.size(), 15U);
    EXPECT_EQ(tree.Version, GedcomVersion::V551); // 2 VERS 5.5
    EXPECT_EQ(tree.Encoding, TreeEncoding::Utf8);
    EXPECT_EQ(tree.Ending, LineEnding::Lf);
    // The message is evaluated only when the check fails, so Notices[0] is never touched on an
    // empty list.
    EXPECT_TRUE(tree.Notices.empty()) << tree.Notices[0].Message;
    // grep -c '^1 CHIL' sample.ged: 26
    std::size_t children = 0;
    // Sums links, not distinct people: a child listed in two families would count twice, just as
    // grep counts its CHIL lines.
    for (const Family& family : tree.Families) {
        children += family.ChildCount;
    }
    EXPECT_EQ(children, 26U);
}

TEST(ReaderSample, reads_named_people_with_their_events)
{
    const FamilyTree tree = ReadFamilyTreeFile(Sample);

    const Person* edwin = Find(tree, "I37");
    // ASSERT ends the test here; EXPECT would go on to dereference a null pointer.
    ASSERT_NE(edwin, nullptr);
    EXPECT_EQ(tree.Text(edwin->Name), "Edwin Michael /Smith/");
    EXPECT_EQ(edwin->Line, 530U);
    // BIRT, OCCU with only an AGE, EDUC and _DEG dated; CHAN is not an event.
    EXPECT_EQ(EventTags(tree, tree.EventsOf(*edwin)), (Strings{"BIRT", "OCCU", "EDUC", "_DEG"}));
    const auto events = tree.EventsOf(*edwin);
    EXPECT_EQ(tree.Text(events[0].Date), "24 MAY 1961");
    // The occupation has no DATE of its own, so the birth's date before it must not carry over.
    EXPECT_TRUE(events[1].Date.IsEmpty());
    EXPECT_EQ(tree.Text(events[1].Age), "23");
    EXPECT_EQ(events[1].AgeLine, 542U);
    EXPECT_EQ(tree.Text(events[2].Date), "BET 1979 AND 1984");
    ASSERT_EQ(tree.FamiliesAsChild(*edwin).size(), 1U);
    // FamiliesAsChild yields positions in tree.Families, hence the second lookup to reach the
    // xref.
    EXPECT_EQ(tree.Text(tree.Families[tree.FamiliesAsChild(*edwin)[0]].Xref), "F12");
    ASSERT_EQ(tree.FamiliesAsSpouse(*edwin).size(), 1U);
    EXPECT_EQ(tree.Text(tree.Families[tree.FamiliesAsSpouse(*edwin)[0]].Xref), "F13");
    // Its record ends where the next begins (line 555, 0 @I38@ INDI).
    EXPECT_EQ(tree.People[edwin - tree.People.data() + 1].Line, 555U);

    const Person* hans = Find(tree, "I10");
    ASSERT_NE(hans, nullptr);
    EXPECT_EQ(tree.Text(hans->Name), "Hans Peter /Smith/");
    EXPECT_EQ(EventTags(tree, tree.EventsOf(*hans)), (Strings{"BIRT", "DEAT"}));
    EXPECT_EQ(tree.Text(tree.EventsOf(*hans)[1].Date), "29 JAN 1977");
    EXPECT_EQ(tree.FamiliesAsSpouse(*hans).size(), 2U); // F9 and F14

    // F5: Herman Julius Nielsen and Astrid Shermanna Augusta Smith, married 30 NOV 1912.
    const Family& f5 = tree.Families[std::distance(
        tree.Families.begin(), std::find_if(tree.Families.begin(), tree.Families.end(),
                                            [&](const Family& f) { return tree.Text(f.Xref) == "F5"; }))];
    EXPECT_EQ(tree.Text(tree.People[f5.Husband].Name), "Herman Julius /Nielsen/");
    EXPECT_EQ(tree.Text(tree.People[f5.Wife].Name), "Astrid Shermanna Augusta /Smith/");
    ASSERT_EQ(f5.EventCount, 1U);
    EXPECT_EQ(tree.Text(tree.EventsOf(f5)[0].Tag), "MARR");
    EXPECT_EQ(tree.Text(tree.EventsOf(f5)[0].Date), "30 NOV 1912");
    EXPECT_EQ(tree.EventsOf(f5)[0].DateLine, 833U);
}

TEST(ReaderSample, reading_the_file_and_its_bytes_give_one_tree)
{
    const FamilyTree fromFile = ReadFamilyTreeFile(Sample);
    std::string bytes;
    {
        // Binary mode keeps line endings as stored, where text mode could translate them on some
        // platforms.
        std::FILE* file = std::fopen(Sample.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[4096];
        // The last block is usually short, so only the bytes read are appended: 5000 bytes would
        // arrive as 4096, then 904, then 0, which ends the loop.
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, read);
        }
        std::fclose(file);
    }
    const FamilyTree fromBytes = ReadFamilyTreeBytes(bytes);
    EXPECT_EQ(fromFile.Pool, fromBytes.Pool);
    ASSERT_EQ(fromFile.People.size(), fromBytes.People.size());
    EXPECT_EQ(fromFile.People.back().RecordEnd, fromBytes.People.back().RecordEnd);
    EXPECT_EQ(fromFile.Links, fromBytes.Links);
}

TEST(ReaderSample, a_file_that_cannot_be_opened_is_a_failure_naming_it)
{
    try {
        ReadFamilyTreeFile(Sample.parent_path() / "no-such-tree.ged");
        // Reached only if the read returns without throwing.
        FAIL() << "read";
    } catch (const Failure& failure) {
        // The two fragments leave open the directory before the file name and the reason after the
        // colon, which depend on the machine.
        EXPECT_NE(std::string(failure.what()).find("cannot open '"), std::string::npos);
        EXPECT_NE(std::string(failure.what()).find("no-such-tree.ged': "), std::string::npos);
    }
}

} // namespace
} // namespace chronika::tree
