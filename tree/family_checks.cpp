// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/family_checks.h"

#include <algorithm>
#include <string>

namespace chronika::tree {

namespace {

// Compares a person's birth with the lives of their parents and the births of their siblings, and
// their marriages with their own birth. A finding is made only when it holds for every pair of
// days the two dates allow, so each test takes the First or Last day that speaks most against it.
// The parent and marriage checks run person by person and report at once through the context. The
// sibling check goes over the whole tree first and returns pairs, which are reported one at a time
// later. All of them walk the tree's family links, so those must be resolved beforehand.
struct ParentRole {
    std::string_view Noun; // "mother"
    // The rule names handed to Report as they are. Like Noun they are views, not copies: the
    // callers below pass string literals, which outlive the temporary ParentRole.
    std::string_view YoungRule;
    std::string_view OldRule;
    // Both bounds are themselves allowed: with a MinAge of 15, an age of 15 passes and 14 is told.
    std::int32_t MinAge;
    std::int32_t MaxAge;
};

// The child must have a birth event, because its index is used below without a test;
// CheckAgainstParents returns early when there is none. The parent's birth is tested here.
void CheckParentAge(const CheckContext& context, PersonIndex child, PersonIndex parent,
                    const ParentRole& role)
{
    const std::uint32_t birth = context.Vitals(child).Birth;
    const std::uint32_t parentBirth = context.Vitals(parent).Birth;
    if (parentBirth == NoEvent)
        return;
    const EventDays& born = context.Dates.Of(birth);
    const EventDays& parentBorn = context.Dates.Of(parentBirth);
    if (!born.IsExact() || !parentBorn.IsExact())
        return;
    const LineNumber line = DateLineOf(context.Tree.Events[birth]);
    // Written only for a warning: most parents are of an age.
    const auto who = [&] {
        return "The " + std::string(role.Noun) + " " + context.NameOf(parent) + ", born "
               + context.Cite(parentBirth) + ", was ";
    };
    // The oldest the parent can have been at the birth, and the youngest.
    const std::int32_t oldest = WholeYears(parentBorn.First, born.Last);
    const std::int32_t youngest = WholeYears(parentBorn.Last, born.First);
    // Too young needs even the oldest age to fall short, too old needs even the youngest to
    // exceed. A negative age means the parent was born after the child on any reading, and is
    // worded so.
    if (oldest < role.MinAge) {
        context.Report(child, role.YoungRule, Severity::Warning, line,
                       who()
                           + (oldest < 0 ? std::string("not yet born") : std::to_string(oldest) + " at most")
                           + " at " + context.Cite(birth) + ": under " + std::to_string(role.MinAge) + ".");
    } else if (youngest > role.MaxAge) {
        context.Report(child, role.OldRule, Severity::Warning, line,
                       who() + std::to_string(youngest) + " at least at " + context.Cite(birth) + ": over "
                           + std::to_string(role.MaxAge) + ".");
    }
}

} // namespace

// Goes through every family that lists the person as a child, so someone with two sets of parents
// is checked against both.
void CheckAgainstParents(const CheckContext& context, PersonIndex person)
{
    const std::uint32_t birth = context.Vitals(person).Birth;
    if (birth == NoEvent)
        return;
    const FamilyTree& tree = context.Tree;
    const CheckThresholds& limits = context.Options.Thresholds;
    const EventDays& born = context.Dates.Of(birth);
    const LineNumber line = DateLineOf(tree.Events[birth]);
    for (const std::uint32_t f : tree.FamiliesAsChild(tree.People[person])) {
        const Family& family = tree.Families[f];
        // A person standing as their own parent would be compared with their own dates, so that
        // link is skipped; the husband's test below does the same.
        if (family.Wife != NoIndex && family.Wife != person) {
            const std::uint32_t died = context.DeadBy(family.Wife);
            // Strictly before: a death on the day of the birth, or date spans that overlap, say
            // nothing. Approximate dates are let through here, but lower the finding from an error
            // to a warning.
            if (died != NoEvent && context.Dates.Of(died).Last < born.First) {
                const bool approximate = born.Approximate || context.Dates.Of(died).Approximate;
                context.Report(person, "born-after-mother-died",
                               approximate ? Severity::Warning : Severity::Error, line,
                               context.Cite(birth) + " is wholly after the mother "
                                   + context.NameOf(family.Wife) + " died: " + context.Cite(died) + ".");
            }
            CheckParentAge(context, person, family.Wife,
                           ParentRole{"mother", "mother-too-young", "mother-too-old", limits.MotherMinAge,
                                      limits.MotherMaxAge});
        }
        if (family.Husband != NoIndex && family.Husband != person) {
            const std::uint32_t died = context.DeadBy(family.Husband);
            if (died != NoEvent && born.IsExact() && context.Dates.Of(died).IsExact()) {
                // The fewest days possible, from the last day of the death to the first day of the
                // birth: a death within days 1000 to 1030 and a birth on day 1320 give 290. Unlike
                // the mother's case, a birth soon after the death is allowed.
                const std::int64_t after = std::int64_t{born.First} - context.Dates.Of(died).Last;
                if (after > limits.FatherDeathToBirthDays) {
                    context.Report(person, "born-after-father-died", Severity::Warning, line,
                                   context.Cite(birth) + " is at least " + std::to_string(after)
                                       + " days after the father " + context.NameOf(family.Husband)
                                       + " died (" + context.Cite(died) + "): over "
                                       + std::to_string(limits.FatherDeathToBirthDays) + ".");
                }
            }
            CheckParentAge(context, person, family.Husband,
                           ParentRole{"father", "father-too-young", "father-too-old", limits.FatherMinAge,
                                      limits.FatherMaxAge});
        }
    }
}

void CheckMarriageAges(const CheckContext& context, PersonIndex person)
{
    const std::uint32_t birth = context.Vitals(person).Birth;
    if (birth == NoEvent || !context.Dates.Of(birth).IsExact())
        return;
    const EventDays& born = context.Dates.Of(birth);
    const FamilyTree& tree = context.Tree;
    const std::int32_t limit = context.Options.Thresholds.MarriedMinAge;
    for (const std::uint32_t f : tree.FamiliesAsSpouse(tree.People[person])) {
        // A family may hold several MARR events; each is judged by itself, and its other events
        // are passed over.
        for (const TreeEvent& event : tree.EventsOf(tree.Families[f])) {
            const EventDays& days = context.DaysOf(event);
            if (!context.IsTag(event, "MARR") || !days.IsExact())
                continue;
            // Only the upper age matters: if even that is under the limit, every day of both dates
            // is.
            const std::int32_t oldest = WholeYears(born.First, days.Last);
            if (oldest < 0 || oldest >= limit)
                continue; // before the birth: event-before-birth says so
            context.Report(person, "married-too-young", Severity::Warning, DateLineOf(event),
                           context.Cite(event) + ": born " + context.Cite(birth) + ", "
                               + std::to_string(oldest) + " at most, under " + std::to_string(limit) + ".");
        }
    }
}

std::vector<SiblingsClose> SiblingsTooClose(const CheckContext& context)
{
    const FamilyTree& tree = context.Tree;
    const CheckThresholds& limits = context.Options.Thresholds;
    std::vector<SiblingsClose> pairs;
    std::vector<PersonIndex> born; // one family's children with exact births
    for (const Family& family : tree.Families) {
        // One vector serves all families; emptied here, so that children of different families are
        // never compared.
        born.clear();
        for (const std::uint32_t child : tree.ChildrenOf(family)) {
            const std::uint32_t birth = context.Vitals(child).Birth;
            if (birth != NoEvent && context.Dates.Of(birth).IsExact())
                born.push_back(child);
        }
        const auto firstDay = [&](PersonIndex p) { return context.Dates.Of(context.Vitals(p).Birth).First; };
        // Stable, so children with the same first day stay in the order the family lists them.
        std::stable_sort(born.begin(), born.end(),
                         [&](PersonIndex a, PersonIndex b) { return firstDay(a) < firstDay(b); });
        // Only neighbours are compared: when twins are followed by a third child, that child is
        // paired with the second twin alone. Fewer than two children give no pair.
        for (std::size_t i = 1; i < born.size(); ++i) {
            if (born[i] == born[i - 1])
                continue; // a child listed twice
            const EventDays& a = context.Dates.Of(context.Vitals(born[i - 1]).Birth);
            const EventDays& b = context.Dates.Of(context.Vitals(born[i]).Birth);
            // Every day of one against every day of the other: more than
            // twins apart, and less than the gap.
            const std::int64_t fewest = std::int64_t{b.First} - a.Last;
            // With births on days 100 to 110 and 300 to 330, fewest is 190 and most is 230; a
            // TwinDays of 2 and a gap of 240 would make them a pair.
            const std::int64_t most = std::int64_t{b.Last} - a.First;
            if (fewest > limits.TwinDays && most < limits.SiblingMinGapDays)
                pairs.push_back({born[i], born[i - 1]});
        }
    }
    // Ordered by the later child, so that a caller going through people by index can take the
    // pairs in step; stable, so one child's pairs stay in family order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const SiblingsClose& x, const SiblingsClose& y) { return x.Later < y.Later; });
    return pairs;
}

// Takes a pair made by SiblingsTooClose: both births are used without a test for NoEvent.
void ReportSiblingsClose(const CheckContext& context, const SiblingsClose& pair)
{
    const std::uint32_t later = context.Vitals(pair.Later).Birth;
    const std::uint32_t earlier = context.Vitals(pair.Earlier).Birth;
    // The same upper bound that was tested when the pair was found, so the number told is below
    // the limit named beside it.
    const std::int64_t most = std::int64_t{context.Dates.Of(later).Last} - context.Dates.Of(earlier).First;
    context.Report(
        pair.Later, "siblings-too-close", Severity::Warning, DateLineOf(context.Tree.Events[later]),
        context.Cite(later) + " is " + std::to_string(most) + " days at most after the sibling "
            + context.NameOf(pair.Earlier) + " born " + context.Cite(earlier) + ": under "
            + std::to_string(context.Options.Thresholds.SiblingMinGapDays) + " days, and not twins.");
}

} // namespace chronika::tree
