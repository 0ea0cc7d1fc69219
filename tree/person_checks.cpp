// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/person_checks.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "calc/birth_records.h"
#include "calc/gedcom_age.h"
#include "calc/gedcom_date.h"
#include "calendar/failure.h"

namespace chronika::tree {

namespace {

// An error needs days that prove it; an approximate date proves no more
// than a warning.
Severity Proven(bool approximate) noexcept
{
    return approximate ? Severity::Warning : Severity::Error;
}

// The person whose turn reports the findings of a family's own records:
// the husband, else the wife; NoIndex when it has neither.
PersonIndex HeadOf(const Family& family) noexcept
{
    // A family has at most one head, so a date that both spouses share is reported once, in the
    // husband's turn when there is one.
    return family.Husband != NoIndex ? family.Husband : family.Wife;
}

// Turns the status already stored for the event's date into at most one finding; nothing is parsed
// here. person is NoIndex for a family without spouses.
void CheckDateRead(const CheckContext& context, PersonIndex person, const TreeEvent& event)
{
    const EventDays& days = context.DaysOf(event);
    const LineNumber line = DateLineOf(event);
    // A lambda, so the text is put together only for the two statuses that report a refusal.
    const auto refusal = [&] {
        return std::string(context.Tree.Text(event.Tag)) + " on line " + std::to_string(line) + ": "
               + std::string(context.Dates.Refusal(context.EventIndex(event))) + ".";
    };
    switch (days.Status) {
    case DateStatus::Invalid:
        context.Report(person, "invalid-date", Severity::Error, line, refusal());
        return;
    case DateStatus::DualRefused:
        context.Report(person, "dual-year", Severity::Error, line, refusal());
        return;
    case DateStatus::OtherCalendar:
        context.Report(person, "not-checked", Severity::Notice, line,
                       context.Cite(event)
                           + " is in a calendar other than the Julian and Gregorian: kept, not checked.");
        return;
    // The date keeps its days and later checks use them; only the needless dual year is told.
    case DateStatus::Days:
        if (days.DualNotNeeded) {
            context.Report(
                person, "dual-year", Severity::Warning, line,
                context.Cite(event)
                    + " has a dual year, which only 1 January to 24 March before the changeover took.");
        }
        return;
    case DateStatus::None:
    case DateStatus::Phrase:
        return;
    }
}

// Reads one AGE at its event; reports it when it cannot be read.
void ReadAge(const CheckContext& context, PersonIndex person, const TreeEvent& event,
             std::string_view written, LineNumber line, PersonScratch& scratch)
{
    if (written.empty())
        return;
    const EventDays& days = context.DaysOf(event);
    // The memo's key: the age as written, then the event's first and last
    // day (its length tells where the age ends).
    std::array<char, ShortTextMemo<BirthSet>::MaxBytes> key{};
    std::string_view keyText;
    // The key needs the event's two days and 8 bytes left free for them. "45y" makes a key of 11
    // bytes: 3 of text and 4 for each day.
    if (days.HasDays() && written.size() + 8 <= key.size()) {
        const std::array<std::int32_t, 2> span{days.First, days.Last};
        // The days fill the last 8 bytes of each key, so two different pairs of age and days
        // cannot share one.
        std::memcpy(key.data(), written.data(), written.size());
        std::memcpy(key.data() + written.size(), span.data(), sizeof span);
        keyText = {key.data(), written.size() + sizeof span};
        // A hit skips the parsing and every report below. That loses nothing, because an age that
        // raises a finding here is never remembered. Only the births are shared; line, event and
        // text are this event's own.
        if (const BirthSet* births = scratch.AgeBirths.Find(keyText)) {
            scratch.Ages.push_back(
                AgeRecord{*births, line, context.EventIndex(event), written, days.Approximate});
            return;
        }
    }
    // Read before the days are asked for, so a malformed age is reported even at an event without
    // a usable date.
    const std::optional<GedcomAge> age = GedcomAgeFromText(written);
    const auto where = [&] { return "AGE " + std::string(written) + " on line " + std::to_string(line); };
    if (!age) {
        context.Report(
            person, "invalid-age", Severity::Error, line,
            where()
                + " is not an age: write it as 45y, 45y 3m, 3m, 10d, 2w, < 1y, > 45y, CHILD, INFANT or "
                  "STILLBORN.");
        return;
    }
    if (age->BareNumber) {
        context.Report(person, "age-without-unit", Severity::Notice, line,
                       where() + " has no unit: read as " + std::string(written) + "y.");
    }
    // Births are counted back from the event's days; without them the age has been checked for its
    // form and goes no further.
    if (!days.HasDays())
        return;
    // The births are worked out before push_back adds anything, so an age refused with Failure
    // leaves scratch.Ages as it was and becomes a finding instead of ending the check.
    try {
        scratch.Ages.push_back(AgeRecord{BirthDaysOfAge(*age, days.First, days.Last), line,
                                         context.EventIndex(event), written, days.Approximate});
        // Only an age read without a notice: a repeat is told nothing.
        if (!age->BareNumber)
            scratch.AgeBirths.Remember(keyText, scratch.Ages.back().Births);
    } catch (const Failure& failure) {
        context.Report(person, "invalid-age", Severity::Error, line, where() + ": " + failure.what() + ".");
    }
}

std::string BirthText(const BirthSet& set)
{
    std::string text;
    AppendGedcomPhrase(text, set);
    return text;
}

// Compares sets of days: one shared day is enough to agree. 45y at a census of 30 MAR 1851 allows
// births from 31 Mar 1805 to 30 Mar 1806, so BIRT 1806 agrees and BIRT 1807 is reported. birth
// must be an event with days, which is not tested here, and scratch.Ages must already hold this
// person's ages.
void CheckAgesAgainstBirth(const CheckContext& context, PersonIndex person, const PersonScratch& scratch,
                           std::uint32_t birth)
{
    const EventDays& born = context.Dates.Of(birth);
    const BirthSet birthDays = BirthSet::Interval(born.First, born.Last);
    for (const AgeRecord& age : scratch.Ages) {
        // An empty set says nothing about the birth. Without the first test it would share no day
        // with the birth and be reported as disagreeing.
        if (age.Births.IsEmpty() || !Intersect(age.Births, birthDays).IsEmpty())
            continue;
        context.Report(person, "age-disagrees", Proven(age.Approximate || born.Approximate), age.Line,
                       "AGE " + std::string(age.Text) + " on line " + std::to_string(age.Line) + " at "
                           + context.Cite(age.Event) + " gives a birth " + BirthText(age.Births)
                           + ", which no day of " + context.Cite(birth) + " is.");
    }
}

void CheckAgesTogether(const CheckContext& context, PersonIndex person, const PersonScratch& scratch)
{
    if (scratch.Ages.empty())
        return;
    BirthRecords records;
    // Each age goes in under its line number, so a conflict comes back as two lines, which the
    // loop below matches with the ages again.
    for (const AgeRecord& age : scratch.Ages)
        records.Add(age.Births, age.Line);
    const std::optional<RecordsConflict> conflict = records.Conflict();
    if (!conflict)
        return;
    bool approximate = false;
    // One approximate date among the two ages in conflict lowers the finding to a warning; the
    // dates of the other ages do not count.
    for (const AgeRecord& age : scratch.Ages) {
        if (age.Line == conflict->First || age.Line == conflict->Second)
            approximate = approximate || age.Approximate;
    }
    context.Report(person, "ages-disagree", Proven(approximate), static_cast<LineNumber>(conflict->Second),
                   "No birth date fits every AGE: " + ConflictText(*conflict, "line") + ".");
}

// An event of theirs wholly before their birth.
void CheckBeforeBirth(const CheckContext& context, PersonIndex person, const TreeEvent& event,
                      std::uint32_t birth)
{
    const EventDays& days = context.DaysOf(event);
    const EventDays& born = context.Dates.Of(birth);
    // The birth itself and any further BIRT are left out: a second BIRT with earlier days is not
    // an event before the birth.
    if (!days.HasDays() || context.EventIndex(event) == birth || context.IsTag(event, "BIRT"))
        return;
    // Overlapping days prove nothing. With BIRT 1850, an event dated 1850 passes, since its last
    // day is not before 1 January 1850; one dated 1849 is reported.
    if (days.Last >= born.First)
        return;
    const bool death = context.IsTag(event, "DEAT") || context.IsTag(event, "BURI");
    context.Report(person, death ? "death-before-birth" : "event-before-birth",
                   Proven(days.Approximate || born.Approximate), DateLineOf(event),
                   context.Cite(event) + " is wholly before " + context.Cite(birth) + ".");
}

void CheckAfterDeath(const CheckContext& context, PersonIndex person, const TreeEvent& event,
                     std::uint32_t death)
{
    const EventDays& days = context.DaysOf(event);
    const EventDays& died = context.Dates.Of(death);
    // The event's first day must lie beyond the last possible day of death. With DEAT 1860, a
    // census of 1860 passes and one of 7 APR 1861 is reported.
    if (!days.HasDays() || days.First <= died.Last)
        return;
    context.Report(person, "event-after-death", Proven(days.Approximate || died.Approximate),
                   DateLineOf(event), context.Cite(event) + " is wholly after " + context.Cite(death) + ".");
}

// A family event the person is a spouse at: their AGE there, and its line.
std::string_view SpouseAgeAt(const FamilyTree& tree, const Family& family, PersonIndex person,
                             const TreeEvent& event, LineNumber& line) noexcept
{
    // line is set only when the person is the husband or wife and the event has spouse ages;
    // otherwise it stays as the caller left it and the age is empty.
    const SpouseAges* ages = tree.SpouseAgesOf(event);
    if (ages == nullptr)
        return {};
    if (family.Husband == person) {
        line = ages->HusbandAgeLine;
        return tree.Text(ages->HusbandAge);
    }
    if (family.Wife == person) {
        line = ages->WifeAgeLine;
        return tree.Text(ages->WifeAge);
    }
    return {};
}

} // namespace

void CheckRecordsRead(const CheckContext& context, PersonIndex person)
{
    const FamilyTree& tree = context.Tree;
    for (const TreeEvent& event : tree.EventsOf(tree.People[person]))
        CheckDateRead(context, person, event);
    for (const std::uint32_t f : tree.FamiliesAsSpouse(tree.People[person])) {
        const Family& family = tree.Families[f];
        if (HeadOf(family) != person)
            continue;
        for (const TreeEvent& event : tree.EventsOf(family))
            CheckDateRead(context, person, event);
    }
}

// Takes the families that CheckRecordsRead passes by in every person's turn because they have no
// head.
void CheckUnheadedFamilyRead(const CheckContext& context, const Family& family)
{
    if (HeadOf(family) != NoIndex)
        return;
    for (const TreeEvent& event : context.Tree.EventsOf(family))
        CheckDateRead(context, NoIndex, event);
}

void CheckPersonDates(const CheckContext& context, PersonIndex person, PersonScratch& scratch)
{
    const FamilyTree& tree = context.Tree;
    const Person& who = tree.People[person];
    // Only the ages belong to the person before. AgeBirths is kept, since its births depend on the
    // age and the days alone, whoever the person is.
    scratch.Ages.clear();
    for (const TreeEvent& event : tree.EventsOf(who))
        ReadAge(context, person, event, tree.Text(event.Age), event.AgeLine, scratch);
    // Ages as a spouse join the person's own in scratch.Ages; both loops must be done before the
    // two age checks further down.
    for (const std::uint32_t f : tree.FamiliesAsSpouse(who)) {
        const Family& family = tree.Families[f];
        for (const TreeEvent& event : tree.EventsOf(family)) {
            LineNumber line = 0;
            const std::string_view age = SpouseAgeAt(tree, family, person, event, line);
            ReadAge(context, person, event, age, line, scratch);
        }
    }

    const VitalEvents& vitals = context.Vitals(person);
    if (vitals.Birth != NoEvent) {
        for (const TreeEvent& event : tree.EventsOf(who))
            CheckBeforeBirth(context, person, event, vitals.Birth);
        // Family events are held against each spouse's own birth, so one marriage can be reported
        // for the husband and again for the wife.
        for (const std::uint32_t f : tree.FamiliesAsSpouse(who)) {
            for (const TreeEvent& event : tree.EventsOf(tree.Families[f])) {
                CheckBeforeBirth(context, person, event, vitals.Birth);
            }
        }
        CheckAgesAgainstBirth(context, person, scratch, vitals.Birth);
    }
    if (vitals.Death != NoEvent) {
        for (const TreeEvent& event : tree.EventsOf(who)) {
            // Of the person's own events only a census is held against the death; a burial, for
            // one, rightly follows it.
            if (context.IsTag(event, "CENS"))
                CheckAfterDeath(context, person, event, vitals.Death);
        }
        for (const std::uint32_t f : tree.FamiliesAsSpouse(who)) {
            for (const TreeEvent& event : tree.EventsOf(tree.Families[f])) {
                // Only MARR is tested here; other family events after the death raise nothing.
                if (context.IsTag(event, "MARR"))
                    CheckAfterDeath(context, person, event, vitals.Death);
            }
        }
    }
    // Runs with or without a known birth or death, since ages can contradict each other on their
    // own.
    CheckAgesTogether(context, person, scratch);

    // Lifespan: whole years from the latest birth day to the earliest death day.
    if (vitals.Birth != NoEvent && vitals.Death != NoEvent) {
        const EventDays& born = context.Dates.Of(vitals.Birth);
        const EventDays& died = context.Dates.Of(vitals.Death);
        const std::int32_t limit = context.Options.Thresholds.LifespanMaxYears;
        // The span must exceed the limit: were it 110, a life of 110 whole years would pass and
        // one of 111 would be reported.
        if (born.IsExact() && died.IsExact() && WholeYears(born.Last, died.First) > limit) {
            context.Report(person, "lifespan-too-long", Severity::Warning,
                           DateLineOf(tree.Events[vitals.Death]),
                           "From " + context.Cite(vitals.Birth) + " to " + context.Cite(vitals.Death) + " is "
                               + std::to_string(WholeYears(born.Last, died.First)) + " years, over "
                               + std::to_string(limit) + ".");
        }
    }
}

} // namespace chronika::tree
