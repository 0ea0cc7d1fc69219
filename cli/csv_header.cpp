// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_header.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "calendar/failure.h"

namespace chronika {

// Matches a header line's fields to the columns a caller wants and words the error for records of
// another length. FindColumns tests every field against every wanted name through NamesColumn,
// which trims and lowers the field but not the name. A wanted column that is not found stays
// empty, for the caller to judge.
bool NamesColumn(std::string_view text, std::string_view name)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::ranges::equal(
        text, name, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void FindColumns(const std::vector<std::string_view>& names, std::span<const std::string_view> wanted,
                 std::span<std::optional<std::size_t>> columns, std::uint64_t line)
{
    for (std::size_t column = 0; column < wanted.size(); ++column) {
        for (std::size_t field = 0; field < names.size(); ++field) {
            if (!NamesColumn(names[field], wanted[column])) {
                continue;
            }
            // Relies on the caller passing empty entries: one already filled would be reported as
            // named twice.
            if (columns[column]) {
                throw Failure("line " + std::to_string(line) + ": column '" + std::string(wanted[column])
                              + "' is named twice");
            }
            columns[column] = field;
        }
    }
}

std::string FieldCountMismatch(std::size_t fields, std::span<const std::string> titles)
{
    // A blank title is named by its number, as a field past the last is.
    const std::size_t first = std::min(fields, titles.size()); // lacking, or one too many
    // With 5 fields under 6 titles, first is 5 and titles[5] is the first column lacking. With 8
    // under 6 it is 6, past the titles, giving "7 (untitled)".
    const bool titled = first < titles.size() && titles[first].find_first_not_of(" \t") != std::string::npos;
    const std::string column =
        titled ? VisibleText(titles[first]) : std::to_string(first + 1) + " (untitled)";
    return "column " + column + ": the record has " + std::to_string(fields)
           + " fields where the header line has " + std::to_string(titles.size());
}

} // namespace chronika
