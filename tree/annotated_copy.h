// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tree's file with the estimated births added: every byte of the file
// as it was (its encoding, its line breaks, every line), and after the last
// line of each person given an estimate, a birth whose date is the
// estimate, with a note saying where it came from:
//
//   1 BIRT                                  1 BIRT
//   2 DATE BET 31 MAR 1805 AND 30 MAR 1806  2 DATE BET 31 MAR 1805 AND 30 MAR 1806
//   2 NOTE Estimated by Orvik Chronika ...  3 PHRASE Estimated by Orvik Chronika ...
//        (GEDCOM 5.5.1)                          (GEDCOM 7.0: a phrase of the date)
//
// The added lines are written in the file's encoding and line break; a
// character the encoding cannot hold (ANSEL, Latin-1) is written "?".
#include <span>
#include <string>
#include <string_view>

#include "tree/family_tree.h"

namespace chronika::tree {

struct BirthEstimate {
    PersonIndex Person = NoIndex;
    std::string Date; // a GEDCOM date value: "BET 31 MAR 1805 AND 30 MAR 1806"
    std::string Note; // why, in UTF-8, one line
};

// original: the file's bytes, as the tree was read from them; estimates in
// the order of the people (each person's record end ascending).
std::string AnnotatedCopy(std::string_view original, const FamilyTree& tree,
                          std::span<const BirthEstimate> estimates);

} // namespace chronika::tree
