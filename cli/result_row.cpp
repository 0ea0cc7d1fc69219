// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/result_row.h"

#include <array>

namespace chronika {

namespace {

// Keeps the batch's column titles and status words in constant tables and hands out views of them,
// so no call allocates.
constexpr std::array<std::string_view, 11> FullTitles{"answer", "BirthDate", "EventDate", "AgeYears",
                                                      "Months", "Days",      "status",    "error",
                                                      "AgeMin", "AgeMax",    "gedcom"};
// Must keep the order in which WriteResultRow puts the fields when the layout is not Full.
constexpr std::array<std::string_view, 7> ResultsOnlyTitles{"answer", "BirthDate", "EventDate", "AgeYears",
                                                            "Months", "Days",      "error"};
constexpr std::array<std::string_view, 3> StatusWords{"ok", "refused", "error"};

} // namespace

std::span<const std::string_view> ResultTitles(ResultLayout layout) noexcept
{
    if (layout == ResultLayout::ResultsOnly) {
        return ResultsOnlyTitles;
    }
    return FullTitles;
}

std::string_view StatusWord(RowStatus status) noexcept
{
    // The enumerator is the index: Refused is 1 and gives "refused", so StatusWords follows
    // RowStatus's order.
    return StatusWords[static_cast<std::size_t>(status)];
}

} // namespace chronika
