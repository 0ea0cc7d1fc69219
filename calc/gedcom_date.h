// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Birth sets as GEDCOM date values, the form family-tree programs import:
// "4 OCT 1824" for one day, "BET 31 MAR 1805 AND 30 MAR 1806" for more.
#include <string>

#include "calc/birth_range.h"

namespace chronika {

// Appends "31 MAR 1805" for a valid date.
void AppendGedcomDate(std::string& out, const Ymd& date);

// Appends the one day, or BET first AND last; nothing for an empty set.
void AppendGedcomPhrase(std::string& out, const BirthSet& set);
// The same for a set whose first and last days are at hand as dates.
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last);

std::string GedcomPhrase(const BirthSet& set);

} // namespace chronika
