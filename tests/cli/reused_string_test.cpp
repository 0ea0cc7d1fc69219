// SPDX-License-Identifier: GPL-3.0-or-later
// The copies into the strings the batch keeps from row to row: the pattern
// and qualifier cells down a register, with --pattern and --qualifier
// standing in for an empty cell.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/reused_string.h"

namespace chronika {
namespace {

TEST(ReusedString, copy_into_replaces_the_text_and_keeps_the_buffer)
{
    std::string target(100, 'x');
    const char* const buffer = target.data();
    CopyInto(target, "dd/MM/yyyy");
    EXPECT_EQ(target, "dd/MM/yyyy");
    EXPECT_EQ(target.data(), buffer);
    CopyInto(target, "");
    EXPECT_EQ(target, "");
}

struct CellStep {
    std::string_view cell;
    bool assigned;
    std::string_view held;
};

// One row a step, a register's pattern cells from its first row on, with
// the fallback "d MMMM yyyy".
TEST(ReusedString, assign_if_changed_tells_each_change_of_the_cell_or_its_fallback)
{
    const CellStep steps[] = {
        {"", true, "d MMMM yyyy"},  // the first empty cell takes the fallback
        {"", false, "d MMMM yyyy"}, // and keeps it down the empty cells
        {"yyyy-MM-dd", true, "yyyy-MM-dd"},
        {"yyyy-MM-dd", false, "yyyy-MM-dd"},  // the same text again: nothing to copy
        {"d MMMM yyyy", true, "d MMMM yyyy"}, // the fallback's text written out is a change
        {"", true, "d MMMM yyyy"},            // so is the empty cell after it, whose text is the same
        {"dd/MM/yy", true, "dd/MM/yy"},
        {"", true, "d MMMM yyyy"},
    };
    std::string target;
    bool holdsFallback = false;
    int row = 0;
    for (const CellStep& step : steps) {
        ++row;
        EXPECT_EQ(AssignIfChanged(target, holdsFallback, step.cell, "d MMMM yyyy"), step.assigned)
            << "row " << row;
        EXPECT_EQ(target, step.held) << "row " << row;
    }
}

} // namespace
} // namespace chronika
