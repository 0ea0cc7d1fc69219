// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/birth_records.h"

#include <utility>

namespace chronika {

void BirthRecords::Add(const BirthSet& set)
{
    const std::size_t index = Count_++;
    if (set.IsEmpty() && !EmptyRecord_) {
        EmptyRecord_ = index;
    }
    if (index == 0) {
        Common_ = set;
        FirstRecord_ = set;
        EndsFirst_ = Indexed{index, set};
        BeginsLast_ = Indexed{index, set};
        return;
    }
    const bool hadDays = !Common_.IsEmpty();
    Common_ = Intersect(Common_, set);
    if (hadDays && Common_.IsEmpty()) {
        LeftNoDay_ = Indexed{index, set};
    }
    if (set.IsEmpty()) {
        return;
    }
    if (EndsFirst_.Set.IsEmpty() || set.Last() < EndsFirst_.Set.Last()) {
        EndsFirst_ = Indexed{index, set};
    }
    if (BeginsLast_.Set.IsEmpty() || set.First() > BeginsLast_.Set.First()) {
        BeginsLast_ = Indexed{index, set};
    }
}

void BirthRecords::Clear() noexcept
{
    *this = BirthRecords{};
}

std::optional<RecordsConflict> BirthRecords::Conflict() const noexcept
{
    if (Count_ == 0 || !Common_.IsEmpty()) {
        return std::nullopt;
    }
    if (EmptyRecord_) {
        return RecordsConflict{*EmptyRecord_, *EmptyRecord_, 0};
    }
    Indexed one = EndsFirst_;
    Indexed other = BeginsLast_;
    if (!(BeginsLast_.Set.First() > EndsFirst_.Set.Last()) && LeftNoDay_) {
        other = *LeftNoDay_;
        if (one.Index == other.Index) {
            one = Indexed{0, FirstRecord_};
        }
    }
    std::size_t first = one.Index;
    std::size_t second = other.Index;
    if (first > second) {
        std::swap(first, second);
    }
    return RecordsConflict{first, second, DaysApart(one.Set, other.Set)};
}

} // namespace chronika
