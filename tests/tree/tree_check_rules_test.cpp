// SPDX-License-Identifier: GPL-3.0-or-later
// Each rule of the tree's check on a small tree of its own: the rule, its
// severity and the line it names; and beside it the trees it must not fire
// on (approximate dates, ranges that overlap, the day on the other side of
// each threshold, twins).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/changeover_table.h"
#include "tests/tree/tree_builder.h"
#include "tree/tree_check.h"

namespace chronika::tree {
namespace {

using testing::Check;
using testing::TreeBuilder;

// Lists every finding for a failing row, since the cause is often another rule that fired instead.
// Each entry starts with a line break so the list sits below the test's own message.
std::string Show(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings) {
        text += "\n  " + f.Rule + " " + std::string(SeverityName(f.Level)) + " line " + std::to_string(f.Line)
                + ": " + f.Message;
    }
    return text;
}

// A tree and the line its fault is on (0 when the rule must not fire).
struct Planted {
    FamilyTree Tree;
    // Compared only in rows that expect the rule to fire. A helper may therefore return a line for
    // a silent row as well, and it is ignored.
    LineNumber Line = 0;
};

// One row of the table. The test passes a row when exactly one finding of the named rule has the
// given level and line, or when there is none if no level is given.
struct RuleRow {
    const char* name;
    // A function rather than a finished tree, so each tree is built inside its own test and not
    // while the table is set up.
    std::function<Planted()> plant;
    const char* rule;
    std::optional<Severity> level; // nothing: the rule must not fire
    // Held by address, so it must point at a calendar that lives as long as the tests; the rows
    // use the default or the namespace-level Britain.
    const Changeover* calendar = &GregorianAlways;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the row's name instead of the
// raw bytes of the struct.
void PrintTo(const RuleRow& row, std::ostream* out)
{
    *out << row.name;
}

class Rules : public ::testing::TestWithParam<RuleRow> {};

// Looks at one rule alone: findings of other rules, such as an estimated birth in a tree without a
// BIRT, do not fail the row.
TEST_P(Rules, fire_with_their_severity_on_the_line_at_fault_or_not_at_all)
{
    const RuleRow& row = GetParam();
    const Planted planted = row.plant();
    const std::vector<Finding> findings = Check(planted.Tree, *row.calendar);
    // Points into findings, which must stay unchanged while these pointers are used.
    std::vector<const Finding*> fired;
    for (const Finding& f : findings) {
        if (f.Rule == row.rule)
            fired.push_back(&f);
    }
    // No level means the rule must stay quiet; the return keeps the checks below from reading
    // fired[0] of an empty list.
    if (!row.level) {
        EXPECT_TRUE(fired.empty()) << Show(findings);
        return;
    }
    // ASSERT and not EXPECT, because the lines below index the first entry. A rule that reports
    // the same fault twice fails here too.
    ASSERT_EQ(fired.size(), 1u) << Show(findings);
    EXPECT_EQ(fired[0]->Level, *row.level) << Show(findings);
    EXPECT_EQ(fired[0]->Line, planted.Line) << Show(findings);
    EXPECT_FALSE(fired[0]->Message.empty());
}

// One person with one event (and its AGE).
Planted OneEvent(const std::string& tag, const std::string& date, const std::string& age = {})
{
    // Serves the rows about reading a date or an age, so no second record is there to compare
    // with. Under Britain 5 SEP 1752 is invalid, as 2 SEP was followed by 14 SEP, while the
    // Gregorian calendar has that day; 29 FEB 1700 exists in the Julian calendar but not in the
    // Gregorian.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    const auto lines = b.Event(p, tag, date, age);
    // An age moves the expected line from the DATE to the AGE, so a row that passes one can only
    // test a fault in the age.
    return {b.Build(), age.empty() ? lines.Date : lines.Age};
}

// One person born on `birth` with a second event; the line is the second's DATE.
Planted BornThen(const std::string& birth, const std::string& tag, const std::string& date)
{
    // The event must lie wholly before the birth for a rule to fire. BEF 1850 ends on 31 DEC 1849,
    // so it is before 1 JAN 1850, while 1845 against BET 1840 AND 1850 may still come after the
    // birth and is silent. An approximate date, such as ABT 1850, lowers the Error to a Warning.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "BIRT", birth);
    const auto lines = b.Event(p, tag, date);
    return {b.Build(), lines.Date};
}

// Born, died, and a later event.
Planted DiedThen(const std::string& death, const std::string& tag, const std::string& date)
{
    // The tree holds a DEAT and no BIRT, so the second event is measured against the death alone.
    // The same day is allowed and the next day is an Error; EST 1851 after 1849 is a Warning
    // because the date is an estimate.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "DEAT", death);
    const auto lines = b.Event(p, tag, date);
    return {b.Build(), lines.Date};
}

// A person born on `birth` with an event at which an AGE is written.
Planted BornAged(const std::string& birth, const std::string& date, const std::string& age)
{
    // At 30 MAR 1851 the age 45y allows births from 31 MAR 1805 to 30 MAR 1806, and the rows try
    // both ends and the day after. With the bare year 1851 any day of it may serve: someone born
    // 31 DEC 1806 is 44 until 30 DEC 1851. CHILD means under 8, so a birth in 1840 makes it wrong.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "BIRT", birth);
    const auto lines = b.Event(p, "CENS", date, age);
    return {b.Build(), lines.Age};
}

// A parent (mother or father) with a birth and a death, and a child born on `birth`.
Planted ParentAndChild(bool mother, const std::string& parentBirth, const std::string& parentDeath,
                       const std::string& childBirth)
{
    // An empty birth or death leaves that event out, so a row sets off either the rules on the
    // parent's age or those on the parent's death. A child needs a birth date in every row, since
    // it is what the parent is measured against.
    TreeBuilder b;
    const PersonIndex parent = b.Person("I1", mother ? "Mary /Smith/" : "John /Smith/");
    if (!parentBirth.empty())
        b.Event(parent, "BIRT", parentBirth);
    if (!parentDeath.empty())
        b.Event(parent, "DEAT", parentDeath);
    const PersonIndex child = b.Person("I2", "Ann /Smith/");
    const auto lines = b.Event(child, "BIRT", childBirth);
    // The parent's sex is told by the place in the family, husband or wife, and the other place
    // stays empty. That choice decides whether the mother's or the father's limits apply.
    b.Family("F1", mother ? NoIndex : parent, mother ? parent : NoIndex, {child});
    // The child's birth is the line at fault, even when it is the parent's date that is out of
    // range. After a father's death on 1 JAN 1850, day 294 is 22 OCT and silent, and day 295 is 23
    // OCT and warned of. A mother born 1 JAN 1837 is just 13 on 1 JAN 1850; born a day later she
    // is 12.
    return {b.Build(), lines.Date};
}

Planted Married(const std::string& birth, const std::string& marriage)
{
    // Born 1 JUN 1812, the wife turns 13 on the wedding day of 1 JUN 1825 and is accepted; born on
    // 2 JUN she is still 12. A birth after the wedding is reported as an event before birth
    // instead, on the same line.
    TreeBuilder b;
    const PersonIndex wife = b.Person("I1", "Mary /Smith/");
    b.Event(wife, "BIRT", birth);
    // The husband is left out, so any finding about a spouse can only concern the wife.
    const FamilyIndex f = b.Family("F1", NoIndex, wife);
    const auto lines = b.FamilyEvent(f, "MARR", marriage);
    return {b.Build(), lines.Date};
}

Planted Siblings(const std::string& first, const std::string& second)
{
    // Neither parent is present, so no rule on a parent's age or death has anything to measure.
    // From 1 JAN 1850, 3 JAN is 2 days on and passes as a twin, 4 JAN is 3 days on and is warned
    // of, and so is 7 SEP at 249 days; 8 SEP at 250 days is silent.
    TreeBuilder b;
    const PersonIndex a = b.Person("I1", "Ann /Smith/");
    b.Event(a, "BIRT", first);
    const PersonIndex c = b.Person("I2", "Carl /Smith/");
    const auto lines = b.Event(c, "BIRT", second);
    b.Family("F1", NoIndex, NoIndex, {a, c});
    // The second child's birth is the line expected, so rows give the earlier birth first. Two
    // births dated 1850 may be the same day or far enough apart, which is why that row is silent.
    return {b.Build(), lines.Date};
}

Planted Lifespan(const std::string& birth, const std::string& death)
{
    // From 1 JAN 1700 to 1 JAN 1811 is 111 full years and is warned of; a death one day earlier,
    // on 31 DEC 1810, leaves 110 and is silent.
    TreeBuilder b;
    const PersonIndex p = b.Person("I1", "John /Smith/");
    b.Event(p, "BIRT", birth);
    const auto lines = b.Event(p, "DEAT", death);
    return {b.Build(), lines.Date};
}

// The result is dereferenced without a test, so the name must be one that ChangeoverNamed knows. A
// reference at namespace level gives the rows a lasting address to take.
const Changeover& Britain = *ChangeoverNamed("britain");
constexpr Severity Error = Severity::Error;
constexpr Severity Warning = Severity::Warning;
constexpr Severity Notice = Severity::Notice;
// An empty level, which the test reads as a demand that the rule does not fire.
constexpr std::optional<Severity> Silent = std::nullopt;

// Rows come mostly in pairs around a limit, one that fires and a neighbour that does not; moving a
// limit in the check means moving both. The name of a row becomes part of the test's name, so it
// must be unique and use only letters, digits and underscores. Rows without a calendar run under
// GregorianAlways, which is why the dual year 1760/61 is a Warning for Britain and silent without
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    ::testing::Values(
        // Dates and ages that cannot be read.
        RuleRow{"invalid_date", [] { return OneEvent("BIRT", "30 FEB 1800"); }, "invalid-date", Error},
        RuleRow{"invalid_date_left_out_by_britain", [] { return OneEvent("BIRT", "5 SEP 1752"); },
                "invalid-date", Error, &Britain},
        RuleRow{"gregorian_reads_5_sep_1752", [] { return OneEvent("BIRT", "5 SEP 1752"); }, "invalid-date",
                Silent},
        RuleRow{"julian_escape_reads_29_feb_1700", [] { return OneEvent("BIRT", "@#DJULIAN@ 29 FEB 1700"); },
                "invalid-date", Silent},
        RuleRow{"dual_year_not_the_next", [] { return OneEvent("BIRT", "11 FEB 1731/33"); }, "dual-year",
                Error},
        RuleRow{"dual_year_march", [] { return OneEvent("BIRT", "MAR 1731/32"); }, "dual-year", Error},
        RuleRow{"dual_year_after_lady_day", [] { return OneEvent("BIRT", "15 APR 1699/00"); }, "dual-year",
                Warning},
        RuleRow{"dual_year_after_the_changeover", [] { return OneEvent("BIRT", "11 FEB 1760/61"); },
                "dual-year", Warning, &Britain},
        RuleRow{"dual_year_in_its_days", [] { return OneEvent("BIRT", "11 FEB 1731/32"); }, "dual-year",
                Silent, &Britain},
        RuleRow{"dual_year_under_gregorian_always", [] { return OneEvent("BIRT", "11 FEB 1760/61"); },
                "dual-year", Silent},
        RuleRow{"other_calendar_noted", [] { return OneEvent("DEAT", "@#DHEBREW@ 5 TSH 5600"); },
                "not-checked", Notice},
        RuleRow{"phrase_kept_silently", [] { return OneEvent("DEAT", "(in the war)"); }, "not-checked",
                Silent},
        RuleRow{"invalid_age", [] { return OneEvent("CENS", "30 MAR 1851", "45x"); }, "invalid-age", Error},
        RuleRow{"bare_number_age", [] { return OneEvent("CENS", "30 MAR 1851", "45"); }, "age-without-unit",
                Notice},
        // A person's events against their birth and death.
        RuleRow{"death_before_birth", [] { return BornThen("1 JAN 1850", "DEAT", "31 DEC 1849"); },
                "death-before-birth", Error},
        RuleRow{"burial_before_birth", [] { return BornThen("1850", "BURI", "1849"); }, "death-before-birth",
                Error},
        RuleRow{"death_before_about_a_birth", [] { return BornThen("ABT 1850", "DEAT", "1849"); },
                "death-before-birth", Warning},
        RuleRow{"death_on_the_birth_day", [] { return BornThen("1 JAN 1850", "DEAT", "1 JAN 1850"); },
                "death-before-birth", Silent},
        RuleRow{"death_in_an_overlapping_range", [] { return BornThen("BET 1840 AND 1850", "DEAT", "1845"); },
                "death-before-birth", Silent},
        RuleRow{"census_before_birth", [] { return BornThen("1 JAN 1850", "CENS", "BEF 1850"); },
                "event-before-birth", Error},
        RuleRow{"census_after_death", [] { return DiedThen("1 JAN 1850", "CENS", "2 JAN 1850"); },
                "event-after-death", Error},
        RuleRow{"census_on_the_death_day", [] { return DiedThen("1 JAN 1850", "CENS", "1 JAN 1850"); },
                "event-after-death", Silent},
        RuleRow{"estimated_census_after_death", [] { return DiedThen("1849", "CENS", "EST 1851"); },
                "event-after-death", Warning},
        // Ages.
        RuleRow{"age_disagrees", [] { return BornAged("1 JAN 1800", "30 MAR 1851", "45y"); }, "age-disagrees",
                Error},
        RuleRow{"age_agrees_on_its_first_day", [] { return BornAged("31 MAR 1805", "30 MAR 1851", "45y"); },
                "age-disagrees", Silent},
        RuleRow{"age_agrees_on_its_last_day", [] { return BornAged("30 MAR 1806", "30 MAR 1851", "45y"); },
                "age-disagrees", Silent},
        RuleRow{"age_disagrees_the_day_after", [] { return BornAged("31 MAR 1806", "30 MAR 1851", "45y"); },
                "age-disagrees", Error},
        RuleRow{"age_at_some_day_of_a_year", [] { return BornAged("31 DEC 1806", "1851", "44y"); },
                "age-disagrees", Silent},
        RuleRow{"age_at_an_approximate_date", [] { return BornAged("1 JAN 1800", "ABT 1851", "45y"); },
                "age-disagrees", Warning},
        RuleRow{"under_an_age", [] { return BornAged("1 JAN 1840", "30 MAR 1851", "CHILD"); },
                "age-disagrees", Error},
        RuleRow{"at_least_includes_its_end", [] { return BornAged("30 MAR 1806", "30 MAR 1851", "> 45y"); },
                "age-disagrees", Silent},
        RuleRow{"spouse_age_at_marriage",
                [] {
                    TreeBuilder b;
                    const PersonIndex husband = b.Person("I1", "John /Smith/");
                    b.Event(husband, "BIRT", "1 JAN 1800");
                    const FamilyIndex f = b.Family("F1", husband, NoIndex);
                    // Aged 30 on 1 JUN 1825 means born between 2 JUN 1794 and 1 JUN 1795, but the
                    // birth is written as 1800, which makes him 25.
                    const auto lines = b.FamilyEvent(f, "MARR", "1 JUN 1825", "30y");
                    // For a family event Age is the line of the AGE under HUSB, so the finding
                    // must point into the family's record and not the husband's.
                    return Planted{b.Build(), lines.Age};
                },
                "age-disagrees", Error},
        RuleRow{"ages_disagree",
                [] {
                    TreeBuilder b;
                    const PersonIndex p = b.Person("I1", "John /Smith/");
                    b.Event(p, "CENS", "30 MAR 1851", "45y");
                    // The first age gives births from 31 MAR 1805 to 30 MAR 1806, this one from 3
                    // APR 1800 to 2 APR 1801. They share no day, and the later record is the one
                    // named.
                    const auto later = b.Event(p, "CENS", "2 APR 1861", "60y");
                    return Planted{b.Build(), later.Age};
                },
                "ages-disagree", Error},
        RuleRow{"ages_agree",
                [] {
                    TreeBuilder b;
                    const PersonIndex p = b.Person("I1", "John /Smith/");
                    b.Event(p, "CENS", "30 MAR 1851", "45y");
                    // Ten years on and ten years older: this gives 3 APR 1805 to 2 APR 1806, which
                    // shares the days from 3 APR 1805 to 30 MAR 1806 with the first census.
                    b.Event(p, "CENS", "2 APR 1861", "55y");
                    // The line is unused because this row is silent.
                    return Planted{b.Build(), 0};
                },
                "ages-disagree", Silent},
        // Family thresholds, each with the day on either side.
        RuleRow{"born_after_mother_died", [] { return ParentAndChild(true, "", "1 JAN 1850", "2 JAN 1850"); },
                "born-after-mother-died", Error},
        RuleRow{"born_the_day_mother_died",
                [] { return ParentAndChild(true, "", "1 JAN 1850", "1 JAN 1850"); }, "born-after-mother-died",
                Silent},
        RuleRow{"born_after_mother_buried",
                [] {
                    TreeBuilder b;
                    const PersonIndex mother = b.Person("I1", "Mary /Smith/");
                    // With no DEAT written, the burial stands in for the death, and the finding
                    // keeps the same rule name.
                    b.Event(mother, "BURI", "1 JAN 1850");
                    const PersonIndex child = b.Person("I2");
                    // A month stands for all its days, and the earliest, 1 FEB, is already after
                    // the burial on 1 JAN, so the order is certain and the level is Error.
                    const auto lines = b.Event(child, "BIRT", "FEB 1850");
                    b.Family("F1", NoIndex, mother, {child});
                    return Planted{b.Build(), lines.Date};
                },
                "born-after-mother-died", Error},
        RuleRow{"born_295_days_after_father_died",
                [] { return ParentAndChild(false, "", "1 JAN 1850", "23 OCT 1850"); },
                "born-after-father-died", Warning},
        RuleRow{"born_294_days_after_father_died",
                [] { return ParentAndChild(false, "", "1 JAN 1850", "22 OCT 1850"); },
                "born-after-father-died", Silent},
        RuleRow{"mother_12", [] { return ParentAndChild(true, "2 JAN 1837", "", "1 JAN 1850"); },
                "mother-too-young", Warning},
        RuleRow{"mother_13", [] { return ParentAndChild(true, "1 JAN 1837", "", "1 JAN 1850"); },
                "mother-too-young", Silent},
        RuleRow{"mother_about_12", [] { return ParentAndChild(true, "ABT 1838", "", "1 JAN 1850"); },
                "mother-too-young", Silent},
        RuleRow{"mother_56", [] { return ParentAndChild(true, "1 JAN 1794", "", "1 JAN 1850"); },
                "mother-too-old", Warning},
        RuleRow{"mother_55", [] { return ParentAndChild(true, "2 JAN 1794", "", "1 JAN 1850"); },
                "mother-too-old", Silent},
        RuleRow{"father_13", [] { return ParentAndChild(false, "2 JAN 1836", "", "1 JAN 1850"); },
                "father-too-young", Warning},
        RuleRow{"father_14", [] { return ParentAndChild(false, "1 JAN 1836", "", "1 JAN 1850"); },
                "father-too-young", Silent},
        RuleRow{"father_91", [] { return ParentAndChild(false, "1 JAN 1759", "", "1 JAN 1850"); },
                "father-too-old", Warning},
        RuleRow{"father_90", [] { return ParentAndChild(false, "2 JAN 1759", "", "1 JAN 1850"); },
                "father-too-old", Silent},
        RuleRow{"married_at_12", [] { return Married("2 JUN 1812", "1 JUN 1825"); }, "married-too-young",
                Warning},
        RuleRow{"married_at_13", [] { return Married("1 JUN 1812", "1 JUN 1825"); }, "married-too-young",
                Silent},
        RuleRow{"married_before_birth", [] { return Married("1 JUN 1826", "1 JUN 1825"); },
                "event-before-birth", Error},
        RuleRow{"lived_111_years", [] { return Lifespan("1 JAN 1700", "1 JAN 1811"); }, "lifespan-too-long",
                Warning},
        RuleRow{"lived_110_years", [] { return Lifespan("1 JAN 1700", "31 DEC 1810"); }, "lifespan-too-long",
                Silent},
        RuleRow{"siblings_249_days_apart", [] { return Siblings("1 JAN 1850", "7 SEP 1850"); },
                "siblings-too-close", Warning},
        RuleRow{"siblings_250_days_apart", [] { return Siblings("1 JAN 1850", "8 SEP 1850"); },
                "siblings-too-close", Silent},
        RuleRow{"siblings_3_days_apart", [] { return Siblings("1 JAN 1850", "4 JAN 1850"); },
                "siblings-too-close", Warning},
        RuleRow{"twins_2_days_apart", [] { return Siblings("1 JAN 1850", "3 JAN 1850"); },
                "siblings-too-close", Silent},
        RuleRow{"siblings_in_one_year", [] { return Siblings("1850", "1850"); }, "siblings-too-close",
                Silent}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace chronika::tree
