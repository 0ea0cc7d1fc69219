// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc_modes.h"

namespace chronika {

namespace {

// text is lowerWord in any case. For a lowercase ASCII letter, c | 0x20 is
// that letter only for the letter itself and its capital: no library call,
// and no regional setting can make another byte match.
bool SameLetters(std::string_view text, std::string_view lowerWord) noexcept
{
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] | 0x20) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<CalcMode> CalcModeFromWord(std::string_view text) noexcept
{
    for (const CalcModeRow& row : CalcModes) {
        if (SameLetters(text, row.Word) || text == row.Number) {
            return row.Mode;
        }
    }
    return std::nullopt;
}

std::string CalcModeWords()
{
    std::string words;
    for (std::size_t i = 0; i < CalcModes.size(); ++i) {
        words += i == 0 ? "" : i + 1 == CalcModes.size() ? " or " : ", ";
        words += CalcModes[i].Word;
    }
    return words;
}

} // namespace chronika
