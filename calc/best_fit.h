// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The best fit of a person's records when census ages drift: each record
// widened by a tolerance of N years, the birth days that fit the most
// records, and the records they leave out.
//
// Widening (WidenByYears), N from 0 to MaxToleranceYears:
//   the first day moves N years earlier and the last N years later by the
//   year shift, month ends clamped (29 Feb 1852 less a year is 28 Feb 1851);
//   a listed set (a tombstone's few days) becomes the one interval from its
//   first day widened to its last day widened: its days lie a few days
//   apart, so widening each day by a year or more gives that interval
//   anyway; N = 0 leaves every set as it is. The widened days stop at
//   1 Jan 0001 and 31 Dec 9999, not at the event: a record "age 0" widened
//   by a year allows a birth up to a year after its event, as "45" widened
//   allows one of 44 or 46, and the other records bound it.
//
// The best fit: the days that the most widened records share. Records whose
// days cannot all be shared by the same group are never joined: records of
// 1 to 5 March and 6 to 10 March each fit one record, not one range of two.
// Ties, where several groups of records fit equally many: the group whose
// shared days come earliest. The groups' days never overlap (a day in two
// groups would fit both groups' records together, more than either), so
// "earliest" picks one group and no other.
//
//   records (years, EW1851 / EW1861 / EW1871), N = 1
//   45 / 55 / 69      births 8 Apr 1804 to 30 Mar 1807 fit 1851 and 1861;
//                     1871 ("69": two years more than the others allow) is
//                     left out
//
// Sweeps the sets' ends once (O(n log n) in records), keeping nothing but
// the ends; the window and `chronika-calc range --tolerance` both call it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/birth_range.h"

namespace chronika {

// The widest tolerance the window and range offer.
inline constexpr std::int32_t MaxToleranceYears = 5;

// A record's birth days and the label it is named by (a row of the window,
// a line of a batch).
struct LabelledSet {
    BirthSet Set;
    std::uint64_t Label = 0;
};

struct BestFit {
    // The days the fitted records share: the intersection of their widened
    // sets; empty when no record allows a day at all.
    BirthSet Births;
    // The labels of the records left out, in the order given.
    std::vector<std::uint64_t> LeftOut;
    // How many records fit: the records given less those left out.
    std::size_t Fitted = 0;
};

// The set widened by years on each side as above. years from 0 to
// MaxToleranceYears; an empty set stays empty.
BirthSet WidenByYears(const BirthSet& set, std::int32_t toleranceYears) noexcept;

// The best fit of the records, each widened by toleranceYears (0 to
// MaxToleranceYears; Failure "Tolerance Must Be 0 To 5 Years" else). With
// a tolerance of 0 and some day common to every record, Births is the days
// every record allows, as BirthRecords::Common gives, and nothing is left
// out.
BestFit FindBestFit(std::span<const LabelledSet> records, std::int32_t toleranceYears);

} // namespace chronika
