// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An age column as written: "16-26" for "16 to under 26", "45+" for "45
// and over". The batch calculator's years cell and the Birth Range window's
// years field read and write it.
#include <string>
#include <string_view>

#include "calc/birth_range.h"

namespace chronika {

// Sets age.Years and age.UnderYears from "A-B" or "A+", each number read as
// IntegerFromText reads it. Throws Failure("'<text>' is not an age bracket
// (A-B or A+)") for any other text, and IntegerFromText's failure for a
// number it cannot read.
void ReadBracket(std::string_view text, RecordedAge& age);

// "16-26" or "45+".
std::string BracketText(const RecordedAge& age);

} // namespace chronika
