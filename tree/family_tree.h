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
//   1 CENS                      Event   Tag "CENS", Line 3
//   2 DATE 30 MAR 1851                  Date "30 MAR 1851", DateLine 4
//   2 AGE 45y                           Age "45y", AgeLine 5
//   0 @F1@ FAM                  Family  Xref "F1"
//   1 HUSB @I1@                         Husband: the index of I1
//   1 MARR                      Event   Tag "MARR"
//   2 HUSB                              (a spouse's age at a family event)
//   3 AGE 25y                           HusbandAge "25y"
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

// An event or attribute of a person or family: any level-1 record under
// INDI or FAM that has a DATE or an AGE (BIRT, CHR, BAPM, DEAT, BURI, CENS,
// MARR, RESI, EVEN, _MILT ...).
struct TreeEvent {
    TextRef Tag;        // "BIRT", "_MILT"
    TextRef Date;       // the DATE's value as written; empty when none
    TextRef Age;        // the person's AGE on their own event
    TextRef HusbandAge; // a family event's HUSB.AGE
    TextRef WifeAge;    // a family event's WIFE.AGE
    LineNumber Line = 0;
    LineNumber DateLine = 0;
    LineNumber AgeLine = 0;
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

    std::span<const TreeEvent> EventsOf(const Person& person) const noexcept
    {
        return {Events.data() + person.FirstEvent, person.EventCount};
    }
    std::span<const TreeEvent> EventsOf(const Family& family) const noexcept
    {
        return {Events.data() + family.FirstEvent, family.EventCount};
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
    std::vector<Person> People;     // in the file's order
    std::vector<Family> Families;   // in the file's order
    std::vector<TreeEvent> Events;  // each record's events together
    std::vector<std::uint32_t> Links;
    std::vector<TreeNotice> Notices; // in the order of their lines
    std::string Pool;                // the kept texts, in UTF-8
};

} // namespace chronika::tree
