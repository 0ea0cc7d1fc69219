// SPDX-License-Identifier: GPL-3.0-or-later
// The estimates of a birth, the findings' messages as a reader sees them,
// the order of the report, and a clean tree that gives no error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/changeover_table.h"
#include "tests/tree/tree_builder.h"
#include "tree/tree_check.h"

namespace chronika::tree {
namespace {

using testing::Check;
using testing::TreeBuilder;

// Keeps the findings of one rule in their reported order, so a test can count them without being
// disturbed by what other rules say about the same tree.
std::vector<Finding> Only(const std::vector<Finding>& findings, const std::string& rule)
{
    std::vector<Finding> chosen;
    for (const Finding& f : findings) {
        if (f.Rule == rule)
            chosen.push_back(f);
    }
    return chosen;
}

TEST(EstimatedBirth, a_census_age_gives_a_year_of_births_named_with_its_record)
{
    // Someone aged 45 on 30 MAR 1851 has had the 45th birthday, so was born by 30 MAR 1806, but
    // not the 46th, so was born after 30 MAR 1805.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "CENS", "30 MAR 1851", "45y");
    const std::vector<Finding> estimates = Only(Check(b.Build()), "estimated-birth");
    ASSERT_EQ(estimates.size(), 1u);
    const Finding& estimate = estimates[0];
    EXPECT_EQ(estimate.Level, Severity::Info);
    EXPECT_EQ(estimate.Person, p);
    EXPECT_EQ(estimate.Line, 1u);
    EXPECT_EQ(estimate.Earliest, (Ymd{1805, 3, 31}));
    EXPECT_EQ(estimate.Latest, (Ymd{1806, 3, 30}));
    EXPECT_EQ(estimate.Gedcom, "BET 31 MAR 1805 AND 30 MAR 1806");
    // The census's own day bounds nothing the age does not.
    EXPECT_EQ(estimate.Message,
              "Born from AGE 45y on line 4 at CENS 30 MAR 1851 on line 3 (BET 31 MAR 1805 AND 30 MAR 1806).");
}

TEST(EstimatedBirth, every_age_intersected_and_on_or_before_each_event)
{
    // The first census gives 31 MAR 1805 to 30 MAR 1806 and the second 8 APR 1805 to 7 APR 1806.
    // Together they leave 8 APR 1805 to 30 MAR 1806, and the christening cuts the end to 1 JUN
    // 1805.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "CENS", "30 MAR 1851", "45y");
    b.Event(p, "CENS", "7 APR 1861", "55y");
    b.Event(p, "CHR", "1 JUN 1805");
    const std::vector<Finding> estimates = Only(Check(b.Build()), "estimated-birth");
    ASSERT_EQ(estimates.size(), 1u);
    EXPECT_EQ(estimates[0].Gedcom, "BET 8 APR 1805 AND 1 JUN 1805");
    EXPECT_NE(estimates[0].Message.find("AGE 55y on line 7"), std::string::npos) << estimates[0].Message;
    EXPECT_NE(estimates[0].Message.find("on or before CHR 1 JUN 1805 on line 9"), std::string::npos)
        << estimates[0].Message;
}

TEST(EstimatedBirth, a_dated_event_alone_bounds_the_birth_from_above)
{
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    // A year stands for all its days, so the birth may fall as late as 31 DEC 1880, which is
    // written as before 1881. Nothing bounds it from below.
    b.Event(p, "DEAT", "1880");
    const std::vector<Finding> estimates = Only(Check(b.Build()), "estimated-birth");
    ASSERT_EQ(estimates.size(), 1u);
    EXPECT_EQ(estimates[0].Gedcom, "BEF 1881");
}

TEST(EstimatedBirth, none_for_a_person_with_a_birth_date_or_no_dated_record)
{
    TreeBuilder b;
    // A written birth date leaves nothing to estimate, even with an age beside it that could give
    // a range.
    const PersonIndex born = b.Person("I1");
    b.Event(born, "BIRT", "1 JAN 1800");
    b.Event(born, "CENS", "30 MAR 1851", "51y");
    const PersonIndex undated = b.Person("I2");
    // A phrase in brackets has no days to reckon from, so it serves neither as a birth date nor as
    // a bound.
    b.Event(undated, "BIRT", "(in the old country)");
    const std::vector<Finding> findings = Check(b.Build());
    EXPECT_TRUE(Only(findings, "estimated-birth").empty());
    EXPECT_TRUE(Only(findings, "estimated-birth-family").empty());
}

TEST(EstimatedBirth, under_britain_written_in_the_calendar_in_force)
{
    TreeBuilder b;
    const PersonIndex p = b.Person("I1");
    // Age 10 on 10 MAR 1740 is counted in the Julian calendar of the record, giving 11 MAR 1729 to
    // 10 MAR 1730 there. Both ends come before Britain's change in 1752, so the text carries the
    // Julian escape.
    b.Event(p, "BURI", "@#DJULIAN@ 10 MAR 1740", "10y");
    const std::vector<Finding> estimates =
        Only(Check(b.Build(), *ChangeoverNamed("britain")), "estimated-birth");
    ASSERT_EQ(estimates.size(), 1u);
    EXPECT_EQ(estimates[0].Gedcom, "BET @#DJULIAN@ 11 MAR 1729 AND @#DJULIAN@ 10 MAR 1730");
    // The Ymd fields stay Gregorian whatever calendar the text uses: in 1729 the Julian date is 11
    // days behind, so 11 MAR becomes 22 MAR.
    EXPECT_EQ(estimates[0].Earliest, (Ymd{1729, 3, 22})); // Gregorian
}

TEST(EstimatedBirthFamily, narrowed_by_the_mother_and_a_child_with_each_bound_named)
{
    TreeBuilder b;
    const PersonIndex mother = b.Person("I1", "Mary /Smith/");
    b.Event(mother, "BIRT", "1 JAN 1800");
    const PersonIndex p = b.Person("I2", "Ann /Smith/");
    b.Event(p, "DEAT", "1 JAN 1870");
    const PersonIndex grandchild = b.Person("I3", "Carl /Jones/");
    b.Event(grandchild, "BIRT", "1 JAN 1840");
    // Ann is a child in F1 and the wife in F2, which gives her one bound from each side: her
    // mother's birth and her own child's.
    b.Family("F1", NoIndex, mother, {p});
    b.Family("F2", NoIndex, p, {grandchild});
    const std::vector<Finding> findings = Check(b.Build());
    const std::vector<Finding> own = Only(findings, "estimated-birth");
    ASSERT_EQ(own.size(), 1u);
    // Her own records say no more than that she was born by the day she died; the family's bounds
    // are reported under a separate rule.
    EXPECT_EQ(own[0].Gedcom, "BEF 2 JAN 1870");
    const std::vector<Finding> family = Only(findings, "estimated-birth-family");
    ASSERT_EQ(family.size(), 1u);
    EXPECT_EQ(family[0].Person, p);
    // The mother at least 13 at her birth; Ann at least 13 at her child's.
    EXPECT_EQ(family[0].Earliest, (Ymd{1813, 1, 1}));
    // The mother, born 1 JAN 1800, is 13 on 1 JAN 1813. Ann must be 13 by 1 JAN 1840, so she was
    // born by 1 JAN 1827, well inside her own bound of 1870.
    EXPECT_EQ(family[0].Latest, (Ymd{1827, 1, 1}));
    EXPECT_NE(
        family[0].Message.find("on or after 1 JAN 1813: the mother Mary Smith (I1), born BIRT 1 JAN 1800 on "
                               "line 3, at least 13 at a birth"),
        std::string::npos)
        << family[0].Message;
    EXPECT_NE(family[0].Message.find("on or before 1 JAN 1827: the child Carl Jones (I3)"), std::string::npos)
        << family[0].Message;
}

TEST(Report, notices_first_then_person_by_person_in_the_file_order)
{
    TreeBuilder b;
    b.Notice(40, "line 40 cannot be read: no level number");
    const PersonIndex first = b.Person("I1");
    b.Event(first, "BIRT", "30 FEB 1800");
    const PersonIndex second = b.Person("I2");
    b.Event(second, "BIRT", "1 JAN 1850");
    b.Event(second, "DEAT", "1849");
    const std::vector<Finding> findings = Check(b.Build());
    // The exact count also shows that neither person gets an estimate: the first has an unreadable
    // birth date and no other record, the second a birth date that can be read.
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].Rule, "notice");
    EXPECT_EQ(findings[0].Level, Severity::Notice);
    EXPECT_EQ(findings[0].Line, 40u);
    EXPECT_EQ(findings[0].Person, NoIndex);
    EXPECT_EQ(findings[1].Rule, "invalid-date");
    EXPECT_EQ(findings[1].Person, first);
    EXPECT_EQ(findings[1].Message, "BIRT on line 3: '30 FEB 1800' is not a valid date.");
    EXPECT_EQ(findings[2].Rule, "death-before-birth");
    EXPECT_EQ(findings[2].Person, second);
    // The latest day of 1849 is 31 DEC, one day before the birth, so the whole year lies before
    // it.
    EXPECT_EQ(findings[2].Message, "DEAT 1849 on line 8 is wholly before BIRT 1 JAN 1850 on line 6.");
}

TEST(Report, a_family_without_spouses_answers_for_its_dates_as_the_file)
{
    TreeBuilder b;
    // The child has no events, so the marriage date is the one thing to report, and with both
    // spouses absent there is no person to report it under.
    const PersonIndex child = b.Person("I1");
    const FamilyIndex f = b.Family("F1", NoIndex, NoIndex, {child});
    const auto marriage = b.FamilyEvent(f, "MARR", "31 JUN 1820");
    const std::vector<Finding> findings = Check(b.Build());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Rule, "invalid-date");
    EXPECT_EQ(findings[0].Person, NoIndex);
    EXPECT_EQ(findings[0].Line, marriage.Date);
}

TEST(Report, ages_that_disagree_name_the_two_records_furthest_apart)
{
    TreeBuilder b;
    const PersonIndex p = b.Person("I1");
    b.Event(p, "CENS", "30 MAR 1851", "45y");
    b.Event(p, "CENS", "2 APR 1861", "55y");
    b.Event(p, "CENS", "3 APR 1871", "70y");
    const std::vector<Finding> findings = Only(Check(b.Build()), "ages-disagree");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(
        findings[0].Message,
        "No birth date fits every AGE: lines 7 and 10 are 1461 days apart: BET 3 APR 1805 AND 2 APR 1806; "
        "BET 4 APR 1800 AND 3 APR 1801.");
}

// A family over three generations whose dates all agree: no error, no
// warning; the one person without a birth date is estimated.
TEST(CleanTree, gives_no_error_nor_warning)
{
    TreeBuilder b;
    const PersonIndex john = b.Person("I1", "John /Smith/");
    b.Event(john, "BIRT", "12 MAR 1801");
    b.Event(john, "CENS", "6 JUN 1841", "40y");
    b.Event(john, "CENS", "30 MAR 1851", "50y");
    // The death is approximate and the burial falls in its year, so the two must not count as out
    // of order.
    b.Event(john, "DEAT", "ABT 1870");
    b.Event(john, "BURI", "3 FEB 1870");
    const PersonIndex mary = b.Person("I2", "Mary /Brown/");
    // 1 FEB 1804 in the Julian calendar is 13 FEB in the Gregorian, which still makes Mary 37 in
    // June 1841.
    b.Event(mary, "BIRT", "@#DJULIAN@ 1 FEB 1804");
    b.Event(mary, "CENS", "6 JUN 1841", "37y");
    const PersonIndex ann = b.Person("I3", "Ann /Smith/");
    b.Event(ann, "BIRT", "BET 1 JAN 1830 AND 30 JUN 1830");
    b.Event(ann, "CHR", "INT 4 JUL 1830 (the Sunday after)");
    const PersonIndex carl = b.Person("I4", "Carl /Smith/");
    // Carl and Dora share a birth day, so they pass as twins and not as siblings born too close.
    b.Event(carl, "BIRT", "2 JAN 1832");
    const PersonIndex dora = b.Person("I5", "Dora /Smith/");
    b.Event(dora, "BIRT", "2 JAN 1832");
    const PersonIndex ed = b.Person("I6", "Ed /Smith/");
    // The census puts Ed's birth between 31 MAR 1835 and 30 MAR 1836, more than three years after
    // the twins and within both parents' ages.
    b.Event(ed, "CENS", "30 MAR 1851", "15y");
    const FamilyIndex f = b.Family("F1", john, mary, {ann, carl, dora, ed});
    // The ages need only fit some day of the range: John is 24 from 12 MAR 1825 and Mary 21 from
    // 13 FEB 1825, so both hold through much of it.
    b.FamilyEvent(f, "MARR", "FROM 1825 TO 1826", "24y", "21y");
    const std::vector<Finding> findings = Check(b.Build());
    for (const Finding& finding : findings) {
        // Estimates are reported as Info, so the list is not expected to be empty; what must be
        // absent is an Error or a Warning.
        EXPECT_TRUE(finding.Level == Severity::Info || finding.Level == Severity::Notice)
            << finding.Rule << " line " << finding.Line << ": " << finding.Message;
    }
    EXPECT_EQ(Only(findings, "estimated-birth").size(), 1u);
}

} // namespace
} // namespace chronika::tree
