// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A family tree as the checks need it: people, families, their events with
// the date and the ages recorded on each, and the links between them.
// Every text kept lives once in the tree's pool and records name it by a
// TextRef, so a person costs a few dozen bytes whatever the file's notes
// and sources hold (those are never kept).
//
//   0 @I1@ INDI                 Person  Xref "I1", Line 1
//   1 NAME John /Smith/                 Name "John /Smith/"
//   1 CENS                      Event   Tag (the index of "CENS"), Line 3
//   2 DATE 30 MAR 1851                  Date "30 MAR 1851", DateLine 4
//   2 AGE 45y                           Age "45y", AgeLine 5
//   0 @F1@ FAM                  Family  Xref "F1"
//   1 HUSB @I1@                         Husband: the index of I1
//   1 MARR                      Event   Tag "MARR"
//   2 HUSB                              (a spouse's age at a family event,
//   3 AGE 25y                           in SpouseAgeRecords) HusbandAge "25y"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chronika::tree {

using LineNumber = std::uint32_t; // of the file, from 1; 0 for none
using PersonIndex = std::uint32_t;
using FamilyIndex = std::uint32_t;
inline constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

// A text of the pool; Length 0 for none.
struct TextRef {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    bool IsEmpty() const noexcept { return Length == 0; }
};

enum class GedcomVersion { V551, V7 };

// An event's kept text (its DATE or AGE): a kept text has at most 4096
// bytes before decoding and so at most 16384 after, which 16 bits count.
// Packed, so that an event costs 28 bytes, not 36: a million people have
// about four million events.
struct [[gnu::packed]] EventText {
    std::uint32_t Offset = 0;
    std::uint16_t Length = 0;
    EventText() = default;
    // Only for a text of at most 65535 bytes: every kept text.
    explicit EventText(TextRef ref) noexcept
        : Offset(ref.Offset), Length(static_cast<std::uint16_t>(ref.Length))
    {
    }
    bool IsEmpty() const noexcept { return Length == 0; }
};

// A tag against a name written in the code (TagIs(line.Tag, "CONC")): its
// length first, then a loop of known length that the compiler unrolls, not
// a call to memcmp. The reader and the checks ask this of every line and
// event.
template <std::size_t N>
bool TagIs(std::string_view tag, const char (&name)[N]) noexcept
{
    if (tag.size() != N - 1)
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (tag[i] != name[i])
            return false;
    }
    return true;
}

// An event's tag ("BIRT", "_MILT"): the index of its text in FamilyTree::Tags.
// A file has a few dozen tags; each is kept once.
enum class TagId : std::uint32_t {};

// An event or attribute of a person or family: any level-1 record under
// INDI or FAM that has a DATE or an AGE (BIRT, CHR, BAPM, DEAT, BURI, CENS,
// MARR, RESI, EVEN, _MILT ...). The spouses' ages at a family event are
// rare and kept beside, in FamilyTree::SpouseAges.
struct TreeEvent {
    LineNumber Line = 0;
    LineNumber DateLine = 0;
    LineNumber AgeLine = 0;
    TagId Tag{};
    EventText Date; // the DATE's value as written; empty when none
    EventText Age;  // the person's AGE on their own event
};
static_assert(sizeof(TreeEvent) == 28);

// A family event's HUSB.AGE and WIFE.AGE (empty when not written).
struct SpouseAges {
    std::uint32_t Event = 0; // of FamilyTree::Events
    TextRef HusbandAge;
    TextRef WifeAge;
    LineNumber HusbandAgeLine = 0;
    LineNumber WifeAgeLine = 0;
};

struct Person {
    TextRef Xref; // without its @s: "I1"
    TextRef Name; // the first NAME as written: "John /Smith/"
    LineNumber Line = 0;
    // The byte of the file where the record's last line ends (after its
    // line break), where an added line goes.
    std::uint64_t RecordEnd = 0;
    std::uint32_t FirstEvent = 0; // Events
    std::uint32_t EventCount = 0;
    std::uint32_t FirstFamilyAsChild = 0; // Links: FamilyIndex
    std::uint32_t FamilyAsChildCount = 0;
    std::uint32_t FirstFamilyAsSpouse = 0; // Links: FamilyIndex
    std::uint32_t FamilyAsSpouseCount = 0;
};

struct Family {
    TextRef Xref;
    LineNumber Line = 0;
    PersonIndex Husband = NoIndex;
    PersonIndex Wife = NoIndex;
    std::uint32_t FirstChild = 0; // Links: PersonIndex, in the file's order
    std::uint32_t ChildCount = 0;
    std::uint32_t FirstEvent = 0; // Events
    std::uint32_t EventCount = 0;
};

// What the reader noticed and passed by: a line it could not read, a link
// to nothing, a child listed twice.
struct TreeNotice {
    LineNumber Line = 0;
    std::string Message;
};

// How the file was written, so that an annotated copy is written alike.
enum class TreeEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansel, Latin1 };
enum class LineEnding { Lf, CrLf, Cr };

class FamilyTree {
public:
    std::string_view Text(TextRef ref) const noexcept { return {Pool.data() + ref.Offset, ref.Length}; }
    std::string_view Text(EventText ref) const noexcept { return {Pool.data() + ref.Offset, ref.Length}; }
    std::string_view Text(TagId tag) const noexcept { return Text(Tags[static_cast<std::uint32_t>(tag)]); }

    std::span<const TreeEvent> EventsOf(const Person& person) const noexcept
    {
        return {Events.data() + person.FirstEvent, person.EventCount};
    }
    std::span<const TreeEvent> EventsOf(const Family& family) const noexcept
    {
        return {Events.data() + family.FirstEvent, family.EventCount};
    }
    // The spouses' ages at a family event (one of Events); nullptr when it
    // has none.
    const SpouseAges* SpouseAgesOf(const TreeEvent& event) const noexcept
    {
        const auto index = static_cast<std::uint32_t>(&event - Events.data());
        const auto at =
            std::lower_bound(SpouseAgeRecords.begin(), SpouseAgeRecords.end(), index,
                             [](const SpouseAges& ages, std::uint32_t e) { return ages.Event < e; });
        return at != SpouseAgeRecords.end() && at->Event == index ? &*at : nullptr;
    }

    std::span<const std::uint32_t> ChildrenOf(const Family& family) const noexcept
    {
        return {Links.data() + family.FirstChild, family.ChildCount};
    }
    std::span<const std::uint32_t> FamiliesAsChild(const Person& person) const noexcept
    {
        return {Links.data() + person.FirstFamilyAsChild, person.FamilyAsChildCount};
    }
    std::span<const std::uint32_t> FamiliesAsSpouse(const Person& person) const noexcept
    {
        return {Links.data() + person.FirstFamilyAsSpouse, person.FamilyAsSpouseCount};
    }

    GedcomVersion Version = GedcomVersion::V551;
    TreeEncoding Encoding = TreeEncoding::Utf8;
    LineEnding Ending = LineEnding::Lf;
    std::vector<Person> People;               // in the file's order
    std::vector<Family> Families;             // in the file's order
    std::vector<TreeEvent> Events;            // each record's events together
    std::vector<SpouseAges> SpouseAgeRecords; // by Event, ascending
    std::vector<TextRef> Tags;                // the events' tags, each once
    std::vector<std::uint32_t> Links;
    std::vector<TreeNotice> Notices; // in the order of their lines
    std::string Pool;                // the kept texts, in UTF-8
};

} // namespace chronika::tree
