// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The age fields' rules, without a window: the value of a text, a step of
// the spin button or the arrow keys, the range applied on leaving and the
// value set by the program.
#include <string>
#include <string_view>

namespace chronika {

struct AgeRange {
    int Min = 0;
    int Max = 0;
};

// The ranges of the main window's three age fields, which the batch
// calculator holds its ages to as well.
inline constexpr AgeRange YearsFieldRange{0, 999};
inline constexpr AgeRange MonthsFieldRange{0, 999};
inline constexpr AgeRange DaysFieldRange{0, 365};

// Digits, "+" and "-" are typed; any other character is refused (beep).
bool IsAgeFieldCharacter(char32_t character) noexcept;

// The text read as IntegerFromText reads it, or the lowest value when it is
// not a whole number.
int AgeValueFromText(std::string_view text, AgeRange range);

// One step up (+1) or down (-1) from the text's value, held within the
// range, written in decimal: "998" -> "999" -> "999"; "12a" -> "1" or "0".
std::string SteppedAgeText(std::string_view text, int step, AgeRange range);

// Leaving the field: a whole number outside the range becomes the nearer
// limit ("1000" -> "999", "-5" -> "0"); any other text stays as it is
// ("+7", "007", "12a").
std::string AgeTextOnLeaving(std::string_view text, AgeRange range);

// A value set by the program: held within the range, rounded (half to
// even), written in decimal. A value that is no number gives the lowest.
std::string AgeTextFromValue(double value, AgeRange range);

} // namespace chronika
