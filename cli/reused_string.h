// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells copied into strings that the batch keeps from row to row, so that a
// register of a million rows reuses one buffer for each instead of
// allocating one a row.
#include <string>
#include <string_view>

namespace chronika {

// target = text, keeping target's buffer. Clear and append: an assign goes
// through the general replace, which allows for text lying inside target.
inline void CopyInto(std::string& target, std::string_view text)
{
    target.clear();
    target.append(text);
}

// target = cell, or fallback for an empty cell; true when it was assigned.
// holdsFallback spares comparing on every row of a register whose rows
// leave the cell empty, and comparing first spares a copy on every row of
// one whose rows share the same text.
inline bool AssignIfChanged(std::string& target, bool& holdsFallback, std::string_view cell,
                            std::string_view fallback)
{
    if (cell.empty()) {
        if (holdsFallback) {
            return false;
        }
        holdsFallback = true;
        CopyInto(target, fallback);
        return true;
    }
    holdsFallback = false;
    if (target == cell) {
        return false;
    }
    CopyInto(target, cell);
    return true;
}

} // namespace chronika
