// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several records of one person: the birth days every record allows, and,
// when none does, the two records that disagree most. Records are added one
// at a time and nothing but a few sets is kept, so a batch of any length
// runs in the same memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/birth_range.h"

namespace chronika {

// Records are named by the label each was added with (a row of the window,
// a line of a batch), First the one added earlier, each with its own set.
// First == Second when that record alone allows no birth day (DaysApart 0
// then).
struct RecordsConflict {
    std::uint64_t First = 0;
    std::uint64_t Second = 0;
    std::int64_t DaysApart = 0;
    BirthSet FirstSet;
    BirthSet SecondSet;
    friend bool operator==(const RecordsConflict&, const RecordsConflict&) = default;
};

// "lines 2 and 4 are 740 days apart: BET 31 MAR 1805 AND 30 MAR 1806; BET 8
// APR 1808 AND 7 APR 1809" (each record's own set as a GEDCOM phrase), or
// "line 4 fits no birth date"; noun names a record ("line", "record").
std::string ConflictText(const RecordsConflict& conflict, std::string_view noun);

class BirthRecords {
public:
    void Add(const BirthSet& set, std::uint64_t label);
    void Clear() noexcept;

    std::size_t Count() const noexcept { return Count_; }
    // The days all records allow; empty before the first record.
    const BirthSet& Common() const noexcept { return Common_; }
    // Nothing while some day fits every record. Otherwise the pair whose
    // sets lie furthest apart: the record ending earliest and the one
    // beginning latest, DaysApart from the last day of the one to the first
    // of the other. When no two records' spans lie apart (listed days that
    // interleave), the record after which no day was left and the record
    // ending earliest (or the first record, when that is the same one).
    std::optional<RecordsConflict> Conflict() const noexcept;

private:
    struct Indexed {
        std::size_t Index = 0;
        std::uint64_t Label = 0;
        BirthSet Set;
    };
    std::size_t Count_ = 0;
    BirthSet Common_;
    Indexed FirstRecord_;
    Indexed EndsFirst_;
    Indexed BeginsLast_;
    std::optional<Indexed> EmptyRecord_;
    std::optional<Indexed> LeftNoDay_;
};

} // namespace chronika
