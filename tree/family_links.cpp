// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/family_links.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace chronika::tree {

namespace {

// The xrefs of people or of families. Most programs number their records
// ("I1", "I2" ... or "I0001"): such an xref is found by its number in an
// array, with no hashing, so that the links between neighbouring records
// touch neighbouring memory. Any other xref, and a number's second
// spelling ("I01" beside "I1"), goes to a hash table: open addressing over
// the records' indices, each slot holding the upper half of its xref's
// hash beside the index, so that a probe seldom reads a text it does not
// match. Either way an xref is matched by its whole text.
template <typename Record>
class XrefIndex {
public:
    XrefIndex(const FamilyTree& tree, const std::vector<Record>& records) : tree_(tree), records_(records)
    {
        // The first record's prefix, and numbers up to about twice the
        // records (a few gaps, not a file of "I1" and "I999999999").
        const auto first = std::find_if(records.begin(), records.end(),
                                        [](const Record& record) { return !record.Xref.IsEmpty(); });
        if (first == records.end())
            return;
        const std::string_view xref = tree_.Text(first->Xref);
        const std::size_t digits = xref.find_last_not_of("0123456789") + 1;
        if (digits == xref.size())
            return; // no number at its end: every xref hashed
        prefix_ = xref.substr(0, digits);
        std::uint64_t most = 0;
        for (const Record& record : records) {
            if (const std::optional<std::uint64_t> number =
                    NumberOf(tree_.Text(record.Xref), records.size() * 2 + 16))
                most = std::max(most, *number);
        }
        numbers_.assign(static_cast<std::size_t>(most) + 1, NoIndex);
    }
    // The record already holding the xref, or NoIndex after adding `record`.
    std::uint32_t Add(std::uint32_t record)
    {
        const std::string_view xref = tree_.Text(records_[record].Xref);
        if (const std::optional<std::uint64_t> number = NumberOf(xref, numbers_.size())) {
            std::uint32_t& numbered = numbers_[static_cast<std::size_t>(*number)];
            if (numbered == NoIndex) {
                numbered = record;
                return NoIndex;
            }
            if (tree_.Text(records_[numbered].Xref) == xref)
                return numbered;
        }
        if (2 * (hashed_ + 1) > slots_.size())
            Grow();
        const std::uint64_t hash = std::hash<std::string_view>{}(xref);
        for (std::size_t slot = hash & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == Empty) {
                slots_[slot] = (hash & HashBits) | record;
                ++hashed_;
                return NoIndex;
            }
            if (Holds(slots_[slot], hash, xref)) {
                return static_cast<std::uint32_t>(slots_[slot]);
            }
        }
    }
    std::uint32_t Find(std::string_view xref) const
    {
        if (const std::optional<std::uint64_t> number = NumberOf(xref, numbers_.size())) {
            // A number no record was given is no record's, under any spelling.
            const std::uint32_t numbered = numbers_[static_cast<std::size_t>(*number)];
            if (numbered == NoIndex)
                return NoIndex;
            if (tree_.Text(records_[numbered].Xref) == xref)
                return numbered;
        }
        const std::uint64_t hash = std::hash<std::string_view>{}(xref);
        for (std::size_t slot = hash & (slots_.size() - 1);; slot = (slot + 1) & (slots_.size() - 1)) {
            if (slots_[slot] == Empty) {
                return NoIndex;
            }
            if (Holds(slots_[slot], hash, xref)) {
                return static_cast<std::uint32_t>(slots_[slot]);
            }
        }
    }

private:
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    static constexpr std::uint64_t HashBits = ~std::uint64_t{0} << 32;

    // The number of an xref of the prefix and digits, below `limit` (none
    // while there are no numbers: limit 0).
    std::optional<std::uint64_t> NumberOf(std::string_view xref, std::uint64_t limit) const noexcept
    {
        if (xref.size() <= prefix_.size() || !xref.starts_with(prefix_))
            return std::nullopt;
        std::uint64_t number = 0;
        for (std::size_t i = prefix_.size(); i < xref.size(); ++i) {
            if (xref[i] < '0' || xref[i] > '9' || number >= limit)
                return std::nullopt;
            number = number * 10 + static_cast<std::uint64_t>(xref[i] - '0');
        }
        return number < limit ? std::optional(number) : std::nullopt;
    }
    bool Holds(std::uint64_t slot, std::uint64_t hash, std::string_view xref) const
    {
        return (slot & HashBits) == (hash & HashBits)
               && tree_.Text(records_[static_cast<std::uint32_t>(slot)].Xref) == xref;
    }
    void Grow()
    {
        std::vector<std::uint64_t> old(2 * slots_.size(), Empty);
        old.swap(slots_);
        for (const std::uint64_t entry : old) {
            if (entry == Empty)
                continue;
            const auto record = static_cast<std::uint32_t>(entry);
            const std::uint64_t hash = std::hash<std::string_view>{}(tree_.Text(records_[record].Xref));
            std::size_t slot = hash & (slots_.size() - 1);
            while (slots_[slot] != Empty)
                slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = entry;
        }
    }

    const FamilyTree& tree_;
    const std::vector<Record>& records_;
    std::string_view prefix_;
    std::vector<std::uint32_t> numbers_; // by number: the record, or NoIndex
    std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(16, Empty);
    std::size_t hashed_ = 0;
};

// Adds every record with an xref to the index; a second one with the same
// xref is told and left out, so links go to the first.
template <typename Record>
void IndexXrefs(XrefIndex<Record>& index, const FamilyTree& tree, const std::vector<Record>& records,
                std::string_view kind, const std::function<void(LineNumber, std::string)>& notice)
{
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        if (records[i].Xref.IsEmpty()) {
            continue;
        }
        const std::uint32_t first = index.Add(i);
        if (first != NoIndex) {
            notice(records[i].Line, "@" + std::string(tree.Text(records[i].Xref)) + "@ names another "
                                        + std::string(kind) + " record too (line "
                                        + std::to_string(records[first].Line) + "); links go to the first");
        }
    }
}

std::string FamilyName(const FamilyTree& tree, const Family& family)
{
    return family.Xref.IsEmpty() ? std::string("the family")
                                 : "@" + std::string(tree.Text(family.Xref)) + "@";
}

std::string PersonName(const FamilyTree& tree, PersonIndex person)
{
    return "@" + std::string(tree.Text(tree.People[person].Xref)) + "@";
}

// The families' links, each family's in the file's order: first the
// spouses, so that a child who is also a spouse is known.
void ResolveFamiliesLinks(FamilyTree& tree, std::span<const PendingLink> links, std::string_view xrefs,
                          const std::function<void(LineNumber, std::string)>& notice)
{
    XrefIndex<Person> index(tree, tree.People);
    IndexXrefs(index, tree, tree.People, "INDI", notice);
    std::vector<FamilyIndex> lastChildOf(tree.People.size(), NoIndex); // a child listed twice
    std::size_t begin = 0;
    while (begin < links.size()) {
        const FamilyIndex f = links[begin].From;
        std::size_t end = begin;
        while (end < links.size() && links[end].From == f) {
            ++end;
        }
        Family& family = tree.Families[f];
        family.FirstChild = static_cast<std::uint32_t>(tree.Links.size());
        for (const bool children : {false, true}) {
            for (std::size_t i = begin; i < end; ++i) {
                const PendingLink& link = links[i];
                if ((link.Role == LinkRole::Child) != children) {
                    continue;
                }
                const std::string_view xref = xrefs.substr(link.XrefOffset, link.XrefLength);
                const PersonIndex person = index.Find(xref);
                const std::string_view role = RoleTag(link.Role);
                if (person == NoIndex) {
                    notice(link.Line, FamilyName(tree, family) + "'s " + std::string(role) + " @"
                                          + std::string(xref) + "@ names no person; passed by");
                    continue;
                }
                if (link.Role == LinkRole::Child) {
                    if (person == family.Husband || person == family.Wife) {
                        notice(link.Line, FamilyName(tree, family) + " lists " + PersonName(tree, person)
                                              + " as a child and as a spouse; the child is passed by");
                    } else if (lastChildOf[person] == f) {
                        notice(link.Line, FamilyName(tree, family) + " lists " + PersonName(tree, person)
                                              + " as a child twice; the second is passed by");
                    } else {
                        lastChildOf[person] = f;
                        tree.Links.push_back(person);
                        ++family.ChildCount;
                    }
                    continue;
                }
                PersonIndex& spouse = link.Role == LinkRole::Husband ? family.Husband : family.Wife;
                const PersonIndex other = link.Role == LinkRole::Husband ? family.Wife : family.Husband;
                if (spouse != NoIndex) {
                    notice(link.Line,
                           FamilyName(tree, family) + " has a second " + std::string(role) + "; passed by");
                } else if (person == other) {
                    notice(link.Line, FamilyName(tree, family) + " names " + PersonName(tree, person)
                                          + " as both HUSB and WIFE; the " + std::string(role)
                                          + " is passed by");
                } else {
                    spouse = person;
                }
            }
        }
        begin = end;
    }
}

// Each person's families as a child and as a spouse, from the families'.
void PlaceFamiliesOfPeople(FamilyTree& tree)
{
    // Contiguous for each person: count, then place.
    std::vector<std::uint32_t> asChild(tree.People.size() + 1, 0);
    std::vector<std::uint32_t> asSpouse(tree.People.size() + 1, 0);
    for (const Family& family : tree.Families) {
        for (const PersonIndex child : tree.ChildrenOf(family)) {
            ++asChild[child + 1];
        }
        for (const PersonIndex spouse : {family.Husband, family.Wife}) {
            if (spouse != NoIndex) {
                ++asSpouse[spouse + 1];
            }
        }
    }
    const auto childBase = static_cast<std::uint32_t>(tree.Links.size());
    std::uint32_t childTotal = 0;
    std::uint32_t spouseTotal = 0;
    for (PersonIndex p = 0; p < tree.People.size(); ++p) {
        childTotal += asChild[p + 1];
        spouseTotal += asSpouse[p + 1];
        asChild[p + 1] = childTotal;
        asSpouse[p + 1] = spouseTotal;
    }
    const std::uint32_t spouseBase = childBase + childTotal;
    for (PersonIndex p = 0; p < tree.People.size(); ++p) {
        Person& person = tree.People[p];
        person.FirstFamilyAsChild = childBase + asChild[p];
        person.FamilyAsChildCount = asChild[p + 1] - asChild[p];
        person.FirstFamilyAsSpouse = spouseBase + asSpouse[p];
        person.FamilyAsSpouseCount = asSpouse[p + 1] - asSpouse[p];
    }
    tree.Links.resize(static_cast<std::size_t>(spouseBase) + spouseTotal);
    for (FamilyIndex f = 0; f < tree.Families.size(); ++f) {
        const Family& family = tree.Families[f];
        for (std::uint32_t i = 0; i < family.ChildCount; ++i) {
            const PersonIndex child = tree.Links[family.FirstChild + i];
            tree.Links[childBase + asChild[child]++] = f;
        }
        for (const PersonIndex spouse : {family.Husband, family.Wife}) {
            if (spouse != NoIndex) {
                tree.Links[spouseBase + asSpouse[spouse]++] = f;
            }
        }
    }
}

// A person's FAMC and FAMS only confirm: the family's own lines count.
void ConfirmPeopleLinks(const FamilyTree& tree, std::span<const PendingLink> personLinks,
                        std::string_view xrefs, const std::function<void(LineNumber, std::string)>& notice)
{
    XrefIndex<Family> families(tree, tree.Families);
    IndexXrefs(families, tree, tree.Families, "FAM", notice);
    for (const PendingLink& link : personLinks) {
        const Person& person = tree.People[link.From];
        const std::string_view xref = xrefs.substr(link.XrefOffset, link.XrefLength);
        const FamilyIndex family = families.Find(xref);
        // Written only for a notice: most links agree.
        const auto said = [&] {
            return PersonName(tree, link.From) + "'s " + std::string(RoleTag(link.Role)) + " @"
                   + std::string(xref) + "@";
        };
        if (family == NoIndex) {
            notice(link.Line, said() + " names no family; passed by");
            continue;
        }
        const auto listed = link.Role == LinkRole::FamilyAsChild ? tree.FamiliesAsChild(person)
                                                                 : tree.FamiliesAsSpouse(person);
        if (std::find(listed.begin(), listed.end(), family) == listed.end()) {
            notice(link.Line, said()
                                  + (link.Role == LinkRole::FamilyAsChild
                                         ? ": the family does not list them as a child"
                                         : ": the family does not name them as HUSB or WIFE")
                                  + "; the family's own links count");
        }
    }
}

} // namespace

void ResolveFamilyLinks(FamilyTree& tree, std::span<const PendingLink> links,
                        std::span<const PendingLink> personLinks, std::string_view xrefs,
                        const std::function<void(LineNumber, std::string)>& notice)
{
    // Three steps, each one's tables gone before the next one's come: the
    // tree and the pending links are in memory at once here, the reader's
    // peak.
    ResolveFamiliesLinks(tree, links, xrefs, notice);
    PlaceFamiliesOfPeople(tree);
    if (!personLinks.empty())
        ConfirmPeopleLinks(tree, personLinks, xrefs, notice);
}

} // namespace chronika::tree
