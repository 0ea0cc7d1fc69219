// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/birth_records.h"

#include <utility>

#include "calc/gedcom_date.h"

namespace chronika {

// Folds records one at a time into a running intersection and a few remembered records, from which
// Conflict picks the pair to name without going back over the batch. The order of adding matters,
// as the index kept here decides which record of a pair comes first. ConflictText words the
// result.
void BirthRecords::Add(const BirthSet& set, std::uint64_t label)
{
    const Indexed record{Count_++, label, set};
    if (set.IsEmpty() && !EmptyRecord_) {
        EmptyRecord_ = record;
    }
    if (record.Index == 0) {
        Common_ = set;
        FirstRecord_ = record;
        EndsFirst_ = record;
        BeginsLast_ = record;
        return;
    }
    // Common_ goes from some days to none at most once: 6 to 10 March added after 1 to 5 March
    // sets LeftNoDay_.
    const bool hadDays = !Common_.IsEmpty();
    Common_ = Intersect(Common_, set);
    if (hadDays && Common_.IsEmpty()) {
        LeftNoDay_ = record;
    }
    if (set.IsEmpty()) {
        return;
    }
    // An empty first record may be held here, so the first set with days replaces it; ties keep
    // the earlier record.
    if (EndsFirst_.Set.IsEmpty() || set.Last() < EndsFirst_.Set.Last()) {
        EndsFirst_ = record;
    }
    if (BeginsLast_.Set.IsEmpty() || set.First() > BeginsLast_.Set.First()) {
        BeginsLast_ = record;
    }
}

std::string ConflictText(const RecordsConflict& conflict, std::string_view noun)
{
    std::string text(noun);
    if (conflict.First == conflict.Second) {
        text += ' ';
        text += std::to_string(conflict.First);
        text += " fits no birth date";
        return text;
    }
    text += "s ";
    text += std::to_string(conflict.First);
    text += " and ";
    text += std::to_string(conflict.Second);
    text += " are ";
    text += std::to_string(conflict.DaysApart);
    text += conflict.DaysApart == 1 ? " day apart: " : " days apart: ";
    AppendGedcomPhrase(text, conflict.FirstSet);
    text += "; ";
    AppendGedcomPhrase(text, conflict.SecondSet);
    return text;
}

// The first record added sets the rest anew.
void BirthRecords::Clear() noexcept
{
    Count_ = 0;
    Common_ = BirthSet{};
    // Add's first-record path leaves both of these alone, so an old value would surface in a later
    // Conflict.
    EmptyRecord_.reset();
    LeftNoDay_.reset();
}

std::optional<RecordsConflict> BirthRecords::Conflict() const noexcept
{
    if (Count_ == 0 || !Common_.IsEmpty()) {
        return std::nullopt;
    }
    if (EmptyRecord_) {
        return RecordsConflict{EmptyRecord_->Label, EmptyRecord_->Label, 0, EmptyRecord_->Set,
                               EmptyRecord_->Set};
    }
    Indexed one = EndsFirst_;
    Indexed other = BeginsLast_;
    if (!(BeginsLast_.Set.First() > EndsFirst_.Set.Last()) && LeftNoDay_) {
        other = *LeftNoDay_;
        // LeftNoDay_ is never the first record, since Add returns early for that one, so the pair
        // stays two different records.
        if (one.Index == other.Index) {
            one = FirstRecord_;
        }
    }
    if (one.Index > other.Index) {
        std::swap(one, other);
    }
    return RecordsConflict{one.Label, other.Label, DaysApart(one.Set, other.Set), one.Set, other.Set};
}

} // namespace chronika
