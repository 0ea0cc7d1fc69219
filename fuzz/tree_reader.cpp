// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the GEDCOM reader: either a Failure (not GEDCOM) or a
// tree whose every reference holds: texts inside the pool and in UTF-8,
// events, children and families inside their vectors, the links both ways
// agreeing, records ending in file order within the file, notices in the
// order of their lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/utf8.h"
#include "calendar/failure.h"
#include "tree/gedcom_reader.h"

namespace {

using namespace chronika;
using namespace chronika::tree;

// Traps instead of using assert, so a broken rule still stops the run when NDEBUG is defined, and
// no catch block can swallow it.
void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// The range is checked before Text is asked for the view, then the view is walked one character at
// a time until nothing is left.
void CheckText(const FamilyTree& tree, TextRef ref)
{
    Check(std::uint64_t{ref.Offset} + ref.Length <= tree.Pool.size());
    std::string_view text = tree.Text(ref);
    while (!text.empty()) {
        const std::size_t length = Utf8CharLength(text);
        // A length of zero has to stop here: removing no bytes would leave the loop running for
        // ever.
        Check(length > 0);
        text.remove_prefix(length);
    }
}

void CheckEvents(const FamilyTree& tree, std::uint32_t first, std::uint32_t count)
{
    // Added in 64 bits because the 32-bit sum can wrap: first 0xFFFFFFFF with count 2 would give 1
    // and seem to fit. The loop below indexes Events on the strength of this check.
    Check(std::uint64_t{first} + count <= tree.Events.size());
    for (std::uint32_t i = first; i < first + count; ++i) {
        const TreeEvent& event = tree.Events[i];
        // The tag is used as an index into Tags, so its bound comes before the lookups on the next
        // two lines.
        Check(static_cast<std::uint32_t>(event.Tag) < tree.Tags.size());
        CheckText(tree, tree.Tags[static_cast<std::uint32_t>(event.Tag)]);
        Check(!tree.Text(event.Tag).empty());
        CheckText(tree, TextRef{event.Date.Offset, event.Date.Length});
        CheckText(tree, TextRef{event.Age.Offset, event.Age.Length});
        const SpouseAges* spouses = tree.SpouseAgesOf(event);
        if (spouses != nullptr) {
            CheckText(tree, spouses->HusbandAge);
            CheckText(tree, spouses->WifeAge);
            Check(!(spouses->HusbandAge.IsEmpty() && spouses->WifeAge.IsEmpty()));
        }
        // An event is kept only if it has a date, an age or a spouse's age to show.
        Check(!(event.Date.IsEmpty() && event.Age.IsEmpty() && spouses == nullptr));
        Check(event.DateLine == 0 || event.DateLine > event.Line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FamilyTree tree;
    try {
        tree = ReadFamilyTreeBytes(bytes);
    } catch (const Failure&) {
        return 0;
    }
    // Starting from 0 with a strict comparison, each person's record must end at least one byte
    // after the previous one, so no two share an end.
    std::uint64_t lastEnd = 0;
    for (const Person& person : tree.People) {
        CheckText(tree, person.Xref);
        CheckText(tree, person.Name);
        CheckEvents(tree, person.FirstEvent, person.EventCount);
        // A UTF-16 file's odd last byte is counted as a whole unit.
        Check(person.RecordEnd > lastEnd && person.RecordEnd <= size + 1);
        lastEnd = person.RecordEnd;
        for (const FamilyIndex family : tree.FamiliesAsChild(person)) {
            Check(family < tree.Families.size());
            const auto children = tree.ChildrenOf(tree.Families[family]);
            // The person's index is its distance from the start of People, which holds because the
            // loop takes references and not copies.
            Check(std::find(children.begin(), children.end(), &person - tree.People.data())
                  != children.end());
        }
        for (const FamilyIndex family : tree.FamiliesAsSpouse(person)) {
            Check(family < tree.Families.size());
            const PersonIndex index = static_cast<PersonIndex>(&person - tree.People.data());
            Check(tree.Families[family].Husband == index || tree.Families[family].Wife == index);
        }
    }
    for (const Family& family : tree.Families) {
        CheckText(tree, family.Xref);
        CheckEvents(tree, family.FirstEvent, family.EventCount);
        Check(family.Husband == NoIndex || family.Husband < tree.People.size());
        Check(family.Wife == NoIndex || family.Wife < tree.People.size());
        // The first test lets a family lack both spouses, where the two fields are equal as
        // NoIndex.
        Check(family.Husband == NoIndex || family.Husband != family.Wife);
        Check(std::uint64_t{family.FirstChild} + family.ChildCount <= tree.Links.size());
        for (const PersonIndex child : tree.ChildrenOf(family)) {
            Check(child < tree.People.size() && child != family.Husband && child != family.Wife);
        }
    }
    // Equal lines are allowed: 3, 3, 7 passes and 7, 3 traps.
    Check(std::is_sorted(tree.Notices.begin(), tree.Notices.end(),
                         [](const TreeNotice& a, const TreeNotice& b) { return a.Line < b.Line; }));
    return 0;
}
