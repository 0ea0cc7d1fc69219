// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calc_modes.h"

namespace chronika {

// Joins the table's words in row order, so the phrase follows the table.
std::string CalcModeWords()
{
    std::string words;
    for (std::size_t i = 0; i < CalcModes.size(); ++i) {
        // Separator goes before the word: nothing at 0, a comma at 1, " or " at 2.
        words += i == 0 ? "" : i + 1 == CalcModes.size() ? " or " : ", ";
        words += CalcModes[i].Word;
    }
    return words;
}

} // namespace chronika
