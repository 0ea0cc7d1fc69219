// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/birth_estimate.h"

#include <algorithm>
#include <string>

#include "calc/birth_records.h"
#include "calc/gedcom_date.h"

namespace chronika::tree {

namespace {

// Estimates when a person without a dated birth was born, as a range of days, and reports it as
// findings. EstimateBirth first calls OwnEstimate, which intersects the recorded ages and caps the
// result by dated events, collecting the wording in sources. It then starts a Narrowing from that
// range and lets NarrowByFamily tighten it by limits on parents, marriages, children and lifespan.
// ReportEstimate sends one finding for the own range and another for the family range, the latter
// only if the family step tightened something. Ranges include both ends, and First after Last
// means no day fits.
struct Range {
    DaySerial First = FirstDaySerial;
    DaySerial Last = LastDaySerial;
    bool IsEmpty() const noexcept { return First > Last; }
    friend bool operator==(const Range&, const Range&) = default;
};

std::string DateText(DaySerial day)
{
    return GedcomFromDate(YmdFromDaySerial(day));
}

// Narrows range by a bound, naming it in reasons when it narrows.
class Narrowing {
public:
    explicit Narrowing(Range range) : range_(range) {}

    // why() names the bound; it is written only for a bound that narrows.
    template <typename Why>
    void NoEarlierThan(DaySerial day, const Why& why)
    {
        // A bound equal to the current one also returns, so two children giving the same day are
        // named once.
        if (day <= range_.First)
            return;
        // The range changes before the count is looked at, so a thirteenth bound still narrows
        // although it goes unnamed.
        range_.First = day;
        if (Counted())
            Name("on or after " + DateText(day) + ": " + why());
    }
    template <typename Why>
    void NoLaterThan(DaySerial day, const Why& why)
    {
        if (day >= range_.Last)
            return;
        range_.Last = day;
        if (Counted())
            Name("on or before " + DateText(day) + ": " + why());
    }
    const Range& Result() const noexcept { return range_; }
    const std::string& Reasons() const noexcept { return reasons_; }
    // Counts the unnamed bounds too, so it tells whether the range differs from the one passed in.
    bool Any() const noexcept { return named_ > 0; }

private:
    // Each bound in the order met; a later, tighter bound is named beside
    // the ones it replaced, the first dozen of them (a family of a
    // thousand children narrows a few times, and is named no further).
    bool Counted() noexcept { return ++named_ <= MostNamed; }
    void Name(const std::string& text)
    {
        if (!reasons_.empty())
            reasons_ += "; ";
        reasons_ += text;
    }
    static constexpr int MostNamed = 12;

    Range range_;
    std::string reasons_;
    int named_ = 0;
};

// The range must not be empty, since both ends become dates. The message comes without a full
// stop: the interval in GEDCOM form and the stop are added here.
void ReportEstimate(const CheckContext& context, PersonIndex person, std::string_view rule,
                    const Range& range, const std::string& message)
{
    Finding finding;
    finding.Person = person;
    finding.Rule = rule;
    finding.Level = Severity::Info;
    // The finding points at the person's record; the lines of the events behind the estimate are
    // cited in the message.
    finding.Line = context.Tree.People[person].Line;
    finding.Earliest = YmdFromDaySerial(range.First);
    finding.Latest = YmdFromDaySerial(range.Last);
    const GedcomWriting writing{context.Options.Calendar, context.Tree.Version == GedcomVersion::V7
                                                              ? GedcomEdition::V7
                                                              : GedcomEdition::V551};
    finding.Gedcom = GedcomFromInterval(DateInterval{*finding.Earliest, *finding.Latest}, writing);
    finding.Message = message + " (" + finding.Gedcom + ").";
    context.Report(finding);
}

// From the person's own records.
Range OwnEstimate(const CheckContext& context, PersonIndex person, const PersonScratch& scratch,
                  std::string& sources)
{
    // Starts as the whole calendar, so a person without ages or dated events keeps the full range
    // and leaves sources empty.
    Range range;
    if (!scratch.Ages.empty()) {
        BirthRecords records;
        for (const AgeRecord& age : scratch.Ages)
            records.Add(age.Births, age.Line);
        // Ages with no common day yield a reversed range, which IsEmpty recognises and
        // EstimateBirth drops.
        if (records.Common().IsEmpty())
            return Range{LastDaySerial, FirstDaySerial};
        range = Range{records.Common().First(), records.Common().Last()};
        for (const AgeRecord& age : scratch.Ages) {
            sources += sources.empty() ? "from " : ", ";
            sources += "AGE " + std::string(age.Text) + " on line " + std::to_string(age.Line) + " at "
                       + context.Cite(age.Event);
        }
    }
    // On or before the last day of each dated event: the one ending first.
    const FamilyTree& tree = context.Tree;
    // Index of the dated event whose last day comes first; on a tie the one met earlier stays.
    std::uint32_t bound = NoEvent;
    const auto consider = [&](const TreeEvent& event) {
        const EventDays& days = context.DaysOf(event);
        if (days.HasDays() && (bound == NoEvent || days.Last < context.Dates.Of(bound).Last)) {
            bound = context.EventIndex(event);
        }
    };
    for (const TreeEvent& event : tree.EventsOf(tree.People[person]))
        consider(event);
    for (const std::uint32_t f : tree.FamiliesAsSpouse(tree.People[person])) {
        for (const TreeEvent& event : tree.EventsOf(tree.Families[f]))
            consider(event);
    }
    // The event counts only if it ends before the ages do; otherwise it adds nothing and is not
    // cited. It may end before range.First, which leaves the range empty.
    if (bound != NoEvent && context.Dates.Of(bound).Last < range.Last) {
        range.Last = context.Dates.Of(bound).Last;
        sources += sources.empty() ? "on or before " : ", and on or before ";
        sources += context.Cite(bound);
    }
    return range;
}

// The bounds the thresholds give from the family.
void NarrowByFamily(const CheckContext& context, PersonIndex person, Narrowing& narrowing)
{
    const FamilyTree& tree = context.Tree;
    const CheckThresholds& limits = context.Options.Thresholds;
    const Person& who = tree.People[person];
    // Bounds the birth by one parent, using the outer days of uncertain dates so that no possible
    // day is cut off.
    const auto parent = [&](PersonIndex p, std::string_view noun, std::int32_t minAge, std::int32_t maxAge) {
        // A family may lack this parent, or name the person as their own parent, which would bound
        // the birth by itself.
        if (p == NoIndex || p == person)
            return;
        const std::uint32_t born = context.Vitals(p).Birth;
        if (born != NoEvent) {
            const EventDays& days = context.Dates.Of(born);
            const auto whose = [&](std::string_view most, std::int32_t age) {
                return "the " + std::string(noun) + " " + context.NameOf(p) + ", born " + context.Cite(born)
                       + ", " + std::string(most) + " " + std::to_string(age) + " at a birth";
            };
            narrowing.NoEarlierThan(YearsAfter(days.First, minAge),
                                    [&] { return whose("at least", minAge); });
            // The last day on which the parent is still maxAge: born by 1 JAN 1800 with a limit of
            // 50, the 51st birthday is 1 JAN 1851, so the bound is 31 DEC 1850.
            narrowing.NoLaterThan(YearsAfter(days.Last, maxAge + 1) - 1,
                                  [&] { return whose("at most", maxAge); });
        }
        const std::uint32_t died = context.DeadBy(p);
        if (died != NoEvent) {
            // The noun chooses the rule as well as the wording: a child may be born some days
            // after the father's death, but not after the mother's.
            const bool father = noun == "father";
            // Added in 64 bits so that a large threshold cannot overflow, then capped to the last
            // day of the calendar before the cast.
            const std::int64_t last =
                std::int64_t{context.Dates.Of(died).Last} + (father ? limits.FatherDeathToBirthDays : 0);
            narrowing.NoLaterThan(static_cast<DaySerial>(std::min<std::int64_t>(last, LastDaySerial)), [&] {
                return "the " + std::string(noun) + " " + context.NameOf(p) + " died by " + context.Cite(died)
                       + (father ? ", a birth at most " + std::to_string(limits.FatherDeathToBirthDays)
                                       + " days after"
                                 : std::string());
            });
        }
    };
    // A person may be a child in several families; the bounds of all of them apply together.
    for (const std::uint32_t f : tree.FamiliesAsChild(who)) {
        const Family& family = tree.Families[f];
        parent(family.Wife, "mother", limits.MotherMinAge, limits.MotherMaxAge);
        parent(family.Husband, "father", limits.FatherMinAge, limits.FatherMaxAge);
    }
    for (const std::uint32_t f : tree.FamiliesAsSpouse(who)) {
        const Family& family = tree.Families[f];
        for (const TreeEvent& event : tree.EventsOf(family)) {
            const EventDays& days = context.DaysOf(event);
            if (!context.IsTag(event, "MARR") || !days.HasDays())
                continue;
            // Counts back from the last possible wedding day: married by 31 DEC 1850 at 16 or over
            // means born by 31 DEC 1834.
            narrowing.NoLaterThan(YearsAfter(days.Last, -limits.MarriedMinAge), [&] {
                return context.Cite(event) + ", married at " + std::to_string(limits.MarriedMinAge)
                       + " or over";
            });
        }
        // Whoever is not the wife of the family gets the father's limits.
        const bool mother = family.Wife == person;
        const std::int32_t minAge = mother ? limits.MotherMinAge : limits.FatherMinAge;
        const std::int32_t maxAge = mother ? limits.MotherMaxAge : limits.FatherMaxAge;
        for (const std::uint32_t child : tree.ChildrenOf(family)) {
            const std::uint32_t born = context.Vitals(child).Birth;
            if (born == NoEvent || child == person)
                continue;
            const EventDays& days = context.Dates.Of(born);
            const auto whose = [&](std::string_view most, std::int32_t age) {
                return "the child " + context.NameOf(child) + ", born " + context.Cite(born) + ", a parent "
                       + std::string(most) + " " + std::to_string(age);
            };
            // The child's last possible day gives the latest birth of the parent, its first
            // possible day the earliest.
            narrowing.NoLaterThan(YearsAfter(days.Last, -minAge), [&] { return whose("at least", minAge); });
            // The mirror of the parent's upper limit: for a child born 1 JAN 1850 and a limit of
            // 50, 1 JAN 1799 would make the parent 51, so the bound is 2 JAN 1799.
            narrowing.NoEarlierThan(YearsAfter(days.First, -(maxAge + 1)) + 1,
                                    [&] { return whose("at most", maxAge); });
        }
    }
    // Only the lower bound is taken from the death; its last day already capped the range in
    // OwnEstimate.
    const std::uint32_t death = context.Vitals(person).Death;
    if (death != NoEvent) {
        // Someone who died on 1 JAN 1900 with a limit of 110 years was born on 2 JAN 1789 or
        // later.
        narrowing.NoEarlierThan(YearsAfter(context.Dates.Of(death).First, -(limits.LifespanMaxYears + 1)) + 1,
                                [&] {
                                    return context.Cite(death) + ", a lifespan of at most "
                                           + std::to_string(limits.LifespanMaxYears) + " years";
                                });
    }
}

} // namespace

void EstimateBirth(const CheckContext& context, PersonIndex person, const PersonScratch& scratch)
{
    if (context.Vitals(person).Birth != NoEvent)
        return;
    std::string sources;
    const Range own = OwnEstimate(context, person, scratch, sources);
    if (own.IsEmpty())
        return;
    // Empty sources mean the range is still the whole calendar, which is not worth a finding.
    const bool hasOwn = !sources.empty();
    if (hasOwn)
        ReportEstimate(context, person, "estimated-birth", own, "Born " + sources);

    // Starts from the own range, so bounds looser than the person's own records never show up as
    // reasons.
    Narrowing narrowing(own);
    NarrowByFamily(context, person, narrowing);
    const Range& family = narrowing.Result();
    // Without a narrowing the second finding would repeat the first; an empty range means the
    // family's dates and the thresholds contradict the person's records.
    if (!narrowing.Any() || family.IsEmpty())
        return;
    std::string message = "Born ";
    // The own sources come first because the family range rests on them as well.
    if (hasOwn)
        message += sources + "; ";
    message += narrowing.Reasons();
    ReportEstimate(context, person, "estimated-birth-family", family, message);
}

} // namespace chronika::tree
