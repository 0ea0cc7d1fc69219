// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three calculations, once: the word and number a register or a
// command line names each by, the fields each reads, and the operands of
// the one-shot form. The main window's tabs, the field reading order
// (calc_fields.h), the batch's mode column and the one-shot form all derive
// from this table, so a word one of them takes the others take too.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation.h"

namespace chronika {

// Which fields a mode reads.
struct CalcFieldsRead {
    bool Birth = false;
    bool Event = false;
    bool Age = false; // years, months and days
};

struct CalcModeRow {
    CalcMode Mode;
    std::string_view Word;   // "age", taken in any case
    std::string_view Number; // "0", the tab index
    CalcFieldsRead Reads;
    // The one-shot form's operands after the word, in the order typed.
    std::string_view Operands;
};

// Indexed by CalcMode.
inline constexpr std::array<CalcModeRow, 3> CalcModes{{
    {.Mode = ModeAgeAtEvent,
     .Word = "age",
     .Number = "0",
     .Reads = {.Birth = true, .Event = true},
     .Operands = "BIRTH EVENT"},
    {.Mode = ModeBirthDate,
     .Word = "birth",
     .Number = "1",
     .Reads = {.Event = true, .Age = true},
     .Operands = "EVENT YEARS MONTHS DAYS"},
    {.Mode = ModeEventDate,
     .Word = "event",
     .Number = "2",
     .Reads = {.Birth = true, .Age = true},
     .Operands = "BIRTH YEARS MONTHS DAYS"},
}};
static_assert(CalcModes[ModeAgeAtEvent].Mode == ModeAgeAtEvent
              && CalcModes[ModeBirthDate].Mode == ModeBirthDate
              && CalcModes[ModeEventDate].Mode == ModeEventDate);

constexpr const CalcModeRow& CalcModeRowOf(CalcMode mode) noexcept
{
    return CalcModes[static_cast<std::size_t>(mode)];
}

namespace detail {

// text is lowerWord in any case. For a lowercase ASCII letter, c | 0x20 is
// that letter only for the letter itself and its capital: no library call,
// and no regional setting can make another byte match.
constexpr bool SameLetters(std::string_view text, std::string_view lowerWord) noexcept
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

} // namespace detail

// The mode a word names (in any case of its ASCII letters: the C library's
// tolower depends on the regional settings) or its number; nothing for any
// other text, blanks included. Inline: the batch reads it on every row.
constexpr std::optional<CalcMode> CalcModeFromWord(std::string_view text) noexcept
{
    // Numbers and words are told apart by their length first.
    const bool number = text.size() == 1;
    for (const CalcModeRow& row : CalcModes) {
        if (number ? text == row.Number : detail::SameLetters(text, row.Word)) {
            return row.Mode;
        }
    }
    return std::nullopt;
}
static_assert(CalcModeFromWord("AGE") == ModeAgeAtEvent && CalcModeFromWord("2") == ModeEventDate
              && !CalcModeFromWord("ages"));

// "age, birth or event".
std::string CalcModeWords();

} // namespace chronika
