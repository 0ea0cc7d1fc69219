// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader keeps of a tree: people with their first name and dated
// events, families with their spouses, children and events, the links both
// ways; and what it notices and passes by, a line or a link at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tree/gedcom_text.h"
#include "tree/gedcom_reader.h"

namespace chronika::tree {
namespace {

using testing::EventTags;
using testing::Gedcom;
using Strings = std::vector<std::string>;

// Reads short GEDCOM texts and checks the people, families, events and links in the resulting
// tree, along with the notices for what was left out. Records are kept in file order and links are
// indices into People and Families, so the expected numbers follow from the order of the lines. A
// family's HUSB, WIFE and CHIL make the links in both directions; a person's FAMS and FAMC are
// only compared with them. The parameterized suites put one faulty line or link into a fixed tree
// and expect exactly one notice, with the rest read as usual.
TEST(ReaderRecords, keeps_names_dated_events_ages_and_links_of_a_5_5_1_tree)
{
    // The numbers at the right are the file's line numbers, counted from 1. The checks below use
    // them, so a line put in or taken out shifts the expected values after it.
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom({
        "0 HEAD",                        // 1
        "1 SOUR Maker",                  // 2
        "2 VERS 9.9",                    // 3  the program's version, not GEDCOM's
        "1 GEDC",                        // 4
        "2 VERS 5.5.1",                  // 5
        "1 CHAR UTF-8",                  // 6
        "0 @I1@ INDI",                   // 7
        "1 NAME John /Smi",              // 8
        "2 CONC th/",                    // 9
        "1 NAME Johnny /Smith/",         // 10 a second name: not kept
        "1 SEX M",                       // 11
        "1 BIRT",                        // 12
        "2 DATE ABT 1800",               // 13
        "2 PLAC Here",                   // 14
        "1 _MILT",                       // 15
        "2 DATE 1820",                   // 16
        "1 CENS",                        // 17
        "2 DATE 30 MAR 1851",            // 18
        "2 AGE 50y",                     // 19
        "1 RESI",                        // 20 no date: no event
        "2 PLAC Nowhere",                // 21
        "1 CHAN",                        // 22 the record's editing: no event
        "2 DATE 1 JAN 2000",             // 23
        "1 NOTE mail john@@example.org", // 24
        "2 CONT more",                   // 25
        "1 _CUSTOM x",                   // 26
        "2 _DEEPER y",                   // 27
        "1 FAMS @F1@",                   // 28
        "0 @I2@ INDI",                   // 29
        "1 NAME Mary @@ Home /Jones/",   // 30
        "1 DEAT",                        // 31
        "2 AGE 80y",                     // 32
        "2 DATE 1880",                   // 33
        "0 @I3@ INDI",                   // 34
        "1 NAME Tom",                    // 35
        "2 CONT /Smith/",                // 36
        "0 @F1@ FAM",                    // 37
        "1 HUSB @I1@",                   // 38
        "1 WIFE @I2@",                   // 39
        "1 CHIL @I3@",                   // 40
        "1 MARR",                        // 41
        "2 DATE 1825",                   // 42
        "2 HUSB",                        // 43
        "3 AGE 25y",                     // 44
        "2 WIFE",                        // 45
        "3 AGE 20y",                     // 46
        "1 _UNKNOWN thing",              // 47
        "0 @S1@ SOUR",                   // 48
        "1 TITL A source",               // 49
        "2 CONC continued",              // 50
        "0 TRLR",                        // 51
    }));

    EXPECT_EQ(tree.Version, GedcomVersion::V551);
    // The streamed Notices[0] is evaluated only on failure, when there is one. The custom tags,
    // the note and the source record are left out of the tree without a notice.
    EXPECT_TRUE(tree.Notices.empty()) << tree.Notices[0].Message;
    ASSERT_EQ(tree.People.size(), 3U);
    ASSERT_EQ(tree.Families.size(), 1U);

    const Person& john = tree.People[0];
    EXPECT_EQ(tree.Text(john.Xref), "I1");
    // CONC joins its value with nothing between: John /Smi and th/ give John /Smith/. The second
    // NAME is not added to it.
    EXPECT_EQ(tree.Text(john.Name), "John /Smith/");
    EXPECT_EQ(john.Line, 7U);
    // An event needs a DATE under it, whatever its tag: _MILT has one and is kept, RESI has none
    // and is not. CHAN is left out in spite of its date.
    EXPECT_EQ(EventTags(tree, tree.EventsOf(john)), (Strings{"BIRT", "_MILT", "CENS"}));
    const TreeEvent& census = tree.EventsOf(john)[2];
    EXPECT_EQ(tree.Text(census.Date), "30 MAR 1851");
    EXPECT_EQ(tree.Text(census.Age), "50y");
    // The event, its date and its age each keep their own line, here 17, 18 and 19.
    EXPECT_EQ(census.Line, 17U);
    EXPECT_EQ(census.DateLine, 18U);
    EXPECT_EQ(census.AgeLine, 19U);
    EXPECT_EQ(tree.Text(tree.EventsOf(john)[0].Date), "ABT 1800");
    EXPECT_TRUE(tree.EventsOf(john)[0].Age.IsEmpty());
    // Lines are counted from 1, so 0 stands for an age that is not there.
    EXPECT_EQ(tree.EventsOf(john)[0].AgeLine, 0U);

    const Person& mary = tree.People[1];
    // In a 5.5.1 file a doubled @ stands for one, also in the middle of a value.
    EXPECT_EQ(tree.Text(mary.Name), "Mary @ Home /Jones/");
    ASSERT_EQ(mary.EventCount, 1U);
    // Here AGE comes before DATE, so the event must take them in either order.
    EXPECT_EQ(tree.Text(tree.EventsOf(mary)[0].Age), "80y");
    EXPECT_EQ(tree.Text(tree.EventsOf(mary)[0].Date), "1880");
    // CONT starts a new line in the file; within a name it becomes one blank, where CONC would
    // give Tom/Smith/.
    EXPECT_EQ(tree.Text(tree.People[2].Name), "Tom /Smith/");
    EXPECT_EQ(tree.People[2].EventCount, 0U);

    const Family& family = tree.Families[0];
    EXPECT_EQ(tree.Text(family.Xref), "F1");
    EXPECT_EQ(family.Line, 37U);
    // Indices into People, not the numbers in the xrefs: I1 is person 0 and I2 is person 1.
    EXPECT_EQ(family.Husband, 0U);
    EXPECT_EQ(family.Wife, 1U);
    EXPECT_EQ(std::vector<std::uint32_t>(tree.ChildrenOf(family).begin(), tree.ChildrenOf(family).end()),
              (std::vector<std::uint32_t>{2}));
    ASSERT_EQ(family.EventCount, 1U);
    const TreeEvent& marriage = tree.EventsOf(family)[0];
    EXPECT_EQ(tree.Text(marriage.Tag), "MARR");
    EXPECT_EQ(tree.Text(marriage.Date), "1825");
    // The ages under HUSB and WIFE are kept apart from the event's own AGE and are reached through
    // the event. The pointer is null for an event without them, so it must be checked before use.
    const SpouseAges* spouses = tree.SpouseAgesOf(marriage);
    ASSERT_NE(spouses, nullptr);
    EXPECT_EQ(tree.Text(spouses->HusbandAge), "25y");
    EXPECT_EQ(tree.Text(spouses->WifeAge), "20y");
    EXPECT_EQ(spouses->HusbandAgeLine, 44U);
    EXPECT_EQ(spouses->WifeAgeLine, 46U);
    // The census has an AGE of its own, but that is the person's and makes no spouse ages.
    EXPECT_EQ(tree.SpouseAgesOf(tree.EventsOf(john)[2]), nullptr);

    // The links both ways come from the family's HUSB, WIFE and CHIL.
    ASSERT_EQ(tree.FamiliesAsSpouse(john).size(), 1U);
    // An index into Families, the counterpart of the family's Husband.
    EXPECT_EQ(tree.FamiliesAsSpouse(john)[0], 0U);
    EXPECT_EQ(tree.FamiliesAsSpouse(mary).size(), 1U);
    EXPECT_TRUE(tree.FamiliesAsChild(john).empty());
    ASSERT_EQ(tree.FamiliesAsChild(tree.People[2]).size(), 1U);
    EXPECT_EQ(tree.FamiliesAsChild(tree.People[2])[0], 0U);
    EXPECT_TRUE(tree.FamiliesAsSpouse(tree.People[2]).empty());
}

// The same doubled @ as in the 5.5.1 test, read by the rules of version 7, so the VERS line alone
// decides how a value is unescaped.
TEST(ReaderRecords, a_gedcom_7_tree_unescapes_only_a_leading_at_and_passes_void_and_no_by)
{
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom({
        "0 HEAD",
        "1 GEDC",
        "2 VERS 7.0",
        "0 @I1@ INDI",
        "1 NAME @@Home /a@@b/",
        "1 NO MARR",
        "2 DATE FROM 1900 TO 1910",
        "1 BIRT",
        "2 DATE 1 JAN 1880",
        "2 DATE 2 JAN 1880",
        "0 @F1@ FAM",
        "1 HUSB @VOID@",
        "1 CHIL @I1@",
        "0 TRLR",
    }));
    EXPECT_EQ(tree.Version, GedcomVersion::V7);
    // @VOID@ is a pointer to nothing on purpose, so unlike an xref that is not found it gives no
    // notice.
    EXPECT_TRUE(tree.Notices.empty()) << tree.Notices[0].Message;
    ASSERT_EQ(tree.People.size(), 1U);
    // Only the @@ at the very start becomes one @; the one inside the surname stays doubled.
    EXPECT_EQ(tree.Text(tree.People[0].Name), "@Home /a@@b/");
    // NO MARR says that the event did not happen, so it is no event even with a DATE under it.
    EXPECT_EQ(EventTags(tree, tree.EventsOf(tree.People[0])), (Strings{"BIRT"}));
    EXPECT_EQ(tree.Text(tree.EventsOf(tree.People[0])[0].Date), "1 JAN 1880"); // the first DATE
    // NoIndex marks an absent spouse. It must be tested for before People is indexed, since 0 is a
    // real person.
    EXPECT_EQ(tree.Families[0].Husband, NoIndex);
    EXPECT_EQ(tree.Families[0].ChildCount, 1U);
}

TEST(ReaderRecords, a_text_pool_holds_each_tag_once)
{
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "1 BIRT", "2 DATE 1800",
                                                        "0 @I2@ INDI", "1 BIRT", "2 DATE 1801", "0 TRLR"}));
    ASSERT_EQ(tree.Events.size(), 2U);
    // Both events refer to the same stored tag, so their Tag values compare equal without a look
    // at the text.
    EXPECT_EQ(tree.Events[0].Tag, tree.Events[1].Tag);
    // Tags holds event tags only: INDI and DATE also occur in the file, yet BIRT is its single
    // entry.
    EXPECT_EQ(tree.Tags.size(), 1U);
}

// The version affects how values are read, so an unknown one falls back to the 5.5.1 rules and the
// notice says so.
TEST(ReaderRecords, an_unknown_gedcom_version_is_read_as_5_5_1_with_a_notice)
{
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom({"0 HEAD", "1 GEDC", "2 VERS 4.0", "0 TRLR"}));
    EXPECT_EQ(tree.Version, GedcomVersion::V551);
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Message, "GEDCOM version '4.0' is read as 5.5.1");
}

// A line the reader cannot read, put between a person's name and birth:
// a notice names the line and the birth is still read.
struct BadLineCase {
    const char* Name;
    // A string with its own length, since the nul_byte row holds a NUL: 1 NOTE a is 8 characters,
    // and the NUL and the b make 10.
    std::string Line;
    // Compared as a whole, so a change of wording in the reader has to be made here too.
    std::string Message;
};

class ReaderBadLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(ReaderBadLine, becomes_a_notice_of_its_line_and_the_rest_is_read)
{
    const BadLineCase& c = GetParam();
    const FamilyTree tree = ReadFamilyTreeBytes(Gedcom(
        {"0 HEAD", "0 @I1@ INDI", "1 NAME Ann", c.Line, "1 BIRT", "2 DATE 1800", "0 @I2@ INDI", "0 TRLR"}));
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Line, 4U);
    EXPECT_EQ(tree.Notices[0].Message, c.Message);
    // Several rows put in a line that looks like the start of an INDI record. It must neither add
    // a third person nor close the first one's record, or the birth after it would be lost.
    ASSERT_EQ(tree.People.size(), 2U);
    EXPECT_EQ(tree.Text(tree.People[0].Name), "Ann");
    ASSERT_EQ(tree.People[0].EventCount, 1U);
    EXPECT_EQ(tree.Text(tree.EventsOf(tree.People[0])[0].Date), "1800");
}

// The names become part of the test names, so they are unique and hold only letters, digits and
// underscores. In level_jump the line before is of level 1, so 2 is the deepest level allowed and
// 3 is refused; the BIRT that follows is of level 1 again and so is not under the refused line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderBadLine,
    ::testing::Values(
        BadLineCase{"no_level", "NAME x",
                    "the line does not begin with a level number (0 to 99) and a blank; passed by"},
        BadLineCase{"level_over_99", "100 NAME x",
                    "the line does not begin with a level number (0 to 99) and a blank; passed by"},
        BadLineCase{"no_blank_after_the_level", "1NAME x",
                    "the line does not begin with a level number (0 to 99) and a blank; passed by"},
        BadLineCase{"xref_not_closed", "0 @I9 INDI",
                    "the line's cross-reference is not one (@ ... @, printable ASCII, no blank); passed by"},
        BadLineCase{"xref_empty", "0 @@ INDI",
                    "the line's cross-reference is not one (@ ... @, printable ASCII, no blank); passed by"},
        BadLineCase{"xref_with_a_blank", "0 @I 9@ INDI",
                    "the line's cross-reference is not one (@ ... @, printable ASCII, no blank); passed by"},
        BadLineCase{"xref_not_ascii", "0 @I\xC3\xA9@ INDI",
                    "the line's cross-reference is not one (@ ... @, printable ASCII, no blank); passed by"},
        BadLineCase{"no_tag", "1", "the line has no tag; passed by"},
        BadLineCase{"tag_not_ascii", "1 CHI\xE8\xE5@I9@",
                    "the line's tag holds a character that is not printable ASCII; passed by"},
        BadLineCase{"tag_with_a_control_character", "1 BI\x01RT",
                    "the line's tag holds a character that is not printable ASCII; passed by"},
        BadLineCase{"nul_byte", std::string("1 NOTE a\0b", 10), "the line holds a NUL byte; passed by"},
        BadLineCase{
            "level_jump", "3 DATE 1700",
            "level 3 under a line of level 1 is more than one deeper; passed by with the lines under it"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReaderBadLine, lines_under_a_line_refused_for_its_level_go_with_it)
{
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "1 BIRT", "3 DATE 1700", "4 CONC x",
                                    "3 TIME 12:00", "2 DATE 1800", "0 TRLR"}));
    ASSERT_EQ(tree.Notices.size(), 2U); // the two level-3 lines; not the one under them
    EXPECT_EQ(tree.Notices[0].Line, 4U);
    EXPECT_EQ(tree.Notices[1].Line, 6U);
    ASSERT_EQ(tree.People[0].EventCount, 1U);
    EXPECT_EQ(tree.Text(tree.EventsOf(tree.People[0])[0].Date), "1800");
}

// A family's links that point nowhere or twice: a notice each, the link
// passed by, never a crash.
struct LinkCase {
    const char* Name;
    std::vector<std::string> FamilyLines; // after "0 @F1@ FAM", from line 6
    std::string Message;
    // The line of the link that is passed by, which need not be the last one read.
    LineNumber Line;
    // An index into People, or NoIndex when no husband is linked; Wife works the same way.
    PersonIndex Husband;
    PersonIndex Wife;
    // Indices into People in the order of the CHIL lines, not in the order of the people.
    std::vector<std::uint32_t> Children;
};

class ReaderLinks : public ::testing::TestWithParam<LinkCase> {};

// Reads the row's family lines in one FAM record after three people without names, and expects one
// notice and the links that are left.
TEST_P(ReaderLinks, are_noticed_and_passed_by)
{
    const LinkCase& c = GetParam();
    std::string text = Gedcom({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI", "0 @F1@ FAM"});
    for (const std::string& line : c.FamilyLines) {
        text += line + "\n";
    }
    text += "0 TRLR\n";
    const FamilyTree tree = ReadFamilyTreeBytes(text);
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Message, c.Message);
    EXPECT_EQ(tree.Notices[0].Line, c.Line);
    ASSERT_EQ(tree.Families.size(), 1U);
    const Family& family = tree.Families[0];
    EXPECT_EQ(family.Husband, c.Husband);
    EXPECT_EQ(family.Wife, c.Wife);
    // Copied into a vector so that the whole list is compared at once, its order included.
    EXPECT_EQ(std::vector<std::uint32_t>(tree.ChildrenOf(family).begin(), tree.ChildrenOf(family).end()),
              c.Children);
    // The way back must agree with the family: a child that is linked lists this family once, even
    // when the file names the child twice.
    for (const std::uint32_t child : c.Children) {
        EXPECT_EQ(tree.FamiliesAsChild(tree.People[child]).size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReaderLinks,
    ::testing::Values(LinkCase{"child_to_nothing",
                               {"1 HUSB @I1@", "1 CHIL @I9@", "1 CHIL @I3@"},
                               "@F1@'s CHIL @I9@ names no person; passed by",
                               7,
                               0,
                               NoIndex,
                               {2}},
                      LinkCase{"husband_to_nothing",
                               {"1 HUSB @X@", "1 WIFE @I2@"},
                               "@F1@'s HUSB @X@ names no person; passed by",
                               6,
                               NoIndex,
                               1,
                               {}},
                      LinkCase{"child_listed_twice",
                               {"1 CHIL @I3@", "1 CHIL @I2@", "1 CHIL @I3@"},
                               "@F1@ lists @I3@ as a child twice; the second is passed by",
                               8,
                               NoIndex,
                               NoIndex,
                               {2, 1}},
                      LinkCase{"own_child_listed_before_the_husband",
                               {"1 CHIL @I1@", "1 HUSB @I1@"},
                               "@F1@ lists @I1@ as a child and as a spouse; the child is passed by",
                               6,
                               0,
                               NoIndex,
                               {}},
                      LinkCase{"husband_and_wife_one_person",
                               {"1 HUSB @I1@", "1 WIFE @I1@"},
                               "@F1@ names @I1@ as both HUSB and WIFE; the WIFE is passed by",
                               7,
                               0,
                               NoIndex,
                               {}},
                      LinkCase{"second_husband",
                               {"1 HUSB @I1@", "1 HUSB @I2@"},
                               "@F1@ has a second HUSB; passed by",
                               7,
                               0,
                               NoIndex,
                               {}},
                      LinkCase{"not_a_pointer",
                               {"1 WIFE I2", "1 CHIL @I3@"},
                               "the WIFE is not a pointer to a record (@I1@); passed by",
                               6,
                               NoIndex,
                               NoIndex,
                               {2}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The notice is given at the second record and names the line of the first. The HUSB could mean
// either, and index 0 is the one named First.
TEST(ReaderLinks, a_second_record_with_one_xref_is_noticed_and_links_go_to_the_first)
{
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME First", "0 @I1@ INDI", "1 NAME Second",
                                    "0 @F1@ FAM", "1 HUSB @I1@", "0 TRLR"}));
    ASSERT_EQ(tree.Notices.size(), 1U);
    EXPECT_EQ(tree.Notices[0].Line, 4U);
    EXPECT_EQ(tree.Notices[0].Message, "@I1@ names another INDI record too (line 2); links go to the first");
    EXPECT_EQ(tree.Families[0].Husband, 0U);
}

// A person's FAMC and FAMS only confirm the family's own lines: one that
// disagrees is noticed, and the family's links stand.
struct PersonLinkCase {
    const char* Name;
    std::string PersonLine; // line 3, in I1's record
    // Compared as a whole; an empty one means that the line must give no notice.
    std::string Message;    // empty: none
};

class ReaderPersonLinks : public ::testing::TestWithParam<PersonLinkCase> {};

// In the fixed tree I1 is the husband of F1 and I2 is its child, so whether the row's line agrees
// depends on I1 being a spouse there and not a child.
TEST_P(ReaderPersonLinks, that_disagree_with_the_family_are_noticed)
{
    const PersonLinkCase& c = GetParam();
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", c.PersonLine, "0 @I2@ INDI", "0 @F1@ FAM",
                                    "1 HUSB @I1@", "1 CHIL @I2@", "0 TRLR"}));
    // The two kinds of row are told apart here, since Notices[0] may be read only when there is a
    // notice.
    if (c.Message.empty()) {
        EXPECT_TRUE(tree.Notices.empty()) << tree.Notices[0].Message;
    } else {
        ASSERT_EQ(tree.Notices.size(), 1U);
        EXPECT_EQ(tree.Notices[0].Line, 3U);
        EXPECT_EQ(tree.Notices[0].Message, c.Message);
    }
    // These hold for all rows: a FAMS that agrees adds no second link, and a FAMC that disagrees
    // makes I1 no child of F1.
    EXPECT_EQ(tree.Families[0].Husband, 0U);
    EXPECT_EQ(tree.FamiliesAsSpouse(tree.People[0]).size(), 1U);
    EXPECT_TRUE(tree.FamiliesAsChild(tree.People[0]).empty());
}

// Two rows give no notice: a FAMS that F1 confirms and a FAMC to @VOID@. The others differ in how
// far the check gets: F1 without its @ signs is no pointer, @F9@ is one but finds no family, and
// @F1@ finds a family that does not list I1 as a child.
INSTANTIATE_TEST_SUITE_P(
    Links, ReaderPersonLinks,
    ::testing::Values(
        PersonLinkCase{"fams_agreeing", "1 FAMS @F1@", ""}, PersonLinkCase{"famc_void", "1 FAMC @VOID@", ""},
        PersonLinkCase{"famc_to_nothing", "1 FAMC @F9@", "@I1@'s FAMC @F9@ names no family; passed by"},
        PersonLinkCase{
            "famc_to_a_family_not_listing_them", "1 FAMC @F1@",
            "@I1@'s FAMC @F1@: the family does not list them as a child; the family's own links count"},
        PersonLinkCase{"fams_not_a_pointer", "1 FAMS F1",
                       "the FAMS is not a pointer to a record (@I1@); passed by"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReaderPersonLinks, a_fams_to_a_family_not_naming_them_and_a_second_fam_with_one_xref_are_noticed)
{
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "1 FAMS @F1@", "0 @I2@ INDI", "1 FAMS @F1@",
                                    "0 @F1@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 WIFE @I2@", "0 TRLR"}));
    ASSERT_EQ(tree.Notices.size(), 2U);
    EXPECT_EQ(tree.Notices[0].Line, 5U);
    EXPECT_EQ(
        tree.Notices[0].Message,
        "@I2@'s FAMS @F1@: the family does not name them as HUSB or WIFE; the family's own links count");
    EXPECT_EQ(tree.Notices[1].Line, 8U);
    EXPECT_EQ(tree.Notices[1].Message, "@F1@ names another FAM record too (line 6); links go to the first");
    // The second F1 is a family of its own, with I2 as its wife.
    EXPECT_EQ(tree.Families[1].Wife, 1U);
}

// The reader links what the file says and does not look for circles, nor does it give a notice.
// Code that follows parents or children through the tree must therefore stop at a person it has
// already met.
TEST(ReaderLinks, a_person_who_is_their_own_ancestor_is_read_as_written)
{
    // I1 is the father of I2, who is the father of I1.
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @F1@ FAM", "1 HUSB @I1@",
                                    "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I1@", "0 TRLR"}));
    EXPECT_TRUE(tree.Notices.empty());
    ASSERT_EQ(tree.FamiliesAsChild(tree.People[0]).size(), 1U);
    // I1 is a child in F2 and a husband in F1, and I2 the other way round, so each reaches the
    // other in both directions.
    EXPECT_EQ(tree.FamiliesAsChild(tree.People[0])[0], 1U);
    EXPECT_EQ(tree.FamiliesAsSpouse(tree.People[0])[0], 0U);
    EXPECT_EQ(tree.FamiliesAsChild(tree.People[1])[0], 0U);
    EXPECT_EQ(tree.FamiliesAsSpouse(tree.People[1])[0], 1U);
}

// I2 is the wife in all three families, which gives 0, 1, 2. I3 is a child in the first and a
// husband in the third, and I1 is a husband in the second and a child in the third, so the two
// kinds of link must be kept in separate lists.
TEST(ReaderLinks, a_person_in_several_families_lists_them_in_the_file_order)
{
    const FamilyTree tree =
        ReadFamilyTreeBytes(Gedcom({"0 HEAD", "0 @I1@ INDI", "0 @I2@ INDI", "0 @I3@ INDI", "0 @F1@ FAM",
                                    "1 WIFE @I2@", "1 CHIL @I3@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
                                    "0 @F3@ FAM", "1 HUSB @I3@", "1 WIFE @I2@", "1 CHIL @I1@", "0 TRLR"}));
    const auto spouse = tree.FamiliesAsSpouse(tree.People[1]);
    EXPECT_EQ(std::vector<std::uint32_t>(spouse.begin(), spouse.end()),
              (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(tree.FamiliesAsSpouse(tree.People[2])[0], 2U);
    EXPECT_EQ(tree.FamiliesAsChild(tree.People[2])[0], 0U);
    EXPECT_EQ(tree.FamiliesAsChild(tree.People[0])[0], 2U);
}

} // namespace
} // namespace chronika::tree
