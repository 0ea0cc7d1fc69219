// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small family trees for the tests, built as the reader builds them: people
// and families each with their events together, links in one list, texts
// in the pool. Lines are numbered as a file would have them: a record's
// line, then each event's line, its DATE's and its AGE's.
#include <string>
#include <vector>

#include "calendar/changeover_table.h"
#include "tree/family_tree.h"
#include "tree/tree_check.h"

namespace chronika::tree::testing {

// The lines of one event's records.
struct EventLines {
    // Zero means the record has no such line; numbering starts at 1, so a real line is never 0.
    LineNumber Event = 0;
    LineNumber Date = 0;
    LineNumber Age = 0; // the person's AGE, or a family event's HUSB AGE
    LineNumber WifeAge = 0;
};

// Person, Event, Family and FamilyEvent collect specs and hand out line numbers as they are
// called, so the order of calls decides the lines a finding names. Build then lays the specs out
// in the flat arrays of a FamilyTree.
class TreeBuilder {
public:
    PersonIndex Person(const std::string& xref, const std::string& name = {})
    {
        // The returned index is the place in people_, and Build pushes people in that same order,
        // so it also names the person in the built tree and in a Finding.
        people_.push_back(PersonSpec{xref, name, ++line_, {}});
        return static_cast<PersonIndex>(people_.size() - 1);
    }

    // An event of a person's; an empty date or age is none.
    EventLines Event(PersonIndex person, const std::string& tag, const std::string& date,
                     const std::string& age = {})
    {
        EventSpec event{tag, date, age, {}, {}, {}};
        event.Lines.Event = ++line_;
        if (!date.empty())
            event.Lines.Date = ++line_;
        if (!age.empty())
            event.Lines.Age = ++line_;
        // The index is not checked, so it must come from an earlier call of Person.
        people_[person].Events.push_back(event);
        return event.Lines;
    }

    FamilyIndex Family(const std::string& xref, PersonIndex husband, PersonIndex wife,
                       const std::vector<PersonIndex>& children = {})
    {
        families_.push_back(FamilySpec{xref, ++line_, husband, wife, children, {}});
        return static_cast<FamilyIndex>(families_.size() - 1);
    }

    // A family's event, with the spouses' ages at it.
    EventLines FamilyEvent(FamilyIndex family, const std::string& tag, const std::string& date,
                           const std::string& husbandAge = {}, const std::string& wifeAge = {})
    {
        EventSpec event{tag, date, {}, husbandAge, wifeAge, {}};
        event.Lines.Event = ++line_;
        if (!date.empty())
            event.Lines.Date = ++line_;
        if (!husbandAge.empty())
            event.Lines.Age = (++line_, ++line_); // 2 HUSB, 3 AGE
        if (!wifeAge.empty())
            event.Lines.WifeAge = (++line_, ++line_);
        families_[family].Events.push_back(event);
        return event.Lines;
    }

    // The caller chooses the line; it neither takes a number from line_ nor has to match one
    // handed out.
    void Notice(LineNumber line, const std::string& message)
    {
        notices_.push_back(TreeNotice{line, message});
    }

    // Leaves the builder as it was, so it can be called again, or after more records are added.
    FamilyTree Build(GedcomVersion version = GedcomVersion::V551) const
    {
        FamilyTree tree;
        tree.Version = version;
        tree.Notices = notices_;
        for (const PersonSpec& spec : people_) {
            // Qualified because inside this class the plain name Person finds the member function,
            // not the tree's type.
            chronika::tree::Person person;
            person.Xref = Pool(tree, spec.Xref);
            person.Name = Pool(tree, spec.Name);
            person.Line = spec.Line;
            // Taken before the events are appended, so the person's events are the EventCount
            // entries starting here. No other record's events may be pushed in between.
            person.FirstEvent = static_cast<std::uint32_t>(tree.Events.size());
            person.EventCount = static_cast<std::uint32_t>(spec.Events.size());
            for (const EventSpec& event : spec.Events)
                AddEvent(tree, event);
            tree.People.push_back(person);
        }
        for (const FamilySpec& spec : families_) {
            chronika::tree::Family family;
            family.Xref = Pool(tree, spec.Xref);
            family.Line = spec.Line;
            family.Husband = spec.Husband;
            family.Wife = spec.Wife;
            family.FirstEvent = static_cast<std::uint32_t>(tree.Events.size());
            family.EventCount = static_cast<std::uint32_t>(spec.Events.size());
            for (const EventSpec& event : spec.Events)
                AddEvent(tree, event);
            // Children are written to Links here, before the people's family lists; the list holds
            // person indices in these runs and family indices in the later ones.
            family.FirstChild = static_cast<std::uint32_t>(tree.Links.size());
            family.ChildCount = static_cast<std::uint32_t>(spec.Children.size());
            tree.Links.insert(tree.Links.end(), spec.Children.begin(), spec.Children.end());
            tree.Families.push_back(family);
        }
        // Each person's families, as a child and as a spouse, in the families' order.
        std::vector<std::vector<FamilyIndex>> asChild(people_.size());
        std::vector<std::vector<FamilyIndex>> asSpouse(people_.size());
        for (FamilyIndex f = 0; f < families_.size(); ++f) {
            for (const PersonIndex child : families_[f].Children) {
                // Families are visited in rising order, so a repeat of f can only be the last
                // entry; looking at back() is enough to keep a child listed twice in one family
                // from counting it twice.
                if (asChild[child].empty() || asChild[child].back() != f)
                    asChild[child].push_back(f);
            }
            for (const PersonIndex spouse : {families_[f].Husband, families_[f].Wife}) {
                // An absent spouse is NoIndex and must be skipped before it is used as a
                // subscript.
                if (spouse != NoIndex && (asSpouse[spouse].empty() || asSpouse[spouse].back() != f)) {
                    asSpouse[spouse].push_back(f);
                }
            }
        }
        // A second pass over the people already in the tree, since their family runs can be laid
        // out only once all families have been read.
        for (PersonIndex p = 0; p < tree.People.size(); ++p) {
            chronika::tree::Person& person = tree.People[p];
            person.FirstFamilyAsChild = static_cast<std::uint32_t>(tree.Links.size());
            person.FamilyAsChildCount = static_cast<std::uint32_t>(asChild[p].size());
            tree.Links.insert(tree.Links.end(), asChild[p].begin(), asChild[p].end());
            person.FirstFamilyAsSpouse = static_cast<std::uint32_t>(tree.Links.size());
            person.FamilyAsSpouseCount = static_cast<std::uint32_t>(asSpouse[p].size());
            tree.Links.insert(tree.Links.end(), asSpouse[p].begin(), asSpouse[p].end());
        }
        return tree;
    }

private:
    struct EventSpec {
        std::string Tag, Date, Age, HusbandAge, WifeAge;
        EventLines Lines;
    };
    struct PersonSpec {
        std::string Xref, Name;
        LineNumber Line;
        std::vector<EventSpec> Events;
    };
    struct FamilySpec {
        std::string Xref;
        LineNumber Line;
        PersonIndex Husband, Wife;
        std::vector<PersonIndex> Children;
        std::vector<EventSpec> Events;
    };

    // The offset is the pool's size before the append. Equal texts are stored again rather than
    // shared, and an empty text gives a reference of length 0.
    static TextRef Pool(FamilyTree& tree, const std::string& text)
    {
        const TextRef ref{static_cast<std::uint32_t>(tree.Pool.size()),
                          static_cast<std::uint32_t>(text.size())};
        tree.Pool += text;
        return ref;
    }

    static void AddEvent(FamilyTree& tree, const EventSpec& spec)
    {
        TreeEvent event;
        // The id is the tag's place in Tags. Each event adds its own entry, so two CENS events
        // have different ids with the same text.
        event.Tag = static_cast<TagId>(tree.Tags.size());
        tree.Tags.push_back(Pool(tree, spec.Tag));
        event.Date = EventText(Pool(tree, spec.Date));
        event.Age = EventText(Pool(tree, spec.Age));
        event.Line = spec.Lines.Event;
        event.DateLine = spec.Lines.Date;
        // A husband's age keeps its line in the spouse record below, so the event's own AGE line
        // stays 0.
        event.AgeLine = spec.HusbandAge.empty() ? spec.Lines.Age : 0;
        if (!spec.HusbandAge.empty() || !spec.WifeAge.empty()) {
            // The record points at its event by index, which is the size of Events before the push
            // at the end; pushing the event first would make it point one too far.
            tree.SpouseAgeRecords.push_back(
                {static_cast<std::uint32_t>(tree.Events.size()), Pool(tree, spec.HusbandAge),
                 Pool(tree, spec.WifeAge), spec.HusbandAge.empty() ? 0 : spec.Lines.Age, spec.Lines.WifeAge});
        }
        tree.Events.push_back(event);
    }

    std::vector<PersonSpec> people_;
    std::vector<FamilySpec> families_;
    std::vector<TreeNotice> notices_;
    // The last line number handed out, shared by people, families and events.
    LineNumber line_ = 0;
};

// Every finding of the tree, in the order CheckTree reports them.
inline std::vector<Finding> Check(const FamilyTree& tree, const Changeover& calendar = GregorianAlways)
{
    std::vector<Finding> findings;
    // The callback copies each finding, so the result does not depend on the tree's check after it
    // returns.
    CheckTree(tree, CheckOptions{.Calendar = &calendar},
              [&](const Finding& finding) { findings.push_back(finding); });
    return findings;
}

} // namespace chronika::tree::testing
