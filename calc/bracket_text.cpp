// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/bracket_text.h"

#include "calc/integer_text.h"
#include "calendar/failure.h"

namespace chronika {

// Converts an age bracket between its text and Years with UnderYears, where a missing UnderYears
// stands for the open top that is written as a plus sign.
void ReadBracket(std::string_view text, RecordedAge& age)
{
    if (text.ends_with('+')) {
        age.Years = IntegerFromText(text.substr(0, text.size() - 1));
        age.UnderYears = OpenBracket;
        return;
    }
    // The dash after the first number: a sign before it belongs to it.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        throw Failure("'" + std::string(text) + "' is not an age bracket (A-B or A+)");
    }
    age.Years = IntegerFromText(text.substr(0, dash));
    // Everything after the first dash is read as one number, so "16--1" passes on "-1". Years is
    // already overwritten if this throws.
    age.UnderYears = IntegerFromText(text.substr(dash + 1));
}

std::string BracketText(const RecordedAge& age)
{
    if (!age.UnderYears) {
        return std::to_string(age.Years) + "+";
    }
    return std::to_string(age.Years) + "-" + std::to_string(*age.UnderYears);
}

} // namespace chronika
