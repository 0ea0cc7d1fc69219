// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/person_records.h"

#include "calc/gedcom_age.h"

namespace chronika::tree {

namespace {

// Works by address: event must be a reference to an element of tree.Events itself, never to a
// copy.
std::uint32_t IndexOf(const FamilyTree& tree, const TreeEvent& event)
{
    return static_cast<std::uint32_t>(&event - tree.Events.data());
}

// The days of the person's first event of that tag with days.
EventDays FirstOf(const FamilyTree& tree, const TreeDates& dates, PersonIndex person, std::string_view tag)
{
    // An event with the right tag but no days does not end the search: a BIRT without a date
    // followed by BIRT 1850 gives the days of 1850.
    for (const TreeEvent& event : tree.EventsOf(tree.People[person])) {
        const EventDays& days = dates.Of(IndexOf(tree, event));
        if (tree.Text(event.Tag) == tag && days.HasDays()) {
            return days;
        }
    }
    return EventDays();
}

EventDays BirthOf(const FamilyTree& tree, const TreeDates& dates, PersonIndex person)
{
    return FirstOf(tree, dates, person, "BIRT");
}

// An empty set stands for births unknown; ViewOfPerson leaves such a record out of Common and out
// of the conflicts.
BirthSet BirthsOfAge(std::string_view ageText, const EventDays& days)
{
    if (ageText.empty() || !days.HasDays()) {
        return {};
    }
    const std::optional<GedcomAge> age = GedcomAgeFromText(ageText);
    return age ? BirthDaysOfAge(*age, days.First, days.Last) : BirthSet();
}

void AddRecord(PersonView& view, const FamilyTree& tree, const TreeDates& dates, const TreeEvent& event,
               std::string_view age, LineNumber ageLine)
{
    const EventDays& days = dates.Of(IndexOf(tree, event));
    // An ageLine of 0 means no age was written, and the record then points to the event's own
    // line. Conflicting stays false until ViewOfPerson has all records to compare.
    view.Records.push_back({.Tag = tree.Text(event.Tag),
                            .Date = tree.Text(event.Date),
                            .Age = age,
                            .Line = ageLine != 0 ? ageLine : event.Line,
                            .Days = days,
                            .Births = BirthsOfAge(age, days)});
}

// Whole years of the parent at the child's birth, every day of each birth
// against every day of the other.
std::optional<std::pair<std::int32_t, std::int32_t>> ParentAge(const EventDays& parent,
                                                               const EventDays& child)
{
    if (!parent.HasDays() || !child.HasDays()) {
        return std::nullopt;
    }
    // The fewest years run from the parent's last day to the child's first, the most from the
    // parent's first to the child's last. A parent born in 1770 and a child on 1 JUN 1806 give 35
    // and 36.
    return std::pair{WholeYears(parent.Last, child.First), WholeYears(parent.First, child.Last)};
}

} // namespace

PersonView ViewOfPerson(const FamilyTree& tree, const TreeDates& dates, PersonIndex person)
{
    PersonView view;
    const Person& who = tree.People[person];
    for (const TreeEvent& event : tree.EventsOf(who)) {
        AddRecord(view, tree, dates, event, tree.Text(event.Age), event.AgeLine);
    }
    for (const FamilyIndex index : tree.FamiliesAsSpouse(who)) {
        const Family& family = tree.Families[index];
        // The family comes from the person's families as a spouse, so whoever is not its husband
        // is taken as its wife.
        const bool husband = family.Husband == person;
        for (const TreeEvent& event : tree.EventsOf(family)) {
            const SpouseAges* ages = tree.SpouseAgesOf(event);
            if (ages == nullptr) {
                AddRecord(view, tree, dates, event, {}, 0);
            } else {
                AddRecord(view, tree, dates, event, tree.Text(husband ? ages->HusbandAge : ages->WifeAge),
                          husband ? ages->HusbandAgeLine : ages->WifeAgeLine);
            }
        }
    }

    // The births all ages allow; a record is in conflict when its births
    // miss another's altogether.
    bool first = true;
    // The first set is taken as it is: intersecting it with the initially empty Common would leave
    // Common empty for good.
    for (const PersonRecord& record : view.Records) {
        if (!record.Births.IsEmpty()) {
            view.Common = first ? record.Births : Intersect(view.Common, record.Births);
            first = false;
        }
    }
    // Each record is held against all the others, so both sides of a conflict are marked. Meeting
    // itself does no harm, as a set that is not empty shares its own days.
    for (PersonRecord& record : view.Records) {
        for (const PersonRecord& other : view.Records) {
            if (!record.Births.IsEmpty() && !other.Births.IsEmpty()
                && Intersect(record.Births, other.Births).IsEmpty()) {
                record.Conflicting = true;
            }
        }
    }

    // Must be set before the relatives are gathered: the parent's age is worked out from
    // view.Birth for parents and children alike.
    view.Birth = BirthOf(tree, dates, person);
    view.Death = FirstOf(tree, dates, person, "DEAT");
    // The burial also stands in when there is a DEAT but none with days.
    if (!view.Death.HasDays()) {
        view.Death = FirstOf(tree, dates, person, "BURI");
    }
    for (const FamilyIndex index : tree.FamiliesAsChild(who)) {
        const Family& family = tree.Families[index];
        for (const auto& [parent, relation] :
             {std::pair{family.Husband, Relation::Father}, std::pair{family.Wife, Relation::Mother}}) {
            if (parent != NoIndex) {
                const EventDays birth = BirthOf(tree, dates, parent);
                view.Relatives.push_back({relation, parent, birth, ParentAge(birth, view.Birth)});
            }
        }
    }
    for (const FamilyIndex index : tree.FamiliesAsSpouse(who)) {
        for (const PersonIndex child : tree.ChildrenOf(tree.Families[index])) {
            const EventDays birth = BirthOf(tree, dates, child);
            // The person is the parent here, so their birth comes first, the reverse of the call
            // for their own parents.
            view.Relatives.push_back({Relation::Child, child, birth, ParentAge(view.Birth, birth)});
        }
    }
    return view;
}

std::optional<CountedRecord> CountedRecordOf(const PersonRecord& record)
{
    // A census dated only 1851 runs from 1 January to 31 December and gives nothing; one of 30 MAR
    // 1851 has a single day and goes on.
    if (record.Age.empty() || !record.Days.HasDays() || record.Days.First != record.Days.Last) {
        return std::nullopt;
    }
    const std::optional<GedcomAge> age = GedcomAgeFromText(record.Age);
    if (!age || age->Form != GedcomAgeForm::Counted) {
        return std::nullopt;
    }
    return CountedRecord{.Event = record.Days.First, .Age = age->Age, .Rule = age->Rule};
}

} // namespace chronika::tree
